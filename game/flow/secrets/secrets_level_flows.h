#pragma once

#include "game/events/secrets/secrets_game_flow_api.h"
#include "game/flow/quest_completed_flow_handler.h"
#include "game/flow/quest_level_flow.h"

namespace quillby::meta {
class SecretsEvent;
}

namespace quillby::game {

class SecretsGameFlow;

// The flow of a quest of a secret report: a match-3 level that yields Secret tokens for the week's event. The level's
// number and difficulty follow the event's own order of levels, the tokens collected are booked against the event
// (times a running double-token multiplier), and a player who gives up with tokens at stake is warned once. A week that
// ends during the level does not lose its result: the event is pinned when the level starts.
//
//     SecretsLevelFlow(player, quest, metaGame->GetSecretsEvent(), eventFlow, handler, nullptr)
class SecretsLevelFlow : public QuestLevelFlow {
public:
    // Without a handler of its own, one of the week's event and level pool is made.
    SecretsLevelFlow(Ref<Player> player, const quillby::Quest& quest, std::shared_ptr<meta::SecretsEvent> secretsEvent,
                     std::shared_ptr<IEventFlow> eventFlow,
                     std::shared_ptr<IQuestCompletedFlowHandler> questCompletedFlowHandler,
                     std::unique_ptr<meta::IMetaGameLevelFlowHandler> levelFlowHandler);

    // The quest's progress can be claimed without playing, so no energy is asked for.
    bool CanClaimProgress() const;

    meta::GameState GameState() const override;
    Ref<Popup> EntryPointClicked(IGameFlow& gameFlow, Analytics::LevelStartPopupOrigin origin,
                                 bool isAutomated) override;
    void StartNextLevel(LevelLaunch launch) override;
    std::optional<MetaGameRewards> DefaultLevelCompletionRewards() const override;
    void InitIngameLevelNumberBadge(Ref<LevelNumberBadge> badge) override;
    void InitLevelStartPopup(Ref<LevelStartPopup> popup) override;
    bool InterruptLeavingLevel(Ref<Popup> popup) override;
    void LeaveLevelCanceled() override;
    Routine TryCompleteFlow(IGameFlow& gameFlow) override;
    Routine LevelStartPopupDisappear(Ref<LevelStartPopup> popup) override;
    std::string IngameUILevelNumber() const override { return std::to_string(SagaLevelNumber()); }
    std::string AnalyticsGameMode() const override { return "endGame"; }
    std::string AnalyticsLevelPack() const override { return "Secrets"; }
    int AnalyticsLevelNumber() const override { return SagaLevelNumber(); }
    std::string AnalyticsLevelLabel() const override { return std::to_string(SagaLevelNumber()); }
    quillby::LevelDifficultyLabel LevelDifficultyLabel() const override;
    // The week's levels won so far, plus one.
    int SagaLevelNumber() const override;

    int CollectedSecretTokens() const { return m_collectedSecretTokens; }

protected:
    // A dead event counts as none.
    std::shared_ptr<meta::SecretsEvent> AliveEvent() const;
    void OnLevelCompleted(const meta::LevelOutcome& outcome) override;
    void OnLevelFailed(const meta::LevelOutcome& outcome) override;
    std::optional<MetaGameRewards> CalculateActualLevelCompleteRewards(std::optional<MetaGameRewards> given) override;
    bool ShouldInitSceneStartQuestPopup(const WorldSceneData& data) const override;
    PreloadTrigger PreloadTriggerPoint() const override { return PreloadTrigger::QuestComplete; }
    const quillby::Quest* NextChapterPreloadTriggeringQuest() const override;
    int NextChapterId() const override;
    void SetLevelResultTokens(Ref<LevelStartPopup> popup, int tokens) const;

    std::shared_ptr<meta::SecretsEvent> m_secretsEvent;
    int m_collectedSecretTokens = 0;
    bool m_shouldShowGivingUpWarning = true;

private:
    bool HasGainedSecretTokensInLevel() const;
    meta::SecretsMetaGameLevelFlowHandler* SecretsHandler() const;
    Steps CoShowLevelStartPopup(std::shared_ptr<QuestLevelFlow> self, Ref<IGameFlow> gameFlow);
};

// A quest of a secret report made of sub-tasks. It pays no level rewards and leaves the list only once every sub-task
// is claimed.
class SecretsQuestGroupFlow : public SecretsLevelFlow {
public:
    SecretsQuestGroupFlow(Ref<Player> player, const quillby::Quest& quest,
                          std::shared_ptr<meta::SecretsEvent> secretsEvent, std::shared_ptr<IEventFlow> eventFlow,
                          std::shared_ptr<IQuestCompletedFlowHandler> questCompletedFlowHandler);

    int Priority() const override { return LevelFlows::Priorities::QuestGroup; }
    std::optional<MetaGameRewards> DefaultLevelCompletionRewards() const override { return std::nullopt; }
    Routine ResumeFlow(IGameFlow& gameFlow) override;
    Routine HideFlow(IGameFlow& gameFlow) override;

private:
    Steps CoHideFlow(std::shared_ptr<QuestLevelFlow> self, Ref<IGameFlow> gameFlow);
};

// The weekly loop at the end of the secret reports: the key quest of a report, or, once the reports have run out, the
// event's own leaderboard levels. Its home screen is the map's Secrets event view, from which the player starts a
// level while the week runs; when the week ends the flow leaves the event, checked ten times a second of real time.
class SecretsLeaderboardLevelFlow : public SecretsLevelFlow, public ISecretsLeaderboardLevel {
public:
    // Without a pool, the cached one.
    SecretsLeaderboardLevelFlow(Ref<Player> player, const quillby::Quest& quest,
                                std::shared_ptr<meta::SecretsEvent> secretsEvent, std::shared_ptr<IEventFlow> eventFlow,
                                std::shared_ptr<const LevelFTUEDifficultyPool> levelPool);
    ~SecretsLeaderboardLevelFlow() override;

    // The event view's buttons.
    void StartLevel() override;
    void ShowLeaderboard() override;
    void ShowProfile() override;
    std::optional<ContentTable> LeaderboardContent() const override;
    const quillby::Quest& Quest() const override { return SecretsLevelFlow::Quest(); }
    std::optional<MetaGameRewards> LevelCompletionRewards() const override {
        return SecretsLevelFlow::LevelCompletionRewards();
    }

    bool IsFinished() const { return m_isFinished; }
    const std::string& SecretsEventId() const override { return m_secretsEventId; }

    bool IsLeaderboardLevel() const override { return true; }
    std::string ToString() const override;
    bool IsActive() const override;
    bool ShouldStart() const override;
    int Priority() const override { return LevelFlows::Priorities::EndGameEvent; }
    int BlockingPriority() const override { return Priority() - 1; }
    void InitIngameLevelNumberBadge(Ref<LevelNumberBadge> badge) override;
    Routine LevelStartPopupAppear(Ref<LevelStartPopup> popup, bool fadeBackground, bool& hasFTUE) override;
    Routine LevelStartPopupDisappear(Ref<LevelStartPopup> popup) override;
    void InitLevelStartPopup(Ref<LevelStartPopup> popup) override;
    Routine TryStartFlow(IGameFlow& gameFlow) override;
    Routine ResumeFlow(IGameFlow& gameFlow) override;
    Routine HideFlow(IGameFlow& gameFlow) override;
    Routine TryCompleteFlow(IGameFlow& gameFlow) override;
    std::string LocationId() const override;
    bool IsLocationUnlocked() const override { return true; }
    bool Equals(const ILevelFlow& other) const override;
    Routine QuestCompleted(IGameFlow& gameFlow, bool delayAppear) override;

protected:
    Routine OnInitWorldScene(IGameFlow& gameFlow, const WorldSceneData& data, bool isPrimaryFlow) override;

private:
    std::shared_ptr<SecretsLeaderboardLevelFlow> Self();
    std::shared_ptr<meta::SecretsEvent> Event() const;
    Ref<SecretsGameFlow> SecretsFlow() const;
    void InvokeUpdate(Ref<SceneElement> host);
    void StopUpdate();
    void PollEventEnd();
    void ExitEvent();
    bool IsHomeScreenOpen() const;
    void CloseHomeScreen();
    void ShowHomeScreen(LevelEndReason reason);
    Steps CoTryStartFlow(std::shared_ptr<SecretsLeaderboardLevelFlow> self, Routine baseStart);
    Steps CoResumeFlow(std::shared_ptr<SecretsLeaderboardLevelFlow> self, Routine baseResume);
    Steps CoUnlockLeaderboard(std::shared_ptr<SecretsLeaderboardLevelFlow> self);
    Steps CoInitHomeScreen(std::shared_ptr<SecretsLeaderboardLevelFlow> self, LevelEndReason reason);
    Steps CoInitLevelStartPopup(std::shared_ptr<SecretsLeaderboardLevelFlow> self, LevelEndReason reason,
                                bool lostLife);

    std::string m_secretsEventId;
    bool m_isActive = false;
    Routine m_updateRoutine;
    bool m_isFinished = false;
    Ref<IGameFlow> m_gameFlow;
};

// Collections of Secrets quests are never finished by the quest-completed sequence: the report's own end does that.
class SecretsQuestCompletedFlowHandler : public QuestCompletedFlowHandler {
public:
    SecretsQuestCompletedFlowHandler() : QuestCompletedFlowHandler(true, true) {}

protected:
    bool ShouldFinishCollection(const Collection&, const quillby::Quest*) const override { return false; }
};

}  // namespace quillby::game
