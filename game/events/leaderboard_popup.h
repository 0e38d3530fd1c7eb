#pragma once

#include <optional>
#include <vector>

#include "game/events/leaderboard_rank_up.h"
#include "game/popups/screenshot_content.h"
#include "game/prelude.h"

namespace quillby::game {

// The weekly Secrets leaderboard in full: the rows with their rewards, the time left, and the player's row climbing
// into its new place when they rose since they last looked. It may open with its intro panel.
//
// Content: "leaderboard" (`std::vector<LeaderboardView::Item>`), "endTime" (DateTime), "rewards"
// (`std::vector<ItemBundle>`), "previousRank" (int) and "showIntro" (bool).
class LeaderboardPopup : public Popup, public IPopupScreenshotContentProvider {
public:
    static constexpr char LEADERBOARD[] = "leaderboard";
    static constexpr char END_TIME[] = "endTime";
    static constexpr char REWARDS[] = "rewards";
    static constexpr char PREVIOUS_RANK[] = "previousRank";
    static constexpr char SHOW_INTRO[] = "showIntro";

    static void Describe(Fields<LeaderboardPopup>& fields);

    // Twenty slots, six of them taken, with the local player second.
    static std::vector<LeaderboardView::Item> DebugLeaderboard();
    static std::vector<LeaderboardView::Item> GenerateDebugLeaderboard(int playerRank, int totalPlayers, int totalSlots,
                                                                       const std::string& playerTag);

    void SetContent(ContentTable content) override;
    void EditProfile();
    // Shows the new avatar once the profile popup has closed.
    void RefreshPlayerView(Ref<Popup> popup);
    // Builds the rows again, for the developer.
    void Test();

    void OnFocusGained() override;
    ContentTable DefaultLocalizationScreenshotContent() const override;
    Steps CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) override;

protected:
    void OnStart() override;
    void OnAppeared() override;
    void OnDisappeared() override;

private:
    void Build();
    void UpdateCountdown();

    float m_moveDuration = 1;
    float m_punchDuration = 1;
    Ref<SceneObject> m_particleFx;
    Ref<UIView> m_rewardItemViewTemplate;
    Ref<RectTransform> m_rewardContainer;
    std::string m_screenshotSubDir;
    bool m_useDebugContent = false;

    Ref<LeaderboardView> m_leaderboardView;
    LeaderboardRankUp m_rankUp;
    std::optional<std::vector<LeaderboardView::Item>> m_leaderboard;
    DateTime m_endTime;
    std::optional<std::vector<ItemBundle>> m_rewards;
    int m_previousRank = -1;
};

}  // namespace quillby::game
