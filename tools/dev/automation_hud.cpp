#include "tools/dev/automation_hud.h"

#include <cmath>
#include <filesystem>

#include "engine/input/input.h"
#include "engine/render/graphics.h"
#include "engine/ui/events/event_system.h"
#include "framework/input/device_info.h"
#include "game/backend/player.h"
#include "game/backend/sdk/session_manager.h"
#include "game/backend/server/client_operation_manager.h"
#include "game/flow/game_flow.h"
#include "game/level/game_scene.h"
#include "game/level/game_state_manager.h"
#include "game/scenes/scene_manager.h"
#include "game/scenes/world_scene.h"
#include "game/services/analytics/analytics.h"
#include "game/services/game_events.h"
#include "game/story/quest_hotspot.h"
#include "game/story/quest_list_view.h"
#include "game/tutorial/ftue.h"
#include "shared/meta/meta_game.h"
#include "tools/dev/launch_timer.h"
#include "tools/panels/cheats_level_select_popup.h"
#include "tools/panels/cheats_popup.h"
#include "tools/panels/console.h"

namespace quillby::dev {

using namespace game;

namespace {

// The buttons that lead on. Links out of the game, quitting and the cheats are never pressed.
const std::vector<TobbinAutomationHUD::Config::Item> ITEMS = {
    {"Play", 100}, {"Retry", 100}, {"Continue", 100}, {"Claim", 100},   {"Ok", 100},   {"Next", 100},   {"Yes", 100},
    {"Close", 30}, {"GiveUp", 10}, {"Quit", 0},       {"Link", 0},      {"Cheats", 0}, {"OpenLink", 0}, {"Exit", 0},
    {"No", 10},    {"Skip", 50},   {"Collect", 100},  {"Start", 100},   {"Buy", 0},    {"Shop", 0},     {"Settings", 0},
    {"Rate", 0},   {"Support", 0}, {"Privacy", 0},    {"Confirm", 100}, {"First", 50}, {"Second", 50},  {"Go", 100},
};

Path OutcomePath(std::string_view file) {
    return DeviceInfo::PersistentDataPath().string() + std::string(file);
}

void DeleteOutcome(std::string_view file) {
    std::error_code error;
    std::filesystem::remove(OutcomePath(file), error);
    if (error) Log::Error("Could not delete {}: {}", file, error.message());
}

bool IsLevelOn() {
    const Ref<GameScene> scene = GameScene::Instance();
    return scene && scene->GetGameStateManager() && scene->GetGameStateManager()->IsLevelLoaded();
}

Ref<meta::MetaGame> MetaGame() {
    return Player::Instance() ? Player::Instance()->MetaGame() : nullptr;
}

// Writes a date-free count of seconds as "m:ss", or "h:mm:ss" from an hour on.
std::string CountdownText(double seconds) {
    const int total = static_cast<int>(seconds);
    if (total >= 3600) return fmt::format("{}:{:02}:{:02}", total / 3600, total / 60 % 60, total % 60);
    return fmt::format("{}:{:02}", total / 60, total % 60);
}

}  // namespace

const std::vector<TobbinAutomationHUD::Config>& TobbinAutomationHUD::Configs() {
    static const std::vector<Config> configs = {
        {.name = "Quick",
         .endCondition = EndCondition::EndOfContent,
         .items = ITEMS,
         .blockEvents = true,
         .cheatLevels = true},
        {.name = "Playthrough", .endCondition = EndCondition::EndOfContent, .items = ITEMS},
    };
    return configs;
}

bool TobbinAutomationHUD::Succeeded() {
    return std::filesystem::exists(OutcomePath(SUCCESS_FILE)) && !std::filesystem::exists(OutcomePath(ERROR_FILE));
}

Ref<TobbinAutomationHUD> TobbinAutomationHUD::Start(Options options) {
    const Ref<TobbinAutomationHUD> hud =
        SceneObject::Create("TobbinAutomationHUD")->AddComponent<TobbinAutomationHUD>();
    KeepAcrossScenes(hud);
    hud->m_options = options;
    hud->m_random.seed(options.seed);
    // An earlier run's outcome must not be read as this one's.
    DeleteOutcome(ERROR_FILE);
    DeleteOutcome(SUCCESS_FILE);
    PopupHost::CloseAll();
    EventManager::Register<GameEvents::SceneStarted>(hud.Get(), &TobbinAutomationHUD::SceneStarted);
    engine::LogMessages::Received().Add(
        hud.Get(), [hud = hud.Get()](const engine::LogMessage& message) { hud->HandleLog(message); });
    OnFrame(FramePhase::Update).Add(hud.Get(), [hud = hud.Get()] {
        if (!hud->m_isPaused) hud->m_timeElapsed += FrameTime::UnscaledDelta();
    });
    hud->m_lastInputTime = FrameTime::UnscaledNow();
    s_instance = hud;
    EventManager::Register<GameEvents::StateUpdatedFromServer>(hud.Get(), &TobbinAutomationHUD::StateUpdatedFromServer);
    EventManager::Register<GameEvents::MetaGameOperationApplied>(hud.Get(),
                                                                 &TobbinAutomationHUD::MetaGameOperationApplied);
    DeveloperHooks::Get().automation = hud;
    Log::Info("Automation seeds: presses {0}, session {0}, bot {0}", options.seed);
    RunRoutine(hud, hud->CoRun());
    return hud;
}

void TobbinAutomationHUD::OnDestroyed() {
    if (s_instance.Get() == this) s_instance = nullptr;
    if (DeveloperHooks::Get().automation.Get() == this) DeveloperHooks::Get().automation = nullptr;
    EventManager::Unregister<GameEvents::SceneStarted>(this, &TobbinAutomationHUD::SceneStarted);
    EventManager::Unregister<GameEvents::MetaGameOperationApplied>(this,
                                                                   &TobbinAutomationHUD::MetaGameOperationApplied);
    EventManager::Unregister<GameEvents::StateUpdatedFromServer>(this, &TobbinAutomationHUD::StateUpdatedFromServer);
    EventManager::Unregister<GameEvents::Ingame::LevelCompleted>(this, &TobbinAutomationHUD::LevelCompleted);
    EventManager::Unregister<GameEvents::Ingame::OutOfMoves>(this, &TobbinAutomationHUD::OutOfMoves);
    EventManager::Unregister<GameEvents::Ingame::MovesPurchased>(this, &TobbinAutomationHUD::MovesPurchased);
    engine::LogMessages::Received().RemoveAll(this);
    OnFrame(FramePhase::Update).RemoveAll(this);
}

void TobbinAutomationHUD::ConfigChanged(int index) {
    const std::vector<Config>& configs = Configs();
    if (index < 1 || index > static_cast<int>(configs.size())) return;
    m_currentConfig = configs[index - 1];
    Log::Info("Automation running {}", m_currentConfig->name);
    // Events already running end with a setup that has none.
    if (const Ref<meta::MetaGame> metaGame = MetaGame(); metaGame && m_currentConfig->blockEvents) {
        metaGame->SetupEvents(nullptr, false);
    }
}

void TobbinAutomationHUD::TogglePaused() {
    m_isPaused = !m_isPaused;
    if (!m_isPaused) m_isSendingLog = false;
}

void TobbinAutomationHUD::Stop() {
    Destroy(GetSceneObject());
}

Steps TobbinAutomationHUD::CoRun() {
    m_lastInputTime = FrameTime::UnscaledNow();
    while (true) {
        co_yield Co::WaitUntil([this] { return m_currentConfig.has_value(); });
        co_yield Co::WaitRealtime(1);
        co_yield Co::WaitUntil([this] { return !m_isPaused && !SceneManager::Instance()->IsChangingScene(); });
        if (m_hasEnded) continue;
        try {
            co_yield CoStep();
        } catch (const std::exception& error) {
            Log::Error("Tobbin automation error: {}", error.what());
        }
        Watch();
    }
}

TobbinAutomationHUD::Decision TobbinAutomationHUD::Decide() const {
    if (!m_currentConfig) return Decision::Wait;
    const Ref<meta::MetaGame> metaGame = MetaGame();
    const Ref<WorldScene> world = SceneManager::IsIn<WorldScene>() ? WorldScene::Instance() : nullptr;
    if (m_currentConfig->endCondition == EndCondition::EndOfContent && metaGame && metaGame->IsEndOfContent()) {
        if (world && !world->IsEntryFlow()) return Decision::End;
    }
    if (SceneManager::IsIn<GameScene>()) return Decision::PlayLevel;
    if (m_currentConfig->fixedLevelId > 0) {
        if (world && world->IsEntryFlow()) return Decision::Wait;
        // The level starts through the map's flow, which only the world scene has.
        if (world && PopupHost::Empty()) return Decision::StartFixedLevel;
    }
    return Decision::Press;
}

Steps TobbinAutomationHUD::CoStep() {
    if (const Ref<meta::MetaGame> metaGame = MetaGame(); metaGame && metaGame->IsPlayerInitialized()) {
        CreateValidationState();
    }
    if (FTUE::IsBlocking()) {
        FTUE::Instance()->Skip();
        co_return;
    }
    switch (Decide()) {
        case Decision::Wait: co_return;
        case Decision::End: End(); co_return;
        case Decision::StartFixedLevel:
            m_lastInputTime = FrameTime::UnscaledNow();
            panels::CheatsLevelSelectPopup::StartLevel(m_currentConfig->fixedLevelId);
            co_return;
        case Decision::PlayLevel:
            if (m_hasFinishedLevel || m_isOutOfMoves || !PopupHost::Empty()) {
                // The popups of a level are answered only once the level is over.
                if (m_hasFinishedLevel || m_isOutOfMoves) co_yield CoPressRandomButton();
                co_return;
            }
            if (!IsLevelOn()) co_return;
            if (const Ref<GameStateManager> session = GameScene::Instance()->GetGameStateManager();
                m_currentConfig->cheatLevels) {
                if (session->IsLevelStarted() || !GameScene::Instance()->IsObjectivesBannerVisible()) {
                    session->CheatWin();
                    LevelCompleted(0);
                }
            } else if (!session->IsTobbinEnabled() && !GameScene::Instance()->IsObjectivesBannerVisible()) {
                session->SetTobbinSeed(static_cast<int>(m_options.seed) + m_levelsPlayed);
                session->SetTobbinEnabled(true);
            }
            co_return;
        case Decision::Press: co_yield CoPressRandomButton(); co_return;
    }
}

int TobbinAutomationHUD::WeightOf(std::string_view name) const {
    for (const Config::Item& item : m_currentConfig->items) {
        if (item.element == name) return item.weight;
    }
    return -1;
}

// Chooses by weight among the buttons that lead on from the popup on top, or else the map's quest hotspots and the
// first screen's play button.
Steps TobbinAutomationHUD::CoPressRandomButton() {
    std::vector<std::pair<Ref<SceneObject>, int>> candidates;
    const std::vector<Ref<Popup>> popups = PopupHost::VisiblePopups();
    if (!popups.empty()) {
        const Ref<Popup> top = popups.back();
        for (const Config::Item& item : m_currentConfig->items) {
            if (item.weight <= 0) continue;
            const Ref<SceneObject> button = top->GetSceneObject()->FindDescendant(item.element);
            if (IsPressable(button)) candidates.emplace_back(button, item.weight);
        }
    } else if (const Ref<IGameFlow> flow = SceneManager::IsIn<WorldScene>() ? WorldScene::GameFlow() : nullptr) {
        const Ref<meta::MetaGame> metaGame = MetaGame();
        if (flow->QuestListView() && metaGame) {
            for (const QuestState& quest : metaGame->State().activeQuests) {
                const Ref<QuestHotspot> hotspot = flow->QuestListView()->GetQuestHotspot(quest.id);
                if (hotspot && IsPressable(hotspot->GetSceneObject())) {
                    candidates.emplace_back(hotspot->GetSceneObject(), m_currentConfig->defaultWeight);
                }
            }
        }
    } else if (const Ref<SceneObject> play = LivePlayButton(); play && WeightOf("Play") != 0) {
        candidates.emplace_back(play, m_currentConfig->defaultWeight);
    }
    int total = 0;
    for (const auto& candidate : candidates) total += candidate.second;
    if (total <= 0) co_return;
    int pick = std::uniform_int_distribution(0, total - 1)(m_random);
    for (const auto& [button, weight] : candidates) {
        if (pick < weight) {
            Log::Info("Automation presses {}", button->Name());
            ++m_presses;
            m_lastInputTime = FrameTime::UnscaledNow();
            co_yield CoTap(button);
            co_return;
        }
        pick -= weight;
    }
}

Steps TobbinAutomationHUD::CoTap(Ref<SceneObject> target) {
    const Vec2 point = EventSystem::ScreenPositionOf(target);
    Input::FeedTouch(Touch::MOUSE_ID, TouchPhase::Began, point);
    co_yield {};
    Input::FeedTouch(Touch::MOUSE_ID, TouchPhase::Ended, point);
    co_yield {};
}

void TobbinAutomationHUD::Watch() {
    if (SceneManager::IsIn<GameScene>()) {
        if (FrameTime::SinceSceneLoad() / std::max(1.0f, FrameTime::Scale()) > STUCK_IN_LEVEL_TIMEOUT_SECONDS) {
            Log::Error("Level timed out: level {}", m_levelsPlayed);
        }
    } else if (!IsFixedLevel() && FrameTime::UnscaledNow() - m_lastInputTime > NO_INPUTS_TIMEOUT_SECONDS) {
        const Ref<SceneView> view = SceneManager::Instance()->CurrentSceneView();
        Log::Error("Waiting for valid buttons timed out in scene: {}", view ? view->GetSceneObject()->Name() : "none");
    }
}

void TobbinAutomationHUD::End() {
    if (m_currentConfig->resetProrgressOnEnd) {
        StartOver();
        return;
    }
    m_hasEnded = true;
    if (!m_isPaused) TogglePaused();
    const std::string message = "Automation completed in " + CountdownText(m_timeElapsed);
    Log::Info("{}", message);
    if (const auto& show = DeveloperHooks::Get().showDebugPopup) show("Tobbin", message);
    WriteFile(OutcomePath(SUCCESS_FILE), m_currentConfig->name);
    QuitLater();
}

// Takes the player back to the start of the content, as a new player would find it, and plays on.
void TobbinAutomationHUD::StartOver() {
    const Ref<meta::MetaGame> metaGame = MetaGame();
    metaGame->Cheats().SetChapterProgress(1);
    metaGame->Cheats().ResetLevelPools();
    panels::CheatsPopup::ResetTutorialsWithoutPrompt();
    Analytics::ClearLogs();
    // The cheats change the state without operations, so the copy is made again from the state as it is now.
    m_validationSyncedSaveData.reset();
    m_activeQuest.reset();
    ++m_restarts;
    Log::Info("Automation starts over from the start of the content ({} runs done in {})", m_restarts,
              CountdownText(m_timeElapsed));
    m_lastInputTime = FrameTime::UnscaledNow();
    SceneManager::LoadScene<WorldScene>();
}

void TobbinAutomationHUD::QuitLater() {
    if (!m_options.quitsWhenDone) return;
    RunRoutine(this, [](Ref<TobbinAutomationHUD> hud) -> Steps {
        co_yield Co::Wait(5);
        if (hud) hud->m_hasQuit = true;
        Application::Quit();
    }(this));
}

void TobbinAutomationHUD::HandleLog(const engine::LogMessage& message) {
    const bool isError = message.kind == engine::LogKind::Error || message.kind == engine::LogKind::Assert ||
                         message.kind == engine::LogKind::Exception;
    if (!isError) return;
    // What this handler logs reaches it after the message in hand; it is not an error of the game's.
    if (const auto own = std::ranges::find(m_ownMessages, message.message); own != m_ownMessages.end()) {
        m_ownMessages.erase(own);
        return;
    }
    m_ownMessages.push_back(
        fmt::format("Automation encountered an error: {}\n{}", message.message, message.stackTrace));
    Log::Error("{}", m_ownMessages.back());
    if (!m_isPaused) {
        TogglePaused();
        if (const auto& show = DeveloperHooks::Get().showDebugPopup) show("Error", message.message);
    }
    if (m_isSendingLog) return;
    m_isSendingLog = true;
    std::string screenshot = engine::Graphics::Capture().EncodeJpeg(60);
    WriteFile(OutcomePath(SCREENSHOT_FILE), screenshot);
    const Ref<panels::Console> console = panels::Console::Instance();
    if (!console) {
        WriteErrorFile(-1);
        return;
    }
    // The console calls back only when it could read the log; the error file is written either way.
    RunRoutine(this, [](Ref<TobbinAutomationHUD> hud, Ref<panels::Console> console, std::string shot) -> Steps {
        bool isAnswered = false;
        co_yield console->SendShortLog(std::move(shot), {hud.Get(), [&isAnswered, hud](std::int64_t logId) {
                                                             isAnswered = true;
                                                             hud->WriteErrorFile(logId);
                                                         }});
        if (!isAnswered && hud) hud->WriteErrorFile(-1);
    }(this, console, std::move(screenshot)));
}

void TobbinAutomationHUD::WriteErrorFile(std::int64_t logId) {
    WriteFile(OutcomePath(ERROR_FILE),
              logId < 0 ? std::string(COULD_NOT_SEND) : SessionManager::Instance()->GetGameLogURL(logId));
    QuitLater();
}

// The server's answer replaces the player's state with the server's, which also holds what the server hands out by
// itself and no operation brings: the day's login rewards, purchases, the prizes of ended events. The copy takes the
// answer up as the game does, and from there follows the operations again.
void TobbinAutomationHUD::StateUpdatedFromServer() {
    if (m_validationSyncedSaveData) m_validationSyncedSaveData = Player::Instance()->Data().metaGameState;
    CheckServer();
}

// Only a game whose queue has gone to the server can be held to the server's copy.
void TobbinAutomationHUD::CheckServer() {
    if (!m_options.serverState || ClientOperationManager::Instance()->QueueSize() > 0) return;
    const std::optional<meta::MetaGameSyncedSaveData> server = m_options.serverState();
    const Ref<meta::MetaGame> metaGame = MetaGame();
    if (!server || !metaGame) return;
    try {
        server->Validate(metaGame->State());
    } catch (const meta::SyncedStateMismatch& mismatch) {
        Log::Error("The game and the server disagree: {}", mismatch.what());
    }
}

bool TobbinAutomationHUD::CreateValidationState() {
    if (m_validationSyncedSaveData || !MetaGame()) return false;
    m_validationSyncedSaveData = Player::Instance()->Data().metaGameState;
    return true;
}

void TobbinAutomationHUD::MetaGameOperationApplied(const meta::MetaGameOperation& operation, bool isReapply) {
    if (isReapply || !m_validateMetaGameOperations) return;
    // A copy made just now holds the operation already.
    if (CreateValidationState()) return;
    if (!m_validationSyncedSaveData) return;
    meta::MetaGameSyncedSaveData& shadow = *m_validationSyncedSaveData;
    const meta::MetaGameSyncedSaveData& live = Player::Instance()->Data().metaGameState;
    operation.Clone()->Apply({*Player::Instance()->MasterConfiguration(), shadow, m_metaGameLogger});
    try {
        shadow.Validate(live);
    } catch (const meta::SyncedStateMismatch& mismatch) {
        Log::Error("{}", mismatch.what());
        Log::Info("Automation save data: {}", ToJson(shadow));
        Log::Info("Actual save data: {}", ToJson(live));
    }
}

void TobbinAutomationHUD::SceneStarted() {
    m_lastInputTime = FrameTime::UnscaledNow();
    if (!SceneManager::IsIn<GameScene>()) return;
    m_hasFinishedLevel = false;
    m_isOutOfMoves = false;
    ++m_levelsPlayed;
    EventManager::Register<GameEvents::Ingame::LevelCompleted>(this, &TobbinAutomationHUD::LevelCompleted);
    EventManager::Register<GameEvents::Ingame::OutOfMoves>(this, &TobbinAutomationHUD::OutOfMoves);
}

void TobbinAutomationHUD::LevelCompleted(int) {
    m_hasFinishedLevel = true;
    EventManager::Unregister<GameEvents::Ingame::LevelCompleted>(this, &TobbinAutomationHUD::LevelCompleted);
    EventManager::Unregister<GameEvents::Ingame::OutOfMoves>(this, &TobbinAutomationHUD::OutOfMoves);
}

void TobbinAutomationHUD::OutOfMoves(int) {
    if (m_isOutOfMoves) return;
    m_isOutOfMoves = true;
    EventManager::Register<GameEvents::Ingame::MovesPurchased>(this, &TobbinAutomationHUD::MovesPurchased);
}

void TobbinAutomationHUD::MovesPurchased() {
    m_isOutOfMoves = false;
    EventManager::Unregister<GameEvents::Ingame::MovesPurchased>(this, &TobbinAutomationHUD::MovesPurchased);
}

}  // namespace quillby::dev
