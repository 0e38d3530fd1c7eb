#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/scene/component.h"
#include "game/prelude.h"

namespace quillby::game {

// Fades the parameters and snapshots of the engine's mixers, for audio scripts. An empty mixer name means the first
// mixer. What cannot be done is a warning.
class AudioMixerWrapper : public Component {
public:
    void PopulateMixerList();
    // Null, with the reason in `warning`, if there is none.
    AudioMixer* GetMixerByName(std::string_view name, std::string& warning) const;

    // A new target during a fade starts from the value reached so far.
    void SetParameter(const std::string& parameterName, float targetValue, std::string_view mixerName = {},
                      float transitionTime = 0);
    float GetParameter(const std::string& parameterName, std::string_view mixerName = {}) const;
    // The mixer's own value applies again.
    void ClearParameter(const std::string& parameterName, std::string_view mixerName = {});
    void ClearAllParameters();

    void TransitionToSnapshot(const std::string& snapshotName, std::string_view mixerName, float transitionTime);
    void TransitionToSnapshots(std::span<const std::string> snapshotNames, std::span<const float> weights,
                               std::string_view mixerName, float transitionTime);

protected:
    void OnAwake() override;

private:
    struct TouchedParameter {
        std::string name;
        AudioMixer* mixer;
        float lastSetValue;
        float newSetValue = lastSetValue;
        float currentValue = lastSetValue;
        float transitionTime = 0;
        float lerpValue = 0;

        void SetValue(float targetValue, float seconds);
        void Fade(float dt);
    };

    void FadeParameters();

    std::vector<AudioMixer*> m_audioMixers;
    std::vector<TouchedParameter> m_touchedParameters;
};

}  // namespace quillby::game
