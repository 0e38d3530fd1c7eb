/*
 * Ties the saved state, the configuration and the host together and runs the fixed sequences for a
 * new player, a session start and a state sync. Changes go through operations applied by the
 * operation manager, through the other managers, or straight into the state. The session start
 * checks the save first, then sets the current chapter and report, and only then lets the quests
 * catch up and bundles be claimed.
 */
#include "shared/meta/meta_game.h"

#include <algorithm>
#include <utility>

#include "shared/config/board/game_version.h"
#include "shared/config/meta_game_exception.h"
#include "shared/meta/operations/player_operations.h"
#include "shared/meta/operations/session_operations.h"

namespace quillby::meta {

// The operation manager is given *m_masterConfig, not the parameter, which has been moved from by
// then. The member must therefore be declared before m_operationManager.
MetaGame::MetaGame(OfflineMetaGameState& state, std::shared_ptr<const MasterConfiguration> masterConfig,
                   IMetaGameHost& host, MetaGameLogger& logger, IOperationListener* operationListener)
    : m_state(state),
      m_masterConfig(std::move(masterConfig)),
      m_host(host),
      m_logger(logger),
      m_operationManager({*m_masterConfig, state, logger}, host.Clock(), operationListener) {}

void MetaGame::InitPlayer() {
    m_logger.Log("MetaGame init player");
    m_state.Init();
    // Drops a level session left in the state, so the new player starts without one.
    m_state.levelSession.reset();
    m_operationManager.Apply(GameInitOperation(m_host.CurrentClientVersion()));
    m_questManager.InitPlayer();
}

void MetaGame::StartSession() {
    m_logger.Log("MetaGame start session");
    m_state.Init();
    RequireProgressWithinContent();
    UpdateVersions();
    // Must come before the quest manager starts, which only logs a warning and returns when there
    // is no current chapter.
    InitCurrentChapter();
    InitCurrentSecretReport();
    InitNewDay();
    m_questManager.StartSession(true);
    CleanUpForSession();
    ClaimAutomaticBundles();
    JoinExperiments();
    ActivateConsumables();
    Update();
}

void MetaGame::CleanUpForSession() {
    const std::shared_ptr<SecretsEvent> secretsEvent = GetSecretsEvent();
    m_operationManager.Apply(StartSessionOperation(secretsEvent ? secretsEvent->MaxSecret() : 0));
}

void MetaGame::StateSynced() {
    m_state.Init();
    RequireProgressWithinContent();
    InitCurrentChapter();
    InitCurrentSecretReport();
    // Passing false keeps the host from hearing of each quest change during the sync.
    m_questManager.StartSession(false);
    Update();
}

void MetaGame::RequireProgressWithinContent() const {
    if (!Progression().GetChapterLevel(StoryProgress())) throw PastEndOfContentException();
}

void MetaGame::UpdateVersions() {
    // A save from a newer version is refused before any operation is applied to it.
    if (m_state.version > MetaGameVersion::VERSION) throw MetaGameException(403, "Old client version");
    if (m_state.version < MetaGameVersion::VERSION) m_operationManager.Apply(UpdateVersionOperation());

    const std::string recorded = m_state.clientVersion.value_or("");
    const std::string running = m_host.CurrentClientVersion();
    // An older client does not lower the recorded version.
    if (recorded.empty() || GameVersion(recorded) < GameVersion(running))
        m_operationManager.Apply(UpdateClientVersionOperation(running));
    m_state.localSaveVersion = std::max(m_state.localSaveVersion, MetaGameVersion::VERSION);
}

void MetaGame::InitNewDay() {
    const DateTime now = Now();
    const TimeSpan dayStart = TimeSpan::FromHours(m_masterConfig->clientConfig.dayCheckHourOffset);
    // Days turn at the offset, not at midnight: with an offset of 4, a session at 03:00 still
    // counts as the day before.
    if ((m_state.sessionStartTime - dayStart).Date() != (now - dayStart).Date()) {
        m_state.isNewDayStartAfterLevelFail = m_state.currentLevelFailures > 0;
        m_state.newDayCurrentLevelFailures = 0;
    }
    m_state.sessionStartTime = now;
}

void MetaGame::ClaimAutomaticBundles() {
    // Each claim has to take its bundle out of the state, or the inner loop would find the same
    // one again.
    for (const ItemBundle::SourceType source : ItemBundle::AUTO_CLAIM_SOURCES) {
        while (const std::optional<ItemBundle> bundle = GetBundle(source)) ClaimBundle(bundle->id);
    }
}

void MetaGame::JoinExperiments() {
    for (const auto& [id, rewards] : m_masterConfig->economyConfig.activeExperimentRewards) {
        // Skips joined experiments, so a repeated session start does not join them twice.
        if (!m_state.joinedExperiments.contains(id)) m_operationManager.Apply(JoinExperimentOperation(id));
    }
}

void MetaGame::GainConsumables(const std::string& type, int64_t amount, ConsumableGainType gainType) {
    if (type == ConsumableType::Energy) {
        m_logger.Log("Gaining energy");
        m_inventory.GiveEnergy(amount, gainType);
    } else {
        m_logger.Log("Gaining other consumables");
        m_inventory.GainConsumables(type, amount, gainType);
    }
}

void MetaGame::LoseConsumables(const std::string& type, int64_t amount) {
    if (type == ConsumableType::Energy) {
        m_inventory.TakeEnergy(amount);
    } else {
        m_inventory.LoseConsumables(type, amount);
    }
}

std::optional<ItemBundle> MetaGame::GiftBoxVideoWatched(const std::string& sourceId) {
    m_operationManager.Apply(GiftBoxOperation(sourceId));
    // The bundle is handed back unclaimed.
    return GetBundle(ItemBundle::SourceType::GiftBox);
}

void MetaGame::FacebookLikeShown() {
    m_operationManager.Apply(FacebookLikeShownOperation(SagaProgress()));
}

void MetaGame::FacebookLiked() {
    m_operationManager.Apply(FacebookLikedOperation());
}

}  // namespace quillby::meta
