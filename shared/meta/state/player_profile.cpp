/*
 * Lists the profile's fields under their member names, so that it can be a record.
 */
#include "shared/meta/state/player_profile.h"

namespace quillby::meta {

void PlayerProfile::Describe(Fields<PlayerProfile>& fields) {
    FIELD(tag);
    FIELD(nick);
    FIELD(avatar);
    FIELD(coins);
    FIELD(sagaProgress);
    FIELD(competitionEventLeague);
}

}  // namespace quillby::meta
