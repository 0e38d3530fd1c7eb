#pragma once

#include <cstdint>
#include <string>

#include "shared/config/master_configuration.h"
#include "shared/meta/meta_game_logger.h"
#include "shared/meta/state/synced_save_data.h"

namespace quillby::meta {

// What a game server wants to hear of. The time stamp is the operation's own.
class IMetaGameOperationCallbacks {
public:
    virtual ~IMetaGameOperationCallbacks() = default;

    virtual void ReportEventProgress(const std::string& eventId, int amount, int64_t timestamp) = 0;
    virtual void ReportBundleClaimed(const std::string& bundleId, int64_t timestamp) = 0;
};

// All that a change of the synced state may look at, so that client and server come to the same result.
struct OperationContext {
    const MasterConfiguration& master;
    MetaGameSyncedSaveData& save;
    MetaGameLogger& logger;
    IMetaGameOperationCallbacks* callbacks = nullptr;
};

}  // namespace quillby::meta
