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
};

}  // namespace quillby::engine
