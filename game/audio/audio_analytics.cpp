/*
 * Adds up volume levels and the time the game could be heard, and hands the totals to
 * `m_links.report`. `Update` gathers frames into steps, samples the levels on some of them, counts
 * the time of each step after the warm-up, and asks for a flush when the timer runs out or the
 * context changes. The context names sit in a shared `GameContexts` service, so announcing a
 * change needs no instance.
 */
#include "game/audio/audio_analytics.h"

#include "engine/application.h"
#include "engine/audio/audio.h"

namespace quillby::game {
namespace {

constexpr float SHORTEST_STEP = 0.1f;
// Less than one step: the step after a sample runs it down and the next one samples, so steps of
// 0.1 s give a sample every 0.2 s.
constexpr float SAMPLE_INTERVAL = 0.0625f;
constexpr float FLUSH_INTERVAL = 600;
constexpr int SAMPLES_BETWEEN_DEVICE_READS = 16;

struct GameContexts {
    std::string current = "menu";
    std::string measured = "menu";
};

float LevelOf(AudioGroup group) {
    return Audio::Mixer().IsMuted(group) ? 0 : Audio::Mixer().Volume(group) * 100;
}

std::string Whole(float value) {
    // The cast drops the fraction: 79.9 becomes "79".
    return std::to_string(static_cast<int>(value));
}

}  // namespace

void AudioAnalytics::AnnounceGameContextChange(const std::string& newContext) {
    GameContexts& contexts = Service<GameContexts>();
    // Going from "menu" to "level" leaves "menu" in `measured`, the name its period is reported
    // under. `Update` flushes because the two differ.
    if (newContext != contexts.current) contexts.measured = std::exchange(contexts.current, newContext);
}

void AudioAnalytics::OnStart() {
    m_updateTime = Audio::Clock();
    OnFrame(FramePhase::Update).Add(this, &AudioAnalytics::Update);
}

void AudioAnalytics::Update() {
    const auto dt = static_cast<float>(Audio::Clock() - m_updateTime);
    // The stored time stays put here, so short frames add up to a step. It does move on while the
    // component is disabled, so that time is not counted.
    if (dt < SHORTEST_STEP) return;
    m_updateTime = Audio::Clock();
    if (!IsActiveAndEnabled()) return;

    if (m_secondsToNextSample > 0) {
        m_secondsToNextSample -= dt;
    } else {
        SampleVolumes();
    }
    if (m_warmupTimer > 0) {
        m_warmupTimer -= dt;
        // Warm-up samples have set the current levels, but their sums are dropped.
        if (m_warmupTimer <= 0) ResetSessionData();
        return;
    }
    Count(dt);

    m_flushTimer -= dt;
    const GameContexts& contexts = Service<GameContexts>();
    if (m_flushTimer > 0 && contexts.measured == contexts.current) return;
    // Set before the report, so a timed one that throws waits another 600 s. After a context
    // change the names still differ, and the next step asks again.
    m_flushTimer = FLUSH_INTERVAL;
    m_links.whenReady({this, &AudioAnalytics::Flush});
}

void AudioAnalytics::SampleVolumes() {
    // Starting from 0, the first sample reads the device, the next 16 reuse that status and the
    // one after reads again.
    if (m_samplesUntilDeviceRead-- < 1) {
        m_device = m_links.readDevice();
        m_samplesUntilDeviceRead = SAMPLES_BETWEEN_DEVICE_READS;
    }
    m_sfxLevel = LevelOf(AudioGroup::SFX);
    m_musicLevel = LevelOf(AudioGroup::MUSIC);
    ++m_period.samples;
    m_period.sfxVolumeSum += m_sfxLevel;
    m_period.musicVolumeSum += m_musicLevel;
    m_period.mediaVolumeSum += static_cast<float>(m_device.mediaVolume);
    m_secondsToNextSample = SAMPLE_INTERVAL;
}

void AudioAnalytics::Count(float dt) {
    const bool isMuted = m_device.isMuted || m_device.mediaVolume <= 0;
    m_sessionTime += dt;
    m_period.measuredTime += dt;
    // The times overlap: with effects at 0 and music at 50 on an unmuted device, both `activeTime`
    // and `mutedSfxTime` grow.
    if (!isMuted && (m_sfxLevel > 0 || m_musicLevel > 0)) m_period.activeTime += dt;
    if (isMuted) m_period.mutedHardwareTime += dt;
    if (m_sfxLevel <= 0) m_period.mutedSfxTime += dt;
    if (m_musicLevel <= 0) m_period.mutedMusicTime += dt;
    if (m_device.hasHeadphones) m_period.headphonesTime += dt;
}

void AudioAnalytics::Flush() {
    // Prevents a division by zero below, and ends a second waiting flush that runs right after one
    // has reported.
    if (m_period.samples == 0) return;
    GameContexts& contexts = Service<GameContexts>();
    try {
        m_links.report({
            {"avg_sfx_volume", Whole(m_period.sfxVolumeSum / m_period.samples)},
            {"avg_music_volume", Whole(m_period.musicVolumeSum / m_period.samples)},
            {"avg_device_media_volume", Whole(m_period.mediaVolumeSum / m_period.samples)},
            {"session_time", Whole(m_sessionTime)},
            {"audio_measured_time", Whole(m_period.measuredTime)},
            {"audio_active_time", Whole(m_period.activeTime)},
            {"muted_hardware_time", Whole(m_period.mutedHardwareTime)},
            {"muted_sfx_time", Whole(m_period.mutedSfxTime)},
            {"muted_music_time", Whole(m_period.mutedMusicTime)},
            {"headphones_time", Whole(m_period.headphonesTime)},
            {"game_context", contexts.measured},
        });
    } catch (const std::exception&) {
        return;
    }
    // `m_sessionTime` is not part of the period, so it keeps growing from report to report.
    ResetSessionData();
    contexts.measured = contexts.current;
}

}  // namespace quillby::game
