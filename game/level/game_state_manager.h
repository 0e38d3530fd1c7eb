#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "game/common/level_end_reason.h"
#include "game/level/input_log.h"
#include "game/prelude.h"
#include "game/services/analytics/analytics.h"
#include "shared/config/board/point.h"
#include "shared/config/client/move_suggestions_config.h"
#include "shared/config/static_configuration.h"
#include "shared/meta/managers/level_manager.h"
#include "shared/rules/bot/tobbin_event_handler.h"
#include "shared/rules/end_conditions/objective_status.h"
#include "shared/rules/finders/suggestion.h"
#include "shared/rules/forward.h"

namespace quillby {
enum class FTUEAlignment;
}

namespace quillby::korvel {
class FPSCounter;
}

namespace quillby::rules {
class Tobbin;
}

namespace quillby::game {

class GameActionHandler;
class GameScene;
class GridView;
class ILevelFlow;
class OutOfMovesPopup;
class TutorialFinger;

// Controls one level on the client. It owns the level's rules, turns what the player does into commands, steps the
// rules in turn with the animations, and decides at the end of each turn what comes next: a tutorial, a hint, the win,
// or the offer of more moves. Every command is logged, so that the level can be replayed.
//
// The bodies are in session/, in files named for the sections below.
class GameStateManager : public Behaviour, public rules::ITobbinEventHandler {
public:
    using Command = std::shared_ptr<rules::CommandInput>;

    // What a level is played with. Whatever is null is the one in force.
    struct LevelSetup {
        std::shared_ptr<const quillby::LevelConfiguration> levelConfig;
        quillby::SessionConfiguration sessionConfig;
        std::shared_ptr<const LuckConfiguration> luckConfig;
        std::shared_ptr<const MasterConfiguration> masterConfigOverride;
        std::shared_ptr<const CoreConfiguration> coreConfigOverride;
        std::shared_ptr<const RuntimeAnalysisConfiguration> runtimeAnalysisConfigOverride;
        bool usesPlayerInventory = true;  // Otherwise everything is free.
    };

    static constexpr std::string_view INPUT_LOCK_TAG = "GameStateManager_SetInputEnabled";
    static constexpr std::string_view FORCED_MOVE_INPUT_LOCK_TAG = "GameStateManager_ForcedMove";
    static constexpr std::string_view RUN_COMMAND_INPUT_LOCK = "GameStateManager_RunCommand";
    static constexpr std::string_view TOBBIN_INPUT_LOCK_TAG = "Tobbin";

    GameStateManager();
    ~GameStateManager() override;

    // Life cycle
    virtual void Init();
    void InitGamelogic(LevelSetup setup);
    void DisposeGamelogic();
    bool Initialized() const { return m_gamelogic != nullptr; }
    // Null until `InitGamelogic`; a cheat may replace it, so do not keep it.
    rules::Gamelogic* Gamelogic() const { return m_gamelogic.get(); }
    // The board has its views.
    void LevelLoaded();
    void GridChanging(int gridNumber, bool isPreview);
    Steps CoTransitionInGame();
    Steps CoTransitionOutGame();
    void Pause();
    virtual bool CanEndGame() const { return true; }
    virtual void ExitLevel();

    bool IsLevelLoaded() const { return m_levelLoaded; }
    // A test play from the level editor.
    bool IsLevelEditor() const;
    bool IsLevelStarted() const { return m_levelStarted; }
    bool HasLevelEnded() const;
    bool HasLevelCompleted() const;
    game::LevelEndReason LevelEndReason() const { return m_levelEndReason; }

    // Questions for the rules, which have to exist. A point may lie off the board.
    int RandomSeed() const;
    const quillby::LevelConfiguration& LevelConfiguration() const;
    const quillby::StaticConfiguration& StaticConfiguration() const;
    const quillby::EconomyConfiguration& EconomyConfiguration() const;
    bool IsMultiGrid() const;
    // The board that the player sees, as the playback has come to it: 0 until the first has come in.
    int ShownGridNumber() const { return m_previousGridNumber; }
    bool CanMakeMove() const;  // false without rules
    bool HasMoves() const;
    int GetTileId(Point point) const;
    // The highest layer that is neither ignored nor a wall; -1 for none.
    int GetLayerId(Point point) const;
    // The highest layer of any kind.
    std::optional<int> GetAnyTopLayerId(Point point) const;
    std::vector<int> GetWallIds(Point point, bool horizontal, bool vertical) const;
    int GetTurnsLeft() const;
    // Power-ups included.
    int GamePlayMovesMade() const;
    // The points that the HUD counts, not the sum of the goals.
    int64_t TotalScore() const;
    int64_t GetConsumableAmount(const std::string& type) const;
    std::vector<rules::ObjectiveStatus> GetObjectiveStatus() const;
    std::unique_ptr<rules::Grid> GetGridCopy() const;
    std::vector<Point> GetBoosterAffectedCells(int id, int x, int y) const;
    BoosterType GetBoosterType(int id) const;
    std::vector<std::vector<int>> GetPotentialSwapMatches(Point source, Point target) const;
    int GetPotentialSwapRotatedBooster(Point source, Point target) const;
    bool CanStartMove(int x, int y) const;
    bool CanMove(Point from, Point to) const;
    bool CanNudge(Point from, Point to) const;
    bool IsValidMove(Point from, Point to) const;
    bool CanTriggerTile(Point point) const;
    const SoftIAP* GetSoftIAP(const std::string& id, int counter) const;
    bool HasSpawnedPreGameBoosters() const;
    // The half of the screen that hides fewer of them.
    FTUEAlignment GetMetaCollectibleTutorialAlignment(const std::string& type) const;
    // The visible cells that a lesson may speak of, which its line keeps clear of.
    std::vector<Point> GetLessonCells() const;
    // The visible cells that hold what the level's goals count, other than plain pieces: the crates, the bricks, the
    // dust that a lesson about the goals names.
    std::vector<Point> GetGoalCells() const;

    // Commands. One that comes while actions are playing waits for the next step.
    // A move is judged by the board that it will be made on, so only one can wait at a time.
    bool CanTakeCommand() const;
    void Move(Point from, Point to);
    void TriggerTile(Point point);
    void SoftIAPPurchased(const std::string& id);
    void HardIAPPurchased(const std::string& id);
    void RunCommand(Command command, bool canStep);
    void Step();
    // During a replay and while the bot plays, every request locks.
    void SetInputEnabled(bool enabled, std::string_view tag);

    // The end of a turn
    bool HasTurnEnded() const { return m_turnEnded; }
    int TurnsPlayed() const { return m_turnsPlayed; }
    // At once between turns.
    void WaitForTurnEnd(Callback<> callback);
    // While the board plays out what the rules have done.
    bool IsPlayingActions() const;
    bool CanShowForcedMove() const;
    // Asks the rules again, which `ForcedMove` does not.
    bool HasForcedMoves();
    const std::optional<rules::Suggestion>& ForcedMove() const { return m_forcedMoveSuggestion; }
    std::optional<rules::Suggestion> GetForcedMoveSuggestion() const;
    void HighlightMetaCollectibles(const std::string& type);

    // Hints
    void SuggestMove();
    void StopSuggest(bool instant);
    void ResetSuggest();
    int SuggestedMovesMade() const { return m_numSuggestedMovesMade; }

    // Power-ups and more moves
    // Null puts it away.
    void SetActivePowerUp(const PowerUpConfig* powerUp);
    bool IsPowerUpTutorialActive() const;
    // False when the rules refuse; the power-up then stays selected.
    bool PowerUpTargeted(Point target);
    bool PowerUpTargeted(Point start, Point end);
    void PurchaseMoveRefill(Ref<OutOfMovesPopup> popup);
    void VideoRewardMoveRefill(Ref<OutOfMovesPopup> popup);
    void PurchaseMoveOffer(Ref<OutOfMovesPopup> popup);

    // Statistics: what the input counts in the level's own.
    void CountCancelledActivation();
    void CountMatchableActivation(bool isTap);

    // The log and its replay
    const game::InputLog& InputLog() const { return m_inputLog; }
    // In cheat builds only.
    void PrintInputs(bool isError) const;
    std::string GetCompressedMinimalInputLogBase64() const;
    void Run(const game::InputLog& inputLog);
    bool IsRunningInputs() const { return m_isRunningInputs; }
    void StopRunningInputs();
    bool IsRuntimeAnalysisLogEnabled() const { return m_runtimeAnalysisLogEnabled; }
    void SetRuntimeAnalysisLogEnabled(bool enabled);

    // The bot
    bool IsTobbinEnabled() const { return m_tobbinEnabled; }
    void SetTobbinEnabled(bool enabled);
    std::optional<int> TobbinSeed() const { return m_tobbinSeed; }
    // Without one, the bot draws its own.
    void SetTobbinSeed(std::optional<int> seed) { m_tobbinSeed = seed; }
    void OnBeforeTobbinCommandRun(const Command& command) override;
    void OnTobbinCommandRun(const Command& command, int spin, int move) override;

    // Cheats
    void CheatWin();
    void CheatLose();
    void CheatDamage(Point position);
    void CheatSetSeed(int seed);
    void EditorResetLevel(std::shared_ptr<const quillby::LevelConfiguration> levelConfig,
                          quillby::SessionConfiguration sessionConfig);

protected:
    void OnDestroyed() override;

    virtual void OutOfMoves();
    virtual void LevelCompleted();
    virtual void LevelFailed();
    virtual void LevelExited();
    virtual void ReturnToMap();
    virtual void LogLevelSummary() {}

    // The two ways out of moves that the popup offers, from the level's own economy, which grants them.
    bool OffersMoveRefill() const;
    const SoftIAP& MoveRefill() const;
    SoftIAP AdMoveRefill() const;

    GameScene& Scene() const;
    GridView& Board() const;
    GameActionHandler& ActionHandler() const;
    // May be null.
    ILevelFlow* LevelFlow() const;

    game::InputLog m_inputLog;
    game::LevelEndReason m_levelEndReason = game::LevelEndReason::Exited;
    std::optional<meta::MetaGameLevelManager::Results> m_levelResults;
    Analytics::ClientLevelInfo m_clientLevelInfo;
    bool m_hasCheated = false;

private:
    // Where on a level's way a tutorial belongs.
    struct TutorialMoment {
        bool operator==(const TutorialMoment&) const = default;

        int grid = -1;
        int moves = -1;
    };

    // Life cycle
    void LogSetup(const LevelSetup& setup);
    void FitBoard(const quillby::LevelConfiguration& level);
    void LevelCompleteStarted();
    void RecordEndTime();

    // Commands
    void RunOrQueue(Command command);
    void RunPendingCommands();
    void LogCommand(const Command& command);
    void NotifyFirstMove();
    // The player has acted: away with whatever was prompting them to.
    void DismissPrompts();

    // The end of a turn
    void RunActionsEnded();
    void AnnounceLevelStarted();
    Steps CoWaitSceneTransition();
    Steps CoTurnEnded();
    Steps CoTurnEndedEvents();
    void WarnOfLowMoves();
    TutorialMoment CurrentMoment() const;
    Steps CoShowMetaCollectibleTutorials();
    Steps CoShowLevelTutorial();
    Steps CoHighlightForcedMove();
    void ShowTutorialFinger();
    void SetTutorialFingerVisible(bool visible);
    void DestroyTutorialFinger();
    void TurnEnded();
    bool TryActivatePreGameBoosters();
    void DecideNextTurn();
    Steps CoWaitForTurnEnd(Callback<> callback);

    // Hints
    std::vector<rules::Suggestion> FindSuggestions(const MoveSuggestionsConfig& config) const;
    Steps CoDisplaySuggestions(std::vector<rules::Suggestion> suggestions, MoveSuggestionsConfig config);
    std::vector<Routine> AnimateSuggestion(const rules::Suggestion& suggestion);
    void LogMoveStats(Point from, Point to, PowerUpType powerUp);

    // Power-ups and more moves
    const PowerUpConfig& ActivePowerUp() const;
    void ActivatePowerUp(Command command, Callback<> announce);
    void MovesGained(Ref<OutOfMovesPopup> popup, Command command);

    // Statistics
    void TryLogHelperItemThresholdReached() const;

    // The log and its replay
    void ClearLevel();
    Steps CoPrintInputsAfterError() const;
    Steps CoRunInputs(std::vector<game::InputLog::Input> inputs);
    Steps CoRunPlaybackCommand(Command command, int nextStepToWait);
    void RunPlaybackCommand(const Command& command, int nextStepToWait);
    bool IsWaitingForPlayback() const;
    void ShowRuntimeAnalysisLog() const;

    // The bot
    bool CreateTobbin();
    Steps CoRunTobbin();
    Steps CoWaitForTobbinsTurn();

    LevelSetup m_setup;
    std::unique_ptr<IMetaGameInventory> m_substituteInventory;
    std::unique_ptr<rules::Gamelogic> m_gamelogic;
    std::vector<Command> m_pendingCommands;
    Command m_lastInput;
    std::optional<PowerUpConfig> m_activePowerUp;
    Ref<FPSCounter> m_fpsCounter;

    bool m_isTransitioningToScene = true;
    bool m_levelLoaded = false;
    bool m_levelStarted = false;
    bool m_isSteppingGamelogic = false;
    bool m_turnEnded = false;
    Routine m_turnEndRoutine;
    bool m_hasOfferedMoves = false;  // since the moves last ran out
    int m_turnsPlayed = 0;
    std::optional<int64_t> m_previousMovesLeft;
    int m_previousGridNumber = 0;
    bool m_hasPlayedAllGrids = false;
    bool m_canTriggerPreGameBoosters = false;
    bool m_canHidePreLevelBanners = true;

    TutorialMoment m_lastTutorialMoment;
    std::optional<rules::Suggestion> m_forcedMoveSuggestion;
    Ref<TutorialFinger> m_tutorialFinger;
    bool m_hadForcedMoves = false;

    Routine m_moveSuggestionRoutine;
    bool m_pauseSuggest = false;
    std::optional<rules::Suggestion> m_lastSuggestedMove;
    int m_numSuggestedMovesMade = 0;

    bool m_isRunningInputs = false;
    Routine m_runInputsCo;
    int m_playbackWaitForStep = 0;  // A replay holds the rules at this step until its next command; 0 for none.
    bool m_runtimeAnalysisLogEnabled = false;

    bool m_tobbinEnabled = false;
    std::optional<int> m_tobbinSeed;
    std::unique_ptr<rules::Tobbin> m_tobbin;
    Routine m_tobbinRoutine;
};

}  // namespace quillby::game
