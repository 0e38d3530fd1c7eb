/*
 * Lists the fields that all operations share on the wire, stamps new operations, and gives the
 * common refusal for numbers out of range.
 */
#include "shared/meta/operations/operation.h"

#include <cmath>

namespace quillby::meta {

void MetaGameOperation::Describe(Fields<MetaGameOperation>& fields) {
    FIELD(id);
    FIELD(type).Required();
    FIELD(configSignature);
    FIELD(metaVersion);
    FIELD(timestamp);
}

void MetaGameOperation::Stamp(DateTime now) {
    metaVersion = MetaGameVersion::VERSION;
    // Rounds to a whole millisecond, where a cast would cut the fraction off.
    timestamp = std::llrint((now - DateTime::UnixEpoch()).TotalMilliseconds());
}

OperationResult MetaGameOperation::RefuseAsImplausible(const OperationContext& context) const {
    return Fail(context, "Operation failed, implausible amount in {}", type);
}

}  // namespace quillby::meta
