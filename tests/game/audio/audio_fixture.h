#pragma once

#include "engine/audio/audio.h"
#include "game/prelude.h"
#include "tests/support/engine/engine_test.h"

namespace quillby::game {

// The game's own sounds, with a note of each that is played.
class AudioFixture : public test::EngineTest {
protected:
    AudioFixture() : EngineTest(Content::Built) {
        Audio::Played().Add([this](std::string_view name) { m_played.emplace_back(name.substr(name.rfind('/') + 1)); });
    }
    ~AudioFixture() override { EndApplication(); }

    // The last parts of the names played since the last call.
    std::vector<std::string> TakePlayed() { return std::exchange(m_played, {}); }

    // The loudest sample of the next seconds.
    float PeakOver(double seconds) {
        Audio::TakeMix();
        Wait(seconds);
        float peak = 0;
        for (float sample : Audio::TakeMix()) peak = std::max(peak, std::abs(sample));
        return peak;
    }

private:
    std::vector<std::string> m_played;
};

}  // namespace quillby::game
