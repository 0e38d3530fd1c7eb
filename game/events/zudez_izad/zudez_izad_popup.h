#pragma once

#include <optional>
#include <vector>

#include "game/events/leaderboard_popup_base.h"

namespace quillby::game {

class TutorialFinger;
class ZudezIzadPersonalGoalView;

// The league's standings: the league's icon, the first-try wins on their track, the promotion and demotion zones,
// and the player's row climbing to its new place. A player who never set a profile is first walked to it. At the end
// of a league the reward icon opens it to hand out the player's position reward, after which it closes by itself:
//
//     auto popup = PopupHost::Show<ZudezIzadPopup>(ZudezIzadBadge::GetLeaderboardContent(*event));
//     popup->StartRewardsFlow(bundle, boxSprite);
class ZudezIzadPopup : public LeaderboardPopupBase {
public:
    using ItemState = LeaderboardRankUp::ItemState;

    static constexpr char FIRST_WINS[] = "firstWins";
    static constexpr char LEAGUE[] = "league";
    // The stored spellings.
    static constexpr char PROMOTED[] = "promotoed";
    static constexpr char DEMOTED[] = "deomotoed";
    static constexpr char LEADERBOARD_SIZE[] = "leaderboardSize";
    static constexpr char GAIN_PERSONAL_GOAL[] = "personalGoal";
    static constexpr char CURRENT_LEAGUE_OVERRIDE[] = "currentLeagueOverride";
    static constexpr char SHOW_REWARDS_FLOW[] = "showRewardsFlow";

    static void Describe(Fields<ZudezIzadPopup>& fields);

    void SetContent(ContentTable content) override;
    // The popup then hands out `bundle` from the player's row, and closes.
    void StartRewardsFlow(const ItemBundle& bundle, Ref<Sprite> boxSprite);

    void TutorialProceeded();
    void OpenProfile();
    void ShowLeagueInfo();
    void ShowEventInfo();
    // Runs the start again, for the developer.
    void Test();

    ContentTable DefaultLocalizationScreenshotContent() const override;
    Steps CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) override;

protected:
    void OnStart() override;

private:
    void Begin();
    Steps CoStart();
    Steps CoProfileTutorial();
    Steps CoRewardDisplay(Ref<SceneObject> rewardBox, std::optional<ItemBundle> bundle);

    Ref<ZudezIzadPersonalGoalView> m_personalGoalView;
    std::vector<Ref<Sprite>> m_leagueIcons;  // By league, the first's first.
    Ref<SceneObject> m_tutorialRoot;
    Ref<SceneObject> m_tutorialCenterDimmer;
    Ref<SceneObject> m_tutorialFingerRoot;
    Ref<SceneObject> m_tutorialSpeechBubble1;
    Ref<SceneObject> m_tutorialSpeechBubble2;
    Ref<SceneObject> m_tutorialButton;
    Ref<TutorialFinger> m_tutorialFinger;

    int m_wins = 0;
    int m_maxWins = 1;
    int m_currentLeague = 1;
    int m_promoted = -1;
    int m_demoted = -1;
    bool m_rewardsFlow = false;
    std::optional<ItemBundle> m_rewardBundle;
    Ref<Sprite> m_rewardBundleSprite;
    int m_tutorialStep = 0;
};

}  // namespace quillby::game
