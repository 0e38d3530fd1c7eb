/*
 * Copies a folder tree, turning a filesystem_error into a logged line and false. Nothing is rolled
 * back: what was copied before the failure stays in the target.
 */
#include "framework/data/file_system.h"

#include "base/log.h"

namespace quillby::korvel::FileSystem {

bool CopyDirectory(const Path& from, const Path& to) {
    using std::filesystem::copy_options;
    try {
        std::filesystem::create_directories(to);
        std::filesystem::copy(from, to, copy_options::recursive | copy_options::overwrite_existing);
        return true;
    } catch (const std::filesystem::filesystem_error& error) {
        Log::Error("Error saving:{}", error.what());
        return false;
    }
}

}  // namespace quillby::korvel::FileSystem
