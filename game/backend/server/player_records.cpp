/*
 * Names the members of both records to the record system, so a member added to either struct needs
 * its own line here to be described.
 */
#include "game/backend/server/player_records.h"

namespace quillby::game::Network::Data {

void Player::Describe(Fields<Player>& fields) {
    FIELD(id);
    FIELD(tag);
    FIELD(name);
    FIELD(avatar);
    FIELD(level);
    FIELD(livesTimestamp);
    FIELD(competitionEventLeague);
}

void SaveData::Describe(Fields<SaveData>& fields) {
    FIELD(time);
    FIELD(sharedCodeRevision);
    FIELD(player);
    FIELD(config);
    FIELD(configHash);
    FIELD(sessionToken);
}

}  // namespace quillby::game::Network::Data
