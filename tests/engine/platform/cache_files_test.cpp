#include "engine/platform/cache_files.h"

#include <gmock/gmock.h>

#include "base/files.h"
#include "tests/support/folders.h"

namespace quillby::engine {
namespace {

using namespace std::chrono_literals;

void Age(const Path& path, std::chrono::seconds age) {
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - age);
}

// Files of content that is gone go; what is in use or still being written stays.
TEST(CacheFiles, OnlyThoseUnusedForLongAreRemoved) {
    const test::TemporaryFolder folder;
    struct Case {
        const char* name;
        std::chrono::seconds age;
        bool isKept;
    };
    const Case cases[] = {
        {"old.levels", std::chrono::days(31), false},
        {"recent.levels", std::chrono::days(29), true},
        {"stale.levels.41.tmp", 2h, false},
        {"being_written.levels.42.tmp", 10s, true},
        {"touched.fields", std::chrono::days(90), true},
    };
    for (const Case& file : cases) {
        WriteFile(folder / file.name, "texels");
        Age(folder / file.name, file.age);
    }
    std::filesystem::create_directory(folder / "folder");
    Age(folder / "folder", std::chrono::days(90));
    // A file that is read is marked as used.
    TouchCacheFile(folder / "touched.fields");

    EXPECT_EQ(RemoveUnusedCacheFiles(folder.Path()), 2);
    for (const Case& file : cases) EXPECT_EQ(std::filesystem::exists(folder / file.name), file.isKept) << file.name;
    EXPECT_TRUE(std::filesystem::exists(folder / "folder"));

    // A cache that was never made has nothing to remove, and nothing is wrong.
    EXPECT_EQ(RemoveUnusedCacheFiles(folder / "never made"), 0);
    EXPECT_EQ(RemoveUnusedCacheFiles(folder.Path(), {.unused = 0s, .draft = 0s}), 3);
}

}  // namespace
}  // namespace quillby::engine
