/*
 * Plays the game unattended, pressing weighted random buttons and letting a bot or a cheat win the
 * levels, and reports the outcome in files. A routine loops for the life of the component: it
 * waits until a setup is chosen and nothing is paused or changing, asks for one decision, carries
 * it out, then checks for a stall. Level events set the finished and out-of-moves flags that the
 * next step reads. Errors arrive through the log, where a handler can pause the run, send the log
 * and write the error file. A second copy of the player's state follows each checked operation and
 * is compared with the live one.
 */
#include "tools/dev/automation_hud.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/render/graphics.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/events/event_system.h"
#include "framework/data/build_info.h"
#include "framework/data/csv.h"
#include "framework/input/device_info.h"
#include "framework/input/input_manager.h"
#include "framework/input/pan_and_zoom.h"
#include "framework/util/screenshot.h"
#include "game/backend/player.h"
#include "game/backend/sdk/session_manager.h"
#include "game/backend/server/client_operation_manager.h"
#include "game/content/file_cache.h"
#include "game/flow/quest_level_flow.h"
#include "game/flow_api/game_flow.h"
#include "game/flow_api/world_scene_data.h"
#include "game/level/game_scene.h"
#include "game/level/game_state_manager.h"
#include "game/scene_manager/scene_manager.h"
#include "game/services/analytics/analytics.h"
#include "game/services/game_events.h"
#include "game/story/quest_hotspot.h"
#include "game/story/quest_list_view.h"
#include "shared/meta/meta_game.h"
#include "tools/dev/launch_timer.h"
#include "tools/panels/cheats_level_select_popup.h"
#include "tools/panels/cheats_popup.h"
#include "tools/panels/console.h"

namespace quillby::dev {

using namespace game;
using Element = TobbinAutomationButton::Element;

namespace {

// What the run leaves alone: links out of the game, the shops' money, the player's profile and settings, the cheats,
// and the ways out of a level or a case that undo progress.
const std::vector<TobbinAutomationHUD::Config::Item> ITEMS = {
    {Element::Settings, 0},
    {Element::Profile, 0},
    {Element::ChangeAvatar, 0},
    {Element::SaveProfile, 0},
    {Element::GemShop, 0},
    {Element::CoinShop, 0},
    {Element::GemShopItem, 0},
    {Element::CoinShopItem, 0},
    {Element::PurchaseIAP, 0},
    {Element::InventoryShop, 0},
    {Element::PurchaseInventoryItem, 0},
    {Element::CheatQuest, 0},
    {Element::LevelPause, 0},
    {Element::ExitLevel, 0},
    {Element::RestartCase, 0},
    {Element::Leaderboard, 10},
    {Element::StarCounter, 10},
    {Element::Collection, 10},
    {Element::QuestClose, 10},
    {Element::LevelStartClose, 5},
    {Element::OutOfMovesClose, 20},
    {Element::LevelFailedClose, 10},
    {Element::PopupClose, 30},
    {Element::FTUESkip, 30},
    {Element::QuestHotspot, 150},
    {Element::WorldPlay, 150},
    {Element::QuestPlay, 150},
    {Element::LevelStartPlay, 150},
    {Element::LevelWinConfirm, 150},
    {Element::SplashPlay, 150},
};

// The same by the names of buttons, for the run that presses by name.
const std::vector<std::pair<std::string_view, int>> NAMED_ITEMS = {
    {"Play", 100}, {"Retry", 100}, {"Continue", 100}, {"Claim", 100},   {"Ok", 100},   {"Next", 100},   {"Yes", 100},
    {"Close", 30}, {"GiveUp", 10}, {"Quit", 0},       {"Link", 0},      {"Cheats", 0}, {"OpenLink", 0}, {"Exit", 0},
    {"No", 10},    {"Skip", 50},   {"Collect", 100},  {"Start", 100},   {"Buy", 0},    {"Shop", 0},     {"Settings", 0},
    {"Rate", 0},   {"Support", 0}, {"Privacy", 0},    {"Confirm", 100}, {"First", 50}, {"Second", 50},  {"Go", 100},
};

// A double, so that the byte counts divided by it keep their fraction.
constexpr double MEBIBYTE = 1 << 20;

// The two parts are joined as plain text and no separator is put between them, unlike the
// screenshot path further down, which is joined with "/".
Path OutcomePath(std::string_view file) {
    return DeviceInfo::PersistentDataPath().string() + std::string(file);
}

// A file that is not there is no error to `remove`, so a first run logs nothing; a file that
// exists and cannot be removed does.
void DeleteOutcome(std::string_view file) {
    std::error_code error;
    std::filesystem::remove(OutcomePath(file), error);
    if (error) Log::Error("Could not delete {}: {}", file, error.message());
}

// The scene and its state manager can each be missing while a scene comes up, so both are tested
// before the level is asked for. Callers may use both without a test of their own once this is
// true.
bool IsLevelOn() {
    const Ref<GameScene> scene = GameScene::Instance();
    return scene && scene->GameStateManager() && scene->GameStateManager()->IsLevelLoaded();
}

// Null before there is a player, which callers take to mean that there is no state to look at yet.
Ref<meta::MetaGame> MetaGame() {
    return Player::Instance() ? Player::Instance()->MetaGame() : nullptr;
}

// Empty outside a level and while one is still loading.
std::string LevelName() {
    const Ref<GameScene> scene = GameScene::Instance();
    const Ref<GameStateManager> session = scene ? scene->GameStateManager() : nullptr;
    return session && session->IsLevelLoaded() ? session->LevelConfiguration().name : std::string();
}

// A count of seconds as "m:ss", or "h:mm:ss" from an hour on.
std::string CountdownText(double seconds) {
    // The fraction is cut off, not rounded. 125.9 seconds give "2:05", and 3725 give "1:02:05":
    // 3725 / 3600 is 1, 62 % 60 is 2 and 3725 % 60 is 5.
    const int total = static_cast<int>(seconds);
    if (total >= 3600) return fmt::format("{}:{:02}:{:02}", total / 3600, total / 60 % 60, total % 60);
    return fmt::format("{}:{:02}", total / 60, total % 60);
}

}  // namespace

COMPONENT(TobbinAutomationHUD);

// The new value is stored before the callback runs, because the handlers read `isOn` back from the
// switch instead of using their argument. Setting the value it already has calls nothing.
void TobbinAutomationHUD::Toggle::SetIsOn(bool on) {
    if (on == isOn) return;
    isOn = on;
    if (onValueChanged) onValueChanged(on);
}

// Only levels won at once pair every start with its end in the analytics: a level retried after a loss starts again
// without having ended.
std::vector<TobbinAutomationHUD::Config> TobbinAutomationHUD::DefaultConfigs() {
    return {
        {.name = "Quick",
         .endCondition = EndCondition::EndOfContent,
         .items = ITEMS,
         .validateFunnel = true,
         .blockEvents = true,
         .cheatLevels = true},
        {.name = "Playthrough", .endCondition = EndCondition::EndOfContent, .items = ITEMS},
        {.name = "Endless", .endCondition = EndCondition::EndOfContent, .items = ITEMS, .resetProrgressOnEnd = true},
    };
}

// An error file outweighs a success file, so a run that logged an error and still reached its end
// does not count. With neither file there is no success either.
bool TobbinAutomationHUD::Succeeded() {
    return std::filesystem::exists(OutcomePath(SUCCESS_FILE)) && !std::filesystem::exists(OutcomePath(ERROR_FILE));
}

// Tells whether the screenshot switch is on, not whether a picture is being taken at this moment;
// `m_isTakingScreenshot` holds that.
bool TobbinAutomationHUD::IsTakingScreenshots() {
    return s_instance && s_instance->m_takeScreenshots;
}

// There is one run at a time. If one exists it is returned as it is, and the options passed here
// are dropped.
Ref<TobbinAutomationHUD> TobbinAutomationHUD::Start(Options options) {
    if (s_instance) return s_instance;
    const Ref<SceneObject> host = SceneObject::Create("TobbinAutomationHUD");
    KeepAcrossScenes(host);
    // The options are in place before it wakes.
    const Ref<TobbinAutomationHUD> hud = host->AddComponent<TobbinAutomationHUD>();
    hud->m_options = std::move(options);
    // Seeds the generator behind the random presses and scroll positions. The bot's seed is made
    // from the same number in `StartLevel`, so one seed fixes both.
    hud->m_random.seed(hud->m_options.seed);
    Log::Info("Automation seeds: presses {0}, session {0}, bot {0}", hud->m_options.seed);
    return hud;
}

// Starts the run with what the build's information asks for. Without that information it does not
// quit when done, takes the first speed and falls back to the first setup.
Ref<TobbinAutomationHUD> TobbinAutomationHUD::StartFromBuild(Options options) {
    const BuildInfo* build = BuildInfo::Get();
    options.quitsWhenDone = build && build->enableAutomation;
    const Ref<TobbinAutomationHUD> hud = Start(std::move(options));
    hud->SetSpeed(build ? build->automationSpeedIndex : 0);
    hud->ToggleMore();
    hud->SetMetaGameOperationValidationEnabled(true);
    const std::string name = build ? build->automationConfig : std::string();
    const auto found = std::ranges::find(hud->m_configs, name, &Config::name);
    const int position = found == hud->m_configs.end() ? -1 : static_cast<int>(found - hud->m_configs.begin());
    // `ConfigChanged` counts from 1, since entry 0 of the list is "[Select]". A name found at
    // position 1 gives 2; an unknown name gives -1, which becomes 0 and so picks setup 1.
    hud->ConfigChanged(std::max(0, position) + 1);
    return hud;
}

// Clears the old outcome, builds the two windows, starts the loop and subscribes to events and the
// log. The switches get their callbacks before they are turned on, so that the members behind them
// follow. What is registered here has to be taken off again in `OnDestroyed`.
void TobbinAutomationHUD::OnAwake() {
    UIView::OnAwake();
    // An earlier run's outcome must not be read as this one's.
    DeleteOutcome(ERROR_FILE);
    // Both files go, because `Succeeded` reads the presence of one and the absence of the other.
    DeleteOutcome(SUCCESS_FILE);
    KeepAcrossScenes(GetSceneObject());
    SetSpeed(0);
    PopupHost::CloseAll();
    // The blocker has an object of its own, apart from the window's, so that a pause can switch it
    // off while the controls stay in view.
    m_blocker = SceneObject::Create("Blocker", GetSceneObject());
    panels::AutomationBlockerPanel::Open(m_blocker);
    m_uiRoot = SceneObject::Create("Interface", GetSceneObject());
    panels::AutomationHUDPanel::Open(Ref<panels::AutomationHUDControls>(this), m_uiRoot);
    // The loop can start this early because it waits for a setup before its first step.
    RunRoutine(this, CoRun());
    EventManager::Register<GameEvents::SceneStarted>(this, &TobbinAutomationHUD::SceneStarted);
    EventManager::Register<KorvelEvents::PopupOpened>(this, &TobbinAutomationHUD::PopupOpened);
    // From here on the errors logged by this class also come back to `HandleLog`.
    engine::LogMessages::Received().Add(this, [this](const engine::LogMessage& message) { HandleLog(message); });
    m_timeElapsed = 0;
    // Start of the span for the average frame rate. It is not moved later, so the average covers
    // the whole run, pauses included.
    m_avgFrameCountStartTime = FrameTime::Realtime();
    InvokeRepeating(this, {this, &TobbinAutomationHUD::UpdateStats}, 0, 1, TimeManager::DefaultClock());
    OnFrame(FramePhase::Update).Add(this, [this] {
        // Pauses do not count towards the run time, and the unscaled step keeps a faster level
        // from inflating it.
        if (!m_isPaused) m_timeElapsed += FrameTime::UnscaledDelta();
        ++m_frameCount;
        ++m_frameCountAvg;
    });
    // The placeholder takes index 0, so setup n of the list stands at index n + 1 of the dropdown.
    m_dropdown.options = {"[Select]"};
    for (const Config& config : m_configs) m_dropdown.options.push_back(config.name);
    m_dropdown.value = 0;
    RefreshInfo();
    m_toggle.onValueChanged = [this](bool enabled) { TogglePauseOnError(enabled); };
    m_sendLogToggle.onValueChanged = [this](bool) { ToggleSendLogOnError(); };
    m_validateMetaGameOperationsToggle.onValueChanged = [this](bool) { ToggleMetaGameOperationValidation(); };
    m_takeScreenshotsToggle.onValueChanged = [this](bool) { ToggleTakeScreenshots(); };
    // Turning these on goes through the callbacks just set, which is how `m_pauseOnError` and
    // `m_sendLogOnError` come to be true from the start.
    m_toggle.SetIsOn(true);
    m_sendLogToggle.SetIsOn(true);
    // Set to true and then flipped, so that the window starts folded and "moreVisible" is written
    // to the content as well.
    m_moreVisible = true;
    ToggleMore();
    SetText("pauseText", "Pause");
    m_lastInputTime = FrameTime::UtcNow();
    s_instance = this;
    // Lets the rest of the game reach the run through its interface, without knowing this class.
    DeveloperHooks::Get().automation = Ref<IAutomation>(this);
    EventManager::Register<GameEvents::MetaGameOperationApplied>(this, &TobbinAutomationHUD::MetaGameOperationApplied);
    EventManager::Register<GameEvents::StateUpdatedFromServer>(this, &TobbinAutomationHUD::StateUpdatedFromServer);
}

// Undoes the registrations of `OnAwake` and also those made during a level, since the run can be
// stopped at any point of one.
void TobbinAutomationHUD::OnDestroyed() {
    // A different run that has taken the place in the meantime keeps it; the hook below is guarded
    // in the same way.
    if (s_instance.Get() == this || !s_instance) s_instance = nullptr;
    if (DeveloperHooks::Get().automation.Get() == static_cast<IAutomation*>(this)) {
        DeveloperHooks::Get().automation = nullptr;
    }
    EventManager::Unregister<GameEvents::SceneStarted>(this, &TobbinAutomationHUD::SceneStarted);
    EventManager::Unregister<KorvelEvents::PopupOpened>(this, &TobbinAutomationHUD::PopupOpened);
    EventManager::Unregister<GameEvents::MetaGameOperationApplied>(this,
                                                                   &TobbinAutomationHUD::MetaGameOperationApplied);
    EventManager::Unregister<GameEvents::StateUpdatedFromServer>(this, &TobbinAutomationHUD::StateUpdatedFromServer);
    EventManager::Unregister<GameEvents::Ingame::HideObjectivesBanner>(this, &TobbinAutomationHUD::StartLevel);
    EventManager::Unregister<GameEvents::Ingame::LevelCompleted>(this, &TobbinAutomationHUD::LevelCompleted);
    EventManager::Unregister<GameEvents::Ingame::OutOfMoves>(this, &TobbinAutomationHUD::OutOfMoves);
    EventManager::Unregister<GameEvents::Ingame::MovesPurchased>(this, &TobbinAutomationHUD::MovesPurchased);
    engine::LogMessages::Received().RemoveAll(this);
    OnFrame(FramePhase::Update).RemoveAll(this);
    UIView::OnDestroyed();
}

// The view's tags stand in its content, where the window reads them.
void TobbinAutomationHUD::SetText(std::string_view tag, const std::string& text) {
    AddContent(std::string(tag), text);
    SetTagContent(tag, text);
}

void TobbinAutomationHUD::SetBool(std::string_view tag, bool value) {
    AddContent(std::string(tag), value);
    SetTagContent(tag, value);
}

// Takes the dropdown's index, counted from 1. Index 0, the placeholder, and anything past the end
// are ignored, and the setup in use stays.
void TobbinAutomationHUD::ConfigChanged(int index) {
    if (index < 1 || index > static_cast<int>(m_configs.size())) return;
    // Setting this is what releases `CoRun` from its wait.
    m_currentConfig = m_configs[index - 1];
    m_dropdown.value = index;
    Log::Info("Automation running {}", m_currentConfig->name);
    // Events already running end with a setup that has none.
    if (const Ref<meta::MetaGame> metaGame = MetaGame(); metaGame && m_currentConfig->blockEvents) {
        metaGame->SetupEvents(nullptr, false);
    }
}

// An index out of range changes nothing. Otherwise exactly one item ends up marked as selected,
// and the speed is kept even when no level is running to use it.
void TobbinAutomationHUD::SetSpeed(int index) {
    if (index < 0 || index >= static_cast<int>(m_speedItems.size())) return;
    for (int i = 0; i < static_cast<int>(m_speedItems.size()); ++i) m_speedItems[i].selectedImage = i == index;
    m_speed = m_speedItems[index].speed;
    ApplySpeed();
}

// Only a level runs faster: the map's flows and popups keep their pace.
void TobbinAutomationHUD::ApplySpeed() {
    if (!SceneManager::IsIn<GameScene>()) return;
    // On the map the speed is just remembered; `SceneStarted` applies it when the next level
    // begins.
    if (TimeManager::Clock* clock = TimeManager::DefaultClock()) clock->SetTimeScale(static_cast<float>(m_speed));
}

// While the window is folded `UpdateStats` leaves its texts alone, so after unfolding they stay
// old until its next call.
void TobbinAutomationHUD::ToggleMore() {
    m_moreVisible = !m_moreVisible;
    SetBool("moreVisible", m_moreVisible);
}

// The loop checks `m_isPaused` before each step, so a step already under way is finished first.
void TobbinAutomationHUD::TogglePaused() {
    m_isPaused = !m_isPaused;
    SetText("pauseText", m_isPaused ? "Resume" : "Pause");
    // The blocker is there while the run plays and gone during a pause, when a person may want to
    // use the game.
    if (m_blocker) m_blocker->SetActive(!m_isPaused);
    // Resuming allows one more log to be sent; until then `HandleLog` sends no second one.
    if (!m_isPaused) m_isSendingLog = false;
}

// The cleaning up is left to `OnDestroyed`.
void TobbinAutomationHUD::Stop() {
    Destroy(GetSceneObject());
}

void TobbinAutomationHUD::TogglePauseOnError(bool) {
    m_pauseOnError = m_toggle.isOn;
}

void TobbinAutomationHUD::ToggleSendLogOnError() {
    m_sendLogOnError = m_sendLogToggle.isOn;
}

void TobbinAutomationHUD::ToggleMetaGameOperationValidation() {
    m_validateMetaGameOperations = m_validateMetaGameOperationsToggle.isOn;
}

void TobbinAutomationHUD::ToggleTakeScreenshots() {
    m_takeScreenshots = m_takeScreenshotsToggle.isOn;
}

// Goes through the switch and not straight to the member, so that the window shows what is in
// force.
void TobbinAutomationHUD::SetMetaGameOperationValidationEnabled(bool enabled) {
    m_validateMetaGameOperationsToggle.SetIsOn(enabled);
}

// A snapshot for the window to draw. The texts come from the view's content, where `SetText` put
// them, and the rest from the members.
panels::AutomationHUDState TobbinAutomationHUD::HUDState() const {
    panels::AutomationHUDState state;
    state.configNames = m_dropdown.options;
    state.configIndex = m_dropdown.value;
    state.isConfigPickable = m_dropdown.interactable;
    state.configCaption = m_dropdown.caption;
    for (const SpeedItem& item : m_speedItems) state.speeds.push_back({item.speed, item.selectedImage});
    for (const Toggle* toggle :
         {&m_validateMetaGameOperationsToggle, &m_sendLogToggle, &m_takeScreenshotsToggle, &m_toggle}) {
        // The position in this list is the index that `SetSwitch` takes. Adding or moving a switch
        // means changing both lists alike.
        state.switches.push_back({toggle->label, toggle->isOn});
    }
    state.moreVisible = m_moreVisible;
    state.infoText = GetContentValue<std::string>("infoText");
    state.pauseText = GetContentValue<std::string>("pauseText");
    state.runTimeText = GetContentValue<std::string>("runTimeText");
    state.fpsText = GetContentValue<std::string>("fpsText");
    state.memoryText = GetContentValue<std::string>("memoryText");
    return state;
}

// In the order that `HUDState` lists them.
void TobbinAutomationHUD::SetSwitch(int index, bool isOn) {
    Toggle* toggles[] = {&m_validateMetaGameOperationsToggle, &m_sendLogToggle, &m_takeScreenshotsToggle, &m_toggle};
    // An index outside the list is ignored.
    if (index >= 0 && index < static_cast<int>(std::size(toggles))) toggles[index]->SetIsOn(isOn);
}

// Works out two frame rates from real time: one since the last call and one since the start. 120
// frames counted over 2 seconds give 60.0, however far apart the calls came. Both divisions are
// guarded against a span of zero.
void TobbinAutomationHUD::UpdateStats() {
    const double now = FrameTime::Realtime();
    const double rate =
        m_frameCountStartTime > 0 && now > m_frameCountStartTime ? m_frameCount / (now - m_frameCountStartTime) : 0.0;
    const double average =
        now > m_avgFrameCountStartTime ? static_cast<double>(m_frameCountAvg) / (now - m_avgFrameCountStartTime) : 0.0;
    // The short count starts again even while the window is folded, so the first rate shown after
    // unfolding covers one interval and not the whole time it was hidden.
    m_frameCountStartTime = now;
    m_frameCount = 0;
    if (!m_moreVisible) return;
    SetText("runTimeText", fmt::format("Run time: {}", CountdownText(m_timeElapsed)));
    SetText("fpsText", fmt::format("FPS: {:.1f}\nAvg: {:.1f}", rate, average));
    // On the graphics library's side, what the textures sent to it take.
    SetText("memoryText",
            fmt::format("Heap:\t{:.1f} MiB\nTotal:\t{:.1f} MiB\nGPU:\t{:.1f} MiB",
                        engine::Device::AllocatedBytes() / MEBIBYTE, engine::Device::UsedMemoryBytes() / MEBIBYTE,
                        engine::Graphics::TextureBytes() / MEBIBYTE));
}

// Shows the level's file name inside a level, the level number and quest on the map, and nothing
// before there is a player.
void TobbinAutomationHUD::RefreshInfo() {
    if (SceneManager::IsIn<GameScene>()) {
        // The level's name may carry folders; the last part is enough here.
        SetText("infoText", "Level: " + Path(LevelName()).filename().string());
        return;
    }
    const Ref<meta::MetaGame> metaGame = MetaGame();
    if (!metaGame) {
        SetText("infoText", "");
        return;
    }
    // Without an active quest the text shows quest 0.
    const auto quest = metaGame->FirstActiveQuest();
    SetText("infoText",
            fmt::format("Level {0}, Quest {1}", Player::Instance()->CurrentLevelNumber(), quest ? quest->id : 0));
}

// The run's main loop, one step for each turn. It does not end by itself, not even after the run
// has ended: it then keeps waiting and does nothing, until the component goes.
Steps TobbinAutomationHUD::CoRun() {
    m_lastInputTime = FrameTime::UtcNow();
    co_yield Co::WaitUntil([this] { return m_currentConfig.has_value(); });
    while (true) {
        co_yield Co::WaitUntil([this] { return m_currentConfig.has_value(); });
        // The pause between steps shrinks with the square root of the speed: 1 second at speed 1,
        // half a second at speed 4. The `max` keeps a speed of 0 from dividing by zero.
        co_yield Co::WaitRealtime(1 / std::sqrt(static_cast<float>(std::max(1, m_speed))));
        // Comes after the pause, so that the state is fresh when the step begins. Pressing during
        // a scene change would hit objects on their way out, and during a screenshot it would
        // spoil the picture.
        co_yield Co::WaitUntil(
            [this] { return !m_isPaused && !SceneManager::Instance()->IsChangingScene() && !m_isTakingScreenshot; });
        // An ended run skips the watch below too, so it cannot time out.
        if (m_hasEnded || !m_currentConfig) continue;
        try {
            co_yield CoStep();
        } catch (const std::exception& error) {
            // One failed step does not break the loop. Being an error in the log, it still reaches
            // `HandleLog`, which pauses the run if that is switched on.
            Log::Error("Tobbin automation error: {}", error.what());
        }
        Watch();
    }
}

// Chooses the next move from the state alone and changes nothing. The order matters: the end of
// the content comes first, then a level in progress, then the start of a fixed level, and a button
// press is what remains.
TobbinAutomationHUD::Decision TobbinAutomationHUD::Decide() const {
    if (!m_currentConfig) return Decision::Wait;
    const Ref<meta::MetaGame> metaGame = MetaGame();
    const bool onTheMap = WorldMap::IsShowing();
    if (m_currentConfig->endCondition == EndCondition::EndOfContent && metaGame && metaGame->IsEndOfContent()) {
        // The end counts on the map, once its opening flow is over. Before that the run goes on
        // below, so that the last level's closing screens are still pressed away.
        if (onTheMap && !WorldMap::IsEntryFlow()) return Decision::End;
    }
    if (SceneManager::IsIn<GameScene>()) return Decision::PlayLevel;
    // A fixed level is set by `GrindLevel`; 0 means the run follows the game's own order.
    if (m_currentConfig->fixedLevelId > 0) {
        if (onTheMap && WorldMap::IsEntryFlow()) return Decision::Wait;
        // Any screen at rest will do, the splash's too, once there is a player to play as.
        if (PopupHost::Empty() && metaGame && metaGame->IsPlayerInitialized()) return Decision::StartFixedLevel;
    }
    // Also reached when a fixed level cannot start because a popup is open: pressing its buttons
    // clears the way.
    return Decision::Press;
}

// Carries out what `Decide` chose. The copy for the checks is made first, so that it exists before
// this step can cause an operation.
Steps TobbinAutomationHUD::CoStep() {
    if (const Ref<meta::MetaGame> metaGame = MetaGame(); metaGame && metaGame->IsPlayerInitialized()) {
        CreateValidationState();
    }
    switch (Decide()) {
        case Decision::Wait: co_return;
        case Decision::End: End(); co_return;
        case Decision::StartFixedLevel:
            // Starting a level counts as input, although no button was pressed.
            m_lastInputTime = FrameTime::UtcNow();
            panels::CheatsLevelSelectPopup::StartLevel(m_currentConfig->fixedLevelId);
            co_return;
        case Decision::PlayLevel:
            // Within a level, pressing by name is for the closing and out-of-moves popups. While
            // the level is being played both modes go to `StepGame`.
            if (m_options.pressMode == PressMode::Names && (m_hasFinishedLevel || m_isOutOfMoves)) {
                co_yield CoPressByName();
                co_return;
            }
            StepGame();
            co_return;
        case Decision::Press:
            if (m_options.pressMode == PressMode::Names) {
                co_yield CoPressByName();
            } else {
                PressRandomButton();
            }
            co_return;
    }
}

// One step within a level: press the popups at its end, win it by cheat, or make sure that the bot
// is playing. While the bot plays there is nothing to do here.
void TobbinAutomationHUD::StepGame() {
    if (m_hasFinishedLevel || m_isOutOfMoves) {
        // The level's end and its out-of-moves popup.
        PressRandomButton();
        return;
    }
    if (!IsLevelOn()) return;
    const Ref<GameStateManager> session = GameScene::Instance()->GameStateManager();
    if (m_currentConfig->cheatLevels) {
        // Waits until the level has started or its opening banner is gone before winning it.
        if (session->IsLevelStarted() || !GameScene::Instance()->IsObjectivesBannerVisible()) {
            session->CheatWin();
            // Marks the level as finished without waiting for the event, so that the next step
            // presses buttons and does not cheat again. If the event has already called this, the
            // second call changes nothing.
            LevelCompleted(0);
        }
    } else if (!session->IsTobbinEnabled() && !GameScene::Instance()->IsObjectivesBannerVisible() &&
               PopupHost::Empty()) {
        // The banner's end may have come before the handler was there, as at a reload.
        StartLevel();
    }
}

// ---- The presses by tag ----------------------------------------------------------------------------------------

void TobbinAutomationHUD::PressRandomButton() {
    // Scrolling comes first, since it decides which tagged buttons are within reach when the valid
    // ones are collected.
    MoveScrollRects();
    PressRandomButton(GetValidButtons());
}

// Brings hidden buttons into reach. A list that holds tagged buttons is moved to one of its
// children, other lists go to a random position, and the map's camera goes to a tag on the map.
void TobbinAutomationHUD::MoveScrollRects() {
    std::uniform_real_distribution<float> unit(0, 1);
    for (const Ref<ScrollView>& scroll : FindObjectsOfType<ScrollView>()) {
        if (!scroll || !scroll->IsActiveAndEnabled() || !scroll->Content()) continue;
        const Ref<RectTransform> content = scroll->Content();
        const Ref<RectTransform> viewport = scroll->Viewport();
        std::vector<Ref<RectTransform>> children;
        bool holdsTag = false;
        for (const Ref<Transform>& child : content->Children()) {
            // Inactive children take no part, neither as a target nor as holders of a tag.
            if (!child->GetSceneObject()->IsActiveSelf()) continue;
            const Ref<RectTransform> rect = child.As<RectTransform>();
            if (rect) children.push_back(rect);
            // One tag anywhere beneath a child is enough. The target is still drawn from all
            // active children, so it may be one without a tag.
            holdsTag = holdsTag || child->GetSceneObject()->GetComponentInChildren<TobbinAutomationButton>();
        }
        if (holdsTag && !children.empty() && viewport) {
            const Ref<RectTransform> child =
                children[std::uniform_int_distribution<std::size_t>(0, children.size() - 1)(m_random)];
            const Vec2 size = viewport->Size();
            const Vec2 at = child->AnchoredPosition();
            // Shifts the content so that the child lands half a viewport in from the left and from
            // the top. With a viewport of 800 by 600 and a child at (300, -400) the content goes
            // to (400 - 300, -300 + 400), which is (100, 100).
            content->SetAnchoredPosition({size.x * 0.5f - at.x, size.y * -0.5f - at.y});
            // Otherwise a scroll still gliding would carry the child away again.
            scroll->StopMovement();
        } else {
            if (scroll->IsHorizontal()) scroll->SetHorizontalNormalizedPosition(unit(m_random));
            if (scroll->IsVertical()) scroll->SetVerticalNormalizedPosition(unit(m_random));
        }
    }
    // The map's camera goes to one of the tags that stand on the map.
    if (const Ref<PanAndZoom> panAndZoom = FindObjectOfType<PanAndZoom>();
        panAndZoom && panAndZoom->IsActiveAndEnabled() && InputManager::Instance()->InputEnabled() &&
        panAndZoom->ActiveCamera()) {
        std::vector<Ref<TobbinAutomationButton>> onMap;
        for (const Ref<TobbinAutomationButton>& tag : FindObjectsOfType<TobbinAutomationButton>()) {
            // A tag with no canvas above it stands in the world and not in the interface, so the
            // camera can go to it.
            if (tag && !tag->GetComponentInParent<Canvas>()) onMap.push_back(tag);
        }
        if (!onMap.empty()) {
            const Ref<TobbinAutomationButton> tag =
                onMap[std::uniform_int_distribution<std::size_t>(0, onMap.size() - 1)(m_random)];
            // Starts from the camera's own position and replaces x and y, which leaves its depth
            // as it was.
            Vec3 position = panAndZoom->Position();
            position.x = tag->GetTransform()->Position().x;
            position.y = tag->GetTransform()->Position().y;
            panAndZoom->SetPosition(position);
        }
    }
    // The raycasts below see where everything stands now.
    Canvas::UpdateAll();
}

std::vector<Ref<TobbinAutomationButton>> TobbinAutomationHUD::GetValidButtons() {
    std::vector<Ref<TobbinAutomationButton>> valid;
    for (const Ref<TobbinAutomationButton>& button : FindObjectsOfType<TobbinAutomationButton>()) {
        if (IsValidButton(button)) valid.push_back(button);
    }
    return valid;
}

// A button must be active, clickable and of positive weight. One that throws while tested is
// logged and counted as not valid, so that the others can still be pressed.
bool TobbinAutomationHUD::IsValidButton(const Ref<TobbinAutomationButton>& button) const {
    try {
        return button && button->IsActiveAndEnabled() && button->IsClickable() && GetButtonWeight(button) > 0;
    } catch (const std::exception& error) {
        Log::Error("Automation could not test {}: {}", button ? button->Name() : "a button", error.what());
        return false;
    }
}

// The first entry for the element decides; an element that is not listed gets the setup's default.
// Weight 0 is how an entry forbids a button.
int TobbinAutomationHUD::GetButtonWeight(const Ref<TobbinAutomationButton>& button) const {
    if (!m_currentConfig || !button) return 0;
    for (const Config::Item& item : m_currentConfig->items) {
        if (item.element == button->ElementType()) return item.weight;
    }
    return m_currentConfig->defaultWeight;
}

// Picks one button with a chance in proportion to its weight. An empty list presses nothing and
// leaves the input time alone, so that `Watch` can notice the stall.
void TobbinAutomationHUD::PressRandomButton(const std::vector<Ref<TobbinAutomationButton>>& buttons) {
    if (buttons.empty()) return;
    std::vector<WeightedButton> candidates;
    int total = 0;
    for (const Ref<TobbinAutomationButton>& button : buttons) {
        candidates.push_back({button, GetButtonWeight(button)});
        total += candidates.back().weight;
    }
    if (total <= 0) return;
    // Heaviest first; equal weights stay in the order found, so that one seed plays one run.
    for (std::size_t i = 1; i < candidates.size(); ++i) {
        // The strict comparison is what keeps equal weights in their order; with "<=" they would
        // change places.
        for (std::size_t j = i; j > 0 && candidates[j - 1].weight < candidates[j].weight; --j) {
            std::swap(candidates[j - 1], candidates[j]);
        }
    }
    // A number from 0 to total - 1 falls into one button's share of the total. With weights 150,
    // 30 and 20 the total is 200, and 160 passes the first sum of 150 and stops at the second,
    // 180.
    const int r = std::uniform_int_distribution(0, total - 1)(m_random);
    int sum = 0;
    for (const WeightedButton& candidate : candidates) {
        sum += candidate.weight;
        if (sum > r) {
            // Counts as input even if the click turns out not to be handled.
            m_lastInputTime = FrameTime::UtcNow();
            ++m_presses;
            ClickButton(candidate.button);
            return;
        }
    }
}

// The name is logged before the click, so that if the click throws, the log still shows which
// button it was.
void TobbinAutomationHUD::ClickButton(const Ref<TobbinAutomationButton>& button) {
    const std::string_view name = NameOf(button->ElementType());
    Log::Info("Automation clicking: {}", name);
    const bool handled = button->Click();
    Log::Info("Automation click {}handled: {}", handled ? "" : "not ", name);
}

// ---- The presses by name, as before the tags ---------------------------------------------------------------------

int TobbinAutomationHUD::WeightOfName(std::string_view name) const {
    for (const auto& [item, weight] : NAMED_ITEMS) {
        if (item == name) return weight;
    }
    // Not listed at all, which callers can tell from a listed weight of 0, a name that must not be
    // pressed.
    return -1;
}

// Chooses by weight among the buttons that lead on from the popup on top, or else the map's quest hotspots and the
// first screen's play button.
Steps TobbinAutomationHUD::CoPressByName() {
    // Pairs of an object and its weight, filled from one of three places below and drawn from in
    // the same way whichever it was.
    std::vector<std::pair<Ref<SceneObject>, int>> candidates;
    const std::vector<Ref<Popup>> popups = PopupHost::VisiblePopups();
    if (!popups.empty()) {
        // The last of the visible popups is taken as the one on top; those beneath it are not
        // searched.
        const Ref<Popup> top = popups.back();
        for (const auto& [name, weight] : NAMED_ITEMS) {
            // Names of weight 0, such as "Quit" and "Buy", are not even looked for.
            if (weight <= 0) continue;
            const Ref<SceneObject> button = top->GetSceneObject()->FindDescendant(name);
            if (IsPressable(button)) candidates.emplace_back(button, weight);
        }
    } else if (const Ref<IGameFlow> flow = WorldMap::IsCurrentScene() ? IGameFlow::Current() : nullptr) {
        const Ref<meta::MetaGame> metaGame = MetaGame();
        if (flow->QuestListView() && metaGame) {
            for (const QuestState& quest : metaGame->State().activeQuests) {
                const Ref<QuestHotspot> hotspot = flow->QuestListView()->GetQuestHotspot(quest.id);
                if (hotspot && IsPressable(hotspot->GetSceneObject())) {
                    // Each hotspot gets the same weight, so the quests that can be pressed are
                    // equally likely.
                    candidates.emplace_back(hotspot->GetSceneObject(), m_currentConfig->defaultWeight);
                }
            }
        }
    } else if (const Ref<SceneObject> play = LivePlayButton(); play && WeightOfName("Play") != 0) {
        candidates.emplace_back(play, m_currentConfig->defaultWeight);
    }
    int total = 0;
    for (const auto& candidate : candidates) total += candidate.second;
    // Nothing to press. The input time is not touched, so repeated empty steps add up to the
    // timeout in `Watch`.
    if (total <= 0) co_return;
    int pick = std::uniform_int_distribution(0, total - 1)(m_random);
    for (const auto& [button, weight] : candidates) {
        // Walks through the weights by taking them off the pick. With weights 100 and 30, a pick
        // of 110 fails against 100, becomes 10 and then fits within 30, so the second is pressed.
        if (pick < weight) {
            Log::Info("Automation presses {}", button->Name());
            ++m_presses;
            m_lastInputTime = FrameTime::UtcNow();
            co_yield CoTap(button);
            co_return;
        }
        pick -= weight;
    }
}

// Presses through the input system as a mouse would, with the press and the release apart. The
// point is taken once, so the release lands where the press did even if the target has moved. The
// target is passed by value because the routine outlives the call.
Steps TobbinAutomationHUD::CoTap(Ref<SceneObject> target) {
    const Vec2 point = EventSystem::ScreenPositionOf(target);
    Input::FeedTouch(Touch::MOUSE_ID, TouchPhase::Began, point);
    co_yield {};
    Input::FeedTouch(Touch::MOUSE_ID, TouchPhase::Ended, point);
    co_yield {};
}

// ---- Watching the run ------------------------------------------------------------------------------------------

void TobbinAutomationHUD::Watch() {
    // Looks for a run that is stuck: a level that lasts too long, or a map or menu without input
    // for too long. Both are logged as errors, which lets `HandleLog` stop the run.
    if (SceneManager::IsIn<GameScene>()) {
        // The time since the scene loaded is divided by the speed before it is compared, so 2400
        // seconds at speed 4 count as 600.
        if (FrameTime::SinceSceneLoad() / std::max(1, m_speed) > m_options.stuckInLevelSeconds) {
            Log::Error("Level timed out: {}", LevelName());
        }
    } else if (!IsFixedLevel() && (FrameTime::UtcNow() - m_lastInputTime).TotalSeconds() > m_options.noInputsSeconds) {
        // A fixed level is exempt from this limit, though not from the one above. The scene is
        // named to help find the screen where nothing could be pressed.
        const Ref<SceneView> view = SceneManager::Instance()->CurrentSceneView();
        Log::Error("Waiting for valid buttons timed out in scene: {}", view ? view->GetSceneObject()->Name() : "none");
    }
}

// Called when the content is done. A setup that starts over goes back to the beginning; others
// stop here, leave the success file and quit if asked to.
void TobbinAutomationHUD::End() {
    // A failed check has logged its error already. The run is then not marked as ended and no
    // success file is written.
    if (m_currentConfig->validateFunnel && !ValidateLevelSummaries()) return;
    if (m_currentConfig->resetProrgressOnEnd) {
        StartOver();
        return;
    }
    m_hasEnded = true;
    // Pausing also takes the blocker away, so the game can be used by hand after the run.
    if (!m_isPaused) TogglePaused();
    const std::string message = "Automation completed in " + CountdownText(m_timeElapsed);
    Log::Info("{}", message);
    if (const auto& show = DeveloperHooks::Get().showDebugPopup) show("Tobbin", message);
    // The presence of this file is what `Succeeded` looks for; the setup's name inside tells which
    // run it was.
    WriteFile(OutcomePath(SUCCESS_FILE), m_currentConfig->name);
    QuitLater();
}

// Takes the player back to the start of the content, as a new player would find it, and plays on.
void TobbinAutomationHUD::StartOver() {
    const Ref<meta::MetaGame> metaGame = MetaGame();
    // Assumes a player, which `Decide` has made sure of: it reports the end of the content only
    // when there is one.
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
    // The time spent on the reset must not count towards the stall limit.
    m_lastInputTime = FrameTime::UtcNow();
    LoadWorldScene(std::nullopt, {});
}

// Called after a success and after an error alike. The delay leaves the message on screen for a
// moment and lets the file be written before the game goes.
void TobbinAutomationHUD::QuitLater() {
    if (!QuitsWhenDone()) return;
    Invoke(this,
           {this,
            [this] {
                m_hasQuit = true;
                Application::Quit();
            }},
           5, TimeManager::DefaultClock());
}

// Turns errors in the log into a pause, a popup and a sent log, as the switches ask. It logs an
// error itself and so is called again with its own message, which it has to recognise.
void TobbinAutomationHUD::HandleLog(const engine::LogMessage& message) {
    const bool isError = message.kind == engine::LogKind::Error || message.kind == engine::LogKind::Assert ||
                         message.kind == engine::LogKind::Exception;
    if (!isError) return;
    // What this handler logs reaches it after the message in hand; it is not an error of the game's.
    if (const auto own = std::ranges::find(m_ownMessages, message.message); own != m_ownMessages.end()) {
        // Each remembered text excuses one message and is then removed, so the list does not grow
        // and a later identical text is handled as new.
        m_ownMessages.erase(own);
        return;
    }
    if (m_pauseOnError || m_sendLogOnError) {
        // Must be remembered before it is logged, or the handler would take it for another error
        // of the game and report it in turn.
        m_ownMessages.push_back(
            fmt::format("Automation encountered an error: {}\n{}", message.message, message.stackTrace));
        Log::Error("{}", m_ownMessages.back());
        // The first error pauses and shows the popup. Later ones find the run paused and add no
        // more popups.
        if (!m_isPaused) {
            TogglePaused();
            if (const auto& show = DeveloperHooks::Get().showDebugPopup) show("Error", message.message);
        }
    }
    if (m_sendLogOnError && !m_isSendingLog) {
        // Set before sending, so that an error during the sending does not start a second one.
        // `TogglePaused` clears it on resuming.
        m_isSendingLog = true;
        SendLog();
    }
}

// With the screen as it was, which is also left beside the error file.
void TobbinAutomationHUD::SendLog() {
    std::string screenshot = engine::Graphics::Capture().EncodeJpeg(60);
    // Written before the console is looked for, so the picture is there even if the log cannot be
    // sent.
    WriteFile(OutcomePath(SCREENSHOT_FILE), screenshot);
    const Ref<panels::Console> console = panels::Console::Instance();
    if (!console) {
        // Whatever started the run learns of the error all the same.
        WriteErrorFile(-1);
        return;
    }
    // The console calls back only when it could read the log; the error file is written either way.
    RunRoutine(this, [](Ref<TobbinAutomationHUD> hud, Ref<panels::Console> console, std::string shot) -> Steps {
        // The lambda captures nothing and takes what it needs as parameters, because those are
        // copied into the routine while captures would be gone with the lambda itself.
        bool isAnswered = false;
        co_yield console->SendShortLog(std::move(shot), {hud.Get(), [&isAnswered, hud](std::int64_t logId) {
                                                             isAnswered = true;
                                                             hud->WriteErrorFile(logId);
                                                         }});
        // The console has finished without calling back. Testing `isAnswered` keeps this from
        // overwriting an address already written.
        if (!isAnswered && hud) hud->WriteErrorFile(-1);
    }(this, console, std::move(screenshot)));
}

// A negative id means that the log was not sent, and a fixed text is written in place of the log's
// address. The file appears either way, since its presence is what marks the run as failed.
void TobbinAutomationHUD::WriteErrorFile(std::int64_t logId) {
    WriteFile(OutcomePath(ERROR_FILE),
              logId < 0 ? std::string(COULD_NOT_SEND) : SessionManager::Instance()->GetGameLogURL(logId));
    QuitLater();
}

// ---- The level -------------------------------------------------------------------------------------------------

void TobbinAutomationHUD::SceneStarted() {
    // Loading a scene can take long, so the wait for input is measured from its start.
    m_lastInputTime = FrameTime::UtcNow();
    if (SceneManager::IsIn<GameScene>()) {
        m_hasFinishedLevel = false;
        m_isOutOfMoves = false;
        // Counted before the bot starts, since `StartLevel` adds it to the seed.
        ++m_levelsPlayed;
        // Registered anew for each level; `LevelCompleted` takes all three off again.
        EventManager::Register<GameEvents::Ingame::HideObjectivesBanner>(this, &TobbinAutomationHUD::StartLevel);
        EventManager::Register<GameEvents::Ingame::LevelCompleted>(this, &TobbinAutomationHUD::LevelCompleted);
        EventManager::Register<GameEvents::Ingame::OutOfMoves>(this, &TobbinAutomationHUD::OutOfMoves);
        ApplySpeed();
    }
    RefreshInfo();
}

void TobbinAutomationHUD::PopupOpened() {}

// Hands the level to the bot. Both the banner's event and `StepGame` may call it, and the test for
// a bot already enabled keeps a second call from seeding it again in the middle of a level.
void TobbinAutomationHUD::StartLevel() {
    if (!m_currentConfig || m_currentConfig->cheatLevels || !IsLevelOn()) return;
    const Ref<GameStateManager> session = GameScene::Instance()->GameStateManager();
    if (session->IsTobbinEnabled()) return;
    // Each level gets its own seed, which can be worked out again from the run's: with seed 7 the
    // third level gets 10. It is set before the bot is enabled, so that the first move already
    // uses it.
    session->SetTobbinSeed(static_cast<int>(m_options.seed) + m_levelsPlayed);
    session->SetTobbinEnabled(true);
}

// Makes `StepGame` turn from playing to pressing the closing popups. The flag stays until the next
// level starts. The argument is not used.
void TobbinAutomationHUD::LevelCompleted(int) {
    m_hasFinishedLevel = true;
    EventManager::Unregister<GameEvents::Ingame::HideObjectivesBanner>(this, &TobbinAutomationHUD::StartLevel);
    EventManager::Unregister<GameEvents::Ingame::LevelCompleted>(this, &TobbinAutomationHUD::LevelCompleted);
    EventManager::Unregister<GameEvents::Ingame::OutOfMoves>(this, &TobbinAutomationHUD::OutOfMoves);
}

// The test at the top also keeps `MovesPurchased` from being registered twice.
void TobbinAutomationHUD::OutOfMoves(int) {
    if (m_isOutOfMoves) return;
    m_isOutOfMoves = true;
    EventManager::Register<GameEvents::Ingame::MovesPurchased>(this, &TobbinAutomationHUD::MovesPurchased);
}

// The level goes on, so `StepGame` stops pressing buttons and leaves the play to the bot.
void TobbinAutomationHUD::MovesPurchased() {
    m_isOutOfMoves = false;
    EventManager::Unregister<GameEvents::Ingame::MovesPurchased>(this, &TobbinAutomationHUD::MovesPurchased);
}

// ---- Grinding one level ----------------------------------------------------------------------------------------

void TobbinAutomationHUD::GrindLevelClicked() {
    // The window makes room for the list of levels and comes back when that closes.
    if (m_uiRoot) m_uiRoot->SetActive(false);
    const Ref<panels::CheatsLevelSelectPopup> popup = panels::CheatsLevelSelectPopup::Show(
        {.playLevel = false, .onLevelClicked = {this, &TobbinAutomationHUD::GrindLevel}});
    RunRoutine(this, [](Ref<TobbinAutomationHUD> hud, Ref<panels::CheatsLevelSelectPopup> popup) -> Steps {
        // The reference turns null once the popup is gone, whether a level was picked or not, so
        // the window returns in both cases.
        co_yield Co::WaitUntil([popup] { return !popup; });
        if (hud && hud->m_uiRoot) hud->m_uiRoot->SetActive(true);
    }(this, popup));
}

// Replaces the setup with one that plays a single level over and over. The choice in the dropdown
// is locked and shows the level's name instead.
void TobbinAutomationHUD::GrindLevel(int levelId) {
    // The number serves as the name if the level's file cannot be found.
    std::string file = std::to_string(levelId);
    try {
        if (const auto name = FileCache::Instance()->GetLevelName(levelId)) file = Path(*name).stem().string();
    } catch (const std::runtime_error&) {
    }
    const std::string text = "Grind: " + file;
    m_dropdown.interactable = false;
    m_dropdown.caption = text;
    // The weights come from the setup in use, or else from "Playthrough", so that the same buttons
    // stay forbidden. Without either the list is empty and each button weighs 100.
    const Config* base = CurrentConfig();
    if (!base) {
        const auto found = std::ranges::find(m_configs, "Playthrough", &Config::name);
        base = found == m_configs.end() ? nullptr : &*found;
    }
    // No end condition means the run goes on until it is stopped, and the level's id makes
    // `Decide` start the level again whenever the screen is free.
    Config config{.name = text, .defaultWeight = 100, .endCondition = EndCondition::None, .fixedLevelId = levelId};
    if (base) config.items = base->items;
    m_currentConfig = std::move(config);
    m_isPaused = false;
    m_lastInputTime = FrameTime::UtcNow();
}

// ---- Screenshots -----------------------------------------------------------------------------------------------

void TobbinAutomationHUD::TakeScreenshot(TobbinScreenshotType type, float delay, int number) {
    if (!m_takeScreenshots) return;
    // The flag is shared by the timer and the condition, both of which outlive this call. It turns
    // false when the delay is over, and the overload below waits for that.
    auto waiting = std::make_shared<bool>(true);
    Invoke(this, {this, [waiting] { *waiting = false; }}, delay, TimeManager::DefaultClock());
    TakeScreenshot(type, [waiting] { return !*waiting; }, number);
}

void TobbinAutomationHUD::TakeScreenshot(TobbinScreenshotType type, std::function<bool()> delayFunc, int number) {
    if (!m_takeScreenshots) return;
    // A lock for each picture under way; the window hides until the last is saved.
    const void* lock = new char;
    m_screenshotLocks.insert(lock);
    // Holds back the next step of `CoRun` until the pictures are done.
    m_isTakingScreenshot = true;
    if (m_uiRoot) m_uiRoot->SetActive(false);
    RunRoutine(this, CoTakeScreenshot(type, std::move(delayFunc), number, lock));
}

// Builds the picture's path from level, chapter, quest, type and number, each padded with zeros so
// that files sort in order of play. Level 12, chapter 3, quest 45, type 2 and number 1 give
// "0012_03_00045_02_01.jpg". Whatever is unknown counts as 0.
std::string TobbinAutomationHUD::ScreenshotName(TobbinScreenshotType type, int number) const {
    int levelNumber = Player::Instance() ? Player::Instance()->CurrentLevelNumber() : 0;
    int questId = m_activeQuest ? m_activeQuest->id : 0;
    if (type == TobbinScreenshotType::WorldScene && WorldMap::IsCurrentScene()) {
        if (const Ref<IGameFlow> flow = IGameFlow::Current()) {
            // On the map the quest shown is that of the running flow, which may differ from the
            // one noted as active.
            const auto quests = flow->GetLevelFlows<QuestLevelFlow>();
            if (!quests.empty()) questId = quests.front()->Quest().id;
        }
    }
    const bool isAfterLevel = type == TobbinScreenshotType::LevelComplete || type == TobbinScreenshotType::ItemInfo ||
                              type == TobbinScreenshotType::OutroCutscene ||
                              type == TobbinScreenshotType::PhaseComplete;
    // These pictures follow a win and belong to the level just played, while the player's number
    // is already the next: 13 becomes 12.
    if (isAfterLevel && m_activeQuest && m_activeQuest->LevelCount() > 0) --levelNumber;
    int chapterId = Player::Instance() ? Player::Instance()->CurrentChapterId() : 0;
    // The map's chapter at the start of the scene is preferred to the player's, which may have
    // moved on meanwhile.
    if (WorldMap::IsShowing() && WorldMap::SceneStartChapterId() > 0) chapterId = WorldMap::SceneStartChapterId();
    return fmt::format("{0}/{1:04}_{2:02}_{3:05}_{4:02}_{5:02}.jpg", SCREENSHOT_DIR, levelNumber, chapterId, questId,
                       static_cast<int>(type), number);
}

Steps TobbinAutomationHUD::CoTakeScreenshot(TobbinScreenshotType type, std::function<bool()> delayFunc, int number,
                                            const void* lockObject) {
    if (delayFunc) co_yield Co::WaitUntil(delayFunc);
    // Lets a frame pass with the window hidden before the picture is taken.
    co_yield {};
    const Path file = DeviceInfo::PersistentDataPath() / ScreenshotName(type, number);
    std::error_code error;
    // The error is taken into a variable, so a failure here does not throw out of the routine and
    // leave the lock in place.
    std::filesystem::create_directories(file.parent_path(), error);
    co_yield Screenshot::CoTakeScreenshot(file.string(), false, false, Screenshot::DEFAULT_JPG_QUALITY);
    co_yield {};
    co_yield {};
    // Out of the set first and freed second: once freed, the address may be given to a new lock,
    // which must not be mixed up with this one.
    m_screenshotLocks.erase(lockObject);
    delete static_cast<const char*>(lockObject);
    m_isTakingScreenshot = !m_screenshotLocks.empty();
    // With several pictures under way the window stays hidden until the last of them is done.
    if (m_uiRoot) m_uiRoot->SetActive(m_screenshotLocks.empty());
}

// ---- The run's checks ------------------------------------------------------------------------------------------

bool TobbinAutomationHUD::ValidateLevelSummaries() {
    using Step = Analytics::LevelSummaryValidationStep;
    // Checks that level starts and ends alternate in the analytics, and that each end has the same
    // level and attempt as its start.
    std::vector<Step> steps;
    try {
        const Path file = Analytics::AnalyticsLevelSummaryValidationFile();
        if (!std::filesystem::exists(file)) throw std::runtime_error("no file " + file.string());
        steps = CSV::Deserialize<Step>(ReadFile(file), false, file.string());
    } catch (const std::exception& error) {
        Log::Warning("Failed to read level summary validation file: {}", error.what());
        // Without a readable file there is nothing to hold against the run, so the check passes
        // with a warning.
        return true;
    }
    // The start still waiting for its end, or null between two levels. It points into `steps`,
    // which does not change during the loop.
    const Step* start = nullptr;
    for (const Step& step : steps) {
        // Two starts in a row fail here, and so does an end without a start.
        const Step::Type expected = start ? Step::Type::End : Step::Type::Start;
        if (step.type != expected) {
            Log::Error("Invalid level summary validation step: {}", step.type);
            return false;
        }
        if (!start) {
            start = &step;
            continue;
        }
        if (step.levelMax != start->levelMax) {
            Log::Error("Invalid level summary validation level_max: {}", step.levelMax);
            return false;
        }
        if (step.attempt != start->attempt) {
            Log::Error("Invalid level summary validation level_attempts: {}", step.attempt);
            return false;
        }
        start = nullptr;
    }
    // A start at the very end of the file, with no end after it, passes.
    return true;
}

// Checks that the funnel's lines are numbered 1, 2, 3 and so on without a gap. Each line holds its
// number, an underscore and then text.
bool TobbinAutomationHUD::ValidateFunnelSteps() {
    std::string text;
    try {
        const Path file = Analytics::AnalyticsFunnelLogFile();
        if (!std::filesystem::exists(file)) throw std::runtime_error("no file " + file.string());
        text = ReadFile(file);
    } catch (const std::exception& error) {
        Log::Warning("Failed to read analytics funnel log file for validation: {}", error.what());
        return true;
    }
    std::istringstream lines(text);
    int expected = 1;
    // Reading stops at the first empty line, so whatever follows one is not checked.
    for (std::string line; std::getline(lines, line) && !line.empty(); ++expected) {
        const std::size_t underscore = line.find('_');
        if (underscore == std::string::npos) {
            Log::Error("Invalid funnel file contents");
            return false;
        }
        const std::string digits = line.substr(0, underscore);
        int number = 0;
        const auto [end, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // The whole part before the underscore must be a number. "12a" fails, since the reading
        // stops at the "a" and not at the end.
        if (digits.empty() || failure != std::errc() || end != digits.data() + digits.size()) {
            Log::Error("Invalid funnel line index");
            return false;
        }
        // After "1_" the next line must begin with "2_"; a "3_" shows a lost step and a second
        // "1_" a repeated one.
        if (number != expected) {
            Log::Error("Invalid funnel step: {0}, expected: {1}", line, expected);
            return false;
        }
    }
    return true;
}

// The server's answer replaces the player's state with the server's, which also holds what the server hands out by
// itself and no operation brings: the day's login rewards, purchases, the prizes of ended events. The copy takes the
// answer up as the game does, and from there follows the operations again.
void TobbinAutomationHUD::StateUpdatedFromServer() {
    // Just refreshes a copy that exists. If none has been made, `CreateValidationState` will make
    // it from the state as it then is.
    if (m_validationSyncedSaveData) m_validationSyncedSaveData = Player::Instance()->Data().metaGameState;
    CheckServer();
}

// Only a game whose queue has gone to the server can be held to the server's copy.
void TobbinAutomationHUD::CheckServer() {
    // Operations still in the queue are in the game's state and not yet in the server's, so
    // comparing now would report a difference that is none.
    if (!m_options.serverState || ClientOperationManager::Instance()->QueueSize() > 0) return;
    const std::optional<meta::MetaGameSyncedSaveData> server = m_options.serverState();
    const Ref<meta::MetaGame> metaGame = MetaGame();
    if (!server || !metaGame) return;
    try {
        // `Validate` reports a difference by throwing, with the difference described in the
        // exception.
        server->Validate(metaGame->State());
    } catch (const meta::SyncedStateMismatch& mismatch) {
        Log::Error("The game and the server disagree: {}", mismatch.what());
    }
}

// Makes the copy if there is none. True means that it was made by this very call, which
// `MetaGameOperationApplied` needs to know.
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
    // Applies a clone of the operation to the copy, with a logger of its own, so that the game's
    // operation is left as it was. If the operation is the whole cause of the change, the copy and
    // the live state now agree.
    operation.Clone()->Apply({*Player::Instance()->MasterConfiguration(), shadow, m_metaGameLogger});
    try {
        shadow.Validate(live);
    } catch (const meta::SyncedStateMismatch& mismatch) {
        // This line is an error and can pause the run. The two states follow as plain information,
        // which `HandleLog` passes over.
        Log::Error("{}", mismatch.what());
        Log::Info("Automation save data: {}", ToJson(shadow));
        Log::Info("Actual save data: {}", ToJson(live));
    }
}

}  // namespace quillby::dev
