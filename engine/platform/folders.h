#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace quillby::engine {

// Where the application keeps things. The two writable folders are made when first asked for.
class Folders {
public:
    // Saves and settings.
    static std::filesystem::path PersistentData();
    // What can be fetched again.
    static std::filesystem::path TemporaryCache();
    // What ships with the game; read only.
    static std::filesystem::path Content();

    struct Refusal {
        bool isInUse = false;  // Another process holds the claim; else the lock file cannot be opened or locked.
        std::string reason;
    };
    // Takes the persistent folder for this process, so that a second game started on it can tell and leave before
    // it writes there. The claim is an advisory lock on a file in the folder, held until the process ends (a crash
    // ends it too). Nothing once it is held, by this process too; otherwise why it is not. A lock file that cannot be
    // opened or locked refuses too, since a game that went on would not keep a second one out. A folder that takes no
    // write at all needs no claim, for nothing could be written there.
    static std::optional<Refusal> ClaimPersistentData();
};

}  // namespace quillby::engine
