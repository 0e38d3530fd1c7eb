/*
 * Joins a Secrets level flow to its panel: the standings, the time left, the buttons and the
 * rewards of a level just won. Init takes the flow and its content, builds the leaderboard, starts
 * the updates and may send the rewards flying to the HUD. From then on OnUpdate looks up the event
 * anew and drives the view's own countdown, while a repeating timer drives the one in the
 * standings. The buttons pass their clicks to the flow, and do nothing before Init has supplied
 * one.
 */
#include "game/events/secrets/secrets_event_view.h"

#include <algorithm>

#include "engine/ui/controls/button.h"
#include "framework/util/formatting.h"
#include "game/backend/player.h"
#include "game/content/localization/localized_text.h"
#include "game/events/leaderboard_view.h"
#include "game/events/secrets/leaderboard_popup.h"
#include "game/events/secrets/secrets_game_flow_api.h"
#include "game/flow_api/game_flow.h"
#include "game/services/game_events.h"
#include "game/widgets/reward_item_view.h"
#include "shared/meta/events/secrets_event.h"
#include "shared/meta/meta_game.h"
#include "shared/meta/meta_game_cheats.h"

namespace quillby::game {
namespace {

// The week of the flow, as long as the meta-game has it.
std::shared_ptr<meta::SecretsEvent> EventOf(const ISecretsLeaderboardLevel* flow) {
    // The event is looked up by id on each call and not kept, so a week that the meta-game has
    // dropped gives null, which OnUpdate treats like an ended one.
    const Ref<meta::MetaGame> metaGame = LoadedMetaGame();
    if (!flow || !metaGame) return nullptr;
    return metaGame->GetEvent<meta::SecretsEvent>(
        [flow](const meta::SecretsEvent& event) { return event.Id() == flow->SecretsEventId(); });
}

bool OnWorldScene() {
    return WorldMap::IsShowing();
}

}  // namespace

COMPONENT(SecretsEventView);

void SecretsEventView::ObjectLinks::Describe(Fields<ObjectLinks>& fields) {
    FIELD(leaderboardView);
    FIELD(rankButton);
    FIELD(playButton);
    FIELD(profileButton);
    FIELD(timerBar);
    FIELD(rankLock);
    FIELD(countdown);
}

void SecretsEventView::Describe(Fields<SecretsEventView>& fields) {
    fields.Base<UIView>();
    FIELD(m_objectLinks);
    FIELD(m_delayBeforeRewards);
    FIELD(m_rewardCallbackDelay);
    FIELD(m_rewardItemViewTemplate);
    METHOD(OnPlayClicked);
    METHOD(OnRankingClicked);
    METHOD(OnProfileClicked);
    METHOD(CheatCompleteKeyQuest);
}

void SecretsEventView::OnAwake() {
    UIView::OnAwake();
    if (m_objectLinks.playButton) m_objectLinks.playButton->Clicked.Add(this, &SecretsEventView::OnPlayClicked);
    if (m_objectLinks.rankButton) m_objectLinks.rankButton->Clicked.Add(this, &SecretsEventView::OnRankingClicked);
    if (m_objectLinks.profileButton)
        m_objectLinks.profileButton->Clicked.Add(this, &SecretsEventView::OnProfileClicked);
    if (m_objectLinks.rankLock) m_objectLinks.rankLock->SetActive(false);
    // Listens from the start, even before Init; the handler ignores updates while there is no
    // flow.
    EventManager::Register<GameEvents::QuestsUpdated>(this, &SecretsEventView::OnQuestsUpdated);
}

void SecretsEventView::OnDestroyed() {
    m_countdownRepeat.Stop();
}

void SecretsEventView::Init(std::shared_ptr<ISecretsLeaderboardLevel> levelFlow, bool giveLevelRewards) {
    m_levelFlow = std::move(levelFlow);
    ContentTable content;
    // Content already given to this view goes before the flow's own, which is asked for only when
    // the view has none.
    if (const ContentValue* own = Content().Find("leaderboardContent"); own && own->Is<ContentTable>()) {
        content = own->As<ContentTable>();
    } else if (m_levelFlow) {
        content = m_levelFlow->LeaderboardContent().value_or(ContentTable{});
    }
    SetContent(content);
    InitLeaderboard(content);

    // Init may run again on the same view, and taking the registration away first leaves just one.
    // The direct call to OnUpdate fills the countdown without waiting for the next frame.
    UnregisterUpdate();
    RegisterUpdate();
    OnUpdate();

    if (!giveLevelRewards || !m_levelFlow) return;
    // The rewards start their flight at the play button.
    const Vec3 from = m_objectLinks.playButton ? m_objectLinks.playButton->GetTransform()->Position() : Vec3();
    ItemBundle won;
    // Only the consumables are taken over into the flight; a level without rewards leaves the
    // bundle empty.
    if (const std::optional<MetaGameRewards> rewards = m_levelFlow->LevelCompletionRewards())
        won.consumables = rewards->consumables;
    const std::vector<ItemBundle> bundles{won};
    const RewardFlight::Rewards hudRewards = RewardFlight::CombineRewards(bundles);
    // Locked before the routine begins, so the counters hold their values through the delay and
    // the flight, until the callback releases them.
    if (const Ref<RewardFlight> hud = RewardFlight::Instance()) hud->LockValues(hudRewards);
    // Once the rewards have landed the counters follow the purse again, as it is spent on the home screen.
    RunRoutine(this,
               CoGiveLevelRewards(from, hudRewards, {this, [] {
                                                         if (const Ref<RewardFlight> hud = RewardFlight::Instance())
                                                             hud->UnlockValues();
                                                     }}));
}

// One countdown at a time: a later Init replaces the earlier one, with its own end.
void SecretsEventView::InitLeaderboard(const ContentTable& content) {
    const Ref<LeaderboardView> leaderboard = m_objectLinks.leaderboardView;
    const ContentValue* end = content.Find(LeaderboardPopup::END_TIME);
    // Content without an end time counts as ending now.
    const DateTime endTime = end && end->Is<DateTime>() ? end->As<DateTime>() : FrameTime::UtcNow();
    // Stopped before the check for the leaderboard, so the earlier countdown ends even when there
    // is no view for a new one.
    m_countdownRepeat.Stop();
    if (!leaderboard) return;
    leaderboard->UpdateCountdown(endTime);
    m_countdownRepeat = InvokeRepeatingRealtime(
        this,
        [leaderboard, endTime] {
            // The timer can fire after the standings are gone, so the captured reference is tested
            // on each tick.
            if (leaderboard) leaderboard->UpdateCountdown(endTime);
        },
        COUNTDOWN_INTERVAL, COUNTDOWN_INTERVAL);
    const ContentValue* rewards = content.Find(LeaderboardPopup::REWARDS);
    leaderboard->CreateLeaderboard(
        content.Get<std::vector<LeaderboardView::Item>>(LeaderboardPopup::LEADERBOARD),
        rewards && rewards->Is<std::vector<ItemBundle>>() ? std::optional(rewards->As<std::vector<ItemBundle>>())
                                                          : std::nullopt,
        m_rewardItemViewTemplate ? m_rewardItemViewTemplate->GetSceneObject() : nullptr, -1, -1, std::nullopt);
    // Needs the rows that CreateLeaderboard has just made.
    leaderboard->FocusPlayer();
}

void SecretsEventView::OnUpdate() {
    const auto event = EventOf(m_levelFlow.get());
    if (!event || event->IsEnded()) {
        const DateTime now = FrameTime::UtcNow();
        // Passing the same moment twice gives a difference of zero, so an ended or vanished week
        // shows no time left while the timer bar stays visible.
        UpdateCountdown(now, now);
    } else {
        // The end is compared with the event's server clock, so a wrong clock on the device does
        // not change the time shown.
        UpdateCountdown(event->EndTime(), event->ServerTime().Now());
    }
    // The profile button's notice may sit in the standings or beside them.
    const bool unseenPortraits = !Player::Instance()->Data().localData.unviewedAvatars.empty();
    if (m_objectLinks.leaderboardView)
        m_objectLinks.leaderboardView->SetTagContent("profileNotification", unseenPortraits);
    SetTagContent("profileNotification", unseenPortraits);
}

void SecretsEventView::UpdateCountdown(std::optional<DateTime> resetTime, std::optional<DateTime> serverTime) {
    if (m_objectLinks.timerBar) m_objectLinks.timerBar->SetActive(resetTime.has_value());
    if (!resetTime || !serverTime || !m_objectLinks.countdown) return;
    // A server time past the end would give a negative span: an end of 12:00:00 read at 12:00:05
    // is -5 seconds, shown as zero.
    const TimeSpan left = std::max(*resetTime - *serverTime, TimeSpan());
    m_objectLinks.countdown->SetArgument("time", Formatting::FormatCountdownHMS(left, false));
}

// Input on the map waits until the rewards have landed.
Steps SecretsEventView::CoGiveLevelRewards(Vec3 worldPosition, RewardFlight::Rewards rewards, Callback<> callback) {
    const Ref<SecretsEventView> self = this;
    // Remembered so that the input is released at the end only if this routine took it.
    const bool locked = OnWorldScene();
    if (locked) WorldMap::SetInputEnabled(false, REWARD_FLOW_INPUT_LOCK);
    if (m_delayBeforeRewards > 0) co_yield Co::Wait(m_delayBeforeRewards);
    if (const Ref<RewardFlight> hud = RewardFlight::Instance())
        co_yield Co::WaitOrContinue(hud->GiveRewards(rewards, worldPosition, {}, false));
    if (!self) co_return;
    co_yield Co::Wait(m_rewardCallbackDelay);
    // Runs before the input comes back, so the counters follow the purse again by the time the
    // player can tap the map.
    callback();
    // The map may have closed during the waits, so it is asked for once more.
    if (locked && OnWorldScene()) WorldMap::SetInputEnabled(true, REWARD_FLOW_INPUT_LOCK);
}

void SecretsEventView::OnQuestsUpdated() {
    const Ref<meta::MetaGame> metaGame = LoadedMetaGame();
    // A quest without a state is no longer part of the player's progress, so the panel hides
    // itself. Nothing in this class shows it again.
    if (m_levelFlow && metaGame && !metaGame->GetQuestState(m_levelFlow->Quest().id))
        GetSceneObject()->SetActive(false);
}

void SecretsEventView::OnPlayClicked() {
    if (m_levelFlow) m_levelFlow->StartLevel();
}

void SecretsEventView::OnRankingClicked() {
    if (m_levelFlow) m_levelFlow->ShowLeaderboard();
}

void SecretsEventView::OnProfileClicked() {
    if (m_levelFlow) m_levelFlow->ShowProfile();
}

void SecretsEventView::CheatCompleteKeyQuest() {
    const Ref<meta::MetaGame> metaGame = LoadedMetaGame();
    // Works only in builds with cheats, and only while a key quest really blocks the Secrets.
    if (!BuildInfo::Get()->cheats || !metaGame || !metaGame->IsSecretsBlockedByKeyQuest()) return;
    meta::MetaGameCheats(*metaGame).CompleteBlockingSecretsKeyQuest();
    const Ref<IGameFlow> gameFlow = IGameFlow::Current();
    // The quest is already completed at this point; without a flow only the restart is left out.
    if (!gameFlow) return;
    // The HUD and the quest targets are hidden first, so that they are out of sight when the
    // restart begins.
    if (const Ref<IHUDController> hud = gameFlow->HudController()) hud->SetHUDVisible(false);
    if (const Ref<IQuestListView> quests = gameFlow->QuestListView()) quests->HideQuestTargets(true);
    gameFlow->Restart("");
}

}  // namespace quillby::game
