/*
 * Raises an element above the dimmer and later puts it back. Elements with a canvas get their
 * sorting overridden here, while board pieces are handed to the tutorial level. StartHiglight and
 * StopHiglight frame one highlight, and SetLifted may lower and raise the element in between
 * without ending it.
 */
#include "game/tutorial/ftue_highlighter.h"

#include "engine/ui/canvas.h"
#include "game/tutorial/tutorial_level.h"

namespace quillby::game {

COMPONENT(FTUEHighlighter);

void FTUEHighlighter::Describe(Fields<FTUEHighlighter>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_overrideSortingLayer);
    FIELD(m_overrideSortingOrder);
    FIELD(m_indicationTarget);
}

void FTUEHighlighter::StartHiglight() {
    // A second start is ignored, since lifting again would record the raised sorting as the
    // original.
    if (std::exchange(m_isHighlighted, true)) return;
    m_isLowered = false;
    Lift();
    for (const Ref<SceneObject>& decoration : m_highlights) {
        m_activeHighlights.push_back(Instantiate(decoration, this));
        m_activeHighlights.back()->GetTransform()->SetLocalPosition({});
    }
}

void FTUEHighlighter::StopHiglight() {
    // An element that SetLifted has already lowered is not lowered twice.
    if (std::exchange(m_isHighlighted, false) && !m_isLowered) Lower();
    m_isLowered = false;
    for (const Ref<SceneObject>& decoration : std::exchange(m_activeHighlights, {})) Destroy(decoration);
    // The decorations are forgotten too, so the next highlight needs them given anew.
    m_highlights.clear();
}

void FTUEHighlighter::SetLifted(bool isLifted) {
    // Does nothing outside a highlight or when the element is already in the wanted state.
    if (!m_isHighlighted || m_isLowered == !isLifted) return;
    m_isLowered = !isLifted;
    isLifted ? Lift() : Lower();
    for (const Ref<SceneObject>& decoration : m_activeHighlights) {
        if (decoration) decoration->SetActive(isLifted);
    }
}

void FTUEHighlighter::Lift() {
    switch (m_kind) {
        case HighlightKind::ExpansionArea: LiftCanvas(GetComponentInChildren<Canvas>()); break;
        // A canvas added here stays on the element after lowering, with its earlier sorting values
        // restored.
        case HighlightKind::Interface: LiftCanvas(GetOrAddComponent<Canvas>()); break;
        default:
            if (ITutorialLevel* board = ITutorialLevel::Get()) board->Lift(*this, m_kind, m_overrideSortingLayer);
    }
}

void FTUEHighlighter::Lower() {
    // Board kinds are named one by one here but taken by default in Lift, so a new one must be
    // added to this test.
    if (m_kind == HighlightKind::Matchable || m_kind == HighlightKind::Layer || m_kind == HighlightKind::Cell) {
        if (ITutorialLevel* board = ITutorialLevel::Get()) board->Lower(*this, m_kind);
    } else if (const Ref<Canvas> canvas = m_original.canvas) {
        canvas->SetOverrideSorting(m_original.overrideSorting);
        canvas->SetSortingLayer(m_original.layer);
        canvas->SetSortingOrder(m_original.order);
    }
}

void FTUEHighlighter::LiftCanvas(Ref<Canvas> canvas) {
    if (!canvas) return;
    // Recorded afresh at each lift and before the changes below, as Lower restores exactly these
    // values.
    m_original = {canvas, canvas->OverrideSorting(), canvas->GetSortingLayerId(), canvas->SortingOrder()};
    canvas->SetOverrideSorting(true);
    canvas->SetSortingLayer(m_overrideSortingLayer);
    canvas->SetSortingOrder(m_overrideSortingOrder);
}

}  // namespace quillby::game
