#include "framework/runtime/fsm.h"

#include <algorithm>
#include <stdexcept>

#include "base/log.h"
#include "base/ordered_map.h"

namespace quillby::korvel {

FSM::State& FSM::State::AddTransition(Transition transition) {
    transitions.push_back(std::move(transition));
    return *this;
}

FSM::State& FSM::State::AddTransition(std::string toStateName, Events on) {
    return AddTransition(
        {.toStateName = std::move(toStateName), .processEvent = [on](Events event) { return event == on; }});
}

FSM::State& FSM::CreateState(std::string name, Action onEnter, Action onExit, Action onUpdate) {
    return AddState({std::move(name), std::move(onEnter), std::move(onExit), std::move(onUpdate)});
}

FSM::State& FSM::AddState(State state) {
    const std::string name = state.name;
    state.fsm = this;
    const auto [entry, isNew] = m_states.try_emplace(name, std::move(state));
    if (!isNew) throw std::invalid_argument("There already is a state " + name);
    return entry->second;
}

FSM::State* FSM::GetState(std::string_view name) {
    return FindValue(m_states, name);
}

bool FSM::HasState(std::string_view name) const {
    return std::ranges::find(m_stateNames, name) != m_stateNames.end();
}

void FSM::Start(State& startState, Ref<SceneElement> owner) {
    m_owner = owner;
    SetCurrentState(&startState);
}

void FSM::SetCurrentState(State* state) {
    if (m_currentState) {
        if (logExitEnabled) Log::Info("[FSM] Exit {} on {}", m_currentState->name, OwnerName());
        if (m_currentState->onExit) m_currentState->onExit(*m_currentState);
    }
    m_currentState = state;
    if (!state) {
        Log::Error("Your are setting null as current state! {}", OwnerName());
        return;
    }
    if (trackStateHistory) stateHistory.push_back(state->name);
    if (logEnterEnabled) Log::Info("[FSM] Enter {} on {}", state->name, OwnerName());
    if (state->onEnter) state->onEnter(*state);
}

void FSM::Update() {
    if (!m_currentState) return;
    if (m_currentState->onUpdate) m_currentState->onUpdate(*m_currentState);
    FireFirst([this](const Transition& transition) {
        return transition.condition && transition.condition(m_currentState, GetState(transition.toStateName));
    });
    curStateName = CurrentStateName();
}

void FSM::ProcessEvent(Events event) {
    FireFirst(
        [event](const Transition& transition) { return transition.processEvent && transition.processEvent(event); });
}

void FSM::SendMessage(Events event) {
    if (m_anyState.handleMessage) m_anyState.handleMessage(event);
    if (m_currentState && m_currentState->handleMessage) m_currentState->handleMessage(event);
}

void FSM::FireFirst(const std::function<bool(const Transition&)>& fires) {
    for (const State* state : {&m_anyState, m_currentState}) {
        if (!state) continue;
        const auto transition = std::ranges::find_if(state->transitions, fires);
        if (transition != state->transitions.end()) return SetCurrentState(GetState(transition->toStateName));
    }
}

}  // namespace quillby::korvel
