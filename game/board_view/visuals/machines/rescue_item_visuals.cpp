/*
 * Animates a rescue item and flies it from the board to the HUD. Its departure can be set off by a
 * cascade that ends on a rescue exit or by collection, and StartFreeing lets only the first of
 * them run CoFree. The view is not destroyed until the flight is over and the collection has come
 * too, so m_dispose and m_collected carry that news between the two routines.
 */
#include "game/board_view/visuals/machines/rescue_item_visuals.h"

#include "game/board_view/grid_view.h"
#include "game/board_view/views/cell_view.h"
#include "game/board_view/views/element_view.h"
#include "game/level_ui/hud_objective_item.h"

namespace quillby::game {
namespace {

constexpr std::string_view IDLE = "idle";
constexpr int IDLE_CLIP_COUNT = 5;

}  // namespace

COMPONENT(RescueItemVisuals);

void RescueItemVisuals::Describe(Fields<RescueItemVisuals>& fields) {
    fields.Base<SkeletonVisualsBase>();
    FIELD(m_meowAudioEvent);
    FIELD(m_idleIntervalMin);
    FIELD(m_idleIntervalMax);
}

void RescueItemVisuals::InitAnimations() {
    m_collected = m_runningCollect = m_dispose = false;
    // The next idle clip waits for a completed idle one, so a meow or a cascade is not cut short.
    StartIdleShuffle({.isIdle = [this] { return IsIdle() && m_animator->Current(0).IsComplete(); },
                      .pause = [this] { return Random::Range(m_idleIntervalMin, m_idleIntervalMax); },
                      .next = [this] { SetAnimation(RescueItemAnimations::Idle, false); }});
}

std::optional<SkeletonVisualsAnimation> RescueItemVisuals::GetAnimation(RescueItemAnimations state) {
    if (state != RescueItemAnimations::Idle) return SkeletonVisuals::GetAnimation(state);
    // Picks afresh from idle1 to idle5 on each call; the bound passed is one past the last clip.
    return SkeletonVisualsAnimation{.clip = fmt::format("{}{}", IDLE, Random::Range(1, IDLE_CLIP_COUNT + 1)),
                                    .loop = true};
}

bool RescueItemVisuals::IsIdle() const {
    const TrackEntry entry = m_animator->Current(0);
    return entry && entry.Name().starts_with(IDLE);
}

bool RescueItemVisuals::HasReachedRescueTarget() const {
    const Ref<CellView> cell = Board()->GetCellView(m_view->Position());
    return cell && cell->IsRescueExit();
}

Steps RescueItemVisuals::CoStartGlow() {
    PostSound(m_meowAudioEvent);
    SetAnimation(RescueItemAnimations::Meow, false);
    QueueAnimation(RescueItemAnimations::Idle);
    return {};
}

Steps RescueItemVisuals::CoCascaded() {
    if (HasReachedRescueTarget()) {
        StartFreeing(true);
    } else {
        SetAnimation(RescueItemAnimations::Cascaded, true);
        QueueAnimation(RescueItemAnimations::Idle);
    }
    return {};
}

Steps RescueItemVisuals::CoCollected() {
    m_collected = true;
    TakeOverDisposal();
    StartFreeing(false);
    co_yield Co::Wait(0.5f);
    // If the flight ended earlier, the view has been waiting for this. If it is still under way,
    // CoFree finds m_collected set and destroys the view itself.
    if (m_dispose) DestroyView();
}

void RescueItemVisuals::StartFreeing(bool withCascade) {
    // exchange hands back the old flag, so a collection that follows a cascade onto the exit
    // starts no second flight.
    if (std::exchange(m_runningCollect, true)) return;
    StopIdleShuffle();
    RunGameUIRoutine(this, CoFree(withCascade));
}

Steps RescueItemVisuals::CoFree(bool withCascade) {
    const ObjectiveFlight departure(Board(), this);
    const Routine freeing =
        SetAnimation(withCascade ? RescueItemAnimations::CascadedThenFree : RescueItemAnimations::Free, true);
    co_yield nullptr;
    CreateCollectFx();
    PostSound(m_collectedAudioEvent);
    co_yield Co::Wait(freeing);

    SetAnimation(RescueItemAnimations::Jump, false);
    const Vec3 home = m_visualsRoot->LocalPosition();
    co_yield CoFlyToHud(ObjectiveItem(Credit::Always), {.speed = 1.4f, .path = CollectTweenType::Jump});
    // Hidden first, so that the item does not show at its old place when the flown root is put
    // back.
    m_animator->SetActive(false);
    m_visualsRoot->SetLocalPosition(home);
    m_dispose = true;
    if (m_collected) DestroyView();
}

}  // namespace quillby::game
