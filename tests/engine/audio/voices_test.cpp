#include "base/files.h"
#include "engine/audio/audio.h"
#include "engine/audio/sound_catalog.h"
#include "tests/support/engine/engine_test.h"

namespace quillby::engine {
namespace {

// Sounds that the catalogue names but that have no files: with no output, a voice lasts as long as the catalogue says.
class Voices : public test::EngineTest {
protected:
    Voices() {
        const std::filesystem::path folder = DataFolder() / "content" / SOUND_FOLDER;
        std::filesystem::create_directories(folder);
        WriteFile(folder / SOUND_CATALOG_FILE, R"({"sfx/pop": {"file": "pop.ogg", "seconds": 2},
                                                  "sfx/tick": {"file": "tick.ogg", "seconds": 2, "voices": -1}})");
        Restart();
    }
};

TEST_F(Voices, OfAHostThatIsGoneAreItsOwnAndNoOthers) {
    const Ref<SceneObject> host = SceneObject::Create("Host");
    const Voice own = Audio::Play("sfx/pop", {.host = host});
    Wait(0.1);
    const Voice other = Audio::Play("sfx/pop");
    EXPECT_EQ(Audio::Voices("sfx/pop", host).size(), 1u);

    DestroyImmediate(host);
    EXPECT_TRUE(own.IsPlaying());
    for (const Voice& voice : Audio::Voices("sfx/pop", host)) voice.Stop();
    EXPECT_FALSE(own.IsPlaying());
    EXPECT_TRUE(other.IsPlaying());
    EXPECT_EQ(Audio::Voices("sfx/pop").size(), 1u);
}

// Only a damaged catalogue has a count below one; it lets any number of voices overlap, as a count of none does.
TEST_F(Voices, ACountBelowOneLetsAnyNumberOverlap) {
    for (int played = 0; played < 3; ++played) {
        Audio::Play("sfx/tick");
        Wait(0.1);
    }
    EXPECT_EQ(Audio::Voices("sfx/tick").size(), 3u);
}

}  // namespace
}  // namespace quillby::engine
