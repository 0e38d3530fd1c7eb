#pragma once

#include "framework/net/server_request.h"
#include "game/events/secrets/secrets_game_flow_api.h"
#include "game/flow/base_game_flow.h"
#include "shared/config/board/board_enums.h"

namespace quillby::game {

class LeaderboardPopup;
class SecretsEventView;

// The map of the Secrets mode, the weekly end game: the player works through secret reports, collects Secret tokens
// along a trail and, once the reports are done, races the week's leaderboard. It makes the reports' level flows, plays
// the mode's intro, its first walk and its new-week hints, and opens the mode's popups.
//
// It watches the running week. When the week's end passes, or the week is gone as the map opens, it waits for a calm
// moment, shows the results and the leaderboard, pays the reward, closes the report whose last collection is complete,
// makes sure the server has given the next week, and then either stays on the map for it or leaves for the story with a
// new case.
//
//     co_yield Co::Wait(secretsFlow->ShowLeaderboard(false));
class SecretsGameFlow : public BaseGameFlow, public ISecretsGameFlow {
public:
    struct SecretsLinks {
        static void Describe(Fields<SecretsLinks>& fields);

        // The leaderboard loop's home screen.
        Ref<SecretsEventView> secretsView;
    };

    static void Describe(Fields<SecretsGameFlow>& fields);

    EventDelegate& OnEventOutOfTime() override { return m_onEventOutOfTime; }
    EventDelegate& OnEventEnded() override { return m_onEventEnded; }
    EventDelegate& OnEventFinalized() override { return m_onEventFinalized; }
    std::shared_ptr<meta::SecretsEvent> GetSecretsEvent() const override;

    Ref<SecretsEventView> SecretsView() const { return m_secretsLinks.secretsView; }
    bool IsEventEnding() const override { return m_isEventEnding; }
    // The rank the player last saw on the leaderboard; -1 for none.
    int LastShownRank() const;
    void SetLastShownRank(int rank);

    // A player's very first Secrets level, before any progress: the first walk is due.
    static bool ShouldShowFTUE();
    Ref<LeaderboardPopup> ShowLeaderboard(bool showIntro) override;
    Ref<LeaderboardPopup> ShowLeaderboard(std::shared_ptr<meta::SecretsEvent> secretsEvent, bool showIntro);
    // Without a leaderboard from the server: the player's own row, when there is one, and ten empty ones.
    ContentTable GetLeaderboardContent(std::shared_ptr<meta::SecretsEvent> secretsEvent) const;
    void ShowProfile();
    static LevelDifficultyLabel GetNextLevelDifficultyLabel(std::shared_ptr<meta::SecretsEvent> secretsEvent);

    // The end of a week, for the flow of its results when the map opens after it.
    Routine RunEventEnd(std::shared_ptr<meta::SecretsEvent> secretsEvent);
    // Plays the report's end once its last collection is complete.
    Routine TryCompleteSecretReport(const SecretReport& secretReport);
    // Waits until the meta-game has a Secrets event, asking the player to sync again as long as it has none.
    static Steps CoEnsureSecretsEvent();

    bool CanShowHUD() const override;
    std::vector<Routine> Init(WorldSceneData& data, bool isStartOfContent) override;
    Routine StartFlow() override;
    Ref<Popup> ShowQuestPopup(const Quest& quest) override;
    Ref<Popup> ShowCollectionPopup(bool isAutomated, ContentTable content) override;
    Ref<Popup> ShowLevelStartPopup(std::shared_ptr<ILevelFlow> levelFlow, LevelEndReason levelEndReason, bool lostLife,
                                   bool fadeBackground, Analytics::LevelStartPopupOrigin origin,
                                   bool isAutomated) override;
    ShowLevelCompleted OnShowLevelCompleted() override;
    void OnLevelAutoCompleted(const meta::MetaGameLevelManager::Results&, Ref<Texture>,
                              std::shared_ptr<ILevelFlow>) override {}
    LevelFlows::IQuestFlowBuilder& QuestFlowBuilder() override;

protected:
    void OnAwake() override;
    bool CanStartLevelFlows() const override;
    // Not from the moment the week is out of time until its end has played: that plays its own results and makes the
    // flows anew for the next week, and a results flow made meanwhile would hand out the same results a second time.
    bool MayRemakeFlowsForTokens() const override;
    void GetFlows(FlowList& flows, std::shared_ptr<IEventFlow> eventFlow) override;
    void GameStateChanged(meta::GameState from, meta::GameState to) override;

private:
    bool ShouldShowIntro() const;
    Steps CoSecretsIntro();
    Steps CoFTUEFlow();
    Steps CoNewWeekFlow();

    // The end of the week
    // One watch at a time: a week's end that a results flow plays moves on to the next week too.
    void StartEventEndWatch();
    Steps CoCheckEventEnd();
    bool CanRunEventEndFlow() const;
    Steps CoClosePopups();
    Steps CoEventEnded(std::shared_ptr<meta::SecretsEvent> secretsEvent);
    Steps CoShowResults(std::shared_ptr<meta::SecretsEvent> secretsEvent);
    Steps CoWaitForEventFinished(std::shared_ptr<meta::SecretsEvent> secretsEvent);
    static Routine RefreshServerStatus(Callback<ServerRequestStatus> onComplete, bool mandatory);
    void ClaimRewardsSilently(meta::SecretsEvent& secretsEvent);
    Steps CoTryCompleteSecretReport(const SecretReport* secretReport);
    Steps CoCompleteKeyNoLongerAwaited(const SecretReport* secretReport);
    Steps CoTransitionToNextEvent();
    Steps CoTransitionToNewCase();
    bool HasNewCase() const;

    SecretsLinks m_secretsLinks;
    EventDelegate m_onEventOutOfTime;
    EventDelegate m_onEventEnded;
    EventDelegate m_onEventFinalized;
    bool m_isEventEnding = false;
    Routine m_eventEndWatch;
};

}  // namespace quillby::game
