#include "engine/render/texture_levels.h"

#include <sys/stat.h>

#include "base/files.h"
#include "engine/assets/asset_bundle.h"
#include "engine/platform/cache_files.h"
#include "engine/platform/screen.h"
#include "engine/render/graphics.h"
#include "tests/support/engine/engine_test.h"

namespace quillby::test {
namespace {

using namespace engine;

using Texels = std::vector<Pixel>;

Texels TexelsOf(const TextureLevels::Level& level) {
    return {level.pixels.begin(), level.pixels.end()};
}

TEST(TextureLevels, ArePremultipliedBottomRowFirstAndEachTheMeanOfTheLargerOne) {
    // Red and green above a half clear blue and a clear white.
    Bitmap picture(4, 2);
    for (int x = 0; x < 4; ++x) {
        picture.At(x, 0) = x < 2 ? Pixel{255, 0, 0, 255} : Pixel{0, 255, 0, 255};
        picture.At(x, 1) = x < 2 ? Pixel{0, 0, 255, 128} : Pixel{255, 255, 255, 0};
    }
    const TextureLevels made = TextureLevels::Of(picture);
    ASSERT_EQ(made.Levels().size(), std::size_t(TextureLevels::LAST_LEVEL + 1));

    const Pixel blue{0, 0, 128, 128}, clear{}, red{255, 0, 0, 255}, green{0, 255, 0, 255};
    EXPECT_EQ(TexelsOf(made.Levels()[0]), (Texels{blue, blue, clear, clear, red, red, green, green}));
    EXPECT_EQ(TexelsOf(made.Levels()[1]), (Texels{{128, 0, 64, 192}, {0, 128, 0, 128}}));
    // Two by one shrinks to one, with each texel counted twice.
    EXPECT_EQ(TexelsOf(made.Levels()[2]), (Texels{{64, 64, 32, 160}}));
    for (int level = 0; level <= TextureLevels::LAST_LEVEL; ++level) {
        EXPECT_EQ(made.Levels()[level].width, TextureLevels::Side(4, level));
        EXPECT_EQ(made.Levels()[level].height, 1 + (level == 0));
    }
}

// A picture from a bundle is decoded once; later starts read its levels from the cache folder.
class CachedPictures : public EngineTest {
protected:
    CachedPictures() {
        // Red and green above blue and yellow, in quarters four texels wide.
        Bitmap quarters(8, 8);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const Pixel colours[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}};
                quarters.At(x, y) = colours[(x / 4) + 2 * (y / 4)];
            }
        }
        m_png = quarters.EncodePng();
    }

    // Starts the game afresh, and tells what the picture looks like, quarter by quarter from the top left.
    std::string DrawAfterRestart() {
        Restart();
        Screen::SetSize(64, 64);
        AssetBundle::FromEntries("pictures", {{.type = "Texture",
                                               .name = "quarters",
                                               .fields = Json::Parse(R"({"width": 8, "height": 8})"),
                                               .bytes = m_png}});
        Spawn("camera: {Camera: {size: 2}}");
        Spawn("picture: {size: [4, 4], RawImage: {texture: quarters}}");
        Step();
        const Bitmap shot = Graphics::Capture();
        std::string letters;
        for (const auto [x, y] : {std::pair{16, 16}, {48, 16}, {16, 48}, {48, 48}}) {
            const Pixel pixel = shot.At(x, y);
            letters += pixel.r > 200 ? (pixel.g > 200 ? 'Y' : 'R') : pixel.g > 200 ? 'G' : pixel.b > 200 ? 'B' : '?';
        }
        TextureLevels::FinishWriting();
        return letters;
    }

    const std::string& Png() const { return m_png; }
    std::vector<Path> CachedFiles() const { return ListFiles(DataFolder() / "temporary" / "pictures", ".levels"); }

    static ino_t FileNumber(const Path& path) {
        struct stat status{};
        return stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
    }

private:
    std::string m_png;
};

TEST_F(CachedPictures, AreReadOnLaterStartsAndMadeAnewWhenDamaged) {
    EXPECT_EQ(DrawAfterRestart(), "RGBY");
    const std::vector<Path> files = CachedFiles();
    ASSERT_EQ(files.size(), 1u);
    const Path file = files[0];
    const std::string kept = ReadFile(file);
    // Kept packed: the plain quarters take a small part of their levels' 84 texels.
    EXPECT_LT(kept.size(), 84 * sizeof(Pixel) / 2);

    // Read, not written again.
    const ino_t written = FileNumber(file);
    EXPECT_EQ(DrawAfterRestart(), "RGBY");
    EXPECT_EQ(FileNumber(file), written);

    // A file that is read is in use, however long ago it was made.
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() - std::chrono::days(60));
    EXPECT_EQ(DrawAfterRestart(), "RGBY");
    RemoveUnusedCacheFiles();
    EXPECT_EQ(CachedFiles(), files);

    const std::pair<const char*, std::string> damages[] = {
        {"a texel changed",
         [&] {
             std::string changed = kept;
             changed[changed.size() / 2] ^= 0x5a;
             return changed;
         }()},
        {"cut short", kept.substr(0, kept.size() - 4)},
        {"grown", kept + "more"},
        {"a header changed", "X" + kept.substr(1)},
        {"empty", ""},
    };
    for (const auto& [damage, bytes] : damages) {
        SCOPED_TRACE(damage);
        WriteFile(file, bytes);
        EXPECT_EQ(DrawAfterRestart(), "RGBY");
        EXPECT_EQ(ReadFile(file), kept);
        EXPECT_EQ(CachedFiles().size(), 1u);
    }
}

// The content's own pictures come with their levels made when it was built, in the form that the cache keeps.
TEST_F(CachedPictures, AreReadFromTheContentWhenItWasBuiltWithThem) {
    const std::optional<std::string> made = TextureLevels::FileOf(Png(), 8, 8);
    ASSERT_TRUE(made);
    EXPECT_FALSE(TextureLevels::FileOf(Png(), 8, 4));
    const Path file = DataFolder() / "content" / TextureLevels::MADE_AHEAD / TextureLevels::FileNameOf(Png(), 8, 8);
    std::filesystem::create_directories(file.parent_path());
    WriteFile(file, *made);
    EXPECT_EQ(DrawAfterRestart(), "RGBY");
    EXPECT_TRUE(CachedFiles().empty());

    // One that does not check out is passed by, and the cache makes its own: the same file.
    std::string damaged = *made;
    damaged[damaged.size() / 2] ^= 0x5a;
    WriteFile(file, damaged);
    EXPECT_EQ(DrawAfterRestart(), "RGBY");
    const std::vector<Path> files = CachedFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].filename(), file.filename());
    EXPECT_EQ(ReadFile(files[0]), *made);
}

}  // namespace
}  // namespace quillby::test
