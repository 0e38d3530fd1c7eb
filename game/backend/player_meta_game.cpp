/*
 * Builds the meta-game around the player's saved state and the current configuration, and brings
 * that state in line with the server's. A new configuration discards the running meta-game,
 * creates another through InitMetaGame, gives a record to a player who has none, and starts the
 * session if the meta-game counts the player as initialized. Server data comes in by another way:
 * it overwrites the local fields, the inventory is merged, and the meta-game then catches up.
 * m_metaGame is null between a drop and the next InitMetaGame, so the server path checks it before
 * use.
 */
#include <algorithm>
#include <utility>

#include "game/backend/hosted_meta_game.h"
#include "game/backend/login/player_login_system.h"
#include "game/backend/player.h"
#include "game/backend/save_files.h"
#include "game/backend/sdk/session_manager.h"
#include "game/backend/server/client_operation_manager.h"
#include "game/services/game_events.h"
#include "shared/config/meta_game_exception.h"

namespace quillby::game {
namespace {

constexpr int64_t AUTOMATION_RICHES = 999'999'999'999;

// The server's list matches when it is as long and holds every local element.
template <class T>
bool HoldTheSame(const std::vector<T>& local, const std::vector<T>& server) {
    // Order is ignored: quests 3, 7 match 7, 3. GetCurrentMusicMood sorts activeQuests in place,
    // so the local order can differ from the server's although no progress was made.
    return local.size() == server.size() &&
           std::ranges::all_of(local, [&](const T& item) { return std::ranges::find(server, item) != server.end(); });
}

// Looks at progress and quests alone. A server state that differs just in consumables or xpLevel
// counts as the same and does not lead to StateSynced.
bool HasSameProgress(const meta::MetaGameSyncedSaveData& local, const meta::MetaGameSyncedSaveData& server) {
    return local.sagaProgress == server.sagaProgress && local.storyProgress == server.storyProgress &&
           local.secrets.progress == server.secrets.progress &&
           HoldTheSame(local.completedQuests, server.completedQuests) &&
           HoldTheSame(local.activeQuests, server.activeQuests) &&
           HoldTheSame(local.secrets.activeQuests, server.secrets.activeQuests);
}

}  // namespace

// A saveTime later than now means that the clock was set back. Returns true if the effects were
// cleared; telling the listeners is left to the caller, as OnResumed does.
bool Player::ClearEffectsIfTimeMovedBackwards() {
    if (m_data.saveTime <= FrameTime::UtcNow()) return false;
    Log::Warning("Time has moved backwards, clearing temporary effects");
    m_data.metaGameState.temporaryEffects.clear();
    return true;
}

void Player::LoadMasterConfiguration(std::shared_ptr<quillby::MasterConfiguration> config) {
    // Dropped before the configuration changes, so m_metaGame is null while
    // PrepareMasterConfiguration runs.
    DropMetaGame();
    m_masterConfig = std::move(config);
    PrepareMasterConfiguration();

    Log::Info("Loaded master configuration: {}", m_masterConfig->version);
    // A timestamp that does not parse leaves the previous configTimestamp in place.
    if (const std::optional<DateTime> published = DateTime::Parse(m_masterConfig->timestamp)) {
        m_data.localData.analytics.configTimestamp = published->UnixMilliseconds();
    }
    InitMetaGame();
    if (m_metaGame->IsPlayerInitialized()) StartSession();
}

void Player::DropMetaGame() {
    m_metaGame = nullptr;
    // The old meta-game is moved aside, not destroyed, and lives until another takes its place.
    // The check matters because LoadMasterConfiguration drops twice in a row: the second drop
    // would otherwise overwrite it with null.
    if (m_ownedMetaGame) m_previousMetaGame = std::move(m_ownedMetaGame);
}

void Player::InitMetaGame() {
    DropMetaGame();
    m_ownedMetaGame = std::make_unique<HostedMetaGame>(m_data.metaGameState, m_masterConfig,
                                                       ClientOperationManager::Instance().Get());
    // Must be set before the two calls below, which both work through m_metaGame.
    m_metaGame = m_ownedMetaGame->Get();
    if (!m_data.player) InitNewPlayer();
    UpdateMusicMood();
}

void Player::InitNewPlayer() {
    m_data.player.emplace();
    m_metaGame->InitPlayer();

    if (BuildInfo::Get()->cheats && BuildInfo::Get()->enableAutomation) {
        for (const char* type : {ConsumableType::Energy, ConsumableType::Coins}) {
            m_metaGame->Cheats().SetConsumables(type, AUTOMATION_RICHES);
        }
    }

    const std::vector<QuestState>& quests = m_data.metaGameState.activeQuests;
    // A location already saved is kept. Otherwise the player starts at that of the first active
    // quest, if the configuration knows the quest.
    if (!m_data.localData.lastVisitedLocation.empty() || quests.empty()) return;
    if (const Quest* first = m_masterConfig->progressionConfig.TryFindQuest(quests.front().id)) {
        m_data.localData.lastVisitedLocation = first->locationId;
    }
}

void Player::InitExistingPlayer() {
    if (m_data.player) return;
    Log::Info("Initializing local player data for an existing player");
    // The record has to exist before InitMetaGame, which would otherwise take the player for a new
    // one and run InitNewPlayer.
    m_data.player.emplace();
    InitMetaGame();
    m_data.metaGameState.Init();
}

void Player::StartSession() {
    m_metaGame->StartSession();
    ValidateProgressSync();
}

// A check for cheat builds: it logs the state and tries the quest sync as a dry run, where a true
// result is reported as an error.
void Player::ValidateProgressSync() {
    if (!BuildInfo::Get()->cheats || m_metaGame->IsStarSystem()) return;
    Log::Info("STATE BEFORE SYNC:\n{}", SaveFiles::ToLogText(m_data));
    meta::ProgramLogger logger;
    if (meta::SyncQuestsToSagaProgress({*m_masterConfig, m_data.metaGameState, logger}, {.dryRun = true})) {
        Log::Error("Session start quest sync didn't produce a synced state");
    }
}

void Player::UpdateFromServerState(const meta::MetaGameSyncedSaveData& server) {
    meta::OfflineMetaGameState& local = m_data.metaGameState;
    const bool hasCheats = BuildInfo::Get()->cheats;
    if (hasCheats) {
        Log::Info("Updating state from server data:\n\nLOCAL:\n{}\n\nSERVER:\n{}", ToJson(local), ToJson(server));
    }
    // Both comparisons must precede the copying below, after which the two sides would agree. With
    // local saga progress 40, a server at 42 has changed and advanced; a server at 38 has changed
    // but, unless the secrets progress is ahead, not advanced.
    const bool hasChanged = !HasSameProgress(local, server);
    const bool hasAdvanced =
        local.sagaProgress < server.sagaProgress || local.secrets.progress < server.secrets.progress;

    local.sagaProgress = server.sagaProgress;
    local.storyProgress = server.storyProgress;
    local.completedQuests = server.completedQuests;
    local.activeQuests = server.activeQuests;
    local.secrets = server.secrets;
    local.xpLevel = server.xpLevel;
    local.lastClaimedProgressionRewardBoxLevel = server.lastClaimedProgressionRewardBoxLevel;
    local.userData = server.userData;
    local.gameEventStates = server.gameEventStates;
    local.clientVersion = server.clientVersion;
    local.leagueSaveData = server.leagueSaveData;
    local.dailyLoginBonusState = server.dailyLoginBonusState;
    local.longTermLoginBonusState = server.longTermLoginBonusState;
    local.welcomeBackGiftState = server.welcomeBackGiftState;
    ReplaceInventory(server.Consumables(), server.bundles);

    // Only now, so that what the meta-game gives in catching up is not overwritten.
    if (hasChanged && m_metaGame && PlayerLoginSystem::HasFinished()) {
        try {
            m_metaGame->StateSynced();
        } catch (const PastEndOfContentException&) {
            // Progress beyond the configured content is not fatal: the login system is told to
            // force an update, and the rest of the sync goes on.
            Log::Warning("Synced progress is past end of content");
            PlayerLoginSystem::Instance()->ForceUpdate();
        }
    }
    if (hasAdvanced) EventManager::Fire<GameEvents::ProgressIncreased>();
    if (hasCheats) Log::Info("Updated state from server data:\n{}", ToJson(local));

    const std::string accountId = SessionManager::Instance()->GetAccountID();
    // An unusable ID leaves the old one, by which DisconnectFacebook finds the player in the list.
    if (SaveFiles::IsUsableId(accountId)) m_vantorUserId = accountId;
    EventManager::Fire<GameEvents::SaveDataUpdated>();
}

// Everything but energy comes from the server. With Energy 3 and Coins 10 held locally, and Energy
// 5 and Coins 40 on the server, the result is Energy 3 and Coins 40.
void Player::ReplaceInventory(std::span<const ConsumableState> consumables, std::vector<ItemBundle> bundles) {
    const auto isEnergy = [](const ConsumableState& state) { return state.type == ConsumableType::Energy; };
    const std::span<const ConsumableState> held = m_data.metaGameState.Consumables();

    std::vector<ConsumableState> merged;
    if (const auto energy = std::ranges::find_if(held, isEnergy); energy != held.end()) merged.push_back(*energy);
    std::ranges::remove_copy_if(consumables, std::back_inserter(merged), isEnergy);

    // Replaced only once merged is complete, because held is a view of the list that is
    // overwritten here.
    m_data.metaGameState.consumables = std::move(merged);
    m_data.metaGameState.bundles = std::move(bundles);
    if (m_metaGame) m_metaGame->ActivateConsumables();
}

}  // namespace quillby::game
