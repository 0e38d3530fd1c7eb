#include "game/backend/save_files.h"

#include <stdexcept>

#include "base/crypto.h"
#include "base/log.h"
#include "base/text.h"
#include "engine/scene/callback.h"
#include "engine/text/unicode.h"
#include "framework/data/build_info.h"
#include "framework/input/device_info.h"
#include "game/backend/backend_settings.h"
#include "game/backend/save_files_reading.h"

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

// A plain file that an editor has saved with a byte-order mark, or as UTF-16, as the UTF-8 that the game writes.
std::string AsUtf8(std::string bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) return bytes.substr(3);
    const bool isLittleEndian = bytes.starts_with("\xFF\xFE");
    if (!isLittleEndian && !bytes.starts_with("\xFE\xFF")) return bytes;
    const auto unit = [&](size_t at) -> char32_t {
        const auto low = static_cast<unsigned char>(bytes[at + (isLittleEndian ? 0 : 1)]);
        const auto high = static_cast<unsigned char>(bytes[at + (isLittleEndian ? 1 : 0)]);
        return (char32_t{high} << 8) | low;
    };
    std::u32string text;
    for (size_t at = 2; at + 1 < bytes.size(); at += 2) {
        char32_t letter = unit(at);
        if (letter >= 0xD800 && letter < 0xDC00 && at + 3 < bytes.size()) {
            const char32_t second = unit(at + 2);
            if (second >= 0xDC00 && second < 0xE000) {
                letter = 0x10000 + ((letter - 0xD800) << 10) + (second - 0xDC00);
                at += 2;
            }
        }
        text += letter;
    }
    return engine::unicode::Encode(text);
}

// Throws a FileError, a CipherError or a JsonError.
Json ReadJson(const Path& path) {
    const std::string bytes = HasCheats() ? AsUtf8(ReadFile(path)) : ReadFile(path);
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

// The JSON value that `text` begins with, as far as the text holds it whole; nothing when it is cut off first.
std::optional<std::string_view> LeadingValue(std::string_view text) {
    text = text.substr(std::min(text.find_first_not_of(" \t\r\n"), text.size()));
    if (text.empty()) return std::nullopt;
    if (text.front() != '{' && text.front() != '[' && text.front() != '"') {
        const size_t end = text.find_first_of(",}] \t\r\n");
        return end == std::string_view::npos ? std::nullopt : std::optional(text.substr(0, end));
    }
    int depth = 0;
    bool isInString = false;
    for (size_t at = 0; at < text.size(); ++at) {
        const char letter = text[at];
        if (isInString) {
            if (letter == '\\') {
                ++at;
            } else if (letter == '"') {
                isInString = false;
                if (depth == 0) return text.substr(0, at + 1);
            }
        } else if (letter == '"') {
            isInString = true;
        } else if (letter == '{' || letter == '[') {
            ++depth;
        } else if ((letter == '}' || letter == ']') && --depth == 0) {
            return text.substr(0, at + 1);
        }
    }
    return std::nullopt;
}

// The value of the first member of that name in `text`, read as a T, if it is there whole and of that type.
template <class T>
std::optional<T> MemberOf(std::string_view text, std::string_view name) {
    const std::string key = fmt::format("\"{}\"", name);
    for (size_t at = text.find(key); at != std::string_view::npos; at = text.find(key, at + 1)) {
        std::string_view rest = text.substr(at + key.size());
        rest = rest.substr(std::min(rest.find_first_not_of(" \t\r\n"), rest.size()));
        if (!rest.starts_with(':')) continue;
        const std::optional<std::string_view> value = LeadingValue(rest.substr(1));
        if (!value) return std::nullopt;
        try {
            return FromJson<T>(*value, name);
        } catch (const JsonError&) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// What a save that cannot be read still holds of what only this device keeps: the whole of its local data when that
// survived, or else the scores, the count of levels and the first start. The text is whole up to the damage, and
// after it too when the damage lies inside.
std::optional<LocalData> Salvage(const std::string& bytes) {
    const std::string utf8 = AsUtf8(bytes);
    std::string text;
    try {
        text = HasCheats() && LooksLikeJson(utf8) ? utf8 : AesDecryptWholeBlocks(bytes, Key(), Iv());
    } catch (const CipherError&) {
        return std::nullopt;
    }
    const size_t at = text.find("\"localData\"");
    if (at == std::string::npos) return std::nullopt;
    const std::string_view local = std::string_view(text).substr(at);
    if (std::optional<LocalData> whole = MemberOf<LocalData>(local, "localData")) return whole;
    LocalData data;
    bool isFound = false;
    if (auto highscores = MemberOf<std::map<std::string, int64_t>>(local, "highscores")) {
        data.highscores = std::move(*highscores);
        isFound = true;
    }
    if (auto levels = MemberOf<int>(local, "levelsCompleted")) {
        data.levelsCompleted = *levels;
        isFound = true;
    }
    if (auto lastLevel = MemberOf<std::string>(local, "lastCompletedLevel")) data.lastCompletedLevel = *lastLevel;
    if (auto firstStart = MemberOf<DateTime>(local, "firstStartTime")) {
        data.analytics.firstStartTime = *firstStart;
        isFound = true;
    }
    return isFound ? std::optional(std::move(data)) : std::nullopt;
}

// What became of an attempt to read one file.
struct FileReading {
    std::optional<PlayerData> data;
    bool isMissing = false;
    bool isCipherFailure = false;
    std::string error;
    std::string bytes;  // Of a file that was there but could not be read.
};

FileReading Read(const Path& path) {
    FileReading reading;
    try {
        reading.data = FromJsonValue<std::optional<PlayerData>>(ReadJson(path), path.filename().string());
    } catch (const FileError& error) {
        reading = {.isMissing = error.IsMissing(), .error = error.what()};
    } catch (const CipherError& error) {
        reading = {.isCipherFailure = true, .error = error.what()};
    } catch (const JsonError& error) {
        reading = {.error = error.what()};
    }
    if (!reading.data && !reading.isMissing) {
        reading.bytes = TryReadFile(path).value_or("");
        KeepAside(path);
    }
    return reading;
}

void LogFailure(const FileReading& reading) {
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

Path CopyPath(std::string_view userId) {
    return PathFor("copy", userId);
}

Path PlayersPath() {
    return korvel::DeviceInfo::PersistentDataPath() / "players.json";
}

bool HasPlayer(std::string_view userId) {
    if (std::filesystem::exists(PlayerPath(userId))) return true;
    // A temporary file that a stop cut short holds no save.
    try {
        return FromJsonValue<std::optional<PlayerData>>(ReadJson(TempPath(userId)), "temp").has_value();
    } catch (const FileError&) {
    } catch (const CipherError&) {
    } catch (const JsonError&) {
    }
    return false;
}

Reading LoadPlayer(std::string_view userId) {
    const Path path = PlayerPath(userId);
    FileReading reading = Read(path);
    if (reading.data) {
        Log::Info("Loaded the player file {}", path.string());
        return {.data = std::move(reading.data)};
    }
    if (FileReading spare = Read(TempPath(userId)); spare.data) {
        // It is the only copy, and the next save would truncate it where it is.
        engine::Guarded([&] { RenameFile(TempPath(userId), path); });
        Log::Info("Loaded the player file {}", path.string());
        return {.data = std::move(spare.data), .wasDamaged = !reading.isMissing};
    }
    FileReading copy = Read(CopyPath(userId));
    if (copy.data) {
        Log::Warning("The save of {} could not be read, and its copy is taken instead", userId);
        return {.data = std::move(copy.data), .wasDamaged = !reading.isMissing};
    }
    LogFailure(reading);
    if (reading.isMissing) return {};
    std::optional<LocalData> salvaged = Salvage(reading.bytes);
    if (!salvaged) salvaged = Salvage(copy.bytes);
    if (salvaged) Log::Warning("What the damaged save of {} still holds of this device's data is kept", userId);
    return {.wasDamaged = true, .salvaged = std::move(salvaged)};
}

std::optional<PlayerData> ReadPlayer(std::string_view userId) {
    return LoadPlayer(userId).data;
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
    const std::string bytes = Encode(corrupt ? json.substr(0, json.size() / 2) : json);
    // The copy is written whole first and takes its name only after the save has, so that the game never stops with
    // a copy newer than the save, nor one more than a moment older.
    const Path copyDraft = CopyPath(userId).string() + ".next";
    bool hasCopy = true;
    try {
        WriteFileAtomically(copyDraft, bytes);
    } catch (const FileError& error) {
        hasCopy = false;
        Log::Warning("The copy of the save was not written: {}", error.what());
    }
    WriteFileAtomically(path, bytes, TempPath(userId));
    Log::Info("Saved the player file {}", path.string());
    // The save itself went through, and a copy that stays behind is only a save older.
    try {
        if (hasCopy) RenameFile(copyDraft, CopyPath(userId));
    } catch (const FileError& error) {
        Log::Warning("The copy of the save was not written: {}", error.what());
    }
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
