/*
 * Chooses a bush's clips from its remaining hit points and runs its jump to the HUD. The idle
 * shuffle set up in InitAnimations calls back into IsIdle, IdleCycleLength and the Idle animation,
 * which share m_isFidgeting to know whose turn it is. Hits play a transition clip, except the last
 * one, which leaves the scene to CoCollected.
 */
#include "game/board_view/visuals/obstacles/bush_visuals.h"

#include <array>

#include "game/board_view/board_time.h"
#include "game/board_view/grid_view.h"
#include "game/board_view/visuals/common/tween_visuals.h"
#include "game/level_ui/hud_objective_item.h"

namespace quillby::game {
namespace {

constexpr std::string_view HP_IDLE = "hp_idle";
constexpr std::string_view HIT = "hp_transition";
constexpr std::string_view SHAKE_BUSH = "5hp_bushshake";

constexpr int FULL_GROWN = 5;
// For each hit point, the number of the last idle clip. The fidgets count from 2.
constexpr std::array<int, FULL_GROWN> LAST_IDLE = {4, 4, 3, 2, 2};
constexpr float FLIGHT_SPEED = 1.4f;

}  // namespace

COMPONENT(BushVisuals);

void BushVisuals::Describe(Fields<BushVisuals>& fields) {
    fields.Base<SkeletonVisualsBase>();
    FIELD(m_idleIntervalMin);
    FIELD(m_idleIntervalMax);
    FIELD(m_idleIntervalMin5hp);
    FIELD(m_idleIntervalMax5hp);
}

void BushVisuals::InitAnimations() {
    m_isFidgeting = false;
    PlayOn(BoardEvent::Damaged, BushAnimations::Hit);
    StartIdleShuffle({.isIdle = [this] { return IsIdle(); },
                      .pause = [this] { return IdleCycleLength(); },
                      .next = [this] { SetAnimation(BushAnimations::Idle, false); }});
}

std::optional<SkeletonVisualsAnimation> BushVisuals::GetAnimation(BushAnimations state) {
    switch (state) {
        case BushAnimations::Idle: return NextIdle();
        case BushAnimations::Hit: return SkeletonVisualsAnimation{.clip = fmt::format("{}{}", m_hitPointsLeft, HIT)};
        default: return SkeletonVisuals::GetAnimation(state);
    }
}

SkeletonVisualsAnimation BushVisuals::NextIdle() {
    // InitAnimations leaves the flag false, so the first idle asked for is a fidget and the next
    // one the plain loop.
    m_isFidgeting = !m_isFidgeting;
    if (!m_isFidgeting) return {.clip = fmt::format("{}{}", m_hitPointsLeft, HP_IDLE), .loop = true};
    if (m_hitPointsLeft == FULL_GROWN) return {.clip = std::string(SHAKE_BUSH), .loop = false};
    // With 3 hit points LAST_IDLE holds 3, so the call is Range(2, 4), whose upper bound is
    // exclusive, and the fidget is 2 or 3. The index needs at least 1 hit point.
    const int fidget = Random::Range(2, LAST_IDLE.at(m_hitPointsLeft - 1) + 1);
    return {.clip = fmt::format("{}{}{}", m_hitPointsLeft, HP_IDLE, fidget), .loop = false};
}

float BushVisuals::IdleCycleLength() const {
    if (m_isFidgeting) return TimeLeftInFirstPass();
    const float interval = m_hitPointsLeft == FULL_GROWN ? Random::Range(m_idleIntervalMin5hp, m_idleIntervalMax5hp)
                                                         : Random::Range(m_idleIntervalMin, m_idleIntervalMax);
    // The plain loop lasts at least one full pass: an interval of 2 seconds with 3.5 left in the
    // pass gives 3.5. A fidget lasts just its one pass.
    return std::max(interval, TimeLeftInFirstPass());
}

bool BushVisuals::IsIdle() const {
    const std::string& clip = m_animator->Current(0).Name();
    // The search finds both "3hp_idle" and "3hp_idle2". The shake clip does not contain that text
    // and is compared by itself.
    return clip.find(HP_IDLE) != std::string::npos || clip == SHAKE_BUSH;
}

Steps BushVisuals::CoDamaged(int hitPointsLeft, MatchGroup damageGroup) {
    if (hitPointsLeft > 0) return SkeletonVisuals::CoDamaged(hitPointsLeft, damageGroup);
    SetHitPoints(0);
    return {};
}

Steps BushVisuals::CoCollected() {
    // Stopped first, so that the shuffle cannot replace the jump clips with an idle.
    StopIdleShuffle();
    co_yield CoWaitAll({SetAnimation(BushAnimations::PreJump, true)});
    CreateCollectFx();
    PostSound(m_collectedAudioEvent);

    // Started but not awaited, so the clip plays during the flight. The objective is credited only
    // after both are over; without a HUD item all three steps are skipped.
    const Routine postJump = SetAnimation(BushAnimations::PostJump, false);
    if (const Ref<HudObjectiveItem> item = ObjectiveItem(Credit::Always)) {
        co_yield TweenVisuals::CoTweenToUI(Board(), m_visualsRoot, item->TweenTarget(), FLIGHT_SPEED,
                                           CollectTweenType::Jump);
        co_yield CoWaitAll({postJump});
        CreditObjective(Credit::Always);
    }
    m_animator->SetActive(false);
}

}  // namespace quillby::game
