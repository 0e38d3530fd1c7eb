/*
 * Builds the rules for a level, replaces them on a restart and takes them down with the session.
 * Init locks input and subscribes to the scene's events; InitGamelogic then disposes of the former
 * rules, completes and logs the new setup, fits the board and creates the Gamelogic from a
 * snapshot of configurations. The rules borrow raw pointers to the inventory and to the analysis
 * configuration in m_setup, so both must outlive them. On destruction the input log goes to the
 * player before the rules are released.
 */
#include "framework/data/build_info.h"
#include "game/backend/player.h"
#include "game/content/game_data.h"
#include "game/level/game_action_handler.h"
#include "game/level/game_scene.h"
#include "game/level/game_state_manager.h"
#include "game/level/grid_input.h"
#include "game/level_ui/hud_objective_list.h"
#include "game/services/game_events.h"
#include "game/tutorial/ftue.h"
#include "shared/config/master_configuration.h"
#include "shared/meta/meta_game.h"
#include "shared/rules/bot/tobbin.h"
#include "shared/rules/economy/substitute_inventories.h"
#include "shared/rules/gamelogic.h"

namespace quillby::game {
namespace {

namespace Ingame = GameEvents::Ingame;

// Null stays null; otherwise the result owns a copy, independent of the lifetime of the value
// passed in.
template <class T>
std::shared_ptr<T> SharedCopyOf(const T* value) {
    return value ? std::make_shared<T>(*value) : nullptr;
}

rules::ConfigurationSnapshot Configure(const GameStateManager::LevelSetup& setup) {
    const Ref<GameData> gameData = GameData::Get();
    const std::shared_ptr<const ClientConfiguration> client = gameData->GetClientConfiguration();
    // The pairs of owner and pointer keep the whole configuration alive while pointing at one part
    // of it.
    rules::ConfigurationSnapshot configuration{.staticConfiguration = gameData->GetStaticConfiguration(),
                                               .economyConfiguration = gameData->GetEconomyConfiguration(),
                                               .luckConfiguration = setup.luckConfig,
                                               .coreConfiguration = {client, &client->core},
                                               .sessionConfiguration = SharedCopyOf(&setup.sessionConfig),
                                               .levelConfiguration = setup.levelConfig,
                                               .legacy = gameData->IsLegacy()};
    // Later assignments win: the core configuration comes from coreConfigOverride if set, else
    // from the master override, else from the client. The economy has just the last two steps,
    // with the game data at the end.
    if (const auto& master = setup.masterConfigOverride) {
        configuration.economyConfiguration = {master, &master->economyConfig};
        configuration.coreConfiguration = {master, &master->clientConfig.core};
    }
    if (setup.coreConfigOverride) configuration.coreConfiguration = setup.coreConfigOverride;
    return configuration;
}

}  // namespace

GameStateManager::GameStateManager() = default;

// Defined here because destroying the unique_ptr members needs the complete types of the bot, the
// rules and the inventory.
GameStateManager::~GameStateManager() = default;

void GameStateManager::Init() {
    SetInputEnabled(false, INPUT_LOCK_TAG);
    GameTimeManager::Reset();
    if (BuildInfo::Get()->cheats) RunRoutine(this, CoPrintInputsAfterError());

    EventManager::Register<Ingame::RunActionsEnded>(this, &GameStateManager::RunActionsEnded);
    EventManager::Register<Ingame::LevelCompleted>(this, &GameStateManager::LevelCompleteStarted);
    EventManager::Register<GameEvents::SceneStarted>(this, [this] { m_isTransitioningToScene = false; });
    EventManager::Register<GameEvents::FTUEVisibilityChanged>(this, &GameStateManager::SetTutorialFingerVisible);
    // Hints rest while a swap is in progress. A cancelled swap resumes them; otherwise StopSuggest
    // clears the pause.
    EventManager::Register<Ingame::SwapStarted>(this, [this] { m_pauseSuggest = true; });
    EventManager::Register<Ingame::SwapCanceled>(this, [this] { m_pauseSuggest = false; });
}

void GameStateManager::InitGamelogic(LevelSetup setup) {
    // Must come before m_setup is replaced, as the old rules still hold a pointer into it.
    DisposeGamelogic();
    m_setup = std::move(setup);
    m_pendingCommands.clear();
    m_playbackWaitForStep = 0;
    m_turnEnded = false;
    // Also puts the grid input back to normal, so that a power-up armed in the former level does
    // not carry over.
    SetActivePowerUp(nullptr);

    const Ref<Player> player = Player::Instance();
    const quillby::LevelConfiguration& level = *m_setup.levelConfig;
    const std::shared_ptr<const ClientConfiguration> client = GameData::Get()->GetClientConfiguration();
    // False when the client has no oomV2 section. Set before LogSetup, so that the log holds the
    // value the level is played with.
    m_setup.sessionConfig.useIncrementalCostForOutOfMoves = client->oomV2 && client->oomV2->useIncrementalPricing;
    // An override that came with the setup is kept; otherwise it is looked up by the player's
    // progress and the level's tag, and may stay null.
    if (!m_setup.runtimeAnalysisConfigOverride) {
        m_setup.runtimeAnalysisConfigOverride =
            SharedCopyOf(client->runtimeAnalysis.GetConfigFor(player->SagaProgress(), level.tutorialTag));
    }
    LogSetup(m_setup);

    FitBoard(level);

    const rules::ConfigurationSnapshot configuration = Configure(m_setup);
    if (!m_setup.usesPlayerInventory) {
        // DisposeGamelogic has reset this member, so it is null unless built here, and the choice
        // of inventory below relies on that.
        m_substituteInventory =
            std::make_unique<rules::LevelAnalyzerMetaGameInventory>(*configuration.economyConfiguration);
    }
    m_gamelogic = std::make_unique<rules::Gamelogic>(
        configuration,
        rules::LevelHost{.gridActionHandler = &ActionHandler().GridReports(),
                         .consumableActionHandler = &ActionHandler().ConsumableReports(),
                         .inventory = m_substituteInventory ? m_substituteInventory.get() : &*player->MetaGame(),
                         .hardIapFinder = player->MetaGame()->Host().HardIAPFinder(),
                         .runtimeAnalysisConfig = m_setup.runtimeAnalysisConfigOverride.get(),
                         .collectStatistics = true});

    Scene().GridInput()->Init();
    // Fired once m_gamelogic is in place, so listeners can query the new rules.
    EventManager::Fire<Ingame::GamelogicInitialized>(this);
    // Before LevelLoaded has run this is skipped; it refreshes the list when the rules are rebuilt
    // in a level already on screen.
    if (const Ref<HudObjectiveList> objectives = HudObjectiveList::Instance(); objectives && m_levelLoaded) {
        objectives->SetObjectives(GetObjectiveStatus(), true);
    }
    m_clientLevelInfo.levelStartTime = static_cast<float>(FrameTime::Now());
}

void GameStateManager::LogSetup(const LevelSetup& setup) {
    // Starts the log afresh with the configurations in force, so that the commands recorded from
    // here on belong to this setup alone.
    m_inputLog.Restart(
        *setup.levelConfig, setup.sessionConfig, setup.runtimeAnalysisConfigOverride.get(),
        setup.masterConfigOverride ? *setup.masterConfigOverride : *Player::Instance()->MasterConfiguration());
    PrintInputs(true);
}

// The bot goes first, and the inventory last: each is used by the one before.
void GameStateManager::DisposeGamelogic() {
    m_tobbinRoutine.Stop();
    m_tobbinEnabled = false;
    m_tobbin.reset();
    m_gamelogic.reset();
    m_substituteInventory.reset();
}

void GameStateManager::OnDestroyed() {
    // Asks for an existing player, as there may be none left when the game shuts down. A log
    // without a session configuration is not worth handing over.
    if (const Ref<Player> player = Player::ExistingInstance(); player && m_inputLog.sessionConfig) {
        // A copy, since m_inputLog goes away with this object.
        player->SetLastLevelInputLog(SharedCopyOf(&m_inputLog));
        PrintInputs(false);
    }
    DisposeGamelogic();
    GameTimeManager::Reset();
    if (FTUE::ExistingInstance()) FTUE::ResetHighlightSystem();
}

bool GameStateManager::HasLevelCompleted() const {
    // With no rules the answer is false, so this can be asked before InitGamelogic or after
    // disposal.
    return m_gamelogic && m_gamelogic->IsLevelCompleted();
}

void GameStateManager::OutOfMoves() {
    EventManager::Fire<Ingame::OutOfMoves>(Player::Instance()->CurrentLevelNumber());
    // Tells the rules' own listeners, who are on a separate event manager from the game's.
    m_gamelogic->EventManager().Fire(rules::EventType::OutOfMovesDisplay);
}

}  // namespace quillby::game
