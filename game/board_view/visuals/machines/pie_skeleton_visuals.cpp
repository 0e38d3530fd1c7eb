/*
 * Plays hits on a pie one after another, however fast they arrive, and sends a slice to the HUD
 * for a step that counts towards an objective. CoDamaged queues each hit and starts one routine
 * that works through the queue; callers wait for that whole routine. m_prevHp holds the count from
 * before the burst until the queue is empty, which is what the playback speed is reckoned from.
 */
#include "game/board_view/visuals/machines/pie_skeleton_visuals.h"

#include "game/board_view/grid_view.h"
#include "game/level_ui/hud_objective_item.h"

namespace quillby::game {
namespace {

Steps CoFlySlice(Ref<GridView> board, Ref<SceneObject> slice, Ref<HudObjectiveItem> hudItem) {
    Tween::RotateZ(slice, 0, 0.5f).Ease(Ease::InSine).Clock(GridClock());
    co_yield CoFlyAndCredit(board, slice, hudItem, 1, {.bounceLabelOnly = true});
    SceneObjectPool::Dispose(slice);
}

}  // namespace

COMPONENT(PieSkeletonVisuals);

void PieSkeletonVisuals::Describe(Fields<PieSkeletonVisuals>& fields) {
    fields.Base<SkeletonVisualsBase>();
    FIELD(m_activationFx);
    FIELD(m_activatedAudioEvent);
    FIELD(m_scaleEffectRoot);
    FIELD(m_collectSequentially);
    FIELD(m_multiCollectSpeedMultiplier);
    FIELD(m_piePieces);
    FIELD(m_piePieceAnchors);
}

void PieSkeletonVisuals::InitAnimations() {
    // Makes the next SetHitPoints set the starting count instead of leaving it to the hits.
    m_hasHitPoints = false;
    m_pendingDamage.clear();
    m_animator->SetTimeScale(1);
}

std::optional<SkeletonVisualsAnimation> PieSkeletonVisuals::GetAnimation(PieAnimations state) {
    if (state != PieAnimations::Damaged) return std::nullopt;
    // Three hit points left give "3HPnofade" for an objective and "3HP" otherwise.
    // CoDamageIncrement sets both values before it plays the clip.
    return SkeletonVisualsAnimation{.clip = fmt::format("{}HP{}", m_clipHitPoints, m_isObjective ? "nofade" : "")};
}

// Later counts come with hits, which change the skin when their clip has played.
void PieSkeletonVisuals::SetHitPoints(int hitPointsLeft) {
    SkeletonVisuals::SetHitPoints(hitPointsLeft);
    if (!std::exchange(m_hasHitPoints, true)) m_prevHp = hitPointsLeft;
    if (m_damageCo.IsFinished()) SetHpSkin(m_prevHp);
}

void PieSkeletonVisuals::HurryTowards(int hitPointsLeft) const {
    // Each point still to be shown multiplies the speed: with a multiplier of 1.5, going from 5 to
    // 3 plays at 2.25.
    m_animator->SetTimeScale(std::pow(m_multiCollectSpeedMultiplier, m_prevHp - hitPointsLeft));
}

Steps PieSkeletonVisuals::CoDamaged(int hitPointsLeft, MatchGroup damageGroup) {
    // Queued before the routine starts, so that it finds the hit at once.
    m_pendingDamage.push_back({std::max(hitPointsLeft, 0), damageGroup});
    if (m_damageCo.IsRunning()) {
        HurryTowards(hitPointsLeft);
    } else {
        m_damageCo = RunGameGridRoutine(this, CoDamageSequence());
    }
    co_yield Co::Wait(m_damageCo);
}

Steps PieSkeletonVisuals::CoDamageSequence() {
    int current = m_prevHp;
    while (!m_pendingDamage.empty()) {
        const auto [target, group] = m_pendingDamage.front();
        m_pendingDamage.pop_front();
        // Repeated or late counts are dropped: once 2 has been shown, another 2 or a 3 changes
        // nothing.
        if (target >= current) continue;
        // From 5 to 2 this plays 4 and 3, and the step below plays 2. Without
        // m_collectSequentially the pie goes straight to 2 and sheds one slice at most.
        while (m_collectSequentially && current > target + 1) {
            HurryTowards(target);
            co_yield CoDamageIncrement(--current, group);
        }
        if (m_pendingDamage.empty()) m_animator->SetTimeScale(1);
        co_yield CoDamageIncrement(target, group);
        current = target;
    }
    m_animator->SetTimeScale(1);
    m_prevHp = current;
}

Steps PieSkeletonVisuals::CoDamageIncrement(int hp, MatchGroup group) {
    const Ref<HudObjectiveItem> item = ObjectiveItem(Credit::WhileOpen);
    m_clipHitPoints = hp;
    m_isObjective = static_cast<bool>(item);
    if (hp == 0 && m_scaleEffectRoot) Tween::Scale(m_scaleEffectRoot, 1.1f, 0.2f).PingPong().Clock(GridClock());
    co_yield SkeletonVisuals::CoDamaged(hp, group);
    SetHpSkin(hp);
    // Slices leave in list order: if PIE_HP_MAX were 6, hp 5 would send index 0 and hp 0 index 5.
    // Both lists need an entry for each step, as at() throws beyond the end.
    if (item) TweenPieceToHud(PIE_HP_MAX - 1 - hp, item);
}

void PieSkeletonVisuals::TweenPieceToHud(int index, Ref<HudObjectiveItem> hudItem) const {
    const Ref<Transform> anchor = m_piePieceAnchors.at(index);
    const Ref<SceneObject> slice = SpawnFx(m_piePieces.at(index), Board(), anchor->Position());
    slice->GetTransform()->SetRotation(anchor->Rotation());
    // The flight runs on the board, so it does not depend on the pie that shed the slice.
    RunGameGridRoutine(Board(), CoFlySlice(Board(), slice, hudItem));
}

Steps PieSkeletonVisuals::CoActivated(BoosterCombinations /*combination*/, bool willActivateAgain) {
    PostSound(m_activatedAudioEvent);
    for (const Ref<SceneObject>& effect : m_activationFx) SpawnFx(effect, Board(), m_visualsRoot->Position(), 2);
    if (m_scaleEffectRoot) Tween::Cancel(m_scaleEffectRoot);
    // The pie stays in view for its next activation; only the last one shrinks and hides it.
    if (willActivateAgain) co_return;
    co_yield Co::Wait(Tween::Scale(m_visualsRoot, 0.0f, 0.2f).Ease(Ease::InSine).Clock(GridClock()));
    SetVisible(false);
}

}  // namespace quillby::game
