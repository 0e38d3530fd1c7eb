#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/clip.h"
#include "engine/animation/rig.h"
#include "engine/animation/time_source.h"
#include "engine/math.h"
#include "engine/scene/callback.h"
#include "engine/scene/component.h"

namespace quillby::engine {

// One playing, or queued, of a clip on a skeleton's track. It stays safe to ask after it has been replaced, and an
// empty entry answers like one that is over.
class TrackEntry {
public:
    TrackEntry() = default;

    const std::string& Name() const;
    bool Loops() const;
    float Duration() const;
    // Seconds played so far, which go on counting after the end.
    float TrackTime() const;
    void SetTrackTime(float seconds) const;
    // The place in the clip.
    float AnimationTime() const;
    void SetTimeScale(float scale) const;
    // How far, from 0 to 1, its pose replaces that of the tracks below.
    float Weight() const;
    void SetWeight(float weight) const;

    // It has played through at least once.
    bool IsComplete() const;
    // It was replaced or cleared, or its skeleton is gone.
    bool HasEnded() const;
    // Complete or ended: what a wait should look at.
    bool IsFinished() const { return IsComplete() || HasEnded(); }
    // Called each time it plays through.
    void OnComplete(Callback<> callback) const;

    explicit operator bool() const { return m_state != nullptr; }
    bool operator==(const TrackEntry&) const = default;

private:
    friend class Skeleton;
    struct State;

    std::shared_ptr<State> m_state;
};

// Where a bone is, in the space of its skeleton's object.
struct BonePose {
    Vec2 position;
    float rotation = 0;
    Vec2 scale = Vec2::ONE;
};

// A figure of rigid parts, on the board or in the interface: the objects below it are its bones, and the template's
// pose is its set-up pose. Clips play on numbered tracks, higher ones over lower ones, and hold their last pose until
// they are replaced. Disabling the component freezes the figure as it stands.
class Skeleton : public Component {
public:
    static constexpr int TRACK_COUNT = 6;

    static void Describe(Fields<Skeleton>& fields);
    ~Skeleton() override;

    // Replaces what plays and waits on the track. An unknown name is an error and gives an empty entry.
    TrackEntry SetAnimation(int track, std::string_view name, bool loop);
    // Starts when the entry before it has played through, or with a delay that many seconds after that entry began.
    TrackEntry AddAnimation(int track, std::string_view name, bool loop, float delay = 0);
    // These leave the pose as it is until the next clip plays.
    void ClearTrack(int track);
    void ClearTracks();
    void SetToSetupPose();
    // Starts over, with the skin and the clip that it began with.
    void Reset();
    // Empty when nothing is on the track.
    TrackEntry Current(int track) const;
    // Some track loops or has not played through.
    bool IsAnimating() const;

    bool HasAnimation(std::string_view name) const { return m_clips.Find(name) != nullptr; }
    // 0 for an unknown name.
    float Duration(std::string_view name) const;
    bool HasEvent(std::string_view name) const;
    const ClipSet& Clips() const { return m_clips; }

    // A skin changes the set-up pose, and shows at once. "" and "default" need not be defined.
    void SetSkin(std::string_view name);
    bool HasSkin(std::string_view name) const { return m_skins.Find(name) != nullptr; }
    const std::string& Skin() const { return m_currentSkin; }
    const std::string& InitialSkin() const { return m_skin; }

    // The nearest object of that name below the skeleton; null if there is none.
    Ref<Transform> FindBone(std::string_view name) const;
    BonePose PoseOf(Ref<Transform> bone) const;

    float TimeScale() const { return m_timeScale; }
    void SetTimeScale(float scale) { m_timeScale = scale; }
    void SetClock(const ITimeSource* clock) { m_clock = clock; }
    // What the frame loop does while the component is enabled. Advance(0) shows the present pose.
    void Advance(float dt);

    // An entry played through; it left its track; it passed a named event.
    Signal<TrackEntry> Completed;
    Signal<TrackEntry> Ended;
    Signal<TrackEntry, const std::string&> EventFired;

    void CheckContent(ContentCheck& check) override;

protected:
    void OnAwake() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    // The playing entry first, then those that wait.
    using Track = std::vector<TrackEntry>;

    void Prepare();
    void Tick();
    TrackEntry NewEntry(std::string_view name, bool loop);
    void Retire(const TrackEntry& entry);
    void ReplaceTrack(int track, Track entries);
    void StartNextIfDue(Track& track);
    void Report(TrackEntry entry);

    ClipSet m_clips;
    ClipSet m_skins;
    std::string m_skin;
    std::string m_animation;  // Plays from the start, looping if its clip does.
    float m_timeScale = 1;

    Rig m_rig;
    std::array<Track, TRACK_COUNT> m_tracks;
    std::string m_currentSkin;
    const ITimeSource* m_clock = nullptr;
    bool m_isPrepared = false;
};

}  // namespace quillby::engine
