/*
 * Gives derived leaderboard popups their common steps, which they must call in order:
 * StartLeaderboard finds the view, CreateRows fills it, PrepareClimb decides on the climb and
 * CoClimb plays it. The first two close the popup and answer false when they cannot go on, and the
 * caller must then stop. SetContent stores what these steps read, and the debug switch replaces
 * part of it. The avatar and the profile mark are kept up to date by popup events, apart from that
 * sequence.
 */
#include "game/events/leaderboard_popup_base.h"

#include <algorithm>

#include "game/backend/player.h"
#include "game/events/profile_popup.h"

namespace quillby::game {

namespace {

constexpr float COUNTDOWN_SECONDS = 0.1f;
constexpr char GUEST_TAG[] = "player";

}  // namespace

void LeaderboardPopupBase::Describe(Fields<LeaderboardPopupBase>& fields) {
    fields.Base<Popup>();
    FIELD(m_moveDuration);
    FIELD(m_punchDuration);
    FIELD(m_particleFx);
    FIELD(m_rewardItemViewTemplate);
    FIELD(m_rewardContainer);
    FIELD(m_screenshotSubDir);
    FIELD(m_useDebugContent);
    METHOD(EditProfile);
}

// Scores fall by 10 a place and end at 0 for the empty slots. With 20 players in 60 slots, the
// first row has 200, the twentieth 10, and the remaining forty 0.
std::vector<LeaderboardView::Item> LeaderboardPopupBase::GenerateDebugLeaderboard(int playerRank, int totalPlayers,
                                                                                  int totalSlots,
                                                                                  const std::string& playerTag) {
    // A negative count would turn into a huge unsigned size, so it is raised to 0; the loop then
    // does not run either.
    std::vector<LeaderboardView::Item> rows(std::max(totalSlots, 0));
    for (int i = 0; i < totalSlots; ++i) {
        LeaderboardView::Item& row = rows[i];
        row.rank = i + 1;
        row.score = i < totalPlayers ? (totalPlayers - i) * 10 : 0;
        row.stars = row.score;
        // The player's row gets its tag and name even when playerRank lies past totalPlayers; its
        // score is then 0.
        if (i + 1 == playerRank) {
            row.tag = playerTag;
            row.name = Player::NameOrYou();
            row.avatar = Player::Avatar();
        } else {
            // Past the last player the tag is empty, though the row still gets a guest name.
            row.tag = i < totalPlayers ? "xxx" + std::to_string(i) : std::string();
            row.name = "Guest_" + std::to_string(i);
            row.avatar = "empty";
        }
    }
    return rows;
}

std::vector<LeaderboardView::Item> LeaderboardPopupBase::DebugLeaderboard() {
    return GenerateDebugLeaderboard(2, 6, 20, LeaderboardView::LocalPlayerTag());
}

void LeaderboardPopupBase::SetContent(ContentTable content) {
    Popup::SetContent(content);
    m_leaderboard = OptionalContent<std::vector<LeaderboardView::Item>>(content, LEADERBOARD);
    m_endTime = content.Get<DateTime>(END_TIME, DateTime());
    m_rewards = OptionalContent<std::vector<ItemBundle>>(content, REWARDS);
    m_previousRank = content.Get<int>(PREVIOUS_RANK, -1);
}

// Must succeed before CreateRows, which uses m_leaderboardView without testing it.
bool LeaderboardPopupBase::StartLeaderboard() {
    m_leaderboardView = GetComponentInChildren<LeaderboardView>(Inactive::Include);
    if (!m_leaderboardView) {
        Log::Error("Leaderboard view is null");
        Close();
        return false;
    }
    RefreshProfileNotification();
    UpdateCountdown();
    RoutineExtensions::InvokeRepeatingRealtime(this, {this, &LeaderboardPopupBase::UpdateCountdown}, COUNTDOWN_SECONDS,
                                               COUNTDOWN_SECONDS);
    return true;
}

// True means that there is a leaderboard, not that the player is on it: playerRow can still be
// null, for instance when the debug view has eight rows or fewer.
bool LeaderboardPopupBase::CreateRows(int promoted, int demoted, std::string& playerTag, Ref<UIView>& playerRow) {
    if (m_useDebugContent) {
        playerTag = GUEST_TAG;
        // Rank 9 after 10 is a rise of one place, so the debug board meets the first condition for
        // a climb. The row of rank 9 is views[8].
        m_previousRank = 10;
        m_leaderboard = GenerateDebugLeaderboard(9, 20, 60, GUEST_TAG);
        // The debug rows take -1 for both counts, whatever promoted and demoted say.
        m_leaderboardView->CreateLeaderboard(*m_leaderboard, m_rewards, m_rewardItemViewTemplate.As<SceneObject>(), -1,
                                             -1, std::string(GUEST_TAG));
        const auto& views = m_leaderboardView->Views();
        playerRow = views.size() > 8 ? views[8] : nullptr;
    } else if (m_leaderboard) {
        m_leaderboardView->CreateLeaderboard(*m_leaderboard, m_rewards, m_rewardItemViewTemplate.As<SceneObject>(),
                                             promoted, demoted, std::nullopt);
        playerRow = m_leaderboardView->PlayerView();
        // PrepareClimb looks this tag up in the list, so it must come from the same branch as the
        // list and the row.
        playerTag = LeaderboardView::LocalPlayerTag();
    }
    if (!m_leaderboard) {
        Log::Error("Leaderboard is null");
        Close();
        return false;
    }
    return true;
}

// Reads m_leaderboard without testing it, so it may be called only after CreateRows has answered
// true.
bool LeaderboardPopupBase::PrepareClimb(const std::string& playerTag, Ref<UIView> playerRow) {
    return m_rankUp.PrepareClimb(m_leaderboardView, *m_leaderboard, playerTag, playerRow, m_previousRank);
}

// Only hands the steps over; the caller has to run them, and only after PrepareClimb answered
// true, which is what sets the two rows they move.
Steps LeaderboardPopupBase::CoClimb() {
    return m_rankUp.CoAnimate(m_leaderboardView, m_particleFx, m_moveDuration, m_punchDuration);
}

void LeaderboardPopupBase::UpdateCountdown() {
    if (m_leaderboardView) m_leaderboardView->UpdateCountdown(m_endTime);
}

void LeaderboardPopupBase::RefreshProfileNotification() {
    SetTagContent("profileNotification", !Player::Instance()->Data().localData.unviewedAvatars.empty());
}

void LeaderboardPopupBase::EditProfile() {
    PopupHost::Show<ProfilePopup>("secrets", {});
}

// Other popups closing arrive here too and are ignored by the cast.
void LeaderboardPopupBase::RefreshPlayerView(Ref<Popup> popup) {
    if (popup.As<ProfilePopup>() && m_leaderboardView) m_leaderboardView->RefreshPlayerAvatar();
}

void LeaderboardPopupBase::OnAppeared() {
    Popup::OnAppeared();
    EventManager::Register<KorvelEvents::PopupClosed>(this, &LeaderboardPopupBase::RefreshPlayerView);
}

void LeaderboardPopupBase::OnDisappeared() {
    EventManager::Unregister<KorvelEvents::PopupClosed>(this, &LeaderboardPopupBase::RefreshPlayerView);
    Popup::OnDisappeared();
}

// The profile popup may have changed which avatars are unviewed by the time the focus returns.
void LeaderboardPopupBase::OnFocusGained() {
    RefreshProfileNotification();
}

// The player is second of the debug rows, at index 1, so the previous rank is 1 + 1 = 2. That
// equals the present rank, so no climb disturbs the screenshot.
ContentTable LeaderboardPopupBase::DebugContent() {
    const auto again = DebugLeaderboard();
    const auto found = std::ranges::find(again, LeaderboardView::LocalPlayerTag(), &LeaderboardView::Item::tag);
    ItemBundle coins;
    coins.consumables = {{"Coins", 100}};
    return {{LEADERBOARD, DebugLeaderboard()},
            {PREVIOUS_RANK, static_cast<int>(found - again.begin()) + 1},
            {REWARDS, std::vector<ItemBundle>{coins}}};
}

// A sub-directory "Events" and the name "Board" give "UI/Events/Board"; an empty one gives
// "UI/Board", without a doubled slash.
std::string LeaderboardPopupBase::ScreenshotName(const std::string& popupName) const {
    const std::string folder = m_screenshotSubDir.empty() ? std::string() : m_screenshotSubDir + "/";
    return "UI/" + folder + popupName;
}

}  // namespace quillby::game
