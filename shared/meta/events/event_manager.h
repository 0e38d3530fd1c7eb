#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "base/record/record.h"
#include "shared/config/client/client_configuration.h"
#include "shared/meta/events/double_token_event.h"
#include "shared/meta/events/secrets_event.h"
#include "shared/meta/events/win_streak_event.h"
#include "shared/meta/events/zudez_izad_event.h"

namespace quillby::meta {

// Any test of an event: a lambda, or a member such as `&ScheduledEvent::IsRunning`. An empty one passes all.
template <class T>
using EventFilter = std::function<bool(const T&)>;

// Turns the server's announcements into event objects. An event that is announced again keeps its object, and with it
// what it remembers of the level being played; one that is dropped lives on for as long as someone holds it.
class MetaGameEventManager {
public:
    // What the server announces with each answer, and the file cache keeps.
    struct Configuration {
        std::string playerTag;
        int64_t serverTime = 0;  // Milliseconds since 1970.
        std::vector<SecretsEvent::Data> secretsEvents;
        std::vector<WinStreakEvent::Data> winStreakEvents;
        std::vector<ZudezIzadEvent::Data> zudezIzadEvents;
        std::vector<DoubleTokenEvent::Data> doubleTokenEvents;
        int eventGracePeriodSeconds = 0;

        static void Describe(Fields<Configuration>& fields);
    };

    // What becomes of the saved states of a kind at the first fresh announcement.
    enum class StateCleanUp {
        None,
        // All go but those of the events announced, of any kind.
        AllButAnnounced,
        // They stay until an unrewarded event of the kind is announced, so that a result is not shown twice; then all
        // go but those of the unrewarded ones announced.
        AllButOpen,
    };

    // A kind of event, and where the announcement carries it.
    template <class Kind>
    struct AnnouncedKind {
        std::string_view field;        // The list's name in the announcement, as the file cache keeps it.
        std::string_view answerField;  // Its name in the game server's answer, which carries the same lists.
        std::vector<typename Kind::Data> Configuration::* list;
        std::string_view name;                  // As reports of invalid data call it.
        bool ClientConfiguration::* isEnabled;  // Null for a kind without a switch.
        StateCleanUp cleanUp;
    };

    // The kinds, in the order in which they are gathered, described and looked up. A kind enters by a line here and
    // its list in `Configuration`; the rest is its own.
    static constexpr std::tuple KINDS = {
        AnnouncedKind<SecretsEvent>{"secretsEvents", "secretsEvents", &Configuration::secretsEvents, "secrets",
                                    &ClientConfiguration::secretsEnabled, StateCleanUp::None},
        AnnouncedKind<WinStreakEvent>{"winStreakEvents", "winStreakEvents", &Configuration::winStreakEvents,
                                      "win streak", nullptr, StateCleanUp::AllButAnnounced},
        // The server calls the league's races collection events.
        AnnouncedKind<ZudezIzadEvent>{"zudezIzadEvents", "collectionEvents", &Configuration::zudezIzadEvents,
                                      "zudez izad", &ClientConfiguration::isZudezIzadEnabled, StateCleanUp::AllButOpen},
        AnnouncedKind<DoubleTokenEvent>{"doubleTokenEvents", "doubleTokenEvents", &Configuration::doubleTokenEvents,
                                        "double token", &ClientConfiguration::isDoubleTokenEnabled,
                                        StateCleanUp::AllButAnnounced},
    };

    explicit MetaGameEventManager(MetaGame& metaGame) : m_metaGame(metaGame) {}

    // Null leaves no events. The first announcement that is not from the cache also clears the states of past events.
    void Setup(const Configuration* config, bool isCached);
    int GetEventGracePeriod() const { return m_eventGracePeriodSeconds; }
    // True the first time it is asked for an event: a level then found under way was left when the app closed. An
    // event made anew later, after an answer that left it out, finds the level under way still being played.
    bool TakeAbandonedLevelCheck(const std::string& eventId) {
        return m_checkedForAbandonedLevel.insert(eventId).second;
    }

    // In the order of the kinds above, and of the announcement within each.
    template <class T>
    std::vector<std::shared_ptr<T>> GetEvents(const EventFilter<T>& filter = {}) const {
        std::vector<std::shared_ptr<T>> found;
        for (const std::shared_ptr<MetaGameEvent>& candidate : m_metaGameEvents) {
            std::shared_ptr<T> event = std::dynamic_pointer_cast<T>(candidate);
            if (event && event->IsAlive() && (!filter || filter(*event))) found.push_back(std::move(event));
        }
        return found;
    }

    template <class T>
    std::shared_ptr<T> GetEvent(const EventFilter<T>& filter = {}) const {
        const std::vector<std::shared_ptr<T>> found = GetEvents<T>(filter);
        return found.empty() ? nullptr : found.front();
    }

    template <class T>
    std::shared_ptr<T> GetEvent(const std::string& id) const {
        return GetEvent<T>([&](const T& event) { return event.Id() == id; });
    }

private:
    using Events = std::vector<std::shared_ptr<MetaGameEvent>>;

    Events InitEvents(const Configuration& config, bool isCached) const;
    void CleanUpEvents();

    MetaGame& m_metaGame;
    Events m_metaGameEvents;
    bool m_shouldExecuteStateCleanUp = true;
    int m_eventGracePeriodSeconds = 0;
    std::set<std::string> m_checkedForAbandonedLevel;
};

}  // namespace quillby::meta
