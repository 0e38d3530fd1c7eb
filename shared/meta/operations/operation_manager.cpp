/*
 * Runs an operation against the synced state: a new one is stamped first, then it is checked for a
 * type, sanitized, applied and, on success, reported to the listener.
 */
#include "shared/meta/operations/operation_manager.h"

namespace quillby::meta {

OperationResult MetaGameOperationManager::Apply(MetaGameOperation& operation) {
    operation.Stamp(m_clock.UtcNow());
    return ApplyReceived(operation);
}

OperationResult MetaGameOperationManager::ApplyReceived(MetaGameOperation& operation,
                                                        const IEventInfoProvider* eventInfo) {
    if (operation.type.empty() || operation.type == NameOf(OperationType::None)) {
        m_context.logger.LogError("Invalid operation type: {}", operation.type);
        return OperationResult::Failure;
    }
    // Must come before `Apply`, which works with the corrected fields.
    operation.Sanitize(m_context, eventInfo);
    const OperationResult result = operation.Apply(m_context);
    if (result == OperationResult::Success && m_listener) m_listener->OperationApplied(operation);
    return result;
}

}  // namespace quillby::meta
