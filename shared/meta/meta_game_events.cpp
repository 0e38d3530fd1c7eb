/*
 * Picks the live events that count for the player now, and derives from them the state to report
 * and the token multiplier. A held Secrets week takes precedence over a running one.
 */
#include <memory>
#include <optional>
#include <tuple>

#include "shared/meta/meta_game.h"

namespace quillby::meta {

void MetaGame::SetupEvents(const MetaGameEventManager::Configuration* config, bool isCached) {
    m_eventManager.Setup(config, isCached);
    // A held week is swapped for its newly announced object, found by id; one no longer announced
    // is kept. The host is told last, so it sees the swap.
    if (const auto announced =
            m_cachedSecretEvent ? m_eventManager.GetEvent<SecretsEvent>(m_cachedSecretEvent->Id()) : nullptr) {
        m_cachedSecretEvent = announced;
        m_logger.Log("Updated cached event: {}", announced->Id());
    }
    m_host.EventsUpdated();
}

std::shared_ptr<SecretsEvent> MetaGame::GetSecretsEvent() const {
    return m_cachedSecretEvent ? m_cachedSecretEvent : GetEvent<SecretsEvent>(&SecretsEvent::IsRunning);
}

std::shared_ptr<ZudezIzadEvent> MetaGame::GetZudezIzadEvent() const {
    return GetEvent<ZudezIzadEvent>([this](const ZudezIzadEvent& race) {
        return race.IsActive(CurrentLevelNumber()) && (race.IsRunning() || race.HasPendingReward());
    });
}

EventPlayerState MetaGame::EventsPlayerState() const {
    EventPlayerState state;
    const auto add = [&]<class Kind>(const MetaGameEventManager::AnnouncedKind<Kind>&) {
        // Kinds without `AddPlayerState` are skipped at compile time. The others are called even
        // without an active event, and then get null.
        if constexpr (requires { Kind::AddPlayerState(nullptr, state); })
            Kind::AddPlayerState(GetActiveEvent<Kind>().get(), state);
    };
    std::apply([&](const auto&... kind) { (add(kind), ...); }, MetaGameEventManager::KINDS);
    return state;
}

std::optional<EventTokenMultiplier> MetaGame::TokenMultiplier() const {
    const std::shared_ptr<DoubleTokenEvent> doubleTokens = GetDoubleTokenEvent();
    const std::shared_ptr<ZudezIzadEvent> race = GetZudezIzadEvent();
    // The race may be over with its reward pending, hence the check that it runs.
    if (!doubleTokens || !race || !race->IsRunning() || race->LevelTryouts() != 0) return std::nullopt;
    return doubleTokens->EventTokenMultiplier();
}

}  // namespace quillby::meta
