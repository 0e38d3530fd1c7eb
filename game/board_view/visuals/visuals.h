#pragma once

#include <optional>
#include <string_view>

#include "game/board_view/board_time.h"
#include "game/board_view/effects/board_fx.h"
#include "game/board_view/reusable.h"
#include "game/board_view/visuals/common/objective_flight.h"
#include "game/board_view/visuals/common/renderer_set.h"
#include "game/board_view/visuals/common/template_state.h"
#include "game/board_view/visuals/common/visuals_interfaces.h"
#include "shared/board/grid_object_edges.h"
#include "shared/config/board/board_enums.h"
#include "shared/config/board/point.h"

namespace quillby::game {

class ElementView;
class GridObjectView;

// Draws one aspect of one board element, and animates it. A view hands every change and every board event to all its
// visuals; each does nothing here, so a visual overrides only what it shows, and the slowest sets the event's pace.
//
// Visuals are pooled. Before each `Init` the objects below one are put back as its template has them; its own members
// are for `Init` to reset. Routines hosted on the visual stop at `Dispose`, and those on its view with the view.
class Visuals : public Reusable {
public:
    // A pooled copy under `parent`, in the template's state and ready for `Init`.
    static Ref<Visuals> Spawn(Ref<Visuals> visualsTemplate, Ref<SceneElement> parent);
    // Disposes it and gives it back.
    static void Release(Ref<Visuals> visuals, bool immediate);

    // A use is `Init`, the sorting, `PostInit` once the view is complete, any events, and `Dispose`.
    virtual void Init(Ref<ElementView> view, Ref<Transform> visualsRoot, bool isOverlay);
    virtual void PostInit(MatchGroup /*group*/) {}
    virtual void Dispose(bool immediate);

    virtual void SetVisible(bool /*visible*/) {}
    virtual void SetHitPoints(int /*hitPointsLeft*/) {}
    virtual void SetObjectiveValue(int /*value*/) {}
    virtual void SetChildObjectiveValue(int /*value*/) {}
    virtual void SetSortingLayer(SortingLayerId /*layer*/) {}
    virtual void SetSortingOrder(int /*order*/) {}
    virtual void SetEdgesActive(const rules::GridObjectEdges& /*edges*/) {}

    virtual void CreatedBooster() {}
    virtual void CascadeStarted() {}
    virtual void StopSuggest() {}
    virtual void BoosterQueued() {}
    virtual Steps CoCreated() { return {}; }
    virtual Steps CoStartGlow() { return {}; }
    virtual Steps CoStopGlow() { return {}; }
    virtual Steps CoMatched(int /*indexInMatch*/) { return {}; }
    virtual Steps CoDamaged(int /*hitPointsLeft*/, MatchGroup /*damageGroup*/) { return {}; }
    virtual Steps CoCollected() { return {}; }
    virtual Steps CoActivated(BoosterCombinations /*combination*/, bool /*willActivateAgain*/) { return {}; }
    virtual Steps CoSuggest(std::optional<Point> /*target*/) { return {}; }
    virtual Steps CoReplaced() { return {}; }
    virtual Steps CoStoppedSpinning() { return {}; }
    virtual Steps CoCascaded() { return {}; }
    virtual Steps CoConsumedObject(int /*objectiveValue*/) { return {}; }
    virtual Steps CoCharged() { return {}; }
    virtual Steps CoDetected() { return {}; }

    // An overlay is a copy that only shows an animation, and leaves what the event does to the original.
    virtual void MakeOverlay() { m_isOverlay = true; }
    // For a counter badge that collects a duplicate of this visual: whether it has to wait yet, and starts from here.
    virtual bool DelayDuplicateCollect() const { return false; }
    virtual bool KeepPositionForCollectDuplicate() const { return false; }

protected:
    // Whether an objective that is completed already still gets its progress.
    enum class Credit { WhileOpen, Always };

    void OnAwake() override;

    Ref<GridView> Board() const;
    // The view as a tile's or a layer's; null for any other.
    Ref<GridObjectView> ObjectView() const;
    // Of a tile; None for anything else.
    MatchGroup ViewGroup() const;
    // Everything below it that draws, as the template has it.
    const RendererSet& Renderers() const { return m_renderers; }
    // The tutorial has lifted the view above its dimmer, and owns its sorting layer meanwhile.
    bool IsTutorialHighlighted() const;

    // At the view, and at the visuals root.
    void PostSound(std::string_view name) const;
    void EmitFx(std::span<const Ref<SceneObject>> effects) const;
    static void EmitFx(std::span<const Ref<SceneObject>> effects, Vec3 worldPosition);
    static void EmitFx(Ref<SceneObject> effect, Vec3 worldPosition);

    // The counter that the view would credit; null if there is none.
    Ref<HudObjectiveItem> ObjectiveItem(Credit credit) const;
    // Without a flight; by the view's objective value unless an amount is given.
    void CreditObjective(Credit credit, std::optional<int> amount = {}, bool bounceLabelOnly = false) const;
    // Flies the visuals root to the counter and credits the view's objective value on arrival.
    Steps CoFlyToHud(Ref<HudObjectiveItem> item, FlightStyle style = {});
    // Flies the visuals root into the first of the view's consumers, and then tells them all.
    Steps CoFlyToConsumers(int objectiveValue);

    // The playback will not destroy the view once it is collected: `DestroyView` has to.
    void TakeOverDisposal() const;
    // Ends this visual's use, and with it the calling routine at its next wait. Harmless the second time.
    void DestroyView() const;

    Ref<ElementView> m_view;
    Ref<Transform> m_visualsRoot;
    bool m_isOverlay = false;

private:
    void RememberTemplate();

    TemplateState m_templateState;
    RendererSet m_renderers;
};

}  // namespace quillby::game
