#include "game/backend/server/client_operation_manager.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "game/backend/inventory.h"
#include "game/backend/player.h"
#include "game/backend/server/client_operation_manager_exchange.h"
#include "game/backend/server/game_server.h"
#include "game/backend/session_screens.h"
#include "game/content/file_cache.h"
#include "game/services/game_events.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

using meta::MetaGameOperation;
using RequestType = ClientOperationManager::RequestType;

constexpr float FIRST_IDLE_FLUSH_SECONDS = 3;
constexpr float IDLE_FLUSH_SECONDS = 30;
constexpr float WALLET_FLUSH_SECONDS = 5;
constexpr double BRIEF_PAUSE_SECONDS = 5;
// After a failed save, as on a full disk, how long until the next try: room may have been made meanwhile.
constexpr float SAVE_RETRY_SECONDS = 10;

// The server would refuse every send that held one of them.
void DropUnreadableOperations(ClientOperationSaveData& queue) {
    // A count that ran past its end in an earlier build: the server's next answer says where to go on.
    if (queue.index < 0) queue.index = 0;
    std::vector<Json>& operations = queue.operations;
    for (auto entry = operations.begin(); entry != operations.end(); ++entry) {
        try {
            MetaGameOperation::FromDictionary(*entry);
        } catch (const std::runtime_error& error) {
            Log::Error("Could not parse client operation type: {}", error.what());
            operations.erase(entry, operations.end());
            return;
        }
    }
}

// The session may belong to another player meanwhile, whom this one's operations must not reach.
bool IsAccountConnectInProgress() {
    return Player::Instance()->Data().localData.sessionRollbackData.has_value();
}

}  // namespace

COMPONENT(ClientOperationManager);

Ref<ClientOperationManager> ClientOperationManager::Instance() {
    return SingletonBehaviour::Instance();
}

ClientOperationManager::ClientOperationManager() = default;
ClientOperationManager::~ClientOperationManager() = default;

ClientOperationSaveData& ClientOperationManager::Queue() {
    return Player::Instance()->Data().clientOperations;
}

int64_t ClientOperationManager::IdOf(const Json& operation) {
    const Json* id = operation.Find("id");
    return id && id->IsInteger() ? id->AsInteger() : 0;
}

void ClientOperationManager::Init() {
    if (std::exchange(m_isInitialized, true)) return;
    DropUnreadableOperations(Queue());
    ResetStatus();
    m_lastSuccessfulSyncTime = 0;
    EventManager::Register<GameEvents::LocalSaveLoaded>(this, &ClientOperationManager::OnLocalSaveLoaded);
    EventManager::Register<GameEvents::WorldSceneOnStart>(this, &ClientOperationManager::CompletedDelayedSyncs);
    SetupGameEvents(FileCache::Instance()->GetGameEventConfiguration().get(), true);
}

void ClientOperationManager::Reset() {
    StopAllRoutines(this);
    // The try that was due is stopped with the rest, and a save that fails below sets up its own.
    m_isSaveRetryDue = false;
    // Also after a save that failed: the disk may have room again.
    if (m_shouldSave || m_hasUnsavedOperations) Guarded([this] { Save(); });
    m_isInitialized = false;
    ResetStatus();
    m_delayedSyncs.clear();
    EventManager::Unregister<GameEvents::LocalSaveLoaded>(this);
    EventManager::Unregister<GameEvents::WorldSceneOnStart>(this);
}

void ClientOperationManager::ResetStatus() {
    m_isSending = false;
    m_lastSyncStatus = SyncStatus::Success;
    m_currentSyncStatus = SyncStatus::Pending;
    m_lastPlayerResponse = PlayerResponseStatus::None;
    m_serverLacksState = false;
}

void ClientOperationManager::OnLocalSaveLoaded() {
    ++m_loadCount;
    m_hasUnsavedOperations = false;
    m_serverLacksState = false;
    DropUnreadableOperations(Queue());
}

void ClientOperationManager::OperationApplied(MetaGameOperation& operation) {
    if (operation.configSignature.empty())
        operation.configSignature = Player::Instance()->MasterConfiguration()->signature;
    if (!std::exchange(m_hasUnsavedOperations, true)) m_firstUnsavedId = Queue().index;
    operation.id = Queue().index;
    // A save may hold a count at its end. The server refuses the id, and its answer says where to number on from.
    if (Queue().index < INT_MAX) ++Queue().index;
    Queue().operations.push_back(operation.ToDictionary());
    // After the queuing: setting up the events may apply operations, which come after this one.
    Init();
    ScheduleSave();
    m_currentSyncStatus = SyncStatus::Pending;

    EventManager::Fire<GameEvents::MetaGameOperationApplied>(operation, m_isReapplyingOperations);
    Invoke(this, [] { Inventory::NotifyConsumablesUpdated(); }, 0);
    if (BuildInfo::Get()->cheats) Validate(operation);
}

Routine ClientOperationManager::Flush() {
    return Flush([](ServerRequestStatus status) { Log::Info("[ClientOperationManager] Flush status: {}", status); },
                 RequestType::Optional);
}

Routine ClientOperationManager::Flush(Completion completion, RequestType requestType) {
    Init();
    if (BuildInfo::Get()->offlineAssets) {
        GameServer::Instance()->DebugSetLoggedIn();
        completion(ServerRequestStatus::Success);
        return nullptr;
    }
    Log::Info("[ClientOperationManager] Triggering flush");
    return RunRoutine(this, CoSendOperationQueueToServer(std::move(completion), requestType));
}

Steps ClientOperationManager::CoSendOperationQueueToServer(Completion completion, RequestType requestType) {
    const bool wasBehindAnother = m_isSending;
    while (m_isSending || IsAccountConnectInProgress()) co_yield {};

    const bool otherDidItAll = wasBehindAnother && requestType == m_sendingRequestType && QueueSize() == 0;
    if (otherDidItAll && m_lastSyncStatus == SyncStatus::Success) co_return completion(ServerRequestStatus::Success);
    if (Player::Instance()->IsRestartingSession()) co_return;

    const auto exchange = std::make_shared<Exchange>();
    const Routine request = StartSend(exchange, requestType);
    co_yield request;
    if (BuildInfo::Get()->cheats && Player::Instance()->Data().debug.delaySync) co_yield CoHoldAnswer();
    FlushCompleted(*exchange);
    m_isSending = false;
    completion(exchange->status);
}

Routine ClientOperationManager::StartSend(const std::shared_ptr<Exchange>& exchange, RequestType requestType) {
    if (m_hasUnsavedOperations) Guarded([this] { Save(); });
    // After a failed save the newer operations wait for one that succeeds.
    std::vector<Json> operations = SavedOperations();
    const int sentIndex = m_hasUnsavedOperations ? m_firstUnsavedId - 1 : Queue().index - 1;
    *exchange = {.sentIndex = sentIndex, .carriedOperations = !operations.empty(), .loadCount = m_loadCount};
    Log::Info(
        "[ClientOperationManager] Sending OperationQueue to server, op index: {}, ops in queue:{}, request type{}",
        exchange->sentIndex, QueueSize(), requestType);
    if (operations.size() < Queue().operations.size()) {
        Log::Warning("[ClientOperationManager] Holding {} operations until they are saved",
                     Queue().operations.size() - operations.size());
    }
    m_isSending = true;
    m_currentSyncStatus = SyncStatus::Syncing;
    m_sendingRequestType = requestType;

    const auto keep = [exchange](ServerRequestStatus status, std::shared_ptr<LoginResponse> answer) {
        exchange->status = status;
        exchange->answer = std::move(answer);
    };
    const bool isQuiet = requestType == RequestType::Optional || requestType == RequestType::WalletOptional;
    const bool isWallet = requestType == RequestType::Wallet || requestType == RequestType::WalletOptional;
    GameServer::Operations sent{.list = std::move(operations)};
    // A server that lost the player takes their state again from the device, so that there are two copies once more.
    // It is the state as of the last operation sent, which is the newest while none waits for a save.
    if (m_serverLacksState && !m_hasUnsavedOperations && Player::Instance()->MetaGame()) {
        Log::Warning("[ClientOperationManager] The server holds nothing of the player, and is sent the device's state");
        const meta::MetaGameSyncedSaveData& synced = Player::Instance()->Data().metaGameState;
        sent.deviceState = Json::MakeObject({{"state", ToJsonValue(synced)}, {"lastOperationId", sentIndex}});
    }
    GameServer& server = *GameServer::Instance();
    if (!server.IsLoggedIn()) return server.Login(keep, std::move(sent), isQuiet);
    if (isWallet || m_pendingWalletRequests > 0) return server.Wallet(keep, std::move(sent), isQuiet);
    return server.ApplyOperations(keep, std::move(sent), isQuiet);
}

std::vector<Json> ClientOperationManager::SavedOperations() const {
    std::vector<Json> operations = Queue().operations;
    if (m_hasUnsavedOperations) {
        std::erase_if(operations, [this](const Json& operation) { return IdOf(operation) >= m_firstUnsavedId; });
    }
    return operations;
}

Steps ClientOperationManager::CoHoldAnswer() {
    const int token = m_nextDelayedSync++;
    m_delayedSyncs.insert(token);
    co_yield Co::WaitUntil([this, token] { return !m_delayedSyncs.contains(token); });
}

Steps ClientOperationManager::CoFlushWhenIdle() {
    co_yield Co::WaitUntil([] { return GameServer::Instance()->IsLoggedIn(); });
    co_yield Co::Wait(FIRST_IDLE_FLUSH_SECONDS);
    while (true) {
        const bool hasWork = m_currentSyncStatus == SyncStatus::Pending || m_currentSyncStatus == SyncStatus::Failure;
        if (hasWork || (m_pendingWalletRequests > 0 && !m_isSending)) Flush();
        co_yield Co::Wait(m_pendingWalletRequests > 0 ? WALLET_FLUSH_SECONDS : IDLE_FLUSH_SECONDS);
    }
}

void ClientOperationManager::OnApplicationPause(bool isPaused) {
    if (!isPaused) return FlushOnReturn();
    m_pausedTime = FrameTime::UtcNow();
}

void ClientOperationManager::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) FlushOnReturn();
}

void ClientOperationManager::FlushOnReturn() {
    if (!GameServer::Instance()->IsLoggedIn() || !SessionScreens::IsOnMap()) return;
    const bool wasAway = (FrameTime::UtcNow() - m_pausedTime).TotalSeconds() > BRIEF_PAUSE_SECONDS;
    if (wasAway || m_pendingWalletRequests > 0 || m_currentSyncStatus != SyncStatus::Success) Flush();
}

void ClientOperationManager::ScheduleSave() {
    if (!std::exchange(m_hasUnsavedOperations, true)) m_firstUnsavedId = Queue().index;
    if (std::exchange(m_shouldSave, true)) return;
    Invoke(
        this,
        [this] {
            if (m_shouldSave) Guarded([this] { Save(); });
        },
        0);
}

void ClientOperationManager::Save() {
    m_shouldSave = false;
    // After a failed save the operations wait in memory for one that succeeds, which comes with the next operation or
    // the next try, whichever is first.
    if (Player::Instance()->TrySave()) {
        m_hasUnsavedOperations = false;
        return;
    }
    if (std::exchange(m_isSaveRetryDue, true)) return;
    Invoke(
        this,
        [this] {
            m_isSaveRetryDue = false;
            if (m_hasUnsavedOperations && !m_shouldSave) Guarded([this] { Save(); });
        },
        SAVE_RETRY_SECONDS);
}

int ClientOperationManager::QueueSize() const {
    return static_cast<int>(Queue().operations.size());
}

float ClientOperationManager::TimeSinceLastSync() const {
    return static_cast<float>(FrameTime::Realtime() - m_lastSuccessfulSyncTime);
}

void ClientOperationManager::SetCurrentSyncStatus(SyncStatus status) {
    m_currentSyncStatus = status == SyncStatus::Success && QueueSize() > 0 ? SyncStatus::Pending : status;
}

}  // namespace quillby::game
