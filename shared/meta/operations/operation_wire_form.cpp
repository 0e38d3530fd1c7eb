#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "shared/config/meta_game_exception.h"
#include "shared/meta/events/event_manager.h"  // With the operations that events keep in their own files.
#include "shared/meta/operations/event_operations.h"
#include "shared/meta/operations/inventory_operations.h"
#include "shared/meta/operations/level_operations.h"
#include "shared/meta/operations/player_operations.h"
#include "shared/meta/operations/quest_operations.h"
#include "shared/meta/operations/session_operations.h"

namespace quillby::meta {

namespace {

[[noreturn]] void ThrowUnmapped(std::string_view type) {
    throw MetaGameException(500, fmt::format("Class type mapping missing for meta game operation type: {}", type));
}

// By its C++ class, since one class goes by the type of its base.
const Type& ClassOf(const MetaGameOperation& operation) {
    for (const OperationType kind : AllValues<OperationType>()) {
        if (kind == OperationType::None) continue;
        const Type& candidate = MetaGameOperation::GetOperationClassType(kind);
        if (*candidate.id == typeid(operation)) return candidate;
    }
    ThrowUnmapped(operation.type);
}

std::unique_ptr<MetaGameOperation> Create(const Type& operationClass) {
    return std::unique_ptr<MetaGameOperation>(static_cast<MetaGameOperation*>(operationClass.create()));
}

}  // namespace

#define QUILLBY_OPERATION_CLASS(type, number, Class) \
    case OperationType::type: return TypeOf<Class>();

const Type& MetaGameOperation::GetOperationClassType(OperationType kind) {
    switch (kind) {
        QUILLBY_OPERATION_TYPES(QUILLBY_OPERATION_CLASS)
        case OperationType::None: break;
    }
    ThrowUnmapped(fmt::format("{}", kind));
}

#undef QUILLBY_OPERATION_CLASS

const Type& MetaGameOperation::ChooseClass(const Json& json) {
    const std::string& name = json.At("type").AsString();
    const std::optional<OperationType> kind = ParseEnum<OperationType>(name);
    if (!kind) ThrowUnmapped(name);
    // The claim of an event's reward travels under the name of a plain claim, and is known by its event. Read as a
    // plain claim, it would leave the event's state on the server that the client has let go of.
    const Json* eventId = json.Find("eventId");
    if (*kind == OperationType::ClaimBundle && eventId && !eventId->IsNull())
        return GetOperationClassType(OperationType::ClaimEventReward);
    return GetOperationClassType(*kind);
}

std::unique_ptr<MetaGameOperation> MetaGameOperation::FromDictionary(const Json& json) {
    const Type& operationClass = ChooseClass(json);
    std::unique_ptr<MetaGameOperation> operation = Create(operationClass);
    ReadValue(operationClass, operation.get(), json, "operation");
    return operation;
}

Json MetaGameOperation::ToDictionary() const {
    return WriteValue(ClassOf(*this), this);
}

std::unique_ptr<MetaGameOperation> MetaGameOperation::Clone() const {
    const Type& operationClass = ClassOf(*this);
    std::unique_ptr<MetaGameOperation> copy = Create(operationClass);
    CopyValue(operationClass, copy.get(), this);
    return copy;
}

}  // namespace quillby::meta
