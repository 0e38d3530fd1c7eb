#pragma once

#include <cstdint>
#include <string>

#include "base/record/record.h"

namespace quillby::meta {

// What other players may see of a player.
struct PlayerProfile {
    std::string tag;
    std::string nick;
    int avatar = 0;
    int64_t coins = 0;
    int sagaProgress = 0;
    int competitionEventLeague = 0;

    static void Describe(Fields<PlayerProfile>& fields);
};

}  // namespace quillby::meta
