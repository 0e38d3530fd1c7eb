#pragma once

#include <string>
#include <utility>

#include "base/record/record.h"
#include "shared/meta/operations/operation.h"

namespace quillby::meta {

// Gives a new player the starting inventory.
struct GameInitOperation : MetaGameOperation {
    std::string clientVersion;

    explicit GameInitOperation(std::string clientVersion = {})
        : MetaGameOperation(OperationType::GameInit), clientVersion(std::move(clientVersion)) {}
    OperationResult Apply(const OperationContext& context) override;

    static void Describe(Fields<GameInitOperation>& fields);
};

// Raises the state's data version to the operation's.
struct UpdateVersionOperation : MetaGameOperation {
    UpdateVersionOperation() : MetaGameOperation(OperationType::Version) {}
    OperationResult Apply(const OperationContext& context) override;
};

// Records a newer client, and rewards the update.
struct UpdateClientVersionOperation : MetaGameOperation {
    std::string clientVersion;

    explicit UpdateClientVersionOperation(std::string clientVersion = {})
        : MetaGameOperation(OperationType::ClientVersion), clientVersion(std::move(clientVersion)) {}
    OperationResult Apply(const OperationContext& context) override;

    static void Describe(Fields<UpdateClientVersionOperation>& fields);
};

// Clears what has lapsed since the last session: a key quest that no longer blocks, and ended experiments' rewards.
struct StartSessionOperation : MetaGameOperation {
    int maxSecret = 0;  // The highest secret report that the running event allows; 0 without one.

    explicit StartSessionOperation(int maxSecret = 0)
        : MetaGameOperation(OperationType::StartSession), maxSecret(maxSecret) {}
    OperationResult Apply(const OperationContext& context) override;

    static void Describe(Fields<StartSessionOperation>& fields);
};

}  // namespace quillby::meta
