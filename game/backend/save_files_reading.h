#pragma once

#include <optional>

#include "game/backend/player_data.h"
#include "game/backend/save_files.h"

namespace quillby::game::SaveFiles {

// What a reading of a player's files found.
struct Reading {
    std::optional<PlayerData> data;
    // The player's file was there but could not be read: the data, if any, comes from its copy.
    bool wasDamaged = false;
    // Without data: what the damaged file, or its copy, still held of the data that only this device keeps.
    std::optional<LocalData> salvaged;
};

}  // namespace quillby::game::SaveFiles
