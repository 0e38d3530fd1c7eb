/*
 * Collects the actions of one step of the rules into a tree and plays the trees one after another.
 * `Add` and `EndAction` nest the actions on a stack, `RunActions` moves the finished tree to the
 * queue, and a coroutine empties the queue before it unlocks the input and steps the session
 * again. The actions are leased from the pool, while stack and queue hold plain pointers to them.
 * Counters and queues in the shared playback state tell the actions and the input what has yet to
 * play.
 */
#include "game/level/game_action_handler.h"

#include "game/board_view/grid_view.h"
#include "game/level/action_recorder.h"
#include "game/level/actions/game_action.h"
#include "game/level/game_scene.h"
#include "game/level/game_state_manager.h"
#include "game/services/game_events.h"

namespace quillby::game {
namespace {

// Lists parents before their children. A root with B and C, where B holds D, gives B, C, D.
void ListDescendants(const GameAction& action, std::vector<GameAction*>& list) {
    list.insert(list.end(), action.Children().begin(), action.Children().end());
    for (const GameAction* child : action.Children()) ListDescendants(*child, list);
}

// From a list, because an action may move to another parent as it prepares.
void PreProcessTree(GameAction& root) {
    std::vector<GameAction*> actions{&root};
    ListDescendants(root, actions);
    for (GameAction* action : actions) action->PreProcess();
}

void DescribeTree(const GameAction& action, int depth, std::string& text) {
    // The empty string is padded to twice the depth, so an action at depth 2 is indented by 4
    // spaces.
    text += fmt::format("\n{:{}}- {} [{}]", "", 2 * depth, action.ToString(), action.ChildOrder());
    for (const GameAction* child : action.Children()) DescribeTree(*child, depth + 1, text);
}

}  // namespace

GameActionHandler::GameActionHandler() : m_recorder(std::make_unique<ActionRecorder>(*this)) {}

GameActionHandler::~GameActionHandler() = default;

rules::IGridActionHandler& GameActionHandler::GridReports() {
    return *m_recorder;
}

rules::IConsumableActionHandler& GameActionHandler::ConsumableReports() {
    return *m_recorder;
}

void GameActionHandler::OnAwake() {
    m_gridView = GameScene::Instance()->GridView();
    EventManager::Register<GameEvents::Ingame::GamelogicInitialized>(this, &GameActionHandler::Init);
}

void GameActionHandler::Init() {
    // Until the first run has ended, the level counts as being set up.
    m_hasLevelStarted = false;
    m_playback.isFirstGridChange = true;
    m_playback.hasLevelCompleteStarted = false;
}

void GameActionHandler::Reset() {
    // Queue and stack point into the pool, so they are emptied together with it.
    m_pool.AbandonLeasedActions();
    m_actionQueue.clear();
    m_actionStack.clear();
    // Fields not named here fall back to their defaults. The two that are kept describe the level
    // rather than the playback, and `Init` sets them again.
    m_playback = {.isFirstGridChange = m_playback.isFirstGridChange,
                  .hasLevelCompleteStarted = m_playback.hasLevelCompleteStarted};
}

void GameActionHandler::Open(GameAction& action) {
    // The first action of a step creates the root, so a step without reports leaves the stack
    // empty and queues nothing.
    if (m_actionStack.empty()) m_actionStack.push_back(&m_pool.Lease(RootAction()));
    m_actionStack.back()->AddChild(action);
    m_actionStack.push_back(&action);
}

void GameActionHandler::EndAction() {
    // While blocked, `Add` opened nothing, so there is nothing to close.
    if (m_blockActions) return;
    // A stack of one holds just the root, which is not closed here but taken by `RunActions`.
    if (m_actionStack.size() < 2) {
        PrintActions();
        throw std::logic_error("An action was ended while none was open");
    }
    m_actionStack.pop_back();
}

void GameActionHandler::RunActions() {
    // The flag is set aside for the step that is about to play and cleared for the reports of the
    // next one.
    m_previousGridCompleted = std::exchange(m_playback.gridCompleted, false);
    // Actions left open are logged, yet the tree is still played from its root.
    if (m_actionStack.size() > 1) Log::Error("Action stack not empty when running actions");
    if (!m_actionStack.empty()) {
        m_actionQueue.push_back(m_actionStack.front());
        m_actionStack.clear();
        PreProcessTree(*m_actionQueue.back());
    }

    // A run that is under way plays the new tree too. A second one would step the rules while the first still played.
    if (!std::exchange(m_isBusy, true)) RunGameGridRoutine(this, CoRun());
    EventManager::Fire<GameEvents::Ingame::RunActionsStarted>();
}

Steps GameActionHandler::CoRun() {
    co_yield {};
    co_yield {};
    // If the inner routine ends with roots still queued, it is started again, unless the board has
    // become inactive.
    while (!m_actionQueue.empty() && m_gridView->IsActiveSelf()) {
        co_yield Co::WaitOrContinue(RunGameGridRoutine(m_gridView, CoRunQueue()));
    }
    // Has to be cleared before the session steps: a `RunActions` that still found it set would
    // queue its tree without starting a run to play it.
    m_isBusy = false;

    if (IsCompletedByCheat()) {
        EventManager::Fire<GameEvents::Ingame::CheatLevelCompleted>();
        // A level completed by cheat leaves without marking the level as started, unlocking the
        // input or stepping the session.
        co_return;
    }
    m_hasLevelStarted = true;
    const Ref<GameStateManager> session = GameScene::Instance()->GameStateManager();
    session->SetInputEnabled(true, GameStateManager::RUN_COMMAND_INPUT_LOCK);
    session->Step();
}

Steps GameActionHandler::CoRunQueue() {
    while (!m_actionQueue.empty()) {
        GameAction* root = m_actionQueue.front();
        // Taken off before it plays. Roots that are added meanwhile go to the back and play in
        // this same loop.
        m_actionQueue.pop_front();
        co_yield Co::WaitOrContinue(root->Run());
    }
}

bool GameActionHandler::IsCompletedByCheat() const {
    const Ref<GameScene> scene = GameScene::Instance();
    return !m_hasLevelStarted && !scene->GameStateManager()->IsRunningInputs() &&
           scene->SceneData().cheatCompleteResults;
}

void GameActionHandler::SteppingEnded() {
    EventManager::Fire<GameEvents::Ingame::RunActionsEnded>();
}

void GameActionHandler::WaitBeforeDisposal(Routine routine) {
    if (routine) m_playback.routinesToWaitBeforeDisposal.push_back(std::move(routine));
}

std::vector<std::string> GameActionHandler::Leftovers() const {
    std::vector<std::string> leftovers;
    const auto note = [&](std::string_view what, int count) {
        // Tests for any value but 0, so a counter that has dropped to -1 is reported as well.
        if (count != 0) leftovers.push_back(fmt::format("{} remaining: {}", what, count));
    };
    const std::vector<const GameAction*> leased = m_pool.LeasedActions();
    note("Leased actions", static_cast<int>(leased.size()));
    // Appends to the line noted just above. With no leased actions that line does not exist, but
    // then the loop does not run either.
    for (const GameAction* action : leased) leftovers.back() += "\n- " + action->ToString();
    note("Upcoming booster hits", m_playback.upcoming.boosterHits);
    note("Upcoming cascade steps", m_playback.upcoming.cascadeSteps);
    note("Upcoming power-up activations", m_playback.upcoming.powerUpActivations);
    note("Tiles with damage", m_playback.tileDamagedActions.ObjectCount());
    note("Layers with damage", m_playback.layerDamagedActions.ObjectCount());
    return leftovers;
}

void GameActionHandler::LogLeasedActions() const {
    if (m_blockActions) return;
    for (const std::string& leftover : Leftovers()) Log::Error("{}", leftover);
}

void GameActionHandler::PrintActions() const {
    std::string text = "Running actions:";
    // Lists the waiting roots and then the tree that is being recorded. A root that is playing has
    // left the queue and is not shown.
    for (const GameAction* root : m_actionQueue) DescribeTree(*root, 0, text);
    if (!m_actionStack.empty()) DescribeTree(*m_actionStack.front(), 0, text);
    Log::Info("{}", text);
}

}  // namespace quillby::game
