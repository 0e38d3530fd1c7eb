#pragma once

#include <memory>
#include <set>
#include <vector>

#include "framework/net/server_request.h"
#include "game/prelude.h"
#include "shared/meta/events/event_manager.h"
#include "shared/meta/operations/operation_manager.h"

namespace quillby::game {

struct ClientOperationSaveData;
struct LoginResponse;

// Carries every change of the player's state to the game server. It numbers the operations and keeps them in the
// player's data until the server has accepted them, so no save holds a change without its operation. The server's
// answer replaces the synced state, and what it has not seen yet is applied again on top.
class ClientOperationManager : public SingletonBehaviour<ClientOperationManager>,
                               public meta::MetaGameOperationManager::IOperationListener {
public:
    ClientOperationManager();
    ~ClientOperationManager() override;

    // `SingletonBehaviour`'s, made once in this class's file rather than in every caller.
    static Ref<ClientOperationManager> Instance();

    NESTED_ENUMERATION(SyncStatus, Success = 0, Pending = 1, Syncing = 2, Failure = 3);
    NESTED_ENUMERATION(PlayerResponseStatus, None = 0, Success = 1, Failure = 2, PartialReject = 3, Invalid = 4);
    // The optional ones are quiet. The wallet ones have the server credit purchases.
    NESTED_ENUMERATION(RequestType, Optional = 0, Mandatory = 1, Wallet = 2, WalletOptional = 3);

    using Completion = Callback<ServerRequestStatus>;

    // Once until the next `Reset`. Queuing and flushing do it themselves.
    void Init();
    // For a session restart. A send in flight ends without its completion.
    void Reset();
    void OperationApplied(meta::MetaGameOperation& operation) override;

    // Sends the queue, after any send that is in flight. The first send of a session is the login.
    Routine Flush();
    Routine Flush(Completion completion, RequestType requestType);
    // Sends what is pending now and then, for as long as its host lives.
    Steps CoFlushWhenIdle();
    // The server owes the credit for a purchase: sends ask for it, and come sooner, until one succeeds.
    void AddPendingWalletRequest() { ++m_pendingWalletRequests; }

    static void SetupGameEvents(const meta::MetaGameEventManager::Configuration* configuration, bool isCached);

    int QueueSize() const;
    float TimeSinceLastSync() const;
    SyncStatus LastSyncStatus() const { return m_lastSyncStatus; }
    SyncStatus CurrentSyncStatus() const { return m_currentSyncStatus; }
    // Success is Pending while operations are queued.
    void SetCurrentSyncStatus(SyncStatus status);
    PlayerResponseStatus LastPlayerResponse() const { return m_lastPlayerResponse; }

    // For developers: applies each operation to a copy of the state as well, and reports when the two part.
    void SetCheatValidationEnabled(bool isEnabled);
    bool IsValidationCheatEnabled() const { return m_metaGameSaveValidationData != nullptr; }
    // Lets through the answers that `DebugData::delaySync` holds back.
    void CompletedDelayedSyncs() { m_delayedSyncs.clear(); }

protected:
    void OnApplicationPause(bool isPaused) override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    // One send and its answer, in `client_operation_manager_exchange.h`.
    struct Exchange;

    // The player's queue of operations.
    static ClientOperationSaveData& Queue();
    static int64_t IdOf(const Json& operation);

    Steps CoSendOperationQueueToServer(Completion completion, RequestType requestType);
    Routine StartSend(const std::shared_ptr<Exchange>& exchange, RequestType requestType);
    Steps CoHoldAnswer();
    void FlushCompleted(Exchange& exchange);
    void UpdatePlayerState(Exchange& exchange);
    void DropAnsweredOperations(const Exchange& exchange);
    void ReapplyOperations(meta::MetaGameSyncedSaveData& state);
    void ApplyServerState(const LoginResponse& answer);

    void ScheduleSave();
    void Save();
    // Those that the save on the disk holds. The server must never learn of an id that a crash could make the
    // device give out again.
    std::vector<Json> SavedOperations() const;
    void OnLocalSaveLoaded();
    void FlushOnReturn();
    void Validate(const meta::MetaGameOperation& operation);
    void ResetStatus();

    bool m_isInitialized = false;
    bool m_isSending = false;
    bool m_shouldSave = false;
    bool m_hasUnsavedOperations = false;  // Also after a save that failed.
    bool m_isSaveRetryDue = false;
    int m_firstUnsavedId = 0;  // While there are unsaved operations.
    bool m_isReapplyingOperations = false;
    bool m_isTakingUpAnswer = false;        // While the server's state replaces the player's.
    bool m_hasFailedToCacheEvents = false;  // Since the last write of the events' cache that went through.
    int m_loadCount = 0;  // Tells an answer for the player who is loaded from one for the player before.
    int m_pendingWalletRequests = 0;
    // The server answered that it holds nothing of the player: the next send brings the device's state.
    bool m_serverLacksState = false;
    double m_lastSuccessfulSyncTime = 0;
    DateTime m_pausedTime;
    SyncStatus m_lastSyncStatus = SyncStatus::Success;
    SyncStatus m_currentSyncStatus = SyncStatus::Pending;
    PlayerResponseStatus m_lastPlayerResponse = PlayerResponseStatus::None;
    RequestType m_sendingRequestType = RequestType::Mandatory;
    std::set<int> m_delayedSyncs;
    int m_nextDelayedSync = 0;
    // The copy that the cheat checks each operation against; null while it is off. Held apart, so that a file that
    // names this class does not compile the copies of the player's state.
    std::unique_ptr<meta::MetaGameSyncedSaveData> m_metaGameSaveValidationData;
    meta::ProgramLogger m_logger;
};

}  // namespace quillby::game
