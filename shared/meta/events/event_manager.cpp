#include "shared/meta/events/event_manager.h"

#include <string_view>

#include "shared/meta/meta_game.h"

namespace quillby::meta {

namespace {

// Gathers the events of one announcement, kind by kind.
struct EventGatherer {
    template <class Kind, class... Extra>
    void Add(const std::vector<typename Kind::Data>& announced, std::string_view kindName, const Extra&... extra) {
        for (const typename Kind::Data& data : announced) {
            if (!IsValid(data)) {
                metaGame.Logger().LogError("Invalid {} event data!", kindName);
                continue;
            }
            std::shared_ptr<Kind> event = metaGame.EventManager().GetEvent<Kind>(data.id);
            if (!event) event = std::make_shared<Kind>(metaGame, extra...);
            event->SetServerTime(serverTime);
            event->SetConfig(data);
            events.push_back(std::move(event));
        }
    }

    bool IsValid(const auto& data) const { return data.Validate(); }
    bool IsValid(const ZudezIzadEvent::Data& data) const { return data.Validate(metaGame.Logger()); }

    MetaGame& metaGame;
    TimeProvider serverTime;
    std::vector<std::shared_ptr<MetaGameEvent>> events;
};

}  // namespace

void MetaGameEventManager::Configuration::Describe(Fields<Configuration>& fields) {
    FIELD(playerTag);
    FIELD(serverTime);
    FIELD(secretsEvents);
    FIELD(winStreakEvents);
    FIELD(zudezIzadEvents);
    FIELD(doubleTokenEvents);
    FIELD(eventGracePeriodSeconds);
}

void MetaGameEventManager::Setup(const Configuration* config, bool isCached) {
    if (config) m_eventGracePeriodSeconds = config->eventGracePeriodSeconds;
    m_metaGameEvents = config ? InitEvents(*config, isCached) : Events();
    if (!isCached && std::exchange(m_shouldExecuteStateCleanUp, false)) CleanUpEvents();
}

MetaGameEventManager::Events MetaGameEventManager::InitEvents(const Configuration& config, bool isCached) const {
    const IMetaGameHost& host = m_metaGame.Host();
    const DateTime serverTime =
        isCached ? m_metaGame.Now() + host.ServerTimeOffset() : DateTime::FromUnixMilliseconds(config.serverTime);
    const ClientConfiguration& client = m_metaGame.MasterConfig().clientConfig;

    EventGatherer gatherer{m_metaGame, TimeProvider(host.Clock(), serverTime), {}};
    if (client.secretsEnabled) gatherer.Add<SecretsEvent>(config.secretsEvents, "secrets", config.playerTag);
    gatherer.Add<WinStreakEvent>(config.winStreakEvents, "win streak");
    if (client.isZudezIzadEnabled) gatherer.Add<ZudezIzadEvent>(config.zudezIzadEvents, "zudez izad", config.playerTag);
    if (client.isDoubleTokenEnabled) gatherer.Add<DoubleTokenEvent>(config.doubleTokenEvents, "double token");
    return std::move(gatherer.events);
}

void MetaGameEventManager::CleanUpEvents() {
    std::vector<std::string> announced;
    std::vector<std::string> openRaces;
    for (const std::shared_ptr<MetaGameEvent>& event : m_metaGameEvents) {
        announced.push_back(event->Id());
        if (event->Type() == ZudezIzadEvent::TYPE_STR && !event->IsRewarded()) openRaces.push_back(event->Id());
    }
    MetaGameOperationManager& operations = m_metaGame.OperationManager();
    operations.Apply(GameEventStateCleanUpOperation(WinStreakEvent::TYPE_STR, announced));
    operations.Apply(GameEventStateCleanUpOperation(DoubleTokenEvent::TYPE_STR, announced));
    // The last race's state stays until the next one begins, so that its result is not shown twice.
    if (!openRaces.empty()) operations.Apply(GameEventStateCleanUpOperation(ZudezIzadEvent::TYPE_STR, openRaces));
}

}  // namespace quillby::meta
