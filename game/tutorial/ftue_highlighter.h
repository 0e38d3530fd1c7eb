#pragma once

#include <optional>
#include <vector>

#include "engine/render/sorting.h"
#include "game/prelude.h"
#include "shared/config/client/tutorial.h"

namespace quillby::game {

// What a highlighted object is, which decides how it is lifted above the dimmer and put back.
enum class HighlightKind { Interface, Matchable, Layer, Cell, ExpansionArea };

// Lifts its object above the tutorial's dimmer, and puts it back afterwards. Interface elements carry one from their
// template, for the indication target that it names; the board's objects are given theirs when they are registered.
class FTUEHighlighter : public Behaviour {
public:
    static void Describe(Fields<FTUEHighlighter>& fields);

    HighlightKind Kind() const { return m_kind; }
    void SetKind(HighlightKind kind) { m_kind = kind; }
    void SetOverrideSortingLayer(SortingLayerId layer) { m_overrideSortingLayer = layer; }
    quillby::IndicationTarget IndicationTarget() const { return m_indicationTarget; }
    bool IsHighlighted() const { return m_isHighlighted; }

    // A decoration for the next highlight.
    void AddHighlightFromTemplate(Ref<SceneObject> decoration) { m_highlights.push_back(decoration); }
    void StartHiglight();
    void StopHiglight();
    // While the tutorial is hidden, as under a popup, a highlighted object goes back among its peers, so that it does
    // not show through.
    void SetLifted(bool isLifted);

private:
    struct CanvasSorting {
        Ref<Canvas> canvas;
        bool overrideSorting = false;
        SortingLayerId layer = SortingLayerId::Default;
        int order = 0;
    };

    void Lift();
    void Lower();
    void LiftCanvas(Ref<Canvas> canvas);

    SortingLayerId m_overrideSortingLayer = SortingLayerId::DimmingForeground;
    int m_overrideSortingOrder = 0;
    quillby::IndicationTarget m_indicationTarget = quillby::IndicationTarget::None;

    HighlightKind m_kind = HighlightKind::Interface;
    bool m_isHighlighted = false;
    bool m_isLowered = false;  // highlighted, but under a popup
    CanvasSorting m_original;
    std::vector<Ref<SceneObject>> m_highlights;
    std::vector<Ref<SceneObject>> m_activeHighlights;
};

}  // namespace quillby::game
