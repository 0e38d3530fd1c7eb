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

// A write that fails, as on a full disk, leaves neither the file nor its half-written draft, nor an older copy hurt.
TEST(CacheFiles, AFailedWriteLeavesNoDraft) {
    const test::TemporaryFolder folder;
    WriteCacheFile(folder / "glyphs" / "font.fields", "old fields");
    for (const FileFaults::Step failing : {FileFaults::Step::Write, FileFaults::Step::Rename}) {
        const FileFaults faults([&](FileFaults::Step step, const Path&) { return step == failing; });
        WriteCacheFile(folder / "glyphs" / "font.fields", "new fields, drawn again");
        WriteCacheFile(folder / "glyphs" / "other.fields", "other fields");
    }
    EXPECT_THAT(ListFiles(folder.Path(), ""), testing::ElementsAre(folder / "glyphs" / "font.fields"));
    EXPECT_EQ(ReadFile(folder / "glyphs" / "font.fields"), "old fields");
}

}  // namespace
}  // namespace quillby::engine
