/*
 * Opens a leaderboard from content that SetContent has stored: OnStart finds the view, starts the
 * countdown and calls Build, which makes the rows and, after a rise, runs the climb. A missing
 * view or leaderboard closes the popup, while a missing player row costs only the climb. The debug
 * switch makes Build replace the stored leaderboard and previous rank with its own. While the
 * popup is shown it also listens for other popups closing, to renew the player's avatar.
 */
#include "game/events/leaderboard_popup.h"

#include <algorithm>

#include "game/backend/player.h"
#include "game/backend/social/avatar_cache.h"
#include "game/backend/social/profile_popup.h"
#include "game/content/localization/localization_screenshots.h"
#include "game/events/zudez_izad/zudez_izad_popup.h"
#include "game/tutorial/typewriter.h"

namespace quillby::game {

namespace {

constexpr float COUNTDOWN_SECONDS = 0.1f;
constexpr char GUEST_TAG[] = "player";

}  // namespace

COMPONENT(LeaderboardPopup);

void LeaderboardPopup::Describe(Fields<LeaderboardPopup>& fields) {
    fields.Base<Popup>();
    FIELD(m_moveDuration);
    FIELD(m_punchDuration);
    FIELD(m_particleFx);
    FIELD(m_rewardItemViewTemplate);
    FIELD(m_rewardContainer);
    FIELD(m_screenshotSubDir);
    FIELD(m_useDebugContent);
    METHOD(EditProfile);
    METHOD(Test);
}

std::vector<LeaderboardView::Item> LeaderboardPopup::GenerateDebugLeaderboard(int playerRank, int totalPlayers,
                                                                              int totalSlots,
                                                                              const std::string& playerTag) {
    return ZudezIzadPopup::GenerateDebugLeaderboard(playerRank, totalPlayers, totalSlots, playerTag);
}

std::vector<LeaderboardView::Item> LeaderboardPopup::DebugLeaderboard() {
    return ZudezIzadPopup::DebugLeaderboard();
}

// Only keeps the values; the rows are made from them in Build. An absent previous rank becomes -1,
// which no place can beat, so the row does not climb.
void LeaderboardPopup::SetContent(ContentTable content) {
    Popup::SetContent(content);
    m_leaderboard = OptionalContent<std::vector<LeaderboardView::Item>>(content, LEADERBOARD);
    m_endTime = content.Get<DateTime>(END_TIME, DateTime());
    m_rewards = OptionalContent<std::vector<ItemBundle>>(content, REWARDS);
    m_previousRank = content.Get<int>(PREVIOUS_RANK, -1);
    SetTagContent("introVisible", content.Get<bool>(SHOW_INTRO, false));
}

void LeaderboardPopup::OnStart() {
    Popup::OnStart();
    m_leaderboardView = GetComponentInChildren<LeaderboardView>(Inactive::Include);
    // Build uses the view without testing it, so the start must end here when there is none.
    if (!m_leaderboardView) {
        Log::Error("Leaderboard view is null");
        Close();
        return;
    }
    SetTagContent("profileNotification", !Player::Instance()->Data().localData.unviewedAvatars.empty());
    // The repeating call waits its first tenth of a second, so this one fills the countdown until
    // then.
    UpdateCountdown();
    RoutineExtensions::InvokeRepeatingRealtime(this, {this, &LeaderboardPopup::UpdateCountdown}, COUNTDOWN_SECONDS,
                                               COUNTDOWN_SECONDS);
    Build();
}

void LeaderboardPopup::Build() {
    std::string playerTag = LeaderboardView::LocalPlayerTag();
    Ref<UIView> playerRow;
    if (m_useDebugContent) {
        playerTag = GUEST_TAG;
        // The debug player is asked for at rank 9, hence index 8 below, and a previous rank of 10
        // makes that a rise of one place.
        m_previousRank = 10;
        m_leaderboard = GenerateDebugLeaderboard(9, 20, 60, GUEST_TAG);
        m_leaderboardView->CreateLeaderboard(*m_leaderboard, m_rewards, m_rewardItemViewTemplate.As<SceneObject>(), -1,
                                             -1, std::string(GUEST_TAG));
        const auto& views = m_leaderboardView->Views();
        playerRow = views.size() > 8 ? views[8] : nullptr;
    } else if (m_leaderboard) {
        m_leaderboardView->CreateLeaderboard(*m_leaderboard, m_rewards, m_rewardItemViewTemplate.As<SceneObject>(), -1,
                                             -1, std::nullopt);
        playerRow = m_leaderboardView->PlayerView();
    }
    // The debug branch has just made its list, so only absent content ends here.
    if (!m_leaderboard) {
        Log::Error("Leaderboard is null");
        Close();
        return;
    }
    // The board stays open without the player's row; there is just nothing to climb.
    if (!playerRow) {
        Log::Error("Player view not present");
        return;
    }
    // When PrepareClimb answers true it has already put the row lower and turned the scroller's
    // input off; CoAnimate must follow, as it undoes both.
    if (m_rankUp.PrepareClimb(m_leaderboardView, *m_leaderboard, playerTag, playerRow, m_previousRank))
        RunRoutine(this, m_rankUp.CoAnimate(m_leaderboardView, m_particleFx, m_moveDuration, m_punchDuration));
}

void LeaderboardPopup::UpdateCountdown() {
    if (m_leaderboardView) m_leaderboardView->UpdateCountdown(m_endTime);
}

void LeaderboardPopup::EditProfile() {
    PopupHost::Show<ProfilePopup>("secrets", {});
}

void LeaderboardPopup::Test() {
    if (m_leaderboardView) Build();
}

void LeaderboardPopup::RefreshPlayerView(Ref<Popup> popup) {
    // The event tells of closing popups in general; the cast lets only the profile popup through.
    if (popup.As<ProfilePopup>() && m_leaderboardView) m_leaderboardView->RefreshPlayerAvatar();
}

void LeaderboardPopup::OnAppeared() {
    Popup::OnAppeared();
    // Paired with the Unregister in OnDisappeared: both must name the same handler and event.
    EventManager::Register<KorvelEvents::PopupClosed>(this, &LeaderboardPopup::RefreshPlayerView);
}

void LeaderboardPopup::OnDisappeared() {
    EventManager::Unregister<KorvelEvents::PopupClosed>(this, &LeaderboardPopup::RefreshPlayerView);
    Popup::OnDisappeared();
}

void LeaderboardPopup::OnFocusGained() {
    // Avatars may have been viewed while another popup had the focus, so the mark is worked out
    // again.
    SetTagContent("profileNotification", !Player::Instance()->Data().localData.unviewedAvatars.empty());
}

ContentTable LeaderboardPopup::DefaultLocalizationScreenshotContent() const {
    const auto again = DebugLeaderboard();
    const auto found = std::ranges::find(again, LeaderboardView::LocalPlayerTag(), &LeaderboardView::Item::tag);
    ItemBundle coins;
    // The previous rank below is the player's own place in the list, so nothing counts as a rise
    // and the screenshot shows no climb: at index 1 it is 2, and 2 < 2 is false.
    coins.consumables = {{"Coins", 100}};
    return {{LEADERBOARD, DebugLeaderboard()},
            {PREVIOUS_RANK, static_cast<int>(found - again.begin()) + 1},
            {SHOW_INTRO, true},
            {REWARDS, std::vector<ItemBundle>{coins}}};
}

Steps LeaderboardPopup::CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) {
    // Finishes any text still being typed, so that the picture does not catch it half written.
    for (const Ref<Typewriter>& typewriter : GetComponentsInChildren<Typewriter>(Inactive::Include)) {
        typewriter->Skip();
    }
    const std::string folder = m_screenshotSubDir.empty() ? std::string() : m_screenshotSubDir + "/";
    co_yield TakeScreenshotOf(this, screenshots, "UI/" + folder + "LeaderboardPopup");
}

}  // namespace quillby::game
