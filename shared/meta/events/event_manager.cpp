/*
 * Builds the event objects from an announcement and clears saved states that no longer count.
 * Setup gathers each kind in the order of `KINDS`, reusing the object of an event already known by
 * its id, and then swaps in the new list. Cleaning up follows, since it judges by the events just
 * gathered, and reaches the saved states through the operation manager.
 */
#include "shared/meta/events/event_manager.h"

#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "shared/meta/meta_game.h"

namespace quillby::meta {

namespace {

// Gathers the events of one announcement, kind by kind.
struct EventGatherer {
    template <class Kind>
    void Add(const MetaGameEventManager::Configuration& config, const MetaGameEventManager::AnnouncedKind<Kind>& kind) {
        const ClientConfiguration& client = metaGame.MasterConfig().clientConfig;
        // A kind that is switched off is skipped before its data is checked, so bad entries in it
        // are not logged.
        if (kind.isEnabled && !(client.*kind.isEnabled)) return;
        for (const typename Kind::Data& data : config.*kind.list) {
            if (!IsValid(data)) {
                metaGame.Logger().LogError("Invalid {} event data!", kind.name);
                continue;
            }
            // Setup replaces the manager's list only after gathering, so this still searches the
            // previous events.
            std::shared_ptr<Kind> event = metaGame.EventManager().GetEvent<Kind>(data.id);
            if (!event) event = Make<Kind>(config);
            event->SetServerTime(serverTime);
            event->SetConfig(data);
            events.push_back(std::move(event));
        }
    }

    // Kinds that find the player on a leaderboard are made with the player's tag.
    template <class Kind>
    std::shared_ptr<Kind> Make(const MetaGameEventManager::Configuration& config) const {
        // The choice follows from the constructors alone: a kind that accepts a tag after the game
        // gets one.
        if constexpr (std::is_constructible_v<Kind, MetaGame&, std::string>) {
            return std::make_shared<Kind>(metaGame, config.playerTag);
        } else {
            return std::make_shared<Kind>(metaGame);
        }
    }

    bool IsValid(const auto& data) const {
        // A kind whose check can take the logger gets it; the others are checked without.
        if constexpr (requires { data.Validate(metaGame.Logger()); }) {
            return data.Validate(metaGame.Logger());
        } else {
            return data.Validate();
        }
    }

    MetaGame& metaGame;
    TimeProvider serverTime;
    std::vector<std::shared_ptr<MetaGameEvent>> events;
};

}  // namespace

void MetaGameEventManager::Configuration::Describe(Fields<Configuration>& fields) {
    FIELD(playerTag);
    FIELD(serverTime);
    std::apply([&](const auto&... kind) { (fields.Add(kind.field, kind.list), ...); }, KINDS);
    FIELD(eventGracePeriodSeconds);
}

void MetaGameEventManager::Setup(const Configuration* config, bool isCached) {
    if (config) m_eventGracePeriodSeconds = config->eventGracePeriodSeconds;
    m_metaGameEvents = config ? InitEvents(*config, isCached) : Events();
    // A cached announcement leaves the flag set, because the test stops before the exchange. The
    // first fresh one clears it, so later ones do not clean up again.
    if (!isCached && std::exchange(m_shouldExecuteStateCleanUp, false)) CleanUpEvents();
}

MetaGameEventManager::Events MetaGameEventManager::InitEvents(const Configuration& config, bool isCached) const {
    const IMetaGameHost& host = m_metaGame.Host();
    // The time stored in a cached announcement is old, so the server's time is worked out from the
    // local clock and the known offset.
    const DateTime serverTime =
        isCached ? m_metaGame.Now() + host.ServerTimeOffset() : DateTime::FromUnixMilliseconds(config.serverTime);
    EventGatherer gatherer{m_metaGame, TimeProvider(host.Clock(), serverTime), {}};
    std::apply([&](const auto&... kind) { (gatherer.Add(config, kind), ...); }, KINDS);
    return std::move(gatherer.events);
}

void MetaGameEventManager::CleanUpEvents() {
    std::vector<std::string> announced;
    for (const std::shared_ptr<MetaGameEvent>& event : m_metaGameEvents) announced.push_back(event->Id());
    // Those that go by the announcement alone first, then those that wait for an open event.
    const auto cleanUp = [&]<class Kind>(StateCleanUp pass, const AnnouncedKind<Kind>& kind) {
        if (kind.cleanUp != pass) return;
        std::vector<std::string> kept = pass == StateCleanUp::AllButAnnounced ? announced : std::vector<std::string>();
        if (pass == StateCleanUp::AllButOpen) {
            for (const std::shared_ptr<MetaGameEvent>& event : m_metaGameEvents) {
                if (event->Type() == Kind::TYPE_STR && !event->IsRewarded()) kept.push_back(event->Id());
            }
            // Without an unrewarded event the kind's states are left alone. With A open and B
            // rewarded, only A is kept.
            if (kept.empty()) return;
        }
        m_metaGame.OperationManager().Apply(GameEventStateCleanUpOperation(Kind::TYPE_STR, std::move(kept)));
    };
    for (const StateCleanUp pass : {StateCleanUp::AllButAnnounced, StateCleanUp::AllButOpen})
        std::apply([&](const auto&... kind) { (cleanUp(pass, kind), ...); }, KINDS);
}

}  // namespace quillby::meta
