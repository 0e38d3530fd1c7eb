#pragma once

#include "shared/meta/operations/operation.h"

namespace quillby::meta {

// Applies operations to one synced state, and tells its listener of those that succeed. It catches nothing.
class MetaGameOperationManager {
public:
    class IOperationListener {
    public:
        virtual ~IOperationListener() = default;

        // The operation is gone after the call; keep its `Clone` or its `ToDictionary`.
        virtual void OperationApplied(MetaGameOperation& operation) = 0;
    };

    MetaGameOperationManager(const OperationContext& context, const IClock& clock,
                             IOperationListener* listener = nullptr)
        : m_context(context), m_clock(clock), m_listener(listener) {}

    const OperationContext& Context() const { return m_context; }

    // For a new operation, which is stamped first.
    OperationResult Apply(MetaGameOperation& operation);
    OperationResult Apply(MetaGameOperation&& operation) { return Apply(operation); }
    // For one that was made elsewhere, and keeps its stamp.
    OperationResult ApplyReceived(MetaGameOperation& operation, const IEventInfoProvider* eventInfo = nullptr);

private:
    OperationContext m_context;
    const IClock& m_clock;
    IOperationListener* m_listener;
};

}  // namespace quillby::meta
