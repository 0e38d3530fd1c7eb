/*
 * Names the fields of a level attempt's starting state, and of the boosters within it, to the
 * record library through `Fields`.
 */
#include "shared/config/session_configuration.h"

namespace quillby {

void PreGameBooster::Describe(Fields<PreGameBooster>& fields) {
    FIELD(id);
    FIELD(source);
}

void SessionConfiguration::Describe(Fields<SessionConfiguration>& fields) {
    FIELD(randomSeed);
    FIELD(preGameBoosters);
    FIELD(validMetaCollectibles);
    FIELD(dynamicTunerState);
    FIELD(useIncrementalCostForOutOfMoves);
}

}  // namespace quillby
