/*
 * Drives a cake that loses a piece with each hit and explodes when it is activated. SetHitPoints
 * keeps the skin and m_piecesLeft in step, and GetAnimation reads that count to swap in the final
 * clips once no piece is left. CoActivated then waits for the final hit, plays the explosion and
 * shrinks the cake away.
 */
#include "game/board_view/visuals/obstacles/cake_skeleton_visuals.h"

#include "game/board_view/board_time.h"
#include "game/board_view/boosters/booster_view.h"
#include "game/board_view/grid_view.h"

namespace quillby::game {
namespace {

constexpr float FX_SECONDS = 2;
constexpr int FINAL_HIT_FRAMES = 60;
constexpr float SHRINK_SECONDS = 0.2f;

}  // namespace

COMPONENT(CakeSkeletonVisuals);

void CakeSkeletonVisuals::Describe(Fields<CakeSkeletonVisuals>& fields) {
    fields.Base<SkeletonVisualsBase>();
    FIELD(m_cakeHitFx);
    FIELD(m_activationFx);
    FIELD(m_activatedAudioEvent);
    FIELD(m_piePieceAnchors);
}

void CakeSkeletonVisuals::CheckContent(ContentCheck& check) {
    SkeletonVisuals::CheckContent(check);
    check.Expect("sound", m_activatedAudioEvent);
    // CoDamaged uses the hit points left as an index into this list, which is why there must be at
    // least HP_MAX anchors.
    if (std::ssize(m_piePieceAnchors) < HP_MAX) check.Error("a cake needs an anchor for each of its pieces");
}

void CakeSkeletonVisuals::PostInit(MatchGroup group) {
    SkeletonVisuals::PostInit(group);
    // Cakes that stand side by side do not idle in step.
    m_animator->Advance(Random::Value());
}

void CakeSkeletonVisuals::SetHitPoints(int hitPointsLeft) {
    SkeletonVisuals::SetHitPoints(hitPointsLeft);
    m_piecesLeft = hitPointsLeft;
    SetSkin(fmt::format("{}HP", hitPointsLeft));
}

std::optional<SkeletonVisualsAnimation> CakeSkeletonVisuals::GetAnimation(CakeAnimations state) {
    if (m_piecesLeft < 1 && state == CakeAnimations::Idle) state = CakeAnimations::PreExplodeIdle;
    if (m_piecesLeft < 1 && state == CakeAnimations::Hit) state = CakeAnimations::FinalHit;
    return SkeletonVisuals::GetAnimation(state);
}

Steps CakeSkeletonVisuals::CoDamaged(int hitPointsLeft, MatchGroup) {
    // The count has to change before the clips are chosen: at 0, Hit becomes FinalHit and Idle
    // becomes PreExplodeIdle.
    SetHitPoints(hitPointsLeft);
    SetAnimation(CakeAnimations::Hit, true);
    QueueAnimationAfter(CakeAnimations::Idle, CakeAnimations::Hit);
    // A hit that takes the cake from 3 to 2 uses anchor 2, the third one, so the last anchors are
    // used first.
    SpawnFx(m_cakeHitFx, Board(), m_piePieceAnchors.at(hitPointsLeft)->Position(), FX_SECONDS);
    PostSound(m_damagedAudioEvent);
    CreditObjective(Credit::Always, 1);
    co_return;
}

Steps CakeSkeletonVisuals::CoActivated(BoosterCombinations, bool willActivateAgain) {
    const Ref<BoosterView> booster = m_view.As<BoosterView>();
    booster->SetBlockStepping(true);
    // Lets the final hit play out before the explosion, but for no more than 60 frames, so a clip
    // that never ends cannot hold up the activation.
    for (int frames = 0; frames < FINAL_HIT_FRAMES && IsPlaying(CakeAnimations::FinalHit); ++frames) co_yield {};
    co_yield CoWaitAll({SetAnimation(CakeAnimations::Explode, true)});
    booster->SetBlockStepping(false);

    PostSound(m_activatedAudioEvent);
    for (const Ref<SceneObject>& effect : m_activationFx)
        SpawnFx(effect, Board(), m_visualsRoot->Position(), FX_SECONDS);
    // A cake that will activate again keeps its size and stays visible.
    if (willActivateAgain) co_return;
    co_yield Co::Wait(Tween::Scale(m_visualsRoot, 0, SHRINK_SECONDS).Ease(Ease::InSine).Clock(GridClock()));
    SetVisible(false);
}

}  // namespace quillby::game
