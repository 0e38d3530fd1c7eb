/*
 * Drives the game through its quests by feeding touches to what is on screen, and collects what
 * goes wrong in m_problems. CoRun is the one loop: after the login and a tap on the play button it
 * waits for the game to settle, picks CoPlayLevel, CoAnswerPopups or CoTapMapQuest, and judges the
 * state afresh when that returns. Events reach it from the side: server updates trigger
 * CheckServer, and ended levels change m_lossesInARow, which decides the buttons that
 * CoAnswerPopups looks for.
 */
#include "tools/dev/case_run.h"

#include "engine/input/input.h"
#include "engine/ui/events/event_system.h"
#include "game/backend/login/player_login_system.h"
#include "game/backend/player.h"
#include "game/backend/server/client_operation_manager.h"
#include "game/flow/game_flow.h"
#include "game/level/game_scene.h"
#include "game/level/game_state_manager.h"
#include "game/scenes/scene_manager.h"
#include "game/scenes/world_scene.h"
#include "game/services/game_events.h"
#include "game/story/quest_hotspot.h"
#include "game/story/quest_list_view.h"
#include "game/tutorial/ftue.h"
#include "shared/meta/meta_game.h"
#include "shared/rules/gamelogic.h"
#include "tools/dev/launch_timer.h"

namespace quillby::dev {

using namespace game;

namespace {

// The buttons that move a player on, best first. A run that has lost a level often in a row gives it up.
constexpr std::array BUTTONS = {"Play", "Retry", "Continue", "Claim", "Ok", "Next", "Yes", "GiveUp", "Close"};
// Play and Retry are absent here, so a lost level is not started again through them.
constexpr std::array BUTTONS_WHEN_STUCK = {"GiveUp", "Continue", "Claim", "Ok", "Next", "Yes", "Close"};
constexpr int LOSSES_BEFORE_GIVING_UP = 3;
// Measured in unscaled time, so a changed game speed neither shortens nor stretches the wait.
constexpr float PATIENCE_SECONDS = 60;

bool IsMapAtRest() {
    const Ref<WorldScene> scene = WorldScene::Instance();
    const Ref<IGameFlow> flow = WorldScene::GameFlow();
    return scene && flow && !scene->IsEntryFlow() && scene->IsInputEnabled() && !flow->IsBusy() && PopupHost::Empty() &&
           !SceneManager::Instance()->IsChangingScene() && !FTUE::IsRunning();
}

// A GameScene alone is not enough: while scenes change, or before its manager reports the level as
// loaded, this stays false.
bool IsLevelOn() {
    const Ref<GameScene> scene = GameScene::Instance();
    return scene && !SceneManager::Instance()->IsChangingScene() && scene->GetGameStateManager() &&
           scene->GetGameStateManager()->IsLevelLoaded();
}

int CompletedQuestCount() {
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    return metaGame ? static_cast<int>(metaGame->State().completedQuests.size()) : 0;
}

}  // namespace

Ref<CaseRun> CaseRun::Start(Options options) {
    const Ref<CaseRun> run = SceneObject::Create("CaseRun")->AddComponent<CaseRun>();
    KeepAcrossScenes(run);
    // The options must be in place before the routine starts, as CoRun and the routines under it
    // read them from the member.
    run->m_options = std::move(options);
    RunRoutine(run, run->CoRun());
    return run;
}

void CaseRun::Report(std::string problem) {
    Log::Error("Case run: {}", problem);
    m_problems.push_back(std::move(problem));
}

// A quest limit above 0 can end the run early; otherwise it ends with the last case wanted or when
// no quest is active. The last case is 1 unless the whole season is asked for: with a chapterOrder
// of 1, 2, 5 that makes it 5, and an empty order falls back to 1. Without a MetaGame nothing can
// be judged, so the run is not done.
bool CaseRun::IsCaseDone() const {
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    if (!metaGame) return false;
    if (m_options.quests > 0 && m_completedQuests >= m_options.quests) return true;
    const std::vector<int>& order = metaGame->Progression().chapterOrder;
    const int lastCase = m_options.wholeSeason && !order.empty() ? order.back() : 1;
    return metaGame->IsChapterCompleted(lastCase) || metaGame->State().activeQuests.empty();
}

// Only a game whose queue has gone to the server can be held to the server's copy.
void CaseRun::CheckServer() {
    if (!m_options.serverState || ClientOperationManager::Instance()->QueueSize() > 0) return;
    const std::optional<meta::MetaGameSyncedSaveData> server = m_options.serverState();
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    if (!server || !metaGame) return;
    try {
        // Validate signals a difference by throwing. The mismatch is caught here and recorded, so
        // the run goes on and can find further ones.
        server->Validate(metaGame->State());
    } catch (const meta::SyncedStateMismatch& mismatch) {
        Report(fmt::format("the game and the server disagree after {} quests: {}", m_completedQuests, mismatch.what()));
    }
}

Steps CaseRun::CoTap(Ref<SceneObject> target) {
    // The point is taken once, so press and release land on the same spot even if the target moves
    // or goes away in between. The yield puts them in separate frames.
    const Vec2 point = EventSystem::ScreenPositionOf(target);
    Input::FeedTouch(Touch::MOUSE_ID, TouchPhase::Began, point);
    co_yield {};
    Input::FeedTouch(Touch::MOUSE_ID, TouchPhase::Ended, point);
    co_yield {};
}

Steps CaseRun::CoRun() {
    co_yield Co::WaitUntil(PlayerLoginSystem::HasFinished);
    EventManager::Register<GameEvents::StateUpdatedFromServer>(this, &CaseRun::CheckServer);
    // One win clears the count: loss, loss, win, loss leaves 1, not 3.
    EventManager::Register<GameEvents::Ingame::LevelEnded>(
        this, [this](bool isWon) { m_lossesInARow = isWon ? 0 : m_lossesInARow + 1; });
    co_yield Co::WaitUntil([] { return LivePlayButton() != nullptr; });
    co_yield CoTap(LivePlayButton());

    // A save may already hold completed quests. With 4 at the start and 6 now, this run has
    // completed 2, and that difference is what Options::quests is compared with.
    const int questsAtStart = CompletedQuestCount();
    while (!IsCaseDone()) {
        float waited = 0;
        // Ends as soon as there is something to act on: a map at rest, a loaded level or a popup.
        // The time waited starts at 0 on each pass, so the limit applies to one wait and not to
        // the whole run.
        while (!IsMapAtRest() && !IsLevelOn() && PopupHost::Empty() && waited < PATIENCE_SECONDS) {
            if (FTUE::IsBlocking()) FTUE::Instance()->Skip();
            waited += FrameTime::UnscaledDelta();
            co_yield {};
        }
        // Must come before the next check, because IsCaseDone reads m_completedQuests and would
        // otherwise miss a quest that completed during the wait.
        m_completedQuests = CompletedQuestCount() - questsAtStart;
        if (IsCaseDone()) break;
        if (waited >= PATIENCE_SECONDS) {
            Report(fmt::format("the game came to no rest after {} quests", m_completedQuests));
            break;
        }
        if (FTUE::IsBlocking()) {
            FTUE::Instance()->Skip();
            co_yield {};
        } else if (IsLevelOn()) {
            co_yield CoPlayLevel();
        } else if (!PopupHost::Empty()) {
            co_yield CoAnswerPopups();
        } else {
            co_yield CoTapMapQuest();
        }
        // Ties the loop to the wording of the reports: those of CoTapMapQuest and CoAnswerPopups
        // start with "nothing" and end the run, while a server mismatch does not. Rewording them
        // changes when the run stops.
        if (!m_problems.empty() && m_problems.back().starts_with("nothing")) break;
    }
    // Counted once more, since the loop can also end without passing the count inside it.
    m_completedQuests = CompletedQuestCount() - questsAtStart;
    m_isOver = true;
    fmt::print("Case run: {} quests completed in {} levels, {} problems\n", m_completedQuests, m_levelsPlayed,
               m_problems.size());
    std::fflush(stdout);
    if (m_options.quitsWhenDone) Application::Quit();
}

// Taps the hotspot of the first active quest that shows one.
Steps CaseRun::CoTapMapQuest() {
    const Ref<IGameFlow> flow = WorldScene::GameFlow();
    const Ref<IQuestListView> questList = flow->QuestListView();
    for (float waited = 0; waited < PATIENCE_SECONDS; waited += FrameTime::UnscaledDelta()) {
        // A popup or a tutorial may have come up during the wait. That is no problem to report;
        // CoRun chooses again.
        if (!IsMapAtRest()) co_return;
        for (const QuestState& quest : Player::Instance()->MetaGame()->State().activeQuests) {
            const Ref<QuestHotspot> hotspot = questList->GetQuestHotspot(quest.id);
            if (!hotspot || !IsPressable(hotspot->GetSceneObject())) continue;
            // The tap suspends this routine while it is inside the loop over activeQuests, and the
            // list may change meanwhile. Returning straight afterwards means the iteration is
            // never resumed on a changed list.
            co_yield CoTap(hotspot->GetSceneObject());
            co_return;
        }
        co_yield {};
    }
    std::string quests;
    for (const QuestState& quest : Player::Instance()->MetaGame()->State().activeQuests) {
        quests += " " + std::to_string(quest.id);
    }
    Report(fmt::format("nothing to tap on the map for the quests{}", quests));
}

// Presses the button of the popup on top that moves the player on.
Steps CaseRun::CoAnswerPopups() {
    const std::vector<Ref<Popup>> popups = PopupHost::VisiblePopups();
    if (popups.empty()) co_return;
    const Ref<Popup> top = popups.back();
    // The two arrays differ in length and so in type; the spans give both branches one type. The
    // third loss in a row is the first to select the shorter list.
    const auto names = m_lossesInARow >= LOSSES_BEFORE_GIVING_UP ? std::span<const char* const>(BUTTONS_WHEN_STUCK)
                                                                 : std::span<const char* const>(BUTTONS);
    // The popup can vanish while this waits, so top is tested before each use; a popup that is
    // gone is not reported.
    for (float waited = 0; waited < PATIENCE_SECONDS && top; waited += FrameTime::UnscaledDelta()) {
        for (const char* name : names) {
            const Ref<SceneObject> button = top->GetSceneObject()->FindDescendant(name);
            if (!IsPressable(button)) continue;
            co_yield CoTap(button);
            // Waiting for the popup to leave keeps the next pass from pressing the same button
            // again during its exit. The limit of 5 covers a popup that stays open after the
            // press.
            co_yield Co::WaitUntil([top] { return !top || !top->IsActiveInHierarchy() || top->IsDisappearing(); }, 5);
            co_return;
        }
        co_yield {};
    }
    if (top) {
        Report(fmt::format("nothing to press on {} after {} quests", top->GetSceneObject()->Name(), m_completedQuests));
    }
}

Steps CaseRun::CoPlayLevel() {
    const Ref<GameStateManager> session = GameScene::Instance()->GetGameStateManager();
    ++m_levelsPlayed;
    // The counter has just been raised, so with the default seed of 1 the first call uses 2 and
    // the next 3. A repeated level thus gets another seed, yet the whole run can be repeated from
    // one number.
    session->SetTobbinSeed(m_options.seed + m_levelsPlayed);
    session->SetTobbinEnabled(true);
    while (session && GameScene::Instance() && PopupHost::Empty()) {
        if (FTUE::IsBlocking()) FTUE::Instance()->Skip();
        co_yield {};
    }
}

}  // namespace quillby::dev
