#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/record/record.h"
#include "base/time.h"
#include "shared/config/economy/item_bundle.h"
#include "shared/meta/level_outcome.h"
#include "shared/meta/state/synced_save_data.h"

namespace quillby::meta {

class MetaGame;

// What the live events add to the player's state that the analytics report, each value by its parameter's name. A kind
// of event that reports there declares `static void AddPlayerState(const Kind* active, EventPlayerState& state)`,
// which adds its values whether or not one of its events is active.
using EventPlayerState = std::vector<std::pair<std::string_view, int64_t>>;

// A live event that the server has announced. The player's progress in it is kept not here but in the synced save, and
// changes through operations. An event must not be used after its facade is gone.
class MetaGameEvent {
public:
    struct Event {
        std::string id;
        std::string type;

        static void Describe(Fields<Event>& fields);
    };

    struct Reward {
        std::string type;
        int amount = 0;

        static void Describe(Fields<Reward>& fields);
    };

    explicit MetaGameEvent(MetaGame& metaGame) : m_metaGame(metaGame) {}
    MetaGameEvent(const MetaGameEvent&) = delete;
    MetaGameEvent& operator=(const MetaGameEvent&) = delete;
    virtual ~MetaGameEvent() = default;

    virtual const Event& Config() const = 0;
    const std::string& Id() const { return Config().id; }
    const std::string& Type() const { return Config().type; }
    // Lookups pass over an event that has no configuration yet, or has been destroyed.
    bool IsAlive() const { return m_isAlive; }
    void Destroy() { m_isAlive = false; }
    virtual bool IsRunning() const = 0;

    std::optional<GameEventState> State() const;
    bool IsJoined() const { return State().has_value(); }
    bool IsRewarded() const;
    // Only a running event can be joined.
    void TryJoinEvent();

    // What the level has earned for this event so far.
    virtual int GetCurrentTokenCount(const LevelOutcome&) const { return 0; }
    virtual bool HasPendingReward() const { return GetPendingReward().has_value(); }
    std::optional<ItemBundle> GetPendingReward() const;
    // Also removes the event's state.
    void TryClaimReward(const std::string& bundleId);

protected:
    virtual ItemBundle::SourceType RewardSource() const { return ItemBundle::SourceType::GameEvent; }

    MetaGame& m_metaGame;
    bool m_isAlive = false;
};

// An event that stands at a place on the map: its results are shown there, and the map opens there again after them.
class ILocatedGameEvent {
public:
    virtual ~ILocatedGameEvent() = default;
    virtual std::string LocationId() const = 0;
};

}  // namespace quillby::meta
