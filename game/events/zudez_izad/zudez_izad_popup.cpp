/*
 * Runs the league's leaderboard popup as one sequence. SetContent stores the places, wins and
 * league; OnStart then starts the coroutine that builds the rows, gives the profile lesson if it
 * is still due, hands out the track's goal reward, plays the climb and, in the rewards flow, gives
 * the reward for the place and closes. Each stage waits for the one before, so that popups and
 * animations do not overlap. Outside the rewards flow the popup stays open, and its buttons lead
 * to the profile and the two information popups.
 */
#include "game/events/zudez_izad/zudez_izad_popup.h"

#include "engine/render/sprite.h"

#include "game/backend/player.h"
#include "game/content/localization/localization_screenshots.h"
#include "game/events/leaderboard_item.h"
#include "game/events/profile_popup.h"
#include "game/events/zudez_izad/zudez_izad_event_intro_popup.h"
#include "game/events/zudez_izad/zudez_izad_league_popups.h"
#include "game/events/zudez_izad/zudez_izad_personal_goal_view.h"
#include "game/tutorial/tutorial_finger.h"
#include "game/widgets/boxed_reward_popup.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {

namespace {

constexpr float REWARD_DELAY_SECONDS = 0.5f;
constexpr float CLOSE_DELAY_SECONDS = 0.25f;
constexpr float POPUP_BOUNCE_SCALE = 1.2f;
constexpr float POPUP_BOUNCE_SECONDS = 0.22f;
constexpr float POPUP_BOUNCE_DELAY_SECONDS = 0.05f;

LocalData& PopupLocal() {
    return Player::Instance()->Data().localData;
}

// Empty without a meta game. The span does not own the goals, so it is asked for at each use and
// not kept in a member.
std::span<const LevelBasedConsumableBalance> PersonalGoals() {
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    if (!metaGame) return {};
    return metaGame->MasterConfig().economyConfig.zudezIzadConfig.ZudezIzadPersonalGoals;
}

int PlayerLeague() {
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    return metaGame ? metaGame->State().leagueSaveData.currentLeague : 1;
}

}  // namespace

COMPONENT(ZudezIzadPopup);

void ZudezIzadPopup::Describe(Fields<ZudezIzadPopup>& fields) {
    fields.Base<LeaderboardPopupBase>();
    FIELD(m_personalGoalView);
    FIELD(m_leagueIcons);
    FIELD(m_tutorialRoot);
    FIELD(m_tutorialCenterDimmer);
    FIELD(m_tutorialFingerRoot);
    FIELD(m_tutorialSpeechBubble1);
    FIELD(m_tutorialSpeechBubble2);
    FIELD(m_tutorialButton);
    FIELD(m_tutorialFinger);
    METHOD(TutorialProceeded);
    METHOD(OpenProfile);
    METHOD(ShowLeagueInfo);
    METHOD(ShowEventInfo);
    METHOD(Test);
}

void ZudezIzadPopup::SetContent(ContentTable content) {
    LeaderboardPopupBase::SetContent(content);
    m_promoted = content.Get<int>(PROMOTED, -1);
    m_demoted = content.Get<int>(DEMOTED, -1);
    m_rewardsFlow = content.Get<bool>(SHOW_REWARDS_FLOW, false);
    m_wins = content.Get<int>(FIRST_WINS, 0);
    const auto goals = PersonalGoals();
    // The last goal's level is the length of the track. With no goals it is 1, so that the share
    // of wins never has a zero below the line.
    m_maxWins = goals.empty() ? 1 : goals.back().level;
    SetTagContent("currentWins", m_wins);
    SetTagContent("maxWins", m_maxWins);
    const int league = content.Get<int>(CURRENT_LEAGUE_OVERRIDE, PlayerLeague());
    // Leagues count from 1 here, so league 1 takes icon 0. A league outside the icons leaves the
    // icon tag alone but is still stored, and is passed on as it is to the league information.
    if (league >= 1 && league <= static_cast<int>(m_leagueIcons.size())) {
        SetTagContent("leagueIcon", m_leagueIcons[league - 1]);
    }
    m_currentLeague = league;
}

// Must be called after SetContent, which sets the flag again from the content, and before CoStart
// reaches its check of the flag. The bundle is copied, so the caller's may go.
void ZudezIzadPopup::StartRewardsFlow(const ItemBundle& bundle, Ref<Sprite> boxSprite) {
    m_rewardsFlow = true;
    m_rewardBundle = bundle;
    m_rewardBundleSprite = boxSprite;
}

void ZudezIzadPopup::OnStart() {
    Popup::OnStart();
    Begin();
}

void ZudezIzadPopup::Begin() {
    if (m_tutorialRoot) m_tutorialRoot->SetActive(false);
    if (StartLeaderboard()) RunRoutine(this, CoStart());
}

Steps ZudezIzadPopup::CoStart() {
    std::string playerTag;
    Ref<UIView> playerRow;
    if (!CreateRows(m_promoted, m_demoted, playerTag, playerRow)) co_return;

    // At most 1, because one waiting bundle is looked up at a time. It is read before the lesson,
    // so the track shows the same claimed boxes during the lesson and after it.
    const int claimable = ZudezIzadPersonalGoalView::PendingGoalReward() ? 1 : 0;
    if (!PopupLocal().hasSetProfile) {
        // The track stands where the player is while the lesson talks, and hands out its boxes after.
        if (m_personalGoalView) m_personalGoalView->ShowStanding(m_wins, m_maxWins, PersonalGoals(), claimable);
        co_yield CoProfileTutorial();
        // The lesson ends in the profile; the track's boxes and the place's reward wait until the player is back.
        co_yield Co::WaitUntil([this] { return PopupHost::TopmostPopup().Get() == this; });
    }

    if (m_personalGoalView) {
        co_yield Co::WaitOrContinue(
            m_personalGoalView->SetPersonalGoalViewPopupState(m_wins, m_maxWins, PersonalGoals(), claimable));
    }

    if (!playerRow) {
        Log::Error("Player view not present");
        // Without the player's row there is neither a climb nor a reward, and the popup stays open
        // even in the rewards flow.
        co_return;
    }
    if (PrepareClimb(playerTag, playerRow)) co_yield CoClimb();

    if (!m_rewardsFlow) co_return;
    co_yield Co::Wait(REWARD_DELAY_SECONDS);
    if (playerRow) {
        const Ref<LeaderboardItem> item = playerRow.As<LeaderboardItem>();
        co_yield CoRewardDisplay(item ? item->GetRewardBoxObject() : nullptr, m_rewardBundle);
    }
    co_yield Co::Wait(CLOSE_DELAY_SECONDS);
    Close();
}

// Two stages: a first speech bubble until the button moves the step on from 0, then a finger and a
// second bubble until a profile popup exists. Parts that are not set are skipped. The step is
// never set back, so a second run passes straight through the first stage.
Steps ZudezIzadPopup::CoProfileTutorial() {
    const auto show = [](const Ref<SceneObject>& object, bool active) {
        if (object) object->SetActive(active);
    };
    show(m_tutorialRoot, true);
    show(m_tutorialCenterDimmer, false);
    show(m_tutorialFingerRoot, false);
    show(m_tutorialSpeechBubble1, true);
    show(m_tutorialSpeechBubble2, false);
    show(m_tutorialButton, true);
    while (m_tutorialStep == 0) co_yield nullptr;
    show(m_tutorialButton, false);
    show(m_tutorialFingerRoot, true);
    show(m_tutorialCenterDimmer, true);
    show(m_tutorialSpeechBubble1, false);
    show(m_tutorialSpeechBubble2, true);
    if (m_tutorialFinger) m_tutorialFinger->Tap(0);
    while (!PopupHost::Get<ProfilePopup>()) co_yield nullptr;
    show(m_tutorialRoot, false);
}

Steps ZudezIzadPopup::CoRewardDisplay(Ref<SceneObject> rewardBox, std::optional<ItemBundle> bundle) {
    if (rewardBox) {
        // The box may already be scaled in its row, so the bounce is relative to its own size: a
        // box at 0.8 grows to 0.96 and comes back to 0.8.
        const Vec3 unit = rewardBox->GetTransform()->LocalScale();
        co_yield Co::Wait(Tween::Scale(rewardBox, unit * POPUP_BOUNCE_SCALE, POPUP_BOUNCE_SECONDS)
                              .From(unit)
                              .Delay(POPUP_BOUNCE_DELAY_SECONDS)
                              .PingPong(2)
                              .Ease(Ease::InOutSine)
                              .Clock(GameTimeManager::DefaultClock()));
    }
    co_yield Co::Wait(CLOSE_DELAY_SECONDS);
    // Without a bundle the box has still bounced, but no reward popup opens and the caller goes on
    // to close.
    if (!bundle) co_return;
    const Ref<BoxedRewardPopup> popup = PopupHost::Show<BoxedRewardPopup>();
    if (!popup) co_return;
    popup->SetContentType(BoxedRewardPopup::ContentType::ZudezIzadLeaderboardReward)
        .SetRewards(bundle->consumables, nullptr)
        .SetClaimBundle(*bundle, true, std::string("Popup"), 20);
    if (rewardBox) popup->SetOverrideRewardBox(rewardBox->GetTransform(), false);
    co_yield Co::Wait(popup.As<Popup>());
}

void ZudezIzadPopup::TutorialProceeded() {
    // Only the first tap counts; later ones leave the step at 1.
    if (m_tutorialStep == 0) m_tutorialStep = 1;
}

void ZudezIzadPopup::OpenProfile() {
    PopupHost::Show<ProfilePopup>("secrets", {});
}

void ZudezIzadPopup::ShowLeagueInfo() {
    PopupHost::Show<ZudezIzadLeagueInfoPopup>({{"league", m_currentLeague}});
}

void ZudezIzadPopup::ShowEventInfo() {
    PopupHost::Show<ZudezIzadEventInfoPopup>();
}

void ZudezIzadPopup::Test() {
    Begin();
}

ContentTable ZudezIzadPopup::DefaultLocalizationScreenshotContent() const {
    ContentTable content = DebugContent();
    content[PROMOTED] = 2;
    content[DEMOTED] = 16;
    // A fixed league keeps the picture from depending on the league of the player who takes it.
    content[CURRENT_LEAGUE_OVERRIDE] = 1;
    return content;
}

Steps ZudezIzadPopup::CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) {
    co_yield TakeScreenshotOf(this, screenshots, ScreenshotName("ZudezIzadPopup"));
}

}  // namespace quillby::game
