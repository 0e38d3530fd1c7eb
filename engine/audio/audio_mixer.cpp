/*
 * Folds volumes, mute switches, snapshots and presets into one gain for a group. TransitionTo only
 * stores target levels and a duration; Advance moves the levels there bit by bit, and Gain reads
 * wherever they stand. A level set by hand hides the moving one without halting it.
 */
#include "engine/audio/audio_mixer.h"

#include <cmath>
#include <numeric>

#include "engine/math.h"

namespace quillby::engine {

float DecibelsToGain(float decibels) {
    return decibels <= -80 ? 0 : std::pow(10.0f, decibels / 20);
}

void AudioMixer::SetVolume(AudioGroup group, float volume) {
    m_groups[Index(group)].volume = Clamp01(volume);
}

std::optional<float> AudioMixer::GetParameter(std::string_view name) const {
    const std::optional<AudioGroup> group = ParseEnum<AudioGroup>(name);
    if (!group) return std::nullopt;
    return m_groups[Index(*group)].setLevel.value_or(m_groups[Index(*group)].level);
}

bool AudioMixer::SetParameter(std::string_view name, std::optional<float> decibels) {
    const std::optional<AudioGroup> group = ParseEnum<AudioGroup>(name);
    if (group) m_groups[Index(*group)].setLevel = decibels;
    return group.has_value();
}

bool AudioMixer::TransitionTo(std::span<const std::string> snapshots, std::span<const float> weights, float seconds) {
    const float total = std::accumulate(weights.begin(), weights.end(), 0.0f);
    if (snapshots.size() != weights.size() || total <= 0) return false;
    for (size_t group = 0; group < m_groups.size(); ++group) {
        float level = 0;
        // Weights need no sum of 1: levels of 0 and -20 dB weighted 1 and 3 give -15.
        for (size_t i = 0; i < snapshots.size(); ++i) level += m_snapshots.at(snapshots[i])[group] * weights[i] / total;
        m_groups[group].targetLevel = level;
    }
    m_transitionLeft = seconds;
    return true;
}

void AudioMixer::AddPreset(const std::string& snapshot) {
    if (HasSnapshot(snapshot)) m_presets.insert(snapshot);
}

float AudioMixer::Gain(AudioGroup group) const {
    const Group& state = m_groups[Index(group)];
    float level = state.setLevel.value_or(state.level);
    // Decibels add where gains multiply: a preset of -20 over a level of 0 leaves a tenth.
    for (const std::string& preset : m_presets) level += m_snapshots.at(preset)[Index(group)];
    return state.isMuted ? 0 : state.volume * DecibelsToGain(level);
}

void AudioMixer::Advance(float dt) {
    // A share of what is left keeps the move even: with 1 second to go, steps of 0.25 take 1/4,
    // then 1/3. With none left it is 1, and nothing is divided by zero.
    const float share = dt < m_transitionLeft ? dt / m_transitionLeft : 1;
    for (Group& group : m_groups) group.level = Lerp(group.level, group.targetLevel, share);
    m_transitionLeft = std::max(m_transitionLeft - dt, 0.0f);
}

}  // namespace quillby::engine
