#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/clip.h"
#include "engine/animation/rig.h"
#include "engine/animation/time_source.h"
#include "engine/scene/callback.h"
#include "engine/scene/component.h"

namespace quillby::engine {

// How one clip of an Animation is being played. The public members may be written at any time.
class ClipState {
public:
    float time = 0;  // Moving it forward fires the events that it passes.
    float speed = 1;
    float weight = 1;
    int layer = 0;  // Higher layers are laid over lower ones.
    WrapMode wrap = WrapMode::Once;

    const std::string& Name() const { return m_clip->name; }
    float Length() const { return m_clip->length; }
    float NormalizedTime() const { return Length() > 0 ? time / Length() : 1; }
    // Also at speed 0.
    bool IsPlaying() const { return m_startOrder != 0; }

private:
    friend class Animation;

    bool HasRunOut() const { return wrap == WrapMode::Once && (speed < 0 ? time <= 0 : time >= Length()); }

    const Clip* m_clip = nullptr;
    int m_startOrder = 0;
    float m_eventsFiredUntil = 0;
};

// Plays named clips on its object and those below it. A clip that runs to its end leaves its last pose; what a clip
// that is cut short had changed goes back to the template's pose, as everything does when the object is enabled again.
// A clip's events call the METHOD of that name on this object's components.
class Animation : public Component {
public:
    static void Describe(Fields<Animation>& fields);

    // Stops the other clips of its layer and shows the first pose at once. A clip that is playing already goes on.
    // An unknown name is an error.
    bool Play(std::string_view name);
    bool Play() { return Play(DefaultClip()); }
    // Plays it from the start, whatever was playing.
    bool Restart(std::string_view name);
    // Plays it when no clip with an end is playing any more.
    void PlayQueued(std::string_view name);
    // Plays it over what is playing.
    bool Blend(std::string_view name, float weight = 1);
    // These leave the pose as it is until the next clip plays.
    void Stop();
    void Stop(std::string_view name);
    void Rewind();
    void Rewind(std::string_view name);
    // Shows the pose of the clips' times now.
    void Sample();
    // Stops, and goes back to the template's pose.
    void ResetPose();

    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;
    bool HasClip(std::string_view name) const { return m_clips.Find(name) != nullptr; }
    // 0 for an unknown name.
    float Length(std::string_view name) const;
    // The first clip, unless one is named.
    const std::string& DefaultClip() const;
    void SetDefaultClip(std::string name) { m_defaultClip = std::move(name); }
    const ClipSet& Clips() const { return m_clips; }
    void SetClips(ClipSet clips);

    // Null for an unknown name.
    ClipState* State(std::string_view name);
    std::span<ClipState> States();

    // Multiplies the speed of every clip.
    float Speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }
    void SetClock(const ITimeSource* clock) { m_clock = clock; }
    // What the frame loop does while the component is enabled.
    void Advance(float dt);

    // A clip ran to its end.
    Signal<const std::string&> Finished;

    void CheckContent(ContentCheck& check) override;

protected:
    void OnAwake() override;
    void OnEnabled() override;
    void OnDisabled() override;

    bool m_autoPlay = false;

private:
    void Prepare();
    void Tick();
    ClipState* RequireState(std::string_view name);
    void Begin(ClipState& state);
    void Interrupt(ClipState& state);
    void ShowPose();
    void FireEvents(ClipState& state);
    void Finish(ClipState& state);
    void PlayFromQueue();

    ClipSet m_clips;
    std::string m_defaultClip;
    float m_speed = 1;
    bool m_resetOnEnable = true;

    Rig m_rig;
    std::vector<ClipState> m_states;
    std::vector<ClipState*> m_playing;  // Scratch for ShowPose.
    std::vector<std::string> m_queue;
    const ITimeSource* m_clock = nullptr;
    int m_startCount = 0;
};

// An Animation that is driven by triggers and flags, each of which plays the clip of its name if there is one.
// It plays its default clip when it is enabled.
class Animator : public Animation {
public:
    Animator() { m_autoPlay = true; }

    void SetTrigger(std::string_view name);
    // Turning the flag "pressed" off plays "pressedOff", or else the default clip.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;

protected:
    void OnDisabled() override;

private:
    std::vector<std::string> m_flags;
};

}  // namespace quillby::engine
