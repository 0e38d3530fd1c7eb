/*
 * Ties a phone's label, throb and firing to the path visual on the same view. Init listens for the
 * path's shrinking, and the signal that no pieces are left starts the throb. CoCollected stops it,
 * plays the shot, then hides the plane and explodes in routines of their own. The subscription
 * ends at that last signal or in Dispose, whichever comes first.
 */
#include "game/board_view/visuals/paths/detonator_phone_visuals.h"

#include "engine/ui/text.h"
#include "game/board_view/boosters/butterfly_booster_view.h"
#include "game/board_view/grid_view.h"
#include "game/board_view/visuals/common/quillby_skeleton_animation.h"
#include "game/board_view/visuals/paths/shrinking_tile_path_visuals.h"
#include "shared/config/board/primitive_hashtable.h"

namespace quillby::game {

COMPONENT(DetonatorPhoneVisuals);

void DetonatorPhoneVisuals::CollectSequence::Describe(Fields<CollectSequence>& fields) {
    FIELD(particles);
    FIELD(particleInvokeOffset);
    FIELD(scaleDownDuration);
    FIELD(planeShootPosition);
    FIELD(planeLaunchDelay);
}

void DetonatorPhoneVisuals::Describe(Fields<DetonatorPhoneVisuals>& fields) {
    fields.Base<Visuals>();
    FIELD(m_text);
    FIELD(m_animator);
    FIELD(m_shootAnimation);
    FIELD(m_chargeTweenDuration);
    FIELD(m_chargeTweenAmplitude);
    FIELD(m_chargeTweenType);
    FIELD(m_collectSequence);
}

void DetonatorPhoneVisuals::Init(Ref<ElementView> view, Ref<Transform> visualsRoot, bool isOverlay) {
    m_shrinkingTilePathVisuals = view->GetVisual<ShrinkingTilePathVisuals>();
    // Without such a path the phone never throbs, but it can still be collected.
    if (m_shrinkingTilePathVisuals) {
        m_shrinkingTilePathVisuals->OnShrinkToPathLength.Add(this, &DetonatorPhoneVisuals::SetCharge);
    }
    Visuals::Init(view, visualsRoot, isOverlay);
}

void DetonatorPhoneVisuals::Dispose(bool immediate) {
    // The path may outlast this visual, and must not call it after disposal.
    LeavePath();
    Tween::Cancel(this);
    Visuals::Dispose(immediate);
}

void DetonatorPhoneVisuals::LeavePath() {
    if (m_shrinkingTilePathVisuals) m_shrinkingTilePathVisuals->OnShrinkToPathLength.RemoveAll(this);
}

void DetonatorPhoneVisuals::SetSortingLayer(SortingLayerId layer) {
    Renderers().SetSortingLayer(layer);
}

void DetonatorPhoneVisuals::SetSortingOrder(int order) {
    constexpr int LABEL_LIFT = 1000;
    Renderers().SetSortingOrder(order);
    // At order 20 the label sorts at 1020.
    m_text->SetSortingOrder(order + LABEL_LIFT);
}

void DetonatorPhoneVisuals::ReceiveConfig(const PrimitiveHashtable& config) {
    // A config without the key leaves the label as it is.
    if (config.Has("planes")) SetPlaneCount(config.GetInt("planes"));
}

void DetonatorPhoneVisuals::SetPlaneCount(int count) const {
    m_text->SetText(std::to_string(count));
}

void DetonatorPhoneVisuals::SetCharge(int pathLength) {
    // The number is what the step will leave: a path of three pieces sends 2, 1 and 0, and only
    // the 0 counts.
    if (pathLength != 0) return;
    // Leaving now keeps a later 0 from starting a second throb beside the first.
    LeavePath();
    m_chargedTween = Tween::Scale(this, m_chargeTweenAmplitude, m_chargeTweenDuration)
                         .Ease(m_chargeTweenType)
                         .PingPong()
                         .Clock(GridClock());
}

Steps DetonatorPhoneVisuals::CoCollected() {
    const Use use = CurrentUse();
    // The throb and the shrinking in CoExplode both scale this object, so the first has to end
    // before the second begins.
    m_chargedTween.Cancel();
    // Runs alongside, because the plane may not be on the cell yet and the shot does not wait for
    // it.
    RunRoutine(this, CoHidePlane());
    co_yield Co::Wait(0.5f);
    if (!use) co_return;

    m_animator->SetAnimation(0, m_shootAnimation, false);
    m_animator->SetEnabled(true);
    // With the default delay the explosion starts 0.5 + 0.26 = 0.76 after collection. The use is
    // tested after both waits, so nothing more is played or credited once it has ended.
    co_yield Co::Wait(m_collectSequence.planeLaunchDelay);
    if (!use) co_return;

    // Looks up the cell afresh, and undoes any move or scaling of the plane since the first call.
    RunRoutine(this, CoHidePlane());
    RunRoutine(this, CoExplode());
    CreditObjective(Credit::Always);
}

// The rules put the planes on the phone's cell before it has fired them.
Steps DetonatorPhoneVisuals::CoHidePlane() {
    Ref<ButterflyBoosterView> plane;
    while (!(plane = Board()->GetGridObjectView<ButterflyBoosterView>(m_view->Position()))) co_yield nullptr;
    // Scale 0 hides the plane without deactivating it, already at the point it is to be launched
    // from.
    plane->GetTransform()->SetPosition(m_collectSequence.planeShootPosition->Position());
    plane->GetTransform()->SetLocalScale(0);
}

Steps DetonatorPhoneVisuals::CoExplode() {
    // InBack swells a little before it shrinks. The particles count from the same start: with a
    // duration of 0.4 and an offset of 0.3 they appear 0.1 before the end, and with an offset of 0
    // at once.
    Tween::Scale(this, 0.0f, m_collectSequence.scaleDownDuration).Ease(Ease::InBack).Clock(GridClock());
    if (m_collectSequence.particleInvokeOffset > 0) co_yield Co::Wait(m_collectSequence.particleInvokeOffset);
    SpawnFx(m_collectSequence.particles, Board(), m_visualsRoot->Position(), 2);
}

}  // namespace quillby::game
