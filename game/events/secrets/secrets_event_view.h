#pragma once

#include <memory>

#include "game/content/localization/screenshot_content.h"
#include "game/prelude.h"
#include "game/widgets/reward_flight.h"

namespace quillby::game {

class LeaderboardView;
class LocalizedRichText;
class RewardItemView;
class ISecretsLeaderboardLevel;

// The home screen of the Secrets leaderboard mode: the week's leaderboard, the time left until the week ends, and the
// play, ranking and profile buttons. Back from a won level it flies the level's rewards from the play button into the
// HUD, with the map's input held meanwhile.
//
// Content: "leaderboardContent" may hold a leaderboard table ("leaderboard", "endTime", "rewards"), which then takes
// the place of the level flow's.
//
//     view->SceneObject()->SetActive(true);
//     view->Init(levelFlow, cameBackFromLevel);
class SecretsEventView : public UIView, public IUIScreenshotContentProvider {
public:
    static constexpr char REWARD_FLOW_INPUT_LOCK[] = "SecretsEventView.CoGiveRewards";
    static constexpr float COUNTDOWN_INTERVAL = 0.1f;

    struct ObjectLinks {
        static void Describe(Fields<ObjectLinks>& fields);

        Ref<LeaderboardView> leaderboardView;
        Ref<Button> rankButton;     // May be absent.
        Ref<Button> playButton;     // May be absent.
        Ref<Button> profileButton;  // May be absent.
        Ref<SceneObject> timerBar;
        Ref<SceneObject> rankLock;  // May be absent.
        Ref<LocalizedRichText> countdown;
    };

    static void Describe(Fields<SecretsEventView>& fields);

    void Init(std::shared_ptr<ISecretsLeaderboardLevel> levelFlow, bool giveLevelRewards);

    // Bound to the buttons when the view wakes.
    void OnPlayClicked();
    void OnRankingClicked();
    void OnProfileClicked();

    // Developer builds: lets a player held by the key quest past it.
    void CheatCompleteKeyQuest();

    void OnUpdate() override;
    Steps CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) override;

    Steps CoGiveLevelRewards(Vec3 worldPosition, RewardFlight::Rewards rewards, Callback<> callback);

protected:
    void OnAwake() override;
    void OnDestroyed() override;

private:
    void InitLeaderboard(const ContentTable& content);
    void UpdateCountdown(std::optional<DateTime> resetTime, std::optional<DateTime> serverTime);
    void OnQuestsUpdated();

    ObjectLinks m_objectLinks;
    float m_delayBeforeRewards = 0.8f;
    float m_rewardCallbackDelay = 0.2f;
    Ref<RewardItemView> m_rewardItemViewTemplate;

    std::shared_ptr<ISecretsLeaderboardLevel> m_levelFlow;
    // The leaderboard's countdown; a later Init replaces it.
    Routine m_countdownRepeat;
};

}  // namespace quillby::game
