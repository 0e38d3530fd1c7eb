/*
 * Plays clips by keeping one ClipState for each clip, moving the times of the playing ones and
 * mixing their poses through the rig. A frame runs from Tick to Advance, which shows the pose,
 * fires the events that were passed, finishes clips that ran out and then starts queued ones. A
 * start order other than 0 marks a state as playing. The states point into the clips of m_clips,
 * so both are replaced together. Events and the Finished signal call receivers in mid-frame, which
 * may replace the clips or destroy the object.
 */
#include "engine/animation/animation.h"

#include <algorithm>
#include <tuple>

#include "base/log.h"
#include "engine/application.h"
#include "engine/audio/audio.h"
#include "engine/scene/scene_object.h"

namespace quillby::engine {

COMPONENT(Animation);
COMPONENT(Animator);

void Animation::Describe(Fields<Animation>& fields) {
    fields.Base<Component>();
    FIELD(m_clips);
    FIELD(m_defaultClip);
    FIELD(m_autoPlay);
    FIELD(m_speed);
    FIELD(m_resetOnEnable);
    METHOD(Restart);
}

void Animation::CheckContent(ContentCheck& check) {
    Rig::Check(*this, m_clips, check);
    if (!m_defaultClip.empty() && !HasClip(m_defaultClip))
        check.Error(fmt::format("there is no clip '{}'", m_defaultClip));
    for (const Clip& clip : m_clips.All()) {
        for (const Clip::Event& event : clip.events) {
            const auto hasMethod = [&](const auto& component) { return HasMethod(*component, event.name); };
            if (event.IsSound() || std::ranges::any_of(GetSceneObject()->Components(), hasMethod)) continue;
            check.Error(fmt::format("clip '{}': no component here has the method '{}'", clip.name, event.name));
        }
    }
}

void Animation::OnAwake() {
    Prepare();
    m_rig.Bind(*this, m_clips);
}

void Animation::OnEnabled() {
    OnFrame(FramePhase::Animation).Add(this, &Animation::Tick);
    if (m_resetOnEnable) m_rig.ResetAll();
    // A clip that was started before the component was enabled goes on instead of giving way to
    // the default clip.
    if (m_autoPlay && !IsPlaying() && HasClip(DefaultClip())) Play();
    ShowPose();
}

void Animation::OnDisabled() {
    OnFrame(FramePhase::Animation).Remove(this, &Animation::Tick);
    Stop();
}

// Runs on waking or at the first call of State or States, whichever comes first, so that clips can
// be looked up earlier. Once there are states it changes nothing, so pointers to them hold until
// SetClips.
void Animation::Prepare() {
    if (!m_states.empty()) return;
    for (const Clip& clip : m_clips.All()) {
        ClipState& state = m_states.emplace_back();
        state.m_clip = &clip;
        state.wrap = clip.wrap;
    }
}

void Animation::SetClips(ClipSet clips) {
    // Needs the old states and rig to put the template's pose back, so it comes before both are
    // dropped.
    ResetPose();
    m_states.clear();
    m_rig = {};
    m_clips = std::move(clips);
    if (HasWoken()) OnAwake();
}

std::span<ClipState> Animation::States() {
    Prepare();
    return m_states;
}

ClipState* Animation::State(std::string_view name) {
    const auto found = std::ranges::find(States(), name, &ClipState::Name);
    return found == States().end() ? nullptr : &*found;
}

ClipState* Animation::RequireState(std::string_view name) {
    ClipState* state = State(name);
    if (!state) Log::Error("{} has no clip '{}'", HierarchyPath(), name);
    return state;
}

const std::string& Animation::DefaultClip() const {
    return m_defaultClip.empty() && !m_clips.All().empty() ? m_clips.All().front().name : m_defaultClip;
}

float Animation::Length(std::string_view name) const {
    const Clip* clip = m_clips.Find(name);
    return clip ? clip->length : 0;
}

bool Animation::IsPlaying() const {
    return std::ranges::any_of(m_states, &ClipState::IsPlaying);
}

bool Animation::IsPlaying(std::string_view name) const {
    return std::ranges::any_of(m_states,
                               [&](const ClipState& state) { return state.IsPlaying() && state.Name() == name; });
}

bool Animation::Play(std::string_view name) {
    ClipState* state = RequireState(name);
    if (!state) return false;
    for (ClipState& other : m_states) {
        if (&other != state && other.layer == state->layer) Interrupt(other);
    }
    // Blend may have left another weight on the state.
    state->weight = 1;
    Begin(*state);
    return true;
}

bool Animation::Restart(std::string_view name) {
    Stop();
    return Play(name);
}

bool Animation::Blend(std::string_view name, float weight) {
    ClipState* state = RequireState(name);
    if (!state) return false;
    state->weight = weight;
    Begin(*state);
    return true;
}

void Animation::PlayQueued(std::string_view name) {
    m_queue.emplace_back(name);
    PlayFromQueue();
}

void Animation::PlayFromQueue() {
    // Clips that loop, turn round or hold their last pose have no end to wait for, so they do not
    // hold up the queue.
    const auto isAwaited = [](const ClipState& state) { return state.IsPlaying() && state.wrap == WrapMode::Once; };
    while (!m_queue.empty() && std::ranges::none_of(m_states, isAwaited)) {
        const std::string name = std::move(m_queue.front());
        m_queue.erase(m_queue.begin());
        Play(name);
    }
}

void Animation::Begin(ClipState& state) {
    if (!state.IsPlaying()) {
        // A clip that plays backwards starts at its end; at 0 it would count as run out at once.
        state.time = state.speed < 0 ? state.Length() : 0;
        // Lets the next Sample fire events at 0 too, as the range that it asks for leaves out its
        // lower end.
        state.m_eventsFiredUntil = Clip::BEFORE_START;
        state.m_startOrder = ++m_startCount;
    }
    ShowPose();
}

void Animation::Interrupt(ClipState& state) {
    if (!state.IsPlaying()) return;
    // A clip that was skipped to its end keeps its last pose, like one that got there by itself.
    if (!state.HasRunOut()) m_rig.Release(*state.m_clip);
    state.m_startOrder = 0;
    // HasRunOut above reads the time, so it is reset only here.
    state.time = 0;
}

void Animation::Stop() {
    m_queue.clear();
    for (ClipState& state : m_states) Interrupt(state);
}

void Animation::Stop(std::string_view name) {
    if (ClipState* state = State(name)) Interrupt(*state);
}

void Animation::Rewind() {
    for (ClipState& state : m_states) Rewind(state.Name());
}

void Animation::Rewind(std::string_view name) {
    if (ClipState* state = State(name)) {
        state->time = 0;
        state->m_eventsFiredUntil = Clip::BEFORE_START;
    }
}

void Animation::ResetPose() {
    Stop();
    m_rig.ResetAll();
}

void Animation::Tick() {
    if (IsActiveAndEnabled() && IsPlaying()) Advance(DeltaOn(m_clock));
}

void Animation::Advance(float dt) {
    for (ClipState& state : m_states) {
        if (state.IsPlaying()) state.time += dt * m_speed * state.speed;
    }
    // Comes before Finish, so that a clip that overshot its end still shows its last pose and
    // fires its last events. With a length of 1 and a time of 1.02, a Once clip shows the pose at
    // 1 and then finishes.
    Sample();
    // A listener of Finished can call SetClips, so the loop goes by index and reads the size again
    // at each turn.
    for (size_t i = 0; i < m_states.size() && !IsDestroyed(); ++i) {
        if (m_states[i].IsPlaying() && m_states[i].HasRunOut()) Finish(m_states[i]);
    }
    if (!IsDestroyed()) PlayFromQueue();
}

void Animation::Sample() {
    ShowPose();
    for (size_t i = 0; i < m_states.size(); ++i) FireEvents(m_states[i]);
}

void Animation::ShowPose() {
    m_playing.clear();
    for (ClipState& state : m_states) {
        if (state.IsPlaying()) m_playing.push_back(&state);
    }
    if (m_playing.empty()) return;
    // Each clip is mixed after those before it in this order: lower layers first and, within a
    // layer, the clip that started first.
    std::ranges::sort(m_playing, {},
                      [](const ClipState* state) { return std::tuple(state->layer, state->m_startOrder); });
    for (const ClipState* state : m_playing) {
        m_rig.Mix(*state->m_clip, state->m_clip->Wrapped(state->time, state->wrap), state->weight);
    }
    m_rig.Show();
}

void Animation::FireEvents(ClipState& state) {
    if (!state.IsPlaying()) return;
    // The mark moves before receivers are called, so one that calls Sample does not get the same
    // events again. It also follows a clip backwards: after going from 2 back to 1, playing
    // forward fires the events in (1, 2] once more.
    const float from = std::exchange(state.m_eventsFiredUntil, state.time);
    if (state.speed < 0) return;
    const ClipSet clips = m_clips;  // A receiver may replace them.
    // Index and start order stand for this run of the clip, as `state` dangles once a receiver
    // calls SetClips. A restart takes a new number from m_startCount, which SetClips does not
    // reset.
    const auto index = static_cast<size_t>(&state - m_states.data());
    const int playing = state.m_startOrder;
    for (const Clip::Event* event : state.m_clip->EventsBetween(from, state.time, state.wrap == WrapMode::Loop)) {
        // A receiver may stop, restart or replace the clip, or destroy the object: what comes after is not reached.
        if (IsDestroyed() || index >= m_states.size() || m_states[index].m_startOrder != playing) return;
        if (event->IsSound()) {
            Audio::Play(event->name, {.host = this});
        } else if (!SendMessage(event->name, event->argument)) {
            Log::Error("{} has no method '{}' for its clip to call", HierarchyPath(), event->name);
        }
    }
}

void Animation::Finish(ClipState& state) {
    const ClipSet clips = m_clips;  // A listener may replace them.
    const Clip& clip = *state.m_clip;
    // Comes before `next` is played, so that a clip that names itself starts again from 0; Begin
    // leaves the time alone while a clip counts as playing.
    Interrupt(state);
    if (!clip.next.empty()) Play(clip.next);
    Finished(clip.name);
}

void Animator::OnDisabled() {
    Animation::OnDisabled();
    // SetBool ignores a value that it already has, so a flag kept here would not play its clip
    // when set after the next enabling.
    m_flags.clear();
}

void Animator::SetTrigger(std::string_view name) {
    // Restart stops everything before it looks for the name, so a trigger without a clip is
    // dropped here and leaves what is playing alone.
    if (HasClip(name)) Restart(name);
}

bool Animator::GetBool(std::string_view name) const {
    return std::ranges::find(m_flags, name) != m_flags.end();
}

void Animator::SetBool(std::string_view name, bool value) {
    if (value == GetBool(name)) return;
    if (value) {
        m_flags.emplace_back(name);
        return SetTrigger(name);
    }
    std::erase(m_flags, name);
    if (const std::string off = std::string(name) + "Off"; HasClip(off)) return SetTrigger(off);
    ResetPose();
    // If the flag bears the default clip's own name, turning it off does not play that clip again,
    // and the template's pose stays.
    if (DefaultClip() != name) SetTrigger(DefaultClip());
}

}  // namespace quillby::engine
