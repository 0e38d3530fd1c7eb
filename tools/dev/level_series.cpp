#include "tools/dev/level_series.h"

#include <map>
#include <span>
#include <string_view>

#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/scene/frame_time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/rect_transform.h"
#include "game/backend/player.h"
#include "game/flow_api/game_flow.h"
#include "game/level/game_scene.h"
#include "game/level/game_state_manager.h"
#include "game/scene_manager/scene_manager.h"
#include "game/shop/out_of_energy_popup.h"
#include "game/story/quest_hotspot.h"
#include "game/story/quest_list_view.h"
#include "game/tutorial/ftue.h"
#include "shared/config/levels/level_id.h"
#include "shared/config/master_configuration.h"
#include "shared/meta/meta_game.h"
#include "shared/rules/gamelogic.h"
#include "tools/dev/launch_timer.h"

namespace quillby::dev {

using namespace game;

namespace {

// Game seconds between two presses, as a player takes them.
constexpr double PRESS_PACE = 0.25;
// Game seconds that a popup stands with nothing of its own to press before the back key answers it, and after that
// before it is closed outright.
constexpr double POPUP_PATIENCE = 3;
constexpr double POPUP_CLOSE = 10;

Ref<meta::MetaGame> MetaGameOf() {
    const Ref<Player> player = Player::Instance();
    return player ? player->MetaGame() : nullptr;
}

// The map has arrived and waits for the player.
bool IsMapAtRest() {
    return WorldMap::IsUp() && !GameScene::Instance() && !WorldMap::IsEntryFlow() && !WorldMap::IsInputLocked() &&
           !SceneManager::Instance()->IsChangingScene() && PopupHost::Empty() && !FTUE::IsBlocking() &&
           IGameFlow::Current() && !IGameFlow::Current()->IsBusy();
}

// Back on the map once its arrival is over, whatever it shows: a mode may open its next level's popup at once.
bool IsBackOnTheMap() {
    return WorldMap::IsUp() && !GameScene::Instance() && !WorldMap::IsEntryFlow() &&
           !SceneManager::Instance()->IsChangingScene();
}

// A level whose board is laid out, which the series has not played yet.
Ref<GameStateManager> NewLevelOnScreen(const Ref<GameStateManager>& played) {
    const Ref<GameScene> scene = GameScene::Instance();
    if (!scene || SceneManager::Instance()->IsChangingScene() || !scene->LevelFlow()) return nullptr;
    const Ref<GameStateManager> session = scene->GameStateManager();
    return session && session->IsLevelLoaded() && session != played ? session : nullptr;
}

// A popup that is one big button, which is tapped anywhere: the button is the popup's own, or that of a layer of it
// that covers it whole, as a reward box's that opens and closes at a tap.
Ref<SceneObject> OneBigButton(const Ref<SceneObject>& popup) {
    if (popup->GetComponent<Button>()) return popup;
    const Ref<RectTransform> whole = popup->GetTransform().As<RectTransform>();
    if (!whole) return nullptr;
    const Rect area = whole->WorldRect();
    for (const Ref<Button>& button : popup->GetComponentsInChildren<Button>()) {
        const Ref<RectTransform> own = button->GetTransform().As<RectTransform>();
        if (!own) continue;
        const Rect covered = own->WorldRect();
        constexpr float SLACK = 1;
        if (covered.x <= area.x + SLACK && covered.y <= area.y + SLACK && covered.Max().x >= area.Max().x - SLACK &&
            covered.Max().y >= area.Max().y - SLACK) {
            return button->GetSceneObject();
        }
    }
    return nullptr;
}

}  // namespace

std::span<const std::string_view> ButtonsToGoOn(std::string_view popupClass) {
    static constexpr std::string_view FORWARD[] = {"Play", "Continue", "Confirm", "Claim", "Collect",
                                                   "Go",   "Retry",    "Ok",      "Next",  "Yes",
                                                   "Use",  "Start",    "Later",   "Stay",  "Close"};
    static constexpr std::string_view GIVE_UP[] = {"GiveUp"};
    if (popupClass == "OutOfMovesPopup") return GIVE_UP;
    return FORWARD;
}

Ref<LevelSeries> LevelSeries::Start(int levelCount, bool quitsWhenDone) {
    const Ref<LevelSeries> series = SceneObject::Create("LevelSeries")->AddComponent<LevelSeries>();
    KeepAcrossScenes(series);
    series->m_levelCount = levelCount;
    series->m_quitsWhenDone = quitsWhenDone;
    sm_series = series;
    RunRoutine(series, series->CoRun());
    return series;
}

void LevelSeries::Stop(bool hasFailed) {
    m_isOver = true;
    m_hasFailed = hasFailed;
    if (m_quitsWhenDone) Application::Quit(hasFailed ? 1 : 0);
}

// The game may end before the series has played its levels: a popup that the back key answers on the first screen
// leaves the game, as a player's would, and so does a closed window or a frame limit. The series then fails, saying
// where it stood.
void LevelSeries::ReportUnfinished() {
    const Ref<LevelSeries> series = sm_series;
    if (!series || series->m_isOver) return;
    series->m_isOver = true;
    series->m_hasFailed = true;
    Log::Error("--levels ended after {} of {} levels, as the game quit: {}", series->m_results.size(),
               series->m_levelCount, series->Whereabouts());
}

Steps LevelSeries::CoRun() {
    // The first screen's button leads to the map, where the series begins and ends; a series started on the map
    // begins there. What the first screen tells over its button, as that the device keeps nothing, is answered.
    m_progressSince = WallSeconds();
    while (!LivePlayButton() && !(WorldMap::IsUp() && !SceneManager::Instance()->IsChangingScene())) {
        if (IsStandingStill()) {
            Log::Error("--levels stood still for {:.0f} s before the map: {}", STANDSTILL_SECONDS, Whereabouts());
            co_return Stop(true);
        }
        if (const Ref<Popup> top = PopupHost::TopmostPopup(); top && FrameTime::Now() >= m_nextPress) {
            AnswerPopup(top);
        }
        co_yield {};
        if (std::exchange(m_isTouching, false)) Input::FeedTouch(Touch::MOUSE_ID, TouchPhase::Ended, m_touchAt);
    }
    if (LivePlayButton()) Tap(LivePlayButton());
    m_progressSince = WallSeconds();
    for (;;) {
        co_yield {};
        if (m_isTouching) {
            Input::FeedTouch(Touch::MOUSE_ID, TouchPhase::Ended, m_touchAt);
            m_isTouching = false;
            continue;
        }
        if (IsStandingStill()) {
            Log::Error("--levels stood still for {:.0f} s after {} levels: {}", STANDSTILL_SECONDS, m_results.size(),
                       Whereabouts());
            co_return Stop(true);
        }
        if (const Ref<GameStateManager> session = NewLevelOnScreen(m_session)) {
            m_session = session;
            co_yield CoPlay(GameScene::Instance()->LevelFlow()->SagaLevelNumber());
            continue;
        }
        if (static_cast<int>(m_results.size()) >= m_levelCount && IsBackOnTheMap()) co_return Stop(false);
        PlayOn();
    }
}

void LevelSeries::PlayOn() {
    if (FTUE::IsBlocking()) return FTUE::Instance()->Skip();
    if (Input::IsKeyHeld(Key::Escape)) return Input::FeedKey(Key::Escape, false);
    if (FrameTime::Now() < m_nextPress || SceneManager::Instance()->IsChangingScene()) return;
    // With every level played, what a level's end shows is closed rather than followed on into another level. A popup
    // that is one big button, as a reward box, leads nowhere and has nothing to close it by but a tap: it is tapped.
    const bool isDone = static_cast<int>(m_results.size()) >= m_levelCount;
    if (const Ref<Popup> top = PopupHost::TopmostPopup(); top && isDone) {
        if (top->IsAppearing() || top->IsDisappearing()) return;
        if (const Ref<SceneObject> button = OneBigButton(top->GetSceneObject()); button && Tap(button)) return;
        Input::FeedKey(Key::Escape, true);
        m_nextPress = FrameTime::Now() + PRESS_PACE;
        return;
    }
    if (const Ref<Popup> top = PopupHost::TopmostPopup()) return AnswerPopup(top);
    if (isDone || !IsMapAtRest()) return;
    if (!TapNextQuest()) ReplayFromTheMap();
}

// Its first button that leads on; a popup that is one big button is tapped anywhere. One with nothing to press is
// answered by the back key, as its close button would answer it, so that what waits for it goes on, and closed at
// last if that does not take it away. Nobody waits for energy to come back.
void LevelSeries::AnswerPopup(const Ref<Popup>& popup) {
    if (popup->IsAppearing() || popup->IsDisappearing()) return;
    if (popup != m_answered) {
        m_answered = popup;
        m_answeredSince = FrameTime::Now();
    }
    const double standing = FrameTime::Now() - m_answeredSince;
    const Popup& shown = *popup;
    const std::string name = ClassNameOf(typeid(shown));
    if (popup.As<OutOfEnergyPopup>()) {
        MetaGameOf()->Cheats().RefillEnergy();
        popup->Close();
        return;
    }
    const Ref<SceneObject> root = popup->GetSceneObject();
    for (const std::string_view button : ButtonsToGoOn(name)) {
        if (button == "Close" && standing < POPUP_PATIENCE) return;
        if (Tap(root->FindDescendant(button))) return;
    }
    if (const Ref<SceneObject> button = OneBigButton(root); button && Tap(button)) return;
    if (standing < POPUP_PATIENCE) return;
    if (standing < POPUP_PATIENCE + POPUP_CLOSE) {
        Input::FeedKey(Key::Escape, true);
    } else {
        Log::Warning("--levels closed {}, which stood for {:.0f} s with nothing to press", name, standing);
        popup->Close();
    }
}

// The hotspot of the first active quest that can be tapped, in the order that the story started them.
bool LevelSeries::TapNextQuest() {
    const Ref<IGameFlow> flow = IGameFlow::Current();
    if (!flow->QuestListView()) return false;
    const auto& state = MetaGameOf()->State();
    std::vector<QuestState> active = state.activeQuests;
    active.insert(active.end(), state.secrets.activeQuests.begin(), state.secrets.activeQuests.end());
    for (const QuestState& quest : active) {
        const Ref<QuestHotspot> hotspot = flow->QuestListView()->GetQuestHotspot(quest.id);
        if (hotspot && Tap(hotspot->GetSceneObject())) return true;
    }
    return false;
}

// Once the story is over and the map shows its end, the story's levels again from the first, each picked on the map.
bool LevelSeries::ReplayFromTheMap() {
    const Ref<meta::MetaGame> metaGame = MetaGameOf();
    const Ref<CanvasGroup> endOfContent = IGameFlow::Current()->EndOfContentGroup();
    if (!metaGame->IsEndOfContent() || !endOfContent || !endOfContent->IsActiveInHierarchy()) return false;
    const int sagaLength = metaGame->Progression().GetLevelCount(LevelPackOrderId::Saga);
    if (sagaLength <= 0 || !WorldMap::OpenLevel(m_replays % sagaLength + 1)) return false;
    ++m_replays;
    m_nextPress = FrameTime::Now() + PRESS_PACE;
    return true;
}

bool LevelSeries::Tap(const Ref<SceneObject>& object) {
    if (!IsPressable(object)) return false;
    m_touchAt = EventSystem::ScreenPositionOf(object);
    Input::FeedTouch(Touch::MOUSE_ID, TouchPhase::Began, m_touchAt);
    m_isTouching = true;
    m_nextPress = FrameTime::Now() + PRESS_PACE;
    return true;
}

// What moves on as the story is played: the levels played, and the quests started, advanced and claimed.
std::string LevelSeries::Progress() const {
    std::string progress = fmt::format("{}", m_results.size());
    const Ref<meta::MetaGame> metaGame = MetaGameOf();
    if (!metaGame) return progress;
    const auto& state = metaGame->State();
    for (const std::vector<QuestState>* quests : {&state.activeQuests, &state.secrets.activeQuests}) {
        for (const QuestState& quest : *quests) {
            progress += fmt::format(" {}:{}{}", quest.id, quest.count, quest.isCompleted ? "+" : "");
        }
        progress += " /";
    }
    return progress + fmt::format(" {} {}", state.completedQuests.size(), state.secrets.completedQuests.size());
}

bool LevelSeries::IsStandingStill() {
    const double now = WallSeconds();
    if (now - m_progressSince < 1) return false;
    std::string progress = Progress();
    if (progress != m_progress) {
        m_progress = std::move(progress);
        m_progressSince = now;
    }
    return now - m_progressSince > STANDSTILL_SECONDS;
}

// Enough to tell where a series that stands still has stopped.
std::string LevelSeries::Whereabouts() const {
    std::string where = GameScene::Instance() ? "in a level" : WorldMap::IsUp() ? "on the map" : "off the map";
    if (const Ref<Popup> top = PopupHost::TopmostPopup()) {
        const Popup& shown = *top;
        where += ", under " + ClassNameOf(typeid(shown));
    }
    if (FTUE::IsRunning()) where += ", in a lesson";
    if (WorldMap::IsEntryFlow()) where += ", arriving";
    if (const Ref<meta::MetaGame> metaGame = MetaGameOf()) {
        where += fmt::format(", case {}, next level {}, active quests", metaGame->ChapterProgress(),
                             metaGame->CurrentLevelNumber());
        for (const QuestState& quest : metaGame->State().activeQuests) where += fmt::format(" {}", quest.id);
    }
    return where;
}

Steps LevelSeries::CoPlay(int number) {
    const Ref<GameStateManager> session = m_session;
    const bool isSecrets = MetaGameOf()->GameState() == meta::GameState::Secrets;
    session->SetTobbinSeed(static_cast<int>(m_results.size()) + 1);
    session->SetTobbinEnabled(true);
    const auto isOver = [&session] {
        return session->HasTurnEnded() && (session->HasLevelCompleted() || session->Gamelogic()->IsLevelFailed());
    };
    while (session && !isOver()) {
        if (IsStandingStill()) co_return;
        if (FTUE::IsBlocking()) {
            FTUE::Instance()->Skip();
        } else if (const Ref<Popup> top = PopupHost::TopmostPopup(); top && FrameTime::Now() >= m_nextPress) {
            AnswerPopup(top);
        }
        co_yield {};
        if (m_isTouching) {
            Input::FeedTouch(Touch::MOUSE_ID, TouchPhase::Ended, m_touchAt);
            m_isTouching = false;
        }
    }
    const Played played{.number = number,
                        .isSecrets = isSecrets,
                        .isWon = session && session->HasLevelCompleted(),
                        .usedBytes = engine::Device::UsedMemoryBytes(),
                        .allocatedBytes = engine::Device::AllocatedBytes()};
    m_results.push_back(played);
    constexpr double MEGABYTE = 1 << 20;
    fmt::print("{:6} level {:3} {:4} {:7.1f} MB {:7.1f} MB allocated\n", isSecrets ? "secret" : "story", number,
               played.isWon ? "won" : "lost", static_cast<double>(played.usedBytes) / MEGABYTE,
               static_cast<double>(played.allocatedBytes) / MEGABYTE);
    std::fflush(stdout);
}

}  // namespace quillby::dev
