#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio.h"

// What the music engine plays. A song is a grid of items: horizontal parts follow each other, and vertical layers sound
// together. Times are seconds, tempos beats a minute, and volumes and speeds are factors.
namespace quillby::game::mirlo {

struct Song;
struct MusicItem;

// A value on its way to a target.
struct ChangingParameter {
    explicit ChangingParameter(float initialValue = 1, float maximumTimeStep = 0.1f)
        : m_current_value(initialValue), m_target_value(initialValue), m_maximumTimeStep(maximumTimeStep) {}

    void UpdateWithTime(float dt);
    // A transition to the same target stays, unless the new one would finish sooner.
    void SetTransition(float newTarget, float transitionSeconds, float startDelaySeconds = 0);
    // Leaves a start delay out of account.
    float GetPredictedValue(float secondsAhead) const;

    float m_used_value = -1;  // What the voice was last given; -1 is never.
    float m_current_value;
    float m_target_value;
    float m_transition_seconds = 0;
    float m_startDelaySeconds = 0;
    float m_maximumTimeStep;
};

struct HorizontalPart {
    int m_horizontalIndex = 0;
    std::vector<MusicItem*> m_items;
};

struct VerticalLayer {
    std::string m_verticalLayerName;
    int m_activationCounter = 0;
    ChangingParameter m_volume;
    ChangingParameter m_speed;
    std::vector<MusicItem*> m_items;
};

// One sound of a song: a head that leads in, a body that lines up with the grid, and a tail that rings on.
struct MusicItem {
    float GetAdjustedLengthFactor(const Song& song) const;
    float GetHeadLengthAdjusted(const Song& song) const { return m_headLength * GetAdjustedLengthFactor(song); }
    float GetBodyLengthAdjusted(const Song& song) const { return m_bodyLength * GetAdjustedLengthFactor(song); }
    float GetTailLengthAdjusted(const Song& song) const { return m_tailLength * GetAdjustedLengthFactor(song); }
    int GetBeatsPerBar(const Song& song) const;
    float GetCurrentVerticalLayerVolume(float fallback = 1) const;
    float GetCurrentVerticalLayerSpeed(float fallback = 1) const;

    std::string m_audioEventName;
    int m_horizontalIndex = -1;
    std::string m_verticalLayerName;
    float m_headLength = 0;
    float m_bodyLength = 0;
    float m_tailLength = 0;
    float m_pitch_factor = 1;
    float m_volume_factor = 1;
    float m_prediction_point_override_seconds_before_body_end = 0;
    float m_reference_tempo = 0;  // The tempo at which the lengths hold; 0 makes them absolute.
    float m_tempo_change_factor = 1;
    float m_tempo_override = 0;
    int m_beats_per_bar_override = 0;
    bool m_fade_tail = false;

    // Set by Song::UpdateReferences.
    int m_itemIndex = -1;
    HorizontalPart* m_horizontalPart = nullptr;
    VerticalLayer* m_verticalLayer = nullptr;
};

enum class ActivationPoint { ZERO, PLAYING_STARTED, PREDICTION_POINT, BODY_STARTED, BODY_ENDED, TAIL_ENDED };

// One playing of an item, with a voice and a clock of its own. The clock reads 0 at the start of the body.
struct Activation {
    Activation(const Song& song, std::string audioEventName, float delayToHead, const MusicItem& item,
               int layerSerialNumber, float activationItemVolume);

    float TimeFromHead(const Song& song) const { return m_currentTime + m_item->GetHeadLengthAdjusted(song); }
    float TimeToTailStart(const Song& song) const { return m_item->GetBodyLengthAdjusted(song) - m_currentTime; }
    float TimeToTailEnd(const Song& song) const { return TimeToTailStart(song) + m_item->GetTailLengthAdjusted(song); }
    bool IsDead() const { return m_currentTime >= m_deathTime; }

    const MusicItem* m_item;
    int m_serialNumber;
    std::string m_audioEvent;
    float m_currentTime;
    float m_deathTime;
    ChangingParameter m_speed;
    ChangingParameter m_volume;
    engine::Voice m_voice;
    bool m_enabled = true;
    ActivationPoint m_reachedPoint = ActivationPoint::ZERO;
    std::vector<float> m_volumeVisualizationSamples;  // The overlay's.
};

// Its items, parts and layers point at each other, so it is never copied.
struct Song {
    using LayerAdaptations = std::map<std::string, std::vector<std::string>>;

    Song(std::string name, float tempo, int beatsPerBar, float predictionLengthAddition)
        : m_name(std::move(name)),
          m_predictionLengthAddition(predictionLengthAddition),
          m_tempo(tempo),
          m_beats_per_bar(beatsPerBar) {}
    Song(const Song&) = delete;

    // Sorts the items into parts and layers. Those that exist already stay, with their volume and speed.
    void UpdateReferences();
    float GetBeatLength(float fallback) const { return m_tempo > 0 ? 60 / m_tempo : fallback; }

    std::string m_name;
    float m_predictionLength = 0;  // How long before an item's tail the choice of what follows is due.
    float m_predictionLengthAddition;
    float m_tempo;
    float m_maximum_tempo = 480;
    float m_minimum_tempo = 15;
    int m_beats_per_bar;
    // The voice of an item starts at its volume and pitch; otherwise it starts plain, and they are set right after.
    bool m_useInitialiseParameters = false;
    std::deque<MusicItem> m_items;
    std::deque<HorizontalPart> m_horizontalParts;
    std::deque<VerticalLayer> m_verticalLayers;
    float m_closingSeconds = 0;
    bool m_closing = false;
    bool m_ended = false;
    std::vector<std::shared_ptr<Activation>> m_activations;
    std::optional<LayerAdaptations> m_layerAdaptations;  // Which layers sound under each adaptation.
};

}  // namespace quillby::game::mirlo
