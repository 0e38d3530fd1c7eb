#pragma once

#include "game/flow_api/level_flow.h"
#include "shared/meta/level_flow_handlers.h"

namespace quillby::game {

class Player;

// What all level flows have in common: entering the level and loading its scene, paying for it at the first move,
// refunding the energy of a win, and passing the level's events on to the live events and, through the meta-game
// handler that it owns, to the meta-game.
class BaseLevelFlow : public ILevelFlow {
public:
    // The event flow may be null. Without a handler the flow plays no level: level 0, at no place, for free.
    BaseLevelFlow(Ref<Player> player, std::unique_ptr<meta::IMetaGameLevelFlowHandler> metaFlowHandler,
                  std::shared_ptr<IEventFlow> eventFlow);

    bool IsInitialized() const final { return m_isInitialized; }
    int Priority() const override { return LevelFlows::Priorities::Default; }
    int BlockingPriority() const override { return LevelFlows::Priorities::ChoiceGroup; }
    bool CanShowHUD() const override { return true; }
    bool ShouldHideOnDispose() const override { return true; }
    meta::GameState GameState() const override;
    std::shared_ptr<IEventFlow> EventFlow() const final { return m_eventFlow; }
    std::string ToString() const override;
    const quillby::Quest* PlayedQuest() const override { return nullptr; }
    const quillby::Quest* SagaQuest() const override { return nullptr; }
    bool IsLevelEditor() const override { return false; }

    Routine InitWorldScene(IGameFlow& gameFlow, const WorldSceneData& data, bool isPrimaryFlow) final;
    Routine TryStartFlow(IGameFlow& gameFlow) override;
    Routine ResumeFlow(IGameFlow& gameFlow) override;
    Routine HideFlow(IGameFlow&) override { return {}; }
    Routine TryCompleteFlow(IGameFlow&) override { return {}; }
    void WorldSceneEntryFlowFinished(IGameFlow&) override {}
    Ref<Popup> EntryPointClicked(IGameFlow&, Analytics::LevelStartPopupOrigin, bool) override { return nullptr; }

    void InitLevelStartPopup(Ref<LevelStartPopup> popup) override;
    Routine LevelStartPopupAppear(Ref<LevelStartPopup> popup, bool fadeBackground, bool& hasFTUE) override;
    Routine LevelStartPopupDisappear(Ref<LevelStartPopup>) override { return {}; }
    std::vector<PreGameBooster> GetAdditionalPreGameBoosters() const final;
    bool IsFreePreGameBooster(const PreGameBooster& booster) const override;
    void StartNextLevel(LevelLaunch launch) override;
    meta::MetaGameLevelManager::Session EnterLevelSession(std::span<const PreGameBooster> preGameBoosters) final;

    void InitIngameLevelNumberBadge(Ref<LevelNumberBadge>) override {}
    std::string IngameUILevelNumber() const override { return UNDEFINED; }
    int SagaLevelNumber() const override;
    quillby::LevelDifficultyLabel LevelDifficultyLabel() const override;
    std::string PlayerCharacterId() const override { return "CHR_Player"; }
    bool ShowLevelStartObjectivesBanner() const override { return true; }
    bool ShowTutorialFinger() const override { return true; }
    bool InterruptLeavingLevel(Ref<Popup> popup) override;
    void LeaveLevelCanceled() override;
    void OnLevelStarted() override;

    bool ShouldCompleteLevelSession() const override { return true; }
    meta::MetaGameLevelManager::Results CompleteLevelSession(const meta::LevelOutcome& outcome) final;
    std::optional<MetaGameRewards> DefaultLevelCompletionRewards() const override { return std::nullopt; }
    std::optional<MetaGameRewards> LevelCompletionRewards() const override;
    std::optional<meta::EventTokenMultiplier> TokenMultiplier() const final { return m_tokenMultiplier; }
    int64_t GetCurrentMetaCollectibleAmount(const std::string& type) const final;
    void SetLevelCompletedFlow(const ILevelFlow& completedLevelFlow) override;

    bool ShouldLogLevelCompletedFTUEStep() const override { return true; }
    std::string AnalyticsGameMode() const override { return UNDEFINED; }
    std::string AnalyticsLevelPack() const override { return UNDEFINED; }
    int AnalyticsLevelNumber() const override { return 0; }
    std::string AnalyticsLevelLabel() const override { return UNDEFINED; }

    int LevelId() const final;
    std::string LocationId() const override;
    const quillby::Location* Location() const final;
    bool IsLocationUnlocked() const override;
    ConsumableBalances EntryFee() const final;

protected:
    virtual Routine OnInitWorldScene(IGameFlow&, const WorldSceneData&, bool /*isPrimaryFlow*/) { return {}; }
    // Notes where the player went, and opens the level's session.
    meta::MetaGameLevelManager::Session EnterLevel(std::span<const PreGameBooster> preGameBoosters);
    virtual void LoadGameScene(meta::MetaGameLevelManager::Session session, const LevelLaunch& launch);
    // The flow's own steps on a win that counts, before the meta-game books it: the energy comes back and the live
    // events hear of it.
    virtual void OnLevelCompleted(const meta::LevelOutcome& outcome);
    // Once the meta-game has booked the win, with what the handler's operation reports that it gave.
    virtual void OnLevelCompletionBooked(const meta::LevelOutcome& outcome, std::optional<MetaGameRewards> given);
    // The flow's own steps on a loss that counts, once the meta-game has counted it.
    virtual void OnLevelFailed(const meta::LevelOutcome& outcome);
    // What the screens show of what the meta-game's handler reports the win gave.
    virtual std::optional<MetaGameRewards> CalculateActualLevelCompleteRewards(std::optional<MetaGameRewards> given) {
        return given;
    }
    // Opens the level's start popup again, for a player who is back from losing or leaving it.
    virtual Steps CoInitSceneStartQuestPopup(Ref<IGameFlow> gameFlow, WorldSceneData data);

    // What the level just won gave, none before a win.
    const std::optional<MetaGameRewards>& ActualLevelCompletionRewards() const {
        return m_actualLevelCompletionRewards;
    }
    // The multiplier that the level just won was played at, none before a win.
    const std::optional<meta::EventTokenMultiplier>& LevelResultTokenMultiplier() const {
        return m_levelResultTokenMultiplier;
    }
    void SetActualLevelCompletionRewards(std::optional<MetaGameRewards> rewards) {
        m_actualLevelCompletionRewards = std::move(rewards);
    }
    // Whether the map opens zoomed out and flies into the location: only on an arrival from the splash or the map
    // itself, not after a level and not on the first scene of the launch.
    static bool ZoomsInOnArrival(LevelEndReason levelEndReason);
    bool IsCheatBooster(const std::string& id) const;
    bool CanPayEntryFee() const;
    void PayEntryFee();
    void PayPreGameBoosters();
    void RefundEntryFee();

    Ref<Player> m_player;
    std::shared_ptr<IEventFlow> m_eventFlow;
    // Never null.
    std::unique_ptr<meta::IMetaGameLevelFlowHandler> m_metaFlowHandler;

private:
    static constexpr const char* UNDEFINED = "undefined";

    void TakeTokenMultiplier();

    bool m_isInitialized = false;
    mutable std::optional<quillby::LevelDifficultyLabel> m_levelDifficultyLabel;
    std::optional<meta::EventTokenMultiplier> m_tokenMultiplier;
    std::vector<PreGameBooster> m_preGameBoosters;
    std::vector<PreGameBooster> m_cheatBoosters;
    std::optional<MetaGameRewards> m_actualLevelCompletionRewards;
    std::optional<meta::EventTokenMultiplier> m_levelResultTokenMultiplier;
};

}  // namespace quillby::game
