/*
 * Answers a handle's questions from the state it shares with the runner, with empty or zero values
 * when there is none, and ends that state in a way that also works from inside the routine's own
 * code.
 */
#include "framework/runtime/routine.h"

#include "base/text.h"
#include "framework/runtime/korvel_config.h"
#include "framework/runtime/routine_state.h"

namespace quillby::korvel {
namespace {

// "Steps quillby::game::Hud::CoShow(int)" gives "quillby.game.Hud.CoShow".
std::string DebugId(std::string_view signature) {
    // Removed first: its own parenthesis and space would mislead the two searches below.
    const std::string named = ReplaceAll(signature, "(anonymous namespace)::", "");
    const std::string_view head = std::string_view(named).substr(0, named.find('('));
    return ReplaceAll(head.substr(head.rfind(' ') + 1), "::", ".");
}

}  // namespace

bool RoutineState::IsOwnerStillEnabled() const {
    // The count also catches an owner that was disabled and enabled again between two steps.
    return owner && owner->IsActiveAndEnabled() && owner->EnableCount() == enabledSpan;
}

void RoutineState::Finish() {
    isFinished = true;
    // Code can't be destroyed while it runs. `RoutineRunner::Step` calls this again once it has
    // returned.
    if (isExecuting) return;
    current = {};
    steps = {};
    // Released last, since variables destroyed with `steps` may still use the component.
    ownerPin = {};
}

bool Routine::IsFinished() const {
    return !m_state || m_state->isFinished || m_state->HasLostHost();
}

void Routine::Stop() const {
    // A copy, since the routine's own variables may be what holds this handle.
    if (const auto state = m_state) state->Finish();
}

Ref<SceneObject> Routine::Host() const {
    return m_state ? m_state->host : Ref<SceneObject>();
}
Clock* Routine::GetClock() const {
    return m_state ? m_state->clock : nullptr;
}
Routine Routine::Parent() const {
    return Routine(m_state ? m_state->parent.lock() : nullptr);
}
int Routine::YieldCount() const {
    return m_state ? m_state->yieldCount : 0;
}

std::string Routine::Id() const {
    if (!m_state) return {};
    return m_state->id.empty() && KorvelConfig::cheats ? DebugId(m_state->description) : m_state->id;
}

}  // namespace quillby::korvel
