#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/content/localization/screenshot_content.h"
#include "game/events/leaderboard_rank_up.h"
#include "game/prelude.h"

namespace quillby::game {

// What the two leaderboard popups share: the rows with their rewards, the time left, the profile's notification and
// the player's row climbing into its new place. A popup fills its own steps around these:
//
//     std::string playerTag;
//     Ref<UIView> playerRow;
//     if (!CreateRows(promoted, demoted, playerTag, playerRow)) return;  // closed, for want of rows
//     if (PrepareClimb(playerTag, playerRow)) RunRoutine(this, CoClimb());
//
// Content: "leaderboard" (`std::vector<LeaderboardView::Item>`), "endTime" (DateTime), "rewards"
// (`std::vector<ItemBundle>`) and "previousRank" (int).
class LeaderboardPopupBase : public Popup, public IPopupScreenshotContentProvider {
public:
    static constexpr char LEADERBOARD[] = "leaderboard";
    static constexpr char END_TIME[] = "endTime";
    static constexpr char REWARDS[] = "rewards";
    static constexpr char PREVIOUS_RANK[] = "previousRank";

    static void Describe(Fields<LeaderboardPopupBase>& fields);

    // Twenty slots, six of them taken, with the local player second.
    static std::vector<LeaderboardView::Item> DebugLeaderboard();
    static std::vector<LeaderboardView::Item> GenerateDebugLeaderboard(int playerRank, int totalPlayers, int totalSlots,
                                                                       const std::string& playerTag);

    void SetContent(ContentTable content) override;
    void EditProfile();
    // Shows the new avatar once the profile popup has closed.
    void RefreshPlayerView(Ref<Popup> popup);

    void OnFocusGained() override;

protected:
    void OnAppeared() override;
    void OnDisappeared() override;

    // Finds the view and starts the countdown; closes the popup, and says false, when there is no view.
    bool StartLeaderboard();
    // Builds the rows (the debug ones if asked) and finds the player's; closes the popup, and says false, when there
    // are no rows.
    bool CreateRows(int promoted, int demoted, std::string& playerTag, Ref<UIView>& playerRow);
    bool PrepareClimb(const std::string& playerTag, Ref<UIView> playerRow);
    Steps CoClimb();
    // The debug rows, with the player's place before and a reward, for the screenshots.
    static ContentTable DebugContent();
    std::string ScreenshotName(const std::string& popupName) const;

    Ref<LeaderboardView> m_leaderboardView;

private:
    void UpdateCountdown();
    void RefreshProfileNotification();

    float m_moveDuration = 1;
    float m_punchDuration = 1;
    Ref<SceneObject> m_particleFx;
    Ref<UIView> m_rewardItemViewTemplate;
    Ref<RectTransform> m_rewardContainer;
    std::string m_screenshotSubDir;
    bool m_useDebugContent = false;

    LeaderboardRankUp m_rankUp;
    std::optional<std::vector<LeaderboardView::Item>> m_leaderboard;
    DateTime m_endTime;
    std::optional<std::vector<ItemBundle>> m_rewards;
    int m_previousRank = -1;
};

}  // namespace quillby::game
