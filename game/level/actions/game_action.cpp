#include "game/level/actions/game_action.h"

#include "engine/scene/reflection.h"
#include "game/board_view/board_time.h"
#include "game/board_view/grid_view.h"
#include "game/level/game_action_handler.h"

namespace quillby::game {
namespace {

constexpr float VIEW_WAIT_SECONDS = 0.7f;
// For a view whose making is still to play. It gives up all the same, so that a branch that waits for the waiting one
// cannot hold the board for good.
constexpr float VIEW_TO_COME_WAIT_SECONDS = 10;

}  // namespace

Routine GameAction::Run() {
    if (std::exchange(m_hasRun, true)) {
        throw std::logic_error("Trying to run game action multiple times: " + ToString());
    }
    return Play();
}

Routine GameAction::RunChildren() {
    return m_children.empty() ? Routine() : Start(CoRunChildren(false));
}

Routine GameAction::RunChildrenAndDispose() {
    if (!m_children.empty()) return Start(CoRunChildren(true));
    Dispose();
    return {};
}

Steps GameAction::CoRunChildren(bool disposeAfterDone) {
    const bool isSequential = ChildOrder() == GameActionChildOrder::Sequential;
    std::vector<Routine> running;
    // By index, because the list may grow meanwhile.
    for (size_t index = 0; index < m_children.size(); ++index) {
        Routine routine = m_children[index]->Run();
        if (routine.IsFinished()) continue;
        if (isSequential) {
            co_yield routine;
        } else {
            running.push_back(std::move(routine));
        }
    }
    co_yield CoWaitAll(std::move(running));
    if (disposeAfterDone) Dispose();
}

void GameAction::Dispose() {
    if (std::exchange(m_lease, Lease::Idle) == Lease::Idle) throw std::logic_error("Object disposed twice");
    m_parent = nullptr;
    m_children.clear();
    m_idleActions->push_back(this);
}

std::string GameAction::ToString() const {
    const std::string name = ClassNameOf(typeid(*this));
    return Id() ? fmt::format("{} (id: {})", name, *Id()) : name;
}

void GameAction::AddChild(GameAction& child) {
    m_children.push_back(&child);
    child.m_parent = this;
}

void GameAction::RemoveChild(GameAction& child) {
    std::erase(m_children, &child);
    child.m_parent = nullptr;
}

GameAction* GameAction::FindChild(const std::type_info& type, std::optional<int> id) const {
    const auto found = std::ranges::find_if(
        m_children, [&](const GameAction* child) { return typeid(*child) == type && (!id || child->Id() == id); });
    return found == m_children.end() ? nullptr : *found;
}

std::vector<GameAction*> GameAction::ExtractChildrenWithId(int id) {
    const auto hasId = [id](const GameAction* child) { return child->Id() == id; };
    std::vector<GameAction*> found;
    std::ranges::copy_if(m_children, std::back_inserter(found), hasId);
    std::erase_if(m_children, hasId);
    return found;
}

Routine GameAction::Start(Steps steps) const {
    return RunGameGridRoutine(&Board(), std::move(steps));
}

Routine GameAction::WhenAll(std::vector<Routine> routines) const {
    std::erase_if(routines, [](const Routine& routine) { return routine.IsFinished(); });
    return routines.empty() ? Routine() : Start(CoWaitAll(std::move(routines)));
}

// On the board's clock, so that a pause, which also stops whoever makes the view, does not use the time up. A view
// whose making is reported but still to play is waited for longer. Every wait costs at least a frame, so long frames
// stretch a branch of many short waits, as a booster's steps, by more than a moment: a hit from another branch on a
// piece that the first is still to release from its frame would come before the piece.
Steps GameAction::CoWaitView(int id) const {
    const auto limit = [&] {
        return Handler().State().viewsToCome.contains(id) ? VIEW_TO_COME_WAIT_SECONDS : VIEW_WAIT_SECONDS;
    };
    for (float waited = 0; waited < limit() && !Board().GridObjectExists(id); waited += GridClock()->Dt()) {
        co_yield {};
    }
}

void GameAction::ShowScore(Vec3 localPosition, int64_t score) const {
    if (score > 0) RunGameUIRoutine(&Board(), Board().CoShowScore(localPosition.XY(), score));
}

GridView& GameAction::Board() const {
    return *m_handler->GridView();
}

}  // namespace quillby::game
