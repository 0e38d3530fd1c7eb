#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene_element.h"
#include "framework/runtime/engine_names.h"

namespace quillby::korvel {

// What a state machine can be told.
enum class Events {
    Unknown,
    BUTTON_PRESSED,
    BUTTON_RELEASED,
    MOVE_TO_POSITION,
    MOVE_TO_POSITION_COMPLETE,
    OPEN_LOCK,
    OPEN_LOCK_IMMEDIATE,
    MAKE_VISIBLE,
    INITIALIZED,
    START_ANIMATION,
    LEVEL_UP_START,
    LEVEL_UP_COMPLETED,
    MEMORIES_CARD_SHOWN,
    FTUE_SHOWN,
    PIGGY_BANK_SHOWN,
    ENABLE,
    DISABLE,
    HIDE,
    UN_HIDE,
    PLAY_ANIMATION,
    ANIMATION_ENDED,
    SERVER_CALL_SUCCESS,
    SERVER_CALL_FAILURE,
    FINISHED = 100,
};

// A small state machine for interface behaviour. A transition fires when its condition holds in an update, or when it
// accepts an event; those of the any-state are tried first. Every action and predicate may be left empty.
//
//     m_fsm.CreateState("pressed", [this](auto&) { Shrink(); }).AddTransition("normal", Events::BUTTON_RELEASED);
class FSM {
public:
    struct State;
    using Action = std::function<void(State&)>;

    struct Transition {
        std::string toStateName;
        std::function<bool(State* from, State* to)> condition;
        std::function<bool(Events)> processEvent;
    };

    struct State {
        State& AddTransition(Transition transition);
        State& AddTransition(std::string toStateName, Events on);

        std::string name;
        Action onEnter;
        Action onExit;
        Action onUpdate;
        std::function<void(Events)> handleMessage;
        std::vector<Transition> transitions;
        std::any data;
        FSM* fsm = nullptr;
    };

    FSM() = default;
    FSM(const FSM&) = delete;

    // Both throw when the name is taken.
    State& CreateState(std::string name, Action onEnter = {}, Action onExit = {}, Action onUpdate = {});
    State& AddState(State state);
    State* GetState(std::string_view name);
    State& AnyState() { return m_anyState; }

    // A list of names that the owner may keep; it has no bearing on the states.
    void SetStates(std::vector<std::string> names) { m_stateNames = std::move(names); }
    void AddStates(std::string name) { m_stateNames.push_back(std::move(name)); }
    bool HasState(std::string_view name) const;

    void Start(State& startState, Ref<SceneElement> owner = nullptr);
    void SetCurrentState(State* state);
    void Update();
    void ProcessEvent(Events event);
    // Tells the any-state and the current state, without switching.
    void SendMessage(Events event);

    std::string CurrentStateName() const { return m_currentState ? m_currentState->name : ""; }
    bool IsCurrent(const State& state) const { return m_currentState == &state; }

    bool logEnterEnabled = false;
    bool logExitEnabled = false;
    bool trackStateHistory = false;
    std::vector<std::string> stateHistory;
    std::string curStateName;  // As of the last update.

private:
    void FireFirst(const std::function<bool(const Transition&)>& fires);
    std::string OwnerName() const { return m_owner ? m_owner->Name() : ""; }

    std::map<std::string, State, std::less<>> m_states;
    std::vector<std::string> m_stateNames;
    State m_placeholder{.name = "Null"};
    State m_anyState{.name = "AnyState"};
    State* m_currentState = &m_placeholder;
    Ref<SceneElement> m_owner;
};

}  // namespace quillby::korvel
