#pragma once

#include <cstdint>
#include <string>

#include "base/record/record.h"

// The game server's records of a player, as the player's file keeps them.
namespace quillby::game::Network::Data {

struct Player {
    static void Describe(Fields<Player>& fields);

    int64_t id = 0;
    std::string tag;
    std::string name;
    std::string avatar;  // A number, as text.
    int level = 0;
    int64_t livesTimestamp = 0;
    int competitionEventLeague = 0;
};

// The client sets only `player`.
struct SaveData {
    static void Describe(Fields<SaveData>& fields);

    int64_t time = 0;
    std::string sharedCodeRevision;
    Player player;
    Json config;
    std::string configHash;
    std::string sessionToken;
};

}  // namespace quillby::game::Network::Data
