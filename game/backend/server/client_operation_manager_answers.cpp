// How the operation manager takes up the server's answer: which of the sent operations it kept, its state with the
// queue's newer operations applied again, and its events. And the cheat that checks each operation against a copy.

#include "game/backend/server/client_operation_manager.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <memory>
#include <utility>

#include "game/backend/login/player_login_system.h"
#include "game/backend/player.h"
#include "game/backend/server/client_operation_manager_exchange.h"
#include "game/backend/server/messages.h"
#include "game/common/developer_hooks.h"
#include "game/content/file_cache.h"
#include "game/services/game_events.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

using meta::MetaGameOperation;

}  // namespace

void ClientOperationManager::FlushCompleted(Exchange& exchange) {
    if (exchange.loadCount != m_loadCount) exchange.status = ServerRequestStatus::Error;
    try {
        if (exchange.status == ServerRequestStatus::Success) UpdatePlayerState(exchange);
    } catch (const std::exception& error) {
        LogException(error);
        exchange.status = ServerRequestStatus::Error;
    }
    m_isReapplyingOperations = false;
    m_isTakingUpAnswer = false;

    if (exchange.status == ServerRequestStatus::Success) {
        m_lastSyncStatus = SyncStatus::Success;
        SetCurrentSyncStatus(SyncStatus::Success);
        m_pendingWalletRequests = std::max(m_pendingWalletRequests - 1, 0);
        // The state goes to the server with the next send, which comes at once.
        if (m_serverLacksState) m_currentSyncStatus = SyncStatus::Pending;
    } else {
        m_lastSyncStatus = m_currentSyncStatus = SyncStatus::Failure;
        m_lastPlayerResponse = PlayerResponseStatus::Failure;
    }
}

void ClientOperationManager::UpdatePlayerState(Exchange& exchange) {
    LoginResponse& answer = *exchange.answer;
    m_serverLacksState = !answer.state;
    ScheduleSave();
    DropAnsweredOperations(exchange);
    if (answer.state) ReapplyOperations(*answer.state);
    m_isTakingUpAnswer = true;
    ApplyServerState(answer);
    m_isTakingUpAnswer = false;
    // The answer also holds what the server hands out by itself, which no operation brings: the day's login rewards,
    // purchases, the prizes of ended events. The checking copy takes it up, as the game did, and from there follows
    // the operations again.
    if (m_metaGameSaveValidationData) *m_metaGameSaveValidationData = Player::Instance()->Data().metaGameState;
    if (BuildInfo::Get()->cheats) {
        Log::Info("State after operation re-apply:\n{}", ToJson(Player::Instance()->Data().metaGameState));
    }

    m_isReapplyingOperations = true;
    EventManager::Fire<GameEvents::ConsumableUpdated>();
    m_isReapplyingOperations = false;
    m_lastSuccessfulSyncTime = FrameTime::Realtime();
    EventManager::Fire<GameEvents::StateUpdatedFromServer>();
}

void ClientOperationManager::DropAnsweredOperations(const Exchange& exchange) {
    ClientOperationSaveData& queue = Queue();
    const int accepted = exchange.answer->lastOperationId;
    // After a rejection the server's last id stays behind, which says nothing against a send that carried nothing.
    if (accepted == exchange.sentIndex || (accepted < exchange.sentIndex && !exchange.carriedOperations)) {
        Log::Info("[ClientOperationManager] Server accepted sent operations, removing up to index {}",
                  exchange.sentIndex);
        m_lastPlayerResponse = PlayerResponseStatus::Success;
        std::erase_if(queue.operations, [&](const Json& operation) { return IdOf(operation) <= exchange.sentIndex; });
    } else {
        Log::Info(
            "[ClientOperationManager] Server rejected part of sent operations - sent up to {}, server accepted up to "
            "{}",
            exchange.sentIndex, accepted);
        m_lastPlayerResponse = PlayerResponseStatus::PartialReject;
        queue.operations.clear();
        // The server takes only the id after its last, so the ids it refused are given out again.
        if (accepted >= -1 && accepted < INT_MAX) queue.index = accepted + 1;
        // Those ids are given out anew, and wait for a save as any other.
        if (m_hasUnsavedOperations) m_firstUnsavedId = std::min(m_firstUnsavedId, queue.index);
    }
    if (accepted >= queue.index && accepted < INT_MAX) queue.index = accepted + 1;
}

// On the server's state before it is merged, so that the game never sees the player's latest steps undone.
void ClientOperationManager::ReapplyOperations(meta::MetaGameSyncedSaveData& state) {
    const meta::OperationContext context{*Player::Instance()->MasterConfiguration(), state, m_logger};
    for (const Json& entry : Queue().operations) {
        Guarded([&] {
            const std::unique_ptr<MetaGameOperation> operation = MetaGameOperation::FromDictionary(entry);
            Log::Info("[ClientOperationManager] Re-applying operation {}, id: {}", operation->type, operation->id);
            operation->Apply(context);
        });
    }
}

void ClientOperationManager::ApplyServerState(const LoginResponse& answer) {
    Player& player = *Player::Instance();
    if (answer.state) player.InitExistingPlayer();
    if (answer.playerProfile) player.SetProfile(*answer.playerProfile);
    if (answer.state) player.UpdateFromServerState(*answer.state);

    const meta::MetaGameEventManager::Configuration events =
        answer.AnnouncedEvents(Player::GetPlayer() ? Player::GetPlayer()->tag : std::string());
    SetupGameEvents(&events, false);
    if (player.MetaGame() && player.MetaGame()->IsPastEndOfContent()) PlayerLoginSystem::Instance()->ForceUpdate();
    // The events are set up from the answer already: the cache serves only the next start, which reads the file
    // written before until a later answer's write goes through.
    try {
        FileCache::Instance()->CacheGameEventConfiguration(events);
        m_hasFailedToCacheEvents = false;
    } catch (const FileError& error) {
        if (!std::exchange(m_hasFailedToCacheEvents, true)) {
            Log::Warning("The live events could not be cached for the next start, and are kept in memory: {}",
                         error.what());
        }
    }
}

void ClientOperationManager::SetupGameEvents(const meta::MetaGameEventManager::Configuration* configuration,
                                             bool isCached) {
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    const Ref<IAutomation> automation = DeveloperHooks::Get().automation;
    if (!metaGame || (automation && automation->BlockEvents()) || BuildInfo::Get()->offlineAssets) return;
    metaGame->SetupEvents(configuration, isCached);
}

void ClientOperationManager::SetCheatValidationEnabled(bool isEnabled) {
    m_metaGameSaveValidationData.reset();
    if (isEnabled) {
        m_metaGameSaveValidationData =
            std::make_unique<meta::MetaGameSyncedSaveData>(Player::Instance()->Data().metaGameState);
    }
}

void ClientOperationManager::Validate(const MetaGameOperation& operation) {
    // What the game does while it takes an answer in is in the live state, which the copy takes up right after.
    if (!m_metaGameSaveValidationData || m_isReapplyingOperations || m_isTakingUpAnswer) return;
    meta::MetaGameSyncedSaveData& shadow = *m_metaGameSaveValidationData;
    const meta::MetaGameSyncedSaveData& live = Player::Instance()->Data().metaGameState;
    operation.Clone()->Apply({*Player::Instance()->MasterConfiguration(), shadow, m_logger});
    try {
        shadow.Validate(live);
    } catch (const meta::SyncedStateMismatch& mismatch) {
        DeveloperHooks::Get().showDebugPopup("Operation Validation", mismatch.what());
        Log::Info("Validation save data: {}", ToJson(shadow));
        Log::Info("Actual save data: {}", ToJson(live));
    }
}

}  // namespace quillby::game
