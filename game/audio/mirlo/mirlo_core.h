#pragma once

#include <span>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "engine/scene/component.h"
#include "game/audio/mirlo/song.h"
#include "game/prelude.h"

namespace quillby::game {

class MirloOverlay;

// The adaptive-music engine. It schedules the items of its active songs on the audio clock and fades their voices;
// a subclass, the director, decides what plays. The game reaches it only through the static inbox, which any thread
// may write to and which is drained at the end of each tick.
class MirloCore : public Component {
public:
    using Song = mirlo::Song;
    using Activation = mirlo::Activation;
    using ActivationPoint = mirlo::ActivationPoint;
    // The open contexts, each with the time on the engine's clock at which it was last started.
    using Contexts = OrderedMap<std::string, float>;

    struct GameEvent {
        int m_gameSpecificEventType = 0;
        float m_parameter = 0;
        std::string m_text;
    };

    static void Describe(Fields<MirloCore>& fields);

    static void Announce(int announcedEventType, float parameter, std::string text);
    static void ContextStart(const std::string& context);
    static void ContextEnd(const std::string& context);

    // The song must outlive its time in the engine, and must not be active already. It is scheduled from the next tick.
    void ActivateSong(Song& newSong);
    void ActivateSong(Song& newSong, int horizontalPartIndex, float delayToBody);
    // The part has one item for each layer; their bodies start together.
    void ActivateHorizontalPart(Song& song, const mirlo::HorizontalPart& horizontalPart, float delayToBody);
    // A negative delay starts it that far into its sound. The layer, which may be null, only numbers the activation.
    Activation& ActivateMusicItem(Song& song, const std::string& audioEventName, mirlo::VerticalLayer* verticalLayer,
                                  float delayToHead, const mirlo::MusicItem& item, float activationItemVolume);

    static void FadeOut(Song& song, float fadeOutSeconds);
    static void FadeOutAndStopActivations(Song& song, float fadeOutSeconds, float silentDeathSeconds);
    // Nothing new starts in it, and it ends after that time.
    static void CloseSong(Song& closed, float closingSeconds);
    void SetLayerAdaptation(std::string newLayerAdaptation, float transitionSeconds);

    std::span<Song* const> ActiveSongs() const { return m_activeSongs; }
    const std::string& LayerAdaptation() const { return m_layerAdaptation; }
    // Shows or hides the developer's timeline at the next tick.
    void ToggleVisualization() { m_visualizationToggle = true; }

protected:
    virtual void HandleUpdatedContexts(const Contexts& /*updatedContexts*/) {}
    virtual void HandleGameEvent(const GameEvent& /*announced*/) {}
    virtual void CoreActivationPoint(Song& /*song*/, Activation& /*activation*/, ActivationPoint /*point*/) {}
    // After the frame's first tick, with the step that it took.
    virtual void Direct(float /*deltaTime*/) {}

    void OnStart() override;
    void OnEnabled() override { PauseVoices(false); }
    void OnDisabled() override;

private:
    // Returns the step, which is 0 unless the clock has moved by a millisecond.
    float MirloLogicUpdate();
    float AdvanceClock();
    void HandlePendingGameEvents();
    void UpdateVisualization();
    void PauseVoices(bool paused);

    void UpdateLayerAdaptationsForSongs(Song& song, float transitionSeconds) const;
    void ActivateAudioEvent(Song& song, Activation& activation, float startTime);
    void RunScheduler(Song& song, float deltaTime);
    void PassActivationPoints(Song& song, Activation& activation);
    void UpdateVoice(const Song& song, Activation& activation, float deltaTime) const;

    float m_speedThreshold = 0.01f;  // Smaller changes are not passed on to the voices.
    float m_volumeThreshold = 0.01f;
    std::string m_layerAdaptation;
    bool m_visualizationToggle = false;

    std::vector<Song*> m_activeSongs;
    std::vector<Song*> m_newActiveSongs;
    std::vector<Song*> m_tickedSongs;  // Copies that callbacks cannot disturb, kept for their memory.
    std::vector<std::shared_ptr<Activation>> m_tickedActivations;
    int m_activationCounter = 0;
    Ref<MirloOverlay> m_overlay;
};

// Keeps a music context open while it is enabled.
class MirloContext : public Component {
public:
    static void Describe(Fields<MirloContext>& fields);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    std::string m_context;
};

}  // namespace quillby::game
