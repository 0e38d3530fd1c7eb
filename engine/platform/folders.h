#pragma once

#include <filesystem>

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

    // Takes the persistent folder for this process, so that a second game started on it can tell and leave before
    // it writes there. The claim is an advisory lock on a file in the folder, held until the process ends (a crash
    // ends it too). False while another process holds it; true again for the same process, and where the folder
    // takes no lock file at all, since nothing could be written there either.
    static bool ClaimPersistentData();
};

}  // namespace quillby::engine
