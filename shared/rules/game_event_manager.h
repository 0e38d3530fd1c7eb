#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>
#include <variant>
#include <vector>

#include "shared/config/board/board_enums.h"
#include "shared/rules/forward.h"
#include "shared/rules/game_state.h"

namespace quillby::rules {

// The events of a level's bus. The comment names the parameter, where there is one.
enum class EventType {
    Update = 0,
    ScoreUpdate = 1,     // ScoreUpdateEventArgs
    TileDamaged = 2,     // TileInstance
    TileCollected = 3,   // TileInstance
    TileCreated = 4,     // TileInstance
    LayerCollected = 5,  // LayerInstance
    LayerCreated = 6,    // LayerInstance
    CascadeStarted = 7,
    CascadeStepEnded = 8,
    CascadeEnded = 9,
    StateChanged = 10,             // OnStateChangedEvent
    BoosterTriggered = 11,         // BoosterComponent
    BoosterActivated = 12,         // BoosterComponent
    BoosterCreatedFromMatch = 13,  // TileInstance
    RefillMoves = 14,
    TreasureCollected = 15,  // TreasureCollectedEventArgs
    LevelCompleted = 16,
    LevelEnded = 17,  // bool: the level was completed
    MoveStarted = 18,
    MoveEnded = 19,                // MoveStats
    MatchCollected = 20,           // Match
    ConsumablesGained = 21,        // ConsumableBalance
    ConsumablesConsumed = 22,      // ConsumableBalance
    GameplayRewardCollected = 23,  // GameplayRewardCollectedEventArgs
    ObjectiveUpdated = 24,         // ObjectiveCondition
    SoftIAPPurchased = 25,         // SoftIAP
    HardIAPPurchased = 26,         // HardIAP
    MoveRefillPurchased = 27,      // int: refills bought in this level so far
    BoosterWillActivate = 28,      // BoosterComponent
    IncrementObjective = 29,       // IncrementObjectiveEventArgs
    GridCleared = 30,
    PowerUpActivated = 31,  // PowerUpType
    GridReshuffled = 32,
    TileEnteredCell = 33,  // TileInstance
    TileLeftCell = 34,     // TileInstance
    WaterSpread = 35,      // Cell
    ExpansionAreaRevealed = 36,
    GridFilled = 37,
    TileCrossedEdge = 38,           // EdgeCrossingArg
    TileDetected = 39,              // DetectableComponent
    MetaCollectibleCollected = 40,  // ConsumableBalance
    PreGameplayMove = 41,           // CommandInput
    Flipped = 42,
    TileReleased = 43,  // TileInstance
    OutOfMovesDisplay = 44,
};

struct OnStateChangedEvent {
    GameState prev;
    GameState current;
};

struct ScoreUpdateEventArgs {
    std::int64_t totalScore;
    std::int64_t scoreAdded;
};

struct TreasureCollectedEventArgs {
    GameplayRewardSource source;
    int sourceObjectId;
};

struct GameplayRewardCollectedEventArgs {
    const GameplayReward& gameplayReward;
    std::int64_t amount;
    int sourceObjectId;
};

struct IncrementObjectiveEventArgs {
    ObjectiveType type;
    std::int64_t amount;
};

// Board objects travel as pointers, records by the address of the sender's own, small values as they are.
using EventParameter = std::variant<std::monostate, bool, int, PowerUpType, TileInstance*, LayerInstance*, Cell*,
                                    BoosterComponent*, DetectableComponent*, const OnStateChangedEvent*,
                                    const ScoreUpdateEventArgs*, const TreasureCollectedEventArgs*,
                                    const GameplayRewardCollectedEventArgs*, const IncrementObjectiveEventArgs*,
                                    const MoveStats*, const Match*, const ConsumableBalance*, const ObjectiveCondition*,
                                    const SoftIAP*, const HardIAP*, const EdgeCrossingArg*, const CommandInput*>;

// One event as a listener sees it. It lives only as long as the dispatch.
class Event {
public:
    explicit Event(EventType type, EventParameter parameter = {}) : m_type(type), m_parameter(parameter) {}

    EventType Type() const { return m_type; }

    // The pointer to the object or record that came with the event. Asking for the wrong class throws.
    template <class T>
    auto* Get() const {
        if constexpr (IS_ONE_OF<T*, EventParameter>) {
            return std::get<T*>(m_parameter);
        } else {
            return std::get<const T*>(m_parameter);
        }
    }

    // The flag, count or power-up type that came with the event.
    template <class T>
    T Value() const {
        return std::get<T>(m_parameter);
    }

private:
    template <class T, class Variant>
    static constexpr bool IS_ONE_OF = false;
    template <class T, class... Alternatives>
    static constexpr bool IS_ONE_OF<T, std::variant<Alternatives...>> = (std::is_same_v<T, Alternatives> || ...);

    EventType m_type;
    EventParameter m_parameter;
};

class IEventListener {
public:
    virtual void OnEvent(const Event& ev) = 0;

protected:
    ~IEventListener() = default;
};

// The bus through which the parts of one level talk to each other. Dispatch is immediate, depth first and in order of
// registration. Registering or unregistering takes effect from the next dispatch, so a listener that was removed
// during one is still called by it.
class GameEventManager {
public:
    using Event = rules::Event;
    using EventType = rules::EventType;
    using IEventListener = rules::IEventListener;

    void RegisterEventCallback(EventType type, IEventListener* handler);
    void UnregisterEventCallback(EventType type, IEventListener* handler);
    void RegisterEventCallbacks(std::span<const EventType> types, IEventListener* handler);
    void UnregisterEventCallbacks(std::span<const EventType> types, IEventListener* handler);

    bool HasListeners(EventType type) const { return !m_listeners[static_cast<std::size_t>(type)].empty(); }

    void Fire(EventType type) { FireWithParameter(type, {}); }
    void FireWithParameter(EventType type, EventParameter parameter) {
        const std::vector<IEventListener*>& listeners = ListenersOf(type);
        if (listeners.empty()) return;
        // A lone listener needs no copy of the list to survive its own changes to it.
        if (listeners.size() == 1) return listeners.front()->OnEvent(Event(type, parameter));
        Dispatch(Event(type, parameter));
    }

private:
    static constexpr std::size_t EVENT_TYPE_COUNT = static_cast<std::size_t>(EventType::OutOfMovesDisplay) + 1;

    std::vector<IEventListener*>& ListenersOf(EventType type) { return m_listeners[static_cast<std::size_t>(type)]; }
    void Dispatch(const Event& ev);

    std::array<std::vector<IEventListener*>, EVENT_TYPE_COUNT> m_listeners;
    std::vector<IEventListener*> m_dispatchStack;  // the listeners of every dispatch under way, innermost last
};

}  // namespace quillby::rules
