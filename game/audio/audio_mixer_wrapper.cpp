/*
 * Keeps a list of mixer parameters that scripts have set and moves each towards its target on
 * every update. `SetParameter` only records the target; the mixer hears of it when `Fade` next
 * runs. Clearing a parameter hands it back to the mixer and drops it from the list.
 * `PopulateMixerList` has to run first, since every lookup goes through the list it fills.
 */
#include "game/audio/audio_mixer_wrapper.h"

#include <algorithm>

#include "base/log.h"
#include "engine/application.h"
#include "engine/audio/audio.h"
#include "engine/math.h"
#include "engine/scene/frame_time.h"

namespace quillby::game {

COMPONENT(AudioMixerWrapper);

void AudioMixerWrapper::TouchedParameter::SetValue(float targetValue, float seconds) {
    transitionTime = seconds;
    lerpValue = 0;
    // Starts from the value reached, so the sound does not jump. A fade from 0 to 1 that is
    // redirected at 0.25 goes on from 0.25.
    lastSetValue = currentValue;
    newSetValue = targetValue;
}

void AudioMixerWrapper::TouchedParameter::Fade(float dt) {
    // Equal ends mean that no fade is running, so an idle parameter is not written to the mixer
    // every frame.
    if (lastSetValue == newSetValue) return;
    // With 2 s to go from 0 to 1, a frame of 0.5 s adds 0.25. A time of zero or less finishes in a
    // single frame and avoids the division.
    lerpValue = transitionTime > 0 ? Clamp01(lerpValue + dt / transitionTime) : 1;
    currentValue = Lerp(lastSetValue, newSetValue, lerpValue);
    mixer->SetParameter(name, currentValue);
    // Marks the fade as done. The comparison can be exact because the value is either clamped to 1
    // or set to it.
    if (lerpValue == 1) lastSetValue = newSetValue;
}

void AudioMixerWrapper::OnAwake() {
    OnFrame(FramePhase::Update).Add(this, &AudioMixerWrapper::FadeParameters);
}

void AudioMixerWrapper::FadeParameters() {
    // A disabled component freezes its fades where they are, and they resume when it is enabled.
    if (!IsActiveAndEnabled()) return;
    for (TouchedParameter& parameter : m_touchedParameters) parameter.Fade(FrameTime::Delta());
}

void AudioMixerWrapper::PopulateMixerList() {
    m_audioMixers = {&Audio::Mixer()};
}

AudioMixer* AudioMixerWrapper::GetMixerByName(std::string_view name, std::string& warning) const {
    warning.clear();
    for (AudioMixer* mixer : m_audioMixers) {
        // An empty name matches at once, which makes the first mixer the default.
        if (name.empty() || mixer->Name() == name) return mixer;
    }
    // Both texts end in a space because callers put them in front of their own message. If the
    // mixer exists but the parameter does not, the warning stays empty.
    warning = m_audioMixers.empty()
                  ? "There are no mixers referenced in the EventAudio hierarchy. "
                  : fmt::format("Mixer '{}' is not referenced anywhere in the EventAudio hierarchy. ", name);
    return nullptr;
}

void AudioMixerWrapper::SetParameter(const std::string& parameterName, float targetValue, std::string_view mixerName,
                                     float transitionTime) {
    std::string warning;
    AudioMixer* mixer = GetMixerByName(mixerName, warning);
    const std::optional<float> current = mixer ? mixer->GetParameter(parameterName) : std::nullopt;
    if (!current) return Log::Warning("{}Could not set mixer parameter value.", warning);

    // Mixer and name together identify an entry. A second entry for the same pair would have two
    // fades writing one parameter.
    auto touched = std::ranges::find_if(m_touchedParameters, [&](const TouchedParameter& parameter) {
        return parameter.mixer == mixer && parameter.name == parameterName;
    });
    // A new entry starts at the mixer's present value, which is where its first fade begins.
    if (touched == m_touchedParameters.end())
        touched = m_touchedParameters.insert(touched, {parameterName, mixer, *current});
    touched->SetValue(targetValue, transitionTime);
}

float AudioMixerWrapper::GetParameter(const std::string& parameterName, std::string_view mixerName) const {
    std::string warning;
    const AudioMixer* mixer = GetMixerByName(mixerName, warning);
    const std::optional<float> value = mixer ? mixer->GetParameter(parameterName) : std::nullopt;
    // Tests whether there is a value, not whether it is zero. A returned 0 may be genuine, and
    // only the warning tells the two apart.
    if (!value) Log::Warning("{}Could not get mixer parameter value, will return 0.", warning);
    return value.value_or(0);
}

void AudioMixerWrapper::ClearParameter(const std::string& parameterName, std::string_view mixerName) {
    std::string warning;
    AudioMixer* mixer = GetMixerByName(mixerName, warning);
    if (!mixer || !mixer->SetParameter(parameterName, std::nullopt)) {
        return Log::Warning("{}Could not clear mixer parameter.", warning);
    }
    // Without this, a fade still under way would set the parameter again on the next frame. If the
    // mixer refuses to clear it, the entry stays.
    std::erase_if(m_touchedParameters, [&](const TouchedParameter& parameter) {
        return parameter.mixer == mixer && parameter.name == parameterName;
    });
}

void AudioMixerWrapper::ClearAllParameters() {
    for (const TouchedParameter& parameter : m_touchedParameters)
        parameter.mixer->SetParameter(parameter.name, std::nullopt);
    m_touchedParameters.clear();
}

void AudioMixerWrapper::TransitionToSnapshot(const std::string& snapshotName, std::string_view mixerName,
                                             float transitionTime) {
    std::string warning;
    AudioMixer* mixer = GetMixerByName(mixerName, warning);
    if (!mixer || !mixer->HasSnapshot(snapshotName))
        return Log::Warning("{}Could not transition to snapshot.", warning);
    // One snapshot at weight 1 takes the whole mix.
    mixer->TransitionTo(std::array{snapshotName}, std::array{1.0f}, transitionTime);
}

void AudioMixerWrapper::TransitionToSnapshots(std::span<const std::string> snapshotNames,
                                              std::span<const float> weights, std::string_view mixerName,
                                              float transitionTime) {
    std::string warning;
    AudioMixer* mixer = GetMixerByName(mixerName, warning);
    // All names are checked before anything moves, so one unknown snapshot cancels the whole
    // transition. Without a mixer the loop passes over every name and the warning below reports
    // it.
    for (const std::string& name : snapshotNames) {
        if (!mixer || mixer->HasSnapshot(name)) continue;
        return Log::Warning("Snapshot '{}' could not be found in mixer '{}', transition will not be performed.", name,
                            mixer->Name());
    }
    if (!mixer || !mixer->TransitionTo(snapshotNames, weights, transitionTime)) {
        Log::Warning("{} Could not transition to snapshots.", warning);
    }
}

}  // namespace quillby::game
