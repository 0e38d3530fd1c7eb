/*
 * Activates songs and their items, moves them along with the audio clock and drives the pitch and
 * volume of their voices. RunScheduler is the centre: it advances the layers, then for each
 * activation the clock, the points it has passed and its voice, and finally removes what has died.
 * The fading and closing methods only set targets and times, which later steps carry out. A voice
 * gets the product of its activation's, layer's and item's values, so a fading layer takes all its
 * items along.
 */
#include <algorithm>
#include <cmath>

#include "base/ordered_map.h"
#include "game/audio/mirlo/mirlo_core.h"

namespace quillby::game {
namespace {

using mirlo::Activation;
using mirlo::ChangingParameter;
using mirlo::MusicItem;
using mirlo::Song;
using mirlo::VerticalLayer;

// Notes `value` as the one in use if it is worth passing on to the voice.
bool TakeIfChanged(ChangingParameter& parameter, float value, float threshold) {
    // Compares with the value last passed on, so slow changes add up: with a threshold of 0.01,
    // steps of 0.004 from 0.5 get through at 0.512. 0 and 1 are let through at any distance, or a
    // fade could stop at 0.005 and never fall silent.
    const bool isWorthIt = value == 0 || value == 1 || std::abs(value - parameter.m_used_value) > threshold;
    if (isWorthIt) parameter.m_used_value = value;
    return isWorthIt;
}

// Falls in a straight line over the tail: with 1 s left of 4 s it is 0.25. A tail without length
// gives 0 instead of a division by zero, and a time past the end is held at 0.
float TailFactor(const Song& song, const Activation& activation) {
    if (!activation.m_item->m_fade_tail || activation.TimeToTailStart(song) >= 0) return 1;
    const float tail = activation.m_item->GetTailLengthAdjusted(song);
    return tail > 0 ? std::max(activation.TimeToTailEnd(song) / tail, 0.0f) : 0;
}

void AdvanceLayer(VerticalLayer& layer, float deltaTime) {
    // The volume's fade runs in the layer's own time: at speed 0.5 it takes twice as long.
    layer.m_volume.UpdateWithTime(layer.m_speed.m_current_value * deltaTime);
    layer.m_speed.UpdateWithTime(deltaTime);
    layer.m_volume.m_used_value = layer.m_volume.m_current_value;
    layer.m_speed.m_used_value = layer.m_speed.m_current_value;
}

void AdvanceActivationClock(Activation& activation, float deltaTime) {
    // Uses the speed last passed on to the voice, not a newer one still below the threshold, so
    // the clock keeps to what is heard.
    const float step = activation.m_speed.m_used_value * deltaTime;
    activation.m_currentTime += step;
    // A long frame moves a fade by less than its length, so the fade is given the difference.
    const ChangingParameter& volume = activation.m_volume;
    // If the maximum step were 0.1 and this step 0.3, the fade would move by 0.1 and the death
    // come 0.2 later, so the voice is not cut off before it is silent.
    if (step > volume.m_maximumTimeStep && volume.m_target_value < volume.m_current_value) {
        activation.m_deathTime += step - volume.m_maximumTimeStep;
    }
}

// The death time is on the activation's own clock: at 10, a fade of 2 and a silence of 1 give 13.
void FadeAndExpire(Activation& activation, float fadeOutSeconds, float silentSeconds) {
    activation.m_volume.SetTransition(0, fadeOutSeconds);
    activation.m_deathTime = activation.m_currentTime + fadeOutSeconds + silentSeconds;
}

}  // namespace

void MirloCore::ActivateSong(Song& newSong) {
    m_newActiveSongs.push_back(&newSong);
}

void MirloCore::ActivateSong(Song& newSong, int horizontalPartIndex, float delayToBody) {
    ActivateSong(newSong);
    // Comes before the index check, since it may call UpdateReferences on a song without parts,
    // and before the items start, since they read their layer's volume. An index out of range,
    // such as -1, still activates the song, without items.
    UpdateLayerAdaptationsForSongs(newSong, 0);
    if (horizontalPartIndex < 0 || horizontalPartIndex >= std::ssize(newSong.m_horizontalParts)) return;
    ActivateHorizontalPart(newSong, newSong.m_horizontalParts[horizontalPartIndex], delayToBody);
}

void MirloCore::ActivateHorizontalPart(Song& song, const mirlo::HorizontalPart& horizontalPart, float delayToBody) {
    for (size_t i = 0; i < song.m_verticalLayers.size(); ++i) {
        const MusicItem& item = *horizontalPart.m_items.at(i);
        // Lines up the bodies, not the heads: with 4 s to the body, heads of 1 s and 2.5 s start
        // after 3 s and 1.5 s. A part with fewer items than the song has layers makes at() above
        // throw.
        const float delayToHead = delayToBody - item.GetHeadLengthAdjusted(song);
        ActivateMusicItem(song, item.m_audioEventName, &song.m_verticalLayers[i], delayToHead, item, 1);
    }
}

Activation& MirloCore::ActivateMusicItem(Song& song, const std::string& audioEventName, VerticalLayer* verticalLayer,
                                         float delayToHead, const MusicItem& item, float activationItemVolume) {
    int& counter = verticalLayer ? verticalLayer->m_activationCounter : m_activationCounter;
    // The activation lives on the heap, so the returned reference survives growth of the vector,
    // but not the removal of the activation from the song.
    Activation& activation = *song.m_activations.emplace_back(
        std::make_shared<Activation>(song, audioEventName, delayToHead, item, counter++, activationItemVolume));
    // Needed even before the sound starts, because the scheduler counts the delay down at this
    // speed.
    activation.m_speed.m_used_value = activation.m_speed.m_current_value * item.GetCurrentVerticalLayerSpeed();
    if (delayToHead <= 0) {
        // A delay of -0.3 starts 0.3 s into the sound. A positive delay is left to
        // PassActivationPoints.
        ActivateAudioEvent(song, activation, -delayToHead);
        CoreActivationPoint(song, activation, ActivationPoint::PLAYING_STARTED);
    }
    return activation;
}

void MirloCore::ActivateAudioEvent(Song& song, Activation& activation, float startTime) {
    if (!activation.m_enabled) return;
    const MusicItem& item = *activation.m_item;
    // An override above 0 replaces the song's tempo. The clamped result becomes the song's tempo,
    // so the next item without an override builds on it: 120 with a factor of 1.1 gives 132, or
    // 130 if that is the maximum.
    const float tempo = (item.m_tempo_override > 0 ? item.m_tempo_override : song.m_tempo) * item.m_tempo_change_factor;
    song.m_tempo = std::max(std::min(tempo, song.m_maximum_tempo), song.m_minimum_tempo);

    activation.m_volume.m_used_value = activation.m_volume.m_current_value * item.GetCurrentVerticalLayerVolume();
    activation.m_speed.m_used_value = activation.m_speed.m_current_value * item.GetCurrentVerticalLayerSpeed();
    activation.m_reachedPoint = ActivationPoint::PLAYING_STARTED;
    // The clock reads 0 where the body begins: 0.3 s into a sound with a head of 1 s it is -0.7.
    activation.m_currentTime = startTime - item.GetHeadLengthAdjusted(song);
    const float volume = activation.m_volume.m_used_value * item.m_volume_factor;
    const float pitch = activation.m_speed.m_used_value * item.m_pitch_factor;
    activation.m_voice =
        Audio::Play(activation.m_audioEvent,
                    song.m_useInitialiseParameters ? PlayOptions{.volume = volume, .pitch = pitch} : PlayOptions{});
    if (startTime > 0) activation.m_voice.Seek(startTime);
    activation.m_voice.SetVolume(volume);
    activation.m_voice.SetPitch(pitch);
}

// Fades the layers, not their activations, so items that start in them later are silent too, and
// the layers can be faded in again. Activations without a layer get a fade of their own and die at
// its end.
void MirloCore::FadeOut(Song& song, float fadeOutSeconds) {
    for (VerticalLayer& layer : song.m_verticalLayers) layer.m_volume.SetTransition(0, fadeOutSeconds);
    for (const auto& activation : song.m_activations) {
        if (!activation->m_item->m_verticalLayer) FadeAndExpire(*activation, fadeOutSeconds, 0);
    }
}

// During the silent seconds an activation is unheard but still scheduled, so it goes on reporting
// the points it passes.
void MirloCore::FadeOutAndStopActivations(Song& song, float fadeOutSeconds, float silentDeathSeconds) {
    for (const auto& activation : song.m_activations) FadeAndExpire(*activation, fadeOutSeconds, silentDeathSeconds);
}

// RunScheduler counts the seconds down. Until they run out, sounds that have started play on and
// still report the ends of their body and tail.
void MirloCore::CloseSong(Song& closed, float closingSeconds) {
    closed.m_closing = true;
    closed.m_closingSeconds = closingSeconds;
}

void MirloCore::SetLayerAdaptation(std::string newLayerAdaptation, float transitionSeconds) {
    m_layerAdaptation = std::move(newLayerAdaptation);
    for (Song* song : m_activeSongs) UpdateLayerAdaptationsForSongs(*song, transitionSeconds);
}

void MirloCore::UpdateLayerAdaptationsForSongs(Song& song, float transitionSeconds) const {
    if (song.m_horizontalParts.empty()) song.UpdateReferences();
    if (!song.m_layerAdaptations) return;
    // Null if the song has no entry for the current adaptation; each layer then fades to 0. A song
    // without any adaptations has returned above with its volumes untouched.
    const std::vector<std::string>* heard = FindValue(*song.m_layerAdaptations, m_layerAdaptation);
    for (VerticalLayer& layer : song.m_verticalLayers) {
        const bool isHeard = heard && std::ranges::count(*heard, layer.m_verticalLayerName) > 0;
        layer.m_volume.SetTransition(isHeard ? 1 : 0, transitionSeconds);
    }
}

void MirloCore::RunScheduler(Song& song, float deltaTime) {
    for (VerticalLayer& layer : song.m_verticalLayers) AdvanceLayer(layer, deltaTime);

    // CoreActivationPoint may add activations to the song while the loop runs. They are not in
    // this copy, so they take their first step in the next tick.
    m_tickedActivations = song.m_activations;
    for (const auto& activation : m_tickedActivations) {
        AdvanceActivationClock(*activation, deltaTime);
        PassActivationPoints(song, *activation);
        UpdateVoice(song, *activation, deltaTime);
    }

    if (song.m_closing) song.m_closingSeconds -= deltaTime;
    if (song.m_closing && song.m_closingSeconds <= 0) song.m_ended = true;
    for (const auto& activation : song.m_activations) {
        // The voice is stopped by hand because m_tickedActivations still shares the activation
        // after the erase below.
        if (activation->IsDead() || song.m_ended) activation->m_voice.Stop();
    }
    std::erase_if(song.m_activations, [&](const auto& activation) { return activation->IsDead() || song.m_ended; });
}

// Separate tests, not a chain of else, so one long step can pass several points, in order.
// `reached` is a reference and sees each change, and the < comparisons rely on the order of the
// enum's values.
void MirloCore::PassActivationPoints(Song& song, Activation& activation) {
    const auto reach = [&](ActivationPoint point) {
        // The callback runs before the point is noted, so it still finds the former one in
        // m_reachedPoint.
        CoreActivationPoint(song, activation, point);
        activation.m_reachedPoint = point;
    };
    const ActivationPoint& reached = activation.m_reachedPoint;

    if (!song.m_closing && reached == ActivationPoint::ZERO && activation.TimeFromHead(song) >= 0) {
        // A tick that comes 0.02 s late starts the sound 0.02 s in, which keeps it in time with
        // the others.
        ActivateAudioEvent(song, activation, activation.TimeFromHead(song));
        CoreActivationPoint(song, activation, ActivationPoint::PLAYING_STARTED);
    }
    const float ownPrediction = activation.m_item->m_prediction_point_override_seconds_before_body_end;
    const float prediction = ownPrediction > 0 ? ownPrediction : song.m_predictionLength;
    // With a prediction of 2, the point is reported once 2 s or less are left before the tail,
    // which gives the subclass time to line up what follows.
    if (!song.m_closing && reached == ActivationPoint::PLAYING_STARTED &&
        activation.TimeToTailStart(song) <= prediction) {
        reach(ActivationPoint::PREDICTION_POINT);
    }
    if (reached < ActivationPoint::BODY_ENDED && activation.TimeToTailStart(song) <= 0)
        reach(ActivationPoint::BODY_ENDED);
    if (reached < ActivationPoint::TAIL_ENDED && activation.TimeToTailEnd(song) <= 0)
        reach(ActivationPoint::TAIL_ENDED);
}

void MirloCore::UpdateVoice(const Song& song, Activation& activation, float deltaTime) const {
    const MusicItem& item = *activation.m_item;
    // Scaled by the same speed as the activation's clock, so a fade and the death time set with it
    // end together. The speed's own transition runs in unscaled time.
    activation.m_volume.UpdateWithTime(activation.m_speed.m_used_value * deltaTime);
    activation.m_speed.UpdateWithTime(deltaTime);

    const float speed = item.GetCurrentVerticalLayerSpeed() * activation.m_speed.m_current_value;
    // m_used_value takes the product with the layer's speed, which AdvanceActivationClock uses in
    // the next step. The item's pitch factor goes to the voice alone.
    if (TakeIfChanged(activation.m_speed, speed, m_speedThreshold))
        activation.m_voice.SetPitch(speed * item.m_pitch_factor);
    const float volume =
        TailFactor(song, activation) * item.GetCurrentVerticalLayerVolume() * activation.m_volume.m_current_value;
    if (TakeIfChanged(activation.m_volume, volume, m_volumeThreshold)) {
        activation.m_voice.SetVolume(volume * item.m_volume_factor);
    }
}

}  // namespace quillby::game
