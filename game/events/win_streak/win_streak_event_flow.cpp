#include "game/events/win_streak/win_streak_event_flow.h"

#include "game/backend/player.h"
#include "game/content/game_data.h"
#include "game/events/win_streak/win_streak_event_popup.h"
#include "game/events/win_streak/win_streak_reward_icon.h"
#include "game/flow_api/game_flow.h"
#include "game/widgets/boxed_reward_popup.h"
#include "game/widgets/reward_popup.h"
#include "shared/meta/events/win_streak_event.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {

void WinStreakEventFlow::GetEventFlow(std::vector<std::shared_ptr<IEventFlow>>& flows) {
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    const auto event = metaGame ? metaGame->GetWinStreakEvent() : nullptr;
    if (event) flows.push_back(std::make_shared<WinStreakEventFlow>(metaGame, event->Id()));
}

std::shared_ptr<meta::WinStreakEvent> WinStreakEventFlow::Event() const {
    return m_metaGame ? m_metaGame->GetWinStreakEvent() : nullptr;
}

bool WinStreakEventFlow::IsActive() const {
    const auto event = Event();
    return event && event->IsRunning();
}

bool WinStreakEventFlow::ShouldBlockUIFlow() const {
    const auto event = Event();
    return event && !event->IsJoined();
}

Routine WinStreakEventFlow::TryStartUIFlow(Ref<SceneElement> host) {
    return RunRoutine(host, CoShowIntroduction(m_metaGame));
}

// The map's win-streak badge pops in, when the configuration puts it on the map.
Steps WinStreakEventFlow::CoTryShowBadge() {
    const auto client = GameData::Get()->GetClientConfiguration();
    const Ref<IGameFlow> flow = IGameFlow::Current();
    const Ref<WinStreakRewardIcon> icon = flow ? flow->EventButton<WinStreakRewardIcon>() : nullptr;
    if (!client || !client->winStreakConfig.showBadgeInWorldScene || !icon) co_return;
    co_yield Co::WaitOrContinue(icon->ShowRewardLevel());
}

// Showing the introduction is what joins the player. It opens by itself on the arrival, while the arrival holds the
// map. Once the map has been handed to the player, they may have begun a quest: the introduction would take their tap
// or cover what it opened, so it waits for the next arrival, and the streak for the player.
Steps WinStreakEventFlow::CoShowIntroduction(Ref<meta::MetaGame> metaGame) {
    const auto current = [metaGame] { return metaGame ? metaGame->GetWinStreakEvent() : nullptr; };
    co_yield CoTryShowBadge();
    auto event = current();
    if (!event || event->IsJoined()) co_return;
    while (PopupHost::IsOpen<RewardPopup>() || PopupHost::IsOpen<BoxedRewardPopup>()) {
        co_yield {};
        event = current();
        if (!event || event->IsJoined()) co_return;
    }
    if (PopupHost::IsOpen<WinStreakEventPopup>() || WorldMap::HasArrived()) co_return;
    const Ref<WinStreakEventPopup> popup = PopupHost::Show<WinStreakEventPopup>();
    event->TryJoinEvent();
    co_yield Co::Wait(popup);
}

void WinStreakEventFlow::InitLevelStartPopup(Ref<ILevelStartPopup> popup) {
    m_shouldShowGivingUpWarning = true;
    const auto event = Event();
    // The popup shows the streak's tag; the flow needs no more of it than its tags.
    if (const Ref<UIView> view = popup.As<UIView>())
        view->SetTagContent("winStreakVisible", event && event->IsRunning());
}

std::vector<PreGameBooster> WinStreakEventFlow::GetAdditionalPreGameBoosters() const {
    const auto event = Event();
    return event ? event->Boosters() : std::vector<PreGameBooster>();
}

bool WinStreakEventFlow::InterruptLeavingLevel(Ref<Popup> popup) {
    const auto event = Event();
    return TryInterruptGivingUp(popup, event && event->IsJoined() && event->RewardLevel() >= 1);
}

GiveUpCost WinStreakEventFlow::LevelFailCost(const ILevelFlow*) const {
    const auto event = Event();
    if (!event || event->RewardLevel() <= 0) return {};
    return {.reason = LevelLeavingInterruptReason::WinStreakFail, .rank = GIVE_UP_RANK};
}

GiveUpCost WinStreakEventFlow::NextWinCost(const ILevelFlow&) const {
    const auto event = Event();
    if (!event || !event->IsJoined() || !event->IsRunning() ||
        event->RequiredForNextRewardLevel() - event->ProgressInCurrentRewardLevel() != 1) {
        return {};
    }
    return {.reason = LevelLeavingInterruptReason::WinStreakNextTier, .rank = GIVE_UP_RANK};
}

void WinStreakEventFlow::OnLevelStarted(ILevelFlow&) {
    if (const auto event = Event()) event->OnLevelStarted();
}

void WinStreakEventFlow::OnLevelCompleted(ILevelFlow&, const meta::LevelOutcome&) {
    if (const auto event = Event()) event->OnLevelCompleted();
}

// A level left before its first move costs no win.
void WinStreakEventFlow::OnLevelFailed(ILevelFlow&, const meta::LevelOutcome&) {
    const auto event = Event();
    if (!event) return;
    GamePlayMovesMade() < 1 ? event->OnLevelLeftUnplayed() : event->OnLevelFailed();
}

}  // namespace quillby::game
