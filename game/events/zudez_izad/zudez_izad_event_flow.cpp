/*
 * Ties the league race to the level and the map: it picks the race to show, passes level events on
 * to it, prices a give-up and runs the badge's animation. The race is asked for again through
 * Event() at each step instead of being kept, so each method handles there being none. The id of
 * the last introduction seen, kept in the player's local data, decides both whether the
 * introduction is due and whether a level is counted. The race's mark of having been active at
 * level start is read before the badge animates and cleared after it.
 */
#include "game/events/zudez_izad/zudez_izad_event_flow.h"

#include "game/backend/player.h"
#include "game/content/game_data.h"
#include "game/events/zudez_izad/zudez_izad_reward_icon.h"
#include "game/flow_api/game_flow.h"
#include "game/flow_api/level_flow.h"
#include "game/flow_api/world_scene_data.h"
#include "shared/meta/events/zudez_izad_event.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {

namespace {

// Returns a reference into the player's data, so what is written through it, such as the reset in
// OnLevelStarted, changes that data itself.
LocalData& EventLocal() {
    return Player::Instance()->Data().localData;
}

// A null eventId accepts a bundle from any race; otherwise the bundle's source must match the id.
bool HasBundleFrom(const meta::MetaGame& metaGame, ItemBundle::SourceType source, const std::string* eventId) {
    return std::ranges::any_of(metaGame.GetBundles(source),
                               [&](const ItemBundle& bundle) { return !eventId || bundle.sourceId == *eventId; });
}

}  // namespace

void ZudezIzadEventFlow::GetEventFlow(std::vector<std::shared_ptr<IEventFlow>>& flows) {
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    if (!metaGame || !metaGame->MasterConfig().clientConfig.isZudezIzadEnabled) return;
    std::optional<std::string> eventId;
    for (const meta::GameEventState& state : metaGame->State().gameEventStates) {
        if (state.rewarded || state.type != meta::ZudezIzadEvent::TYPE_STR) continue;
        const auto isThatRace = [&](const meta::ZudezIzadEvent& race) { return race.Id() == state.id; };
        // A saved state counts only if its event can still be found. The first match ends the
        // search, and each source below is asked only while there is no id, so at most one flow is
        // added.
        if (metaGame->GetEvent<meta::ZudezIzadEvent>(isThatRace)) {
            eventId = state.id;
            break;
        }
    }
    if (!eventId) {
        if (const auto current = metaGame->GetZudezIzadEvent()) eventId = current->Id();
    }
    if (!eventId) {
        if (const auto result = metaGame->GetBundle(ItemBundle::SourceType::ZudezIzadLeaderboard))
            eventId = result->sourceId;
    }
    if (!eventId && EventLocal().lastCompetitiveEventData) eventId = EventLocal().lastCompetitiveEventData->id;
    if (eventId) flows.push_back(std::make_shared<ZudezIzadEventFlow>(metaGame, *eventId));
}

bool ZudezIzadEventFlow::ShouldShowIntroPopup(const meta::ZudezIzadEvent* event) {
    // A player who has already scored needs no introduction, whatever id is stored. For the
    // others, a new race's id differs from the stored one until its introduction has been seen.
    return event && !(event->IsJoined() && event->Progress() > 0) && EventLocal().lastZudezIzadEventId != event->Id();
}

std::shared_ptr<meta::ZudezIzadEvent> ZudezIzadEventFlow::Event() const {
    return m_metaGame ? m_metaGame->GetZudezIzadEvent() : nullptr;
}

bool ZudezIzadEventFlow::IsEnabled() const {
    return m_metaGame && m_metaGame->MasterConfig().clientConfig.isZudezIzadEnabled;
}

bool ZudezIzadEventFlow::IsActive() const {
    if (!IsEnabled()) return false;
    const auto event = Event();
    if (event && (event->IsRunning() || event->HasPendingReward())) return true;
    const std::optional<CompetitiveEventData>& last = EventLocal().lastCompetitiveEventData;
    if (!last) return false;
    // Whole minutes, cut towards zero; an end still to come counts as within the window.
    const auto seconds = static_cast<int64_t>((FrameTime::UtcNow() - last->endTime).TotalSeconds());
    // With a window of 10 minutes, 659 seconds after the end count as 10 and still pass, while 660
    // count as 11 and do not.
    return seconds / 60 <= m_metaGame->MasterConfig().clientConfig.zudezIzadRewardsShownMinutes;
}

bool ZudezIzadEventFlow::ShouldBlockUIFlow() const {
    if (!m_metaGame) return false;
    const auto event = Event();
    if (ShouldShowIntroPopup(event.get())) return true;
    if (event && HasBundleFrom(*m_metaGame, ItemBundle::SourceType::ZudezIzadPersonalGoal, &event->Id())) return true;
    // A leaderboard bundle blocks whichever race it comes from, because the result of an ended
    // race can still be waiting when another is current. The personal goal's bundle above must
    // belong to the current race.
    return HasBundleFrom(*m_metaGame, ItemBundle::SourceType::ZudezIzadLeaderboard, nullptr);
}

Routine ZudezIzadEventFlow::TryStartUIFlow(Ref<SceneElement> host) {
    return RunRoutine(host, CoUIFlow());
}

// The map's league badge shows what the last level did in the race, and what the race has to hand out.
Steps ZudezIzadEventFlow::CoTryShowBadge(bool wasActive) {
    const Ref<IGameFlow> flow = IGameFlow::Current();
    const Ref<ZudezIzadRewardIcon> icon = flow ? flow->EventButton<ZudezIzadRewardIcon>() : nullptr;
    const WorldSceneData* map = WorldSceneData::Current();
    if (!icon || !map) co_return;
    co_yield Co::WaitOrContinue(icon->ShowIcon(map->levelEndReason, wasActive));
}

// The map's league badge shows what the last level did in the race, and with it the race's introduction and what it
// has to hand out; then it may act on taps.
Steps ZudezIzadEventFlow::CoUIFlow() {
    const auto started = Event();
    // Read before the badge plays, since the mark is cleared afterwards.
    const bool wasActive = started && started->WasActiveAtLevelStart();
    co_yield CoTryShowBadge(wasActive);
    // The race is fetched again because it may have changed or gone while the badge was animating.
    // The flow and its icon are looked up again for the same reason.
    if (const auto event = Event()) event->ClearWasActiveAtLevelStart();
    const Ref<IGameFlow> flow = IGameFlow::Current();
    if (const Ref<ZudezIzadRewardIcon> icon = flow ? flow->EventButton<ZudezIzadRewardIcon>() : nullptr)
        icon->AllowActions();
}

// In the Secrets mode the level start shows the race as the map's badge does, once the level's results have shown.
void ZudezIzadEventFlow::InitLevelStartPopup(Ref<ILevelStartPopup> popup) {
    // Set at every level start, before the early return, so it does not depend on the popup having
    // a badge.
    m_shouldShowGivingUpWarning = true;
    const Ref<ZudezIzadRewardIcon> badge = popup ? popup->EventBadge<ZudezIzadRewardIcon>() : nullptr;
    if (!badge) return;
    // The step runs later, so it holds its own copies of the badge and the end reason. The
    // coroutine is static and needs nothing from this flow.
    popup->AddAppearStep([badge, reason = popup->EndReason()] { return CoShowLevelStartBadge(badge, reason); });
}

Steps ZudezIzadEventFlow::CoShowLevelStartBadge(Ref<ZudezIzadRewardIcon> badge, LevelEndReason levelEndReason) {
    const Ref<meta::MetaGame> metaGame = LoadedMetaGame();
    if (!badge || !metaGame || metaGame->GameState() != meta::GameState::Secrets ||
        !GameData::Get()->GetClientConfiguration()->isZudezIzadEnabled)
        co_return;
    const auto event = metaGame->GetZudezIzadEvent();
    if (!event) co_return;
    co_yield Co::WaitOrContinue(badge->ShowIcon(levelEndReason, event->WasActiveAtLevelStart()));
    // The badge may be gone after the wait. The mark is cleared in either case, as the event is
    // held by a shared pointer.
    if (badge) badge->AllowActions();
    event->ClearWasActiveAtLevelStart();
}

bool ZudezIzadEventFlow::InterruptLeavingLevel(Ref<Popup> popup) {
    const auto event = Event();
    // Tryouts of 0, 1 and 2 can bring up the warning and 3 cannot, which agrees with
    // LevelFailCost, where a third tryout leaves nothing to lose.
    return TryInterruptGivingUp(popup,
                                event && event->IsJoined() && event->LevelTryouts() <= MOST_TRIES_WORTH_A_WARNING);
}

GiveUpCost ZudezIzadEventFlow::LevelFailCost(const ILevelFlow* levelFlow) const {
    const auto event = Event();
    if (!event || event->LevelTryouts() >= LAST_TRY) return {};
    // With a token multiplier in play, the lost bonus is given as the reason instead of the donut.
    return {.reason = levelFlow && levelFlow->TokenMultiplier() ? LevelLeavingInterruptReason::DoubleToken
                                                                : LevelLeavingInterruptReason::ZudezIzadDonut,
            .rank = GIVE_UP_RANK};
}

// The overlay shows the goal by its tag, "zudezIzadTier" and the goal's number from 1.
GiveUpCost ZudezIzadEventFlow::NextWinCost(const ILevelFlow& levelFlow) const {
    const auto event = Event();
    // Only a first try in a race that was already active when the level began can cost a personal
    // goal.
    if (!event || !event->IsRunning() || !event->WasActiveAtLevelStart() || event->LevelTryouts() != 0) return {};
    const std::optional<meta::EventTokenMultiplier> tokenMultiplier = levelFlow.TokenMultiplier();
    const int multiplier = tokenMultiplier ? tokenMultiplier->multiplier : 1;
    // m_metaGame needs no check here, since Event() returns null without it.
    const auto& goals = m_metaGame->MasterConfig().economyConfig.zudezIzadConfig.ZudezIzadPersonalGoals;
    for (int index = 0; index < int(goals.size()); ++index) {
        // A win is reckoned to add the multiplier to the first wins. With 4 first wins, goals at
        // 3, 5 and 10 and no multiplier, the first goal is already met and the second lacks 1, so
        // it is chosen and tagged as tier 2. At 8 first wins the last goal lacks 2, so only a
        // multiplier of 2 or more brings it within reach.
        const int missing = goals[index].level - event->FirstWins();
        if (missing <= 0 || multiplier < missing) continue;
        GiveUpCost cost{.reason = LevelLeavingInterruptReason::ZudezIzadPersonalGoal, .rank = GIVE_UP_RANK};
        // All three tiers are first listed as off, then the chosen one is added as on. For the
        // second goal its tag is therefore in the list twice, with the true entry last.
        for (int tier = 1; tier <= 3; ++tier) cost.tags.emplace_back(fmt::format("zudezIzadTier{}", tier), false);
        cost.tags.emplace_back(fmt::format("zudezIzadTier{}", index + 1), true);
        return cost;
    }
    return {};
}

// Only a race whose introduction the player has seen counts their levels.
void ZudezIzadEventFlow::OnLevelPreStarted() {
    const auto event = Event();
    // The stored id is the one the badge writes when an introduction opened by a tap is closed.
    if (event && event->Id() == EventLocal().lastZudezIzadEventId) event->OnLevelPreStarted();
}

void ZudezIzadEventFlow::OnLevelStarted(ILevelFlow&) {
    const auto event = Event();
    if (!event) return;
    event->OnLevelStarted();
    // The last race's results stop being shown once a level of a running race begins.
    if (event->IsRunning()) EventLocal().lastCompetitiveEventData.reset();
}

void ZudezIzadEventFlow::OnLevelCompleted(ILevelFlow& levelFlow, const meta::LevelOutcome&) {
    // The race gets the same multiplier that NextWinCost weighs against the goals, so the two
    // should be changed together.
    if (const auto event = Event()) event->OnLevelCompleted(levelFlow.TokenMultiplier());
}

// A level left before its first move costs no try.
void ZudezIzadEventFlow::OnLevelFailed(ILevelFlow&, const meta::LevelOutcome&) {
    if (GamePlayMovesMade() < 1) return;
    if (const auto event = Event()) event->OnLevelFailed();
}

}  // namespace quillby::game
