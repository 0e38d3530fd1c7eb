#pragma once

#include <array>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "base/record/enumeration.h"

namespace quillby::engine {

ENUMERATION(AudioGroup, MUSIC, SFX);

// How loud each group of sounds is. A group has a volume and a mute switch for the player, and on top of these a level
// in decibels for the game: a parameter named like the group, which follows the snapshots unless it is set by hand.
// A snapshot can also be added to the levels for a while, as a preset.
class AudioMixer {
public:
    // Decibels for each group.
    using Levels = std::array<float, 2>;

    std::string_view Name() const { return "Master"; }

    float Volume(AudioGroup group) const { return m_groups[Index(group)].volume; }
    // From 0 to 1.
    void SetVolume(AudioGroup group, float volume);
    bool IsMuted(AudioGroup group) const { return m_groups[Index(group)].isMuted; }
    void SetMuted(AudioGroup group, bool muted) { m_groups[Index(group)].isMuted = muted; }

    // Nothing for a name that is no parameter.
    std::optional<float> GetParameter(std::string_view name) const;
    // No value hands the parameter back to the snapshots. False for a name that is no parameter.
    bool SetParameter(std::string_view name, std::optional<float> decibels);

    void DefineSnapshot(std::string name, Levels levels) { m_snapshots[std::move(name)] = levels; }
    bool HasSnapshot(const std::string& name) const { return m_snapshots.contains(name); }
    // Moves to the weighted mean of the snapshots. False if the weights do not fit; throws if one is unknown.
    bool TransitionTo(std::span<const std::string> snapshots, std::span<const float> weights, float seconds);

    // An unknown name does nothing.
    void AddPreset(const std::string& snapshot);
    void RemovePreset(const std::string& snapshot) { m_presets.erase(snapshot); }

    // All of the above as one factor.
    float Gain(AudioGroup group) const;
    void Advance(float dt);

private:
    struct Group {
        float volume = 1;
        bool isMuted = false;
        float level = 0;
        float targetLevel = 0;
        std::optional<float> setLevel;
    };

    static size_t Index(AudioGroup group) { return static_cast<size_t>(group); }

    std::array<Group, 2> m_groups;
    std::map<std::string, Levels> m_snapshots{{"Default", {0, 0}}};
    std::set<std::string> m_presets;
    float m_transitionLeft = 0;
};

// 0 dB is 1; -80 dB and below is silence.
float DecibelsToGain(float decibels);

}  // namespace quillby::engine
