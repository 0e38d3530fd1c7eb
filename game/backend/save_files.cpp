#include "game/backend/save_files.h"

#include <stdexcept>

#include "base/crypto.h"
#include "base/log.h"
#include "base/text.h"
#include "engine/scene/callback.h"
#include "framework/data/build_info.h"
#include "framework/input/device_info.h"
#include "game/backend/backend_settings.h"

namespace quillby::game::SaveFiles {
namespace {

constexpr size_t MAX_ID_LENGTH = 128;

bool HasCheats() {
    return korvel::BuildInfo::Get()->cheats;
}

Path PathFor(std::string_view prefix, std::string_view userId) {
    if (!IsUsableId(userId)) throw std::invalid_argument("The user id cannot be part of a file name");
    return korvel::DeviceInfo::PersistentDataPath() / fmt::format("{}_{}.json", prefix, userId);
}

std::string Key() {
    return FromBase64(BackendSettings::Get().encryptionKey).value_or("");
}

std::string Iv() {
    return FromBase64(BackendSettings::Get().encryptionIv).value_or("");
}

std::string Encode(const std::string& json) {
    return HasCheats() ? json : AesEncrypt(json, Key(), Iv());
}

bool LooksLikeJson(std::string_view bytes) {
    const std::string_view start = Trim(bytes.substr(0, 32));
    return start.starts_with('{') || start.starts_with('[');
}

// Throws a FileError, a CipherError or a JsonError.
Json ReadJson(const Path& path) {
    const std::string bytes = ReadFile(path);
    const std::string name = path.filename().string();
    const auto decrypt = [&] {
        const std::string text = AesDecrypt(bytes, Key(), Iv());
        try {
            return Json::Parse(text, name);
        } catch (const JsonError&) {
            // The parser's message quotes the text, which may hold a token.
            throw JsonError(name + " is not JSON");
        }
    };
    if (!HasCheats() || !LooksLikeJson(bytes)) return decrypt();

    try {
        return Json::Parse(bytes, name);
    } catch (const JsonError&) {
        // A cipher text may begin with a brace too.
        try {
            return decrypt();
        } catch (const CipherError&) {
            throw JsonError(name + " is not JSON");
        }
    }
}

void KeepAside(const Path& path) {
    engine::Guarded([&] { SetAside(path); });
}

// What became of an attempt to read a player's file.
struct Reading {
    std::optional<PlayerData> data;
    bool isMissing = false;
    bool isCipherFailure = false;
    std::string error;
};

Reading Read(const Path& path) {
    Reading reading;
    try {
        reading.data = FromJsonValue<std::optional<PlayerData>>(ReadJson(path), path.filename().string());
    } catch (const FileError& error) {
        reading = {.isMissing = error.IsMissing(), .error = error.what()};
    } catch (const CipherError& error) {
        reading = {.isCipherFailure = true, .error = error.what()};
    } catch (const JsonError& error) {
        reading = {.error = error.what()};
    }
    if (!reading.data && !reading.isMissing) KeepAside(path);
    return reading;
}

void LogFailure(const Reading& reading) {
    if (reading.isMissing) {
        Log::Info("Creating new save file");
    } else if (reading.isCipherFailure) {
        Log::Info("Cryptographic exception, creating new save file");
    } else if (!reading.error.empty()) {
        Log::Error("Failed to load save file: {}", reading.error);
    }
}

}  // namespace

bool IsUsableId(std::string_view userId) {
    return userId.size() <= MAX_ID_LENGTH && IsPlainFileName(userId);
}

Path PlayerPath(std::string_view userId) {
    return PathFor("player", userId);
}

Path TempPath(std::string_view userId) {
    return PathFor("temp", userId);
}

Path PlayersPath() {
    return korvel::DeviceInfo::PersistentDataPath() / "players.json";
}

bool HasPlayer(std::string_view userId) {
    return std::filesystem::exists(PlayerPath(userId)) || std::filesystem::exists(TempPath(userId));
}

std::optional<PlayerData> ReadPlayer(std::string_view userId) {
    const Path path = PlayerPath(userId);
    Reading reading = Read(path);
    if (!reading.data) {
        Reading spare = Read(TempPath(userId));
        if (!spare.data) {
            LogFailure(reading.isMissing ? spare : reading);
            return std::nullopt;
        }
        // It is the only copy, and the next save would truncate it where it is.
        engine::Guarded([&] { RenameFile(TempPath(userId), path); });
        reading = std::move(spare);
    }
    Log::Info("Loaded the player file {}", path.string());
    return std::move(reading.data);
}

void WritePlayer(std::string_view userId, const PlayerData& data) {
    const std::string json = ToJson(data);
    if (HasCheats()) {
        try {
            FromJson<PlayerData>(json);
        } catch (const JsonError& error) {
            Log::Error("Could not deserialize created save file: {}", error.what());
            throw;
        }
    }
    const Path path = PlayerPath(userId);
    const bool corrupt = HasCheats() && data.runtime.cheatCorruptSaveFile;
    WriteFileAtomically(path, Encode(corrupt ? json.substr(0, json.size() / 2) : json), TempPath(userId));
    Log::Info("Saved the player file {}", path.string());
}

std::vector<PlayerListItem> ReadPlayers() {
    try {
        auto players = FromJsonValue<std::vector<PlayerListItem>>(ReadJson(PlayersPath()), "players.json");
        std::erase_if(players,
                      [](const PlayerListItem& player) { return !player.id.empty() && !IsUsableId(player.id); });
        return players;
    } catch (const FileError& error) {
        if (error.IsMissing()) return {};
        Log::Error("{}", error.what());
    } catch (const JsonError& error) {
        Log::Error("{}", error.what());
    } catch (const CipherError&) {
        Log::Info("The list of players was written with another key");
    }
    // It may hold the only tokens of other accounts.
    KeepAside(PlayersPath());
    return {};
}

void WritePlayers(const std::vector<PlayerListItem>& players) {
    WriteFileAtomically(PlayersPath(), Encode(ToJson(players)));
}

std::string ToLogText(PlayerData data) {
    data.facebookAccessToken.clear();
    data.appleIdentityToken.clear();
    if (data.localData.sessionRollbackData) data.localData.sessionRollbackData->refreshToken.clear();
    if (data.player) data.player->sessionToken.clear();
    return ToJson(data);
}

}  // namespace quillby::game::SaveFiles
