/*
 * Builds small YAML sources into sound files in a temporary folder and checks the files, the
 * returned catalog and the errors. Within one test each Build overwrites the same source file
 * while the out and cache folders stay, so a later build meets what an earlier one left. The last
 * test hands a song straight to Arrange and needs no folder.
 */
#include <set>

#include <gmock/gmock.h>
#include <yaml-cpp/yaml.h>

#include "tests/support/folders.h"
#include "tools/pack/sound/score.h"
#include "tools/pack/sound/sound_step.h"

namespace quillby::pack {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

class SoundStep : public testing::Test {
protected:
    engine::SoundCatalog Build(std::string_view yaml) {
        WriteFile(m_folder / "sound/all.yaml", yaml);
        return BuildSounds(m_folder / "sound", m_folder / "out", m_folder / "cache");
    }

    test::TemporaryFolder m_folder;
};

TEST_F(SoundStep, RendersOnlyWhatChangedAndDropsWhatIsGone) {
    const auto first =
        Build("sfx/a: tone C5 E5 step=.5 len=.2 | vary=2\nsfx/b: pop C5\nmusic/c: {band: {vibes: C4 E4}}");
    // The second note starts after one step of .5 and lasts .2, which makes 0.7 seconds.
    EXPECT_NEAR(first.at("sfx/a").seconds, 0.7, 0.02);
    EXPECT_EQ(first.at("sfx/a").vary, 2);
    EXPECT_GT(first.at("music/c").seconds, 1.9);

    Build("sfx/a: tone C5 E5 step=.5 len=.2 | vary=2\nsfx/b: pop D5");
    // The first build accounts for three entries and the changed sfx/b for a fourth, so the cache
    // keeps entries that the current source no longer uses.
    EXPECT_EQ(ListFiles(m_folder / "cache").size(), 4u);
    EXPECT_EQ(ListFiles(m_folder / "out").size(), 3u);
}

// Two builds of one source, each with a cache of its own as on two machines, make the same bytes: a file that
// changes is a source that did.
TEST_F(SoundStep, MakesTheSameFilesFromTheSameSources) {
    WriteFile(m_folder / "sound/all.yaml", "sfx/a: pop C5\nmusic/c: {band: {vibes: C4 E4}}");
    // With a shared cache the second build could reuse the first one's results, and equal bytes
    // would prove nothing.
    for (const char* build : {"1", "2"}) {
        BuildSounds(m_folder / "sound", m_folder / "out" / build, m_folder / "cache" / build);
    }
    std::set<std::string> kinds;
    for (const Path& file : ListFiles(m_folder / "out/1")) {
        kinds.insert(file.extension().string());
        EXPECT_EQ(ReadFile(file), ReadFile(m_folder / "out/2" / file.filename())) << file.filename();
    }
    // Without this check an empty output folder would pass, since the loop would compare nothing.
    EXPECT_TRUE(kinds.contains(".ogg") && kinds.contains(".wav"));
}

TEST_F(SoundStep, NamesTheLineOfAMistake) {
    const std::pair<const char*, const char*> cases[] = {
        {"sfx/b: kazoo C5", "unknown voice 'kazoo'"},
        {"sfx/b: pop H5", "'H5'"},
        {"sfx/b: pop C5 len=0", "'len'"},
        {"sfx/b: pop C5 | loud=1", "'loud'"},
        {"sfx/a: pop D5", "already"},
        {"music/b: {band: {chords: Cx, piano: x}}", "unknown chord 'Cx'"},
        {"music/b: {band: {piano: x}}", "there are none"},
        {"music/b: {sections: {A: {piano: C4}}, form: [B]}", "unknown section 'B'"},
    };
    for (const auto& [line, message] : cases) {
        EXPECT_THAT([&] { Build(fmt::format("sfx/a: pop C5\n{}", line)); },
                    ThrowsMessage<std::runtime_error>(testing::AllOf(HasSubstr("all.yaml:2:"), HasSubstr(message))));
    }
}

TEST_F(SoundStep, FindsPostedSoundsThatDoNotExist) {
    WriteFile(m_folder / "src/a.cpp",
              "Post(\"sfx/a\"); // sfx/comment\nPost(\"sfx/ui_\" + kind);\nPost(\"music/lost\");");
    WriteFile(m_folder / "src/b.yaml", "A: {sprite: icons_sfx/on, clips: {hit: {events: 0=sfx/gone; 1=sfx/a}}}");
    // Three look-alikes must stay out of the result: the name in a comment, the prefix that is
    // completed at run time, and icons_sfx/on, where sfx/ is only the tail of a longer word.
    EXPECT_THAT(FindMissingSounds(std::array{m_folder / "src"}, Build("sfx/a: pop C5")),
                ElementsAre(HasSubstr("a.cpp:3: there is no sound 'music/lost'"),
                            HasSubstr("b.yaml:1: there is no sound 'sfx/gone'")));
}

TEST(Arranger, WalksTheBassAndSwingsTheTune) {
    const std::vector<SampledNote> notes = Arrange(YAML::Load(
        "{tempo: 60, swing: .75, band: {bass: w w w w}, sections: {A: {chords: C7 | F7, tune: . C5 - . . . . . | .}},"
        " form: [A flute]}"));
    std::vector<int> keys;
    for (const SampledNote& note : notes) keys.push_back(note.key);
    // The bass climbs C E G and drops to E, a semitone below the F that follows. The tune's 72
    // comes last although it sounds early, so notes are grouped by part, not sorted by start.
    EXPECT_THAT(keys, ElementsAre(36, 40, 43, 40, 41, 45, 48, 51, 72));
    // At tempo 60 a beat lasts one second. The C5 is on the second of eight steps, which would be
    // 0.5 when played straight; swing moves it to 0.75.
    EXPECT_NEAR(notes.back().start, 0.75, 0.011);
}

}  // namespace
}  // namespace quillby::pack
