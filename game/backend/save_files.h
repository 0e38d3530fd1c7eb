#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/files.h"
#include "game/backend/player_data.h"

// The files of the players on this device. They are JSON, encrypted unless the build has cheats, which reads both
// forms. Each is replaced in one step, so a crash or a failed write leaves the last save whole, and a player's file has
// a copy beside it, so that a file damaged later on loses nothing.
namespace quillby::game::SaveFiles {

// An id comes from the network, and goes into file names.
bool IsUsableId(std::string_view userId);
// Both throw for an id that is not usable.
Path PlayerPath(std::string_view userId);
Path TempPath(std::string_view userId);
Path CopyPath(std::string_view userId);
Path PlayersPath();

bool HasPlayer(std::string_view userId);
// What a reading found, in `save_files_reading.h`: its optional records cost each file that names it.
struct Reading;

// From the player's file, or else from a temporary file that an interrupted save has left, or else from the copy. A
// file that cannot be read is renamed to "NAME.damaged", so that no later save overwrites it. No data when none is of
// use.
Reading LoadPlayer(std::string_view userId);
std::optional<PlayerData> ReadPlayer(std::string_view userId);
void WritePlayer(std::string_view userId, const PlayerData& data);

// Empty when the list cannot be read.
std::vector<PlayerListItem> ReadPlayers();
void WritePlayers(const std::vector<PlayerListItem>& players);

// The data as JSON with its tokens blanked, for the log.
std::string ToLogText(PlayerData data);

}  // namespace quillby::game::SaveFiles
