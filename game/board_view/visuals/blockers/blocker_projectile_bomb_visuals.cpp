/*
 * Shows a bomb as a skeleton with one animation per hit point count, and fires four projectiles
 * when it goes off. CoActivated hands a Volley to a routine on the board, plays the blast at once,
 * and waits only for the skeleton. The shots therefore depend on the board and not on these
 * visuals.
 */
#include "game/board_view/visuals/blockers/blocker_projectile_bomb_visuals.h"

#include "framework/runtime/animation_extensions.h"
#include "game/board_view/grid_view.h"
#include "game/board_view/views/element_view.h"
#include "game/board_view/visuals/boosters/booster_animation_visuals.h"
#include "game/board_view/visuals/common/quillby_skeleton_animation.h"
#include "game/board_view/visuals/effects/motion/move.h"
#include "game/board_view/visuals/effects/motion/move_stopper.h"
#include "game/widgets/self_removal.h"

namespace quillby::game {
namespace {

// All that the shots need, since they may be fired after the bomb has gone.
struct Volley {
    Ref<GridView> board;
    Point cell;
    Ref<SceneObject> projectile;
    float speed = 0;
    float destroyDelay = 0;
    // Counted in booster steps, so the wait follows the board's pace.
    int delaySteps = 0;
};

void FireProjectile(const Volley& volley, Vec2 direction) {
    const Ref<GridView> board = volley.board;
    const Ref<SceneObject> projectile = SpawnFx(volley.projectile, board, board->PointToWorldPosition(volley.cell));
    // The direction has length 1 and gives both the angle and, times the speed, the velocity.
    projectile->GetTransform()->SetLocalAngle(direction.Angle());

    const Ref<Move> move = projectile->GetOrAddComponent<Move>();
    // Keeps the flight in step with the board: if a step lasts half its base duration, the scale
    // is 2.
    move->SetTimeScale(GridView::BASE_BOOSTER_STEP_DURATION / board->BoosterStepDuration());
    move->SetSpeed(direction * volley.speed);
    move->SetClock(GameTimeManager::Group::GameGrid);
    // The bounds come from the bomb's cell, not from where the projectile is now.
    projectile->GetOrAddComponent<MoveStopper>()->SetBounds(
        BoosterAnimationVisuals::GetActivationBounds(board, volley.cell));

    // The timer is optional; without one, destroyDelay has no effect.
    if (const Ref<DestroyTimer> timer = projectile->GetComponent<DestroyTimer>()) {
        timer->SetClock(GameTimeManager::Group::GameGrid);
        timer->SetDuration(volley.destroyDelay);
        timer->SetPoolInsteadOfDestroy(true);
    }
}

// Takes the volley by value, so the routine keeps its own copy across the wait.
Steps CoFireProjectiles(Volley volley) {
    if (volley.delaySteps > 0) co_yield Co::Wait(volley.delaySteps * volley.board->BoosterStepDuration());
    for (const Vec2 direction : {Vec2(1, 0), Vec2(-1, 0), Vec2(0, 1), Vec2(0, -1)}) FireProjectile(volley, direction);
}

}  // namespace

COMPONENT(BlockerProjectileBombVisuals);

void BlockerProjectileBombVisuals::ProjectileFx::Describe(Fields<ProjectileFx>& fields) {
    FIELD(group);
    // The member cannot share the stored name, which is a C++ keyword.
    fields.Add("template", &ProjectileFx::source);
}

void BlockerProjectileBombVisuals::SkeletonAnimations::Describe(Fields<SkeletonAnimations>& fields) {
    FIELD(hitPoints);
    FIELD(activate);
}

void BlockerProjectileBombVisuals::Describe(Fields<BlockerProjectileBombVisuals>& fields) {
    fields.Base<BlockerBombVisuals>();
    FIELD(m_projectileFx);
    FIELD(m_projectileSpeed);
    FIELD(m_projectileDestroyDelay);
    FIELD(m_projectileDelayBoosterSteps);
    FIELD(m_skeletonAnimator);
    FIELD(m_skeletonAnimations);
}

void BlockerProjectileBombVisuals::PostInit(MatchGroup group) {
    BlockerBombVisuals::PostInit(group);
    // A skeleton without a skin named after the group keeps the one it has.
    if (m_skeletonAnimator->HasSkin(NameOf(group))) m_skeletonAnimator->SetSkin(NameOf(group));
}

void BlockerProjectileBombVisuals::SetHitPoints(int hitPointsLeft) {
    BlockerBombVisuals::SetHitPoints(hitPointsLeft);
    // The list needs a name for each count from 0 up, so 3 hit points take four names; at() throws
    // beyond that. BoosterQueued uses entry 0.
    SkeletonExtensions::ResetAnimation(m_skeletonAnimator, m_skeletonAnimations.hitPoints.at(hitPointsLeft), false);
}

Steps BlockerProjectileBombVisuals::CoActivated(BoosterCombinations /*combination*/, bool /*willActivateAgain*/) {
    // Taken before the wait, so that the end can tell whether this use still lasts.
    const Use use = CurrentUse();
    // Kept so that the wait below is for this very animation.
    const TrackEntry entry =
        SkeletonExtensions::ResetAnimation(m_skeletonAnimator, m_skeletonAnimations.activate, false);
    if (const ProjectileFx* projectile = EntryForColor(m_projectileFx)) {
        RunGameGridRoutine(Board(),
                           CoFireProjectiles({Board(), m_view->Position(), projectile->source, m_projectileSpeed,
                                              m_projectileDestroyDelay, m_projectileDelayBoosterSteps}));
    }
    PlayBlast();
    co_yield m_skeletonAnimator->CoWaitFor({entry});
    // If the use has ended meanwhile, the visuals may already serve another and must not be
    // hidden.
    if (use) SetVisible(false);
}

}  // namespace quillby::game
