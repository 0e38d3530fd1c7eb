/*
 * Plays clips on a set of tracks, each a queue whose front entry is the one playing, and poses the
 * objects through a rig. Advance moves the times on, starts entries that are due, mixes the front
 * entries in track order, shows the pose and reports events last, so that listeners meet the
 * finished pose. A TrackEntry is a handle to shared state that outlives its place on the track; an
 * empty handle counts as complete and ended. Tracks never hold empty handles, and much of the code
 * relies on that.
 */
#include "engine/animation/skeleton.h"

#include <algorithm>

#include "base/log.h"
#include "engine/application.h"
#include "engine/audio/audio.h"
#include "engine/scene/scene_object.h"

namespace quillby::engine {

// NewEntry fills the first three members by position, so their order matters.
struct TrackEntry::State {
    ClipSet clips;  // Keeps `clip` alive after the skeleton.
    const Clip* clip = nullptr;
    bool loops = false;
    bool hasEnded = false;
    float delay = 0;
    float time = 0;
    float timeScale = 1;
    float weight = 1;
    float reportedUntil = Clip::BEFORE_START;
    Signal<> completed;

    // How often the clip has played through by that time.
    int PassesAt(float trackTime) const {
        if (trackTime < clip->length) return 0;
        // With length 2, time 5 is two passes of a loop but one of a clip that plays once. A clip
        // of length 0 counts as played once from time 0, which also avoids dividing by zero.
        return loops && clip->length > 0 ? FloorToInt(trackTime / clip->length) : 1;
    }
};

const std::string& TrackEntry::Name() const {
    static const std::string NONE;
    return m_state ? m_state->clip->name : NONE;
}

bool TrackEntry::Loops() const {
    return m_state && m_state->loops;
}

float TrackEntry::Duration() const {
    return m_state ? m_state->clip->length : 0;
}

float TrackEntry::TrackTime() const {
    return m_state ? m_state->time : 0;
}

void TrackEntry::SetTrackTime(float seconds) const {
    // `reportedUntil` stays as it was, so the next Report covers the stretch from there to the new
    // time.
    if (m_state) m_state->time = seconds;
}

float TrackEntry::AnimationTime() const {
    return m_state ? m_state->clip->Wrapped(m_state->time, Loops() ? WrapMode::Loop : WrapMode::Clamp) : 0;
}

void TrackEntry::SetTimeScale(float scale) const {
    if (m_state) m_state->timeScale = scale;
}

float TrackEntry::Weight() const {
    return m_state ? m_state->weight : 0;
}

void TrackEntry::SetWeight(float weight) const {
    if (m_state) m_state->weight = weight;
}

bool TrackEntry::IsComplete() const {
    // Goes by what has been reported, not by `time`, so it turns true when Report takes up the
    // end. A looping entry is complete after its first pass.
    return !m_state || m_state->PassesAt(m_state->reportedUntil) > 0;
}

bool TrackEntry::HasEnded() const {
    return !m_state || m_state->hasEnded;
}

void TrackEntry::OnComplete(Callback<> callback) const {
    if (m_state) m_state->completed.Add(std::move(callback));
}

COMPONENT(Skeleton);

void Skeleton::Describe(Fields<Skeleton>& fields) {
    fields.Base<Component>();
    FIELD(m_clips);
    FIELD(m_skins);
    FIELD(m_skin);
    FIELD(m_animation);
    FIELD(m_timeScale);
}

Skeleton::~Skeleton() {
    for (const Track& track : m_tracks) {
        // Handles kept elsewhere can outlive the skeleton, and learn here that their entry is
        // over. No Ended is raised.
        for (const TrackEntry& entry : track) entry.m_state->hasEnded = true;
    }
}

void Skeleton::CheckContent(ContentCheck& check) {
    Rig::Check(*this, m_clips, check);
    Rig::Check(*this, m_skins, check);
    if (!m_skin.empty() && !HasSkin(m_skin)) check.Error(fmt::format("there is no skin '{}'", m_skin));
    if (!m_animation.empty() && !HasAnimation(m_animation))
        check.Error(fmt::format("there is no clip '{}'", m_animation));
}

void Skeleton::OnAwake() {
    Prepare();
}

void Skeleton::OnEnabled() {
    OnFrame(FramePhase::Animation).Add(this, &Skeleton::Tick);
}

void Skeleton::OnDisabled() {
    OnFrame(FramePhase::Animation).Remove(this, &Skeleton::Tick);
}

// Other components may wake first, and a skeleton may be dressed while its object is still inactive.
void Skeleton::Prepare() {
    // The flag is set before the work, because Reset comes back here through SetSkin and would
    // otherwise never finish.
    if (std::exchange(m_isPrepared, true)) return;
    m_rig.Bind(*this, m_clips);
    // Skins share the rig with the clips, so both find the same channels and clips build on the
    // dressed pose.
    m_rig.Bind(*this, m_skins);
    Reset();
}

void Skeleton::Reset() {
    for (int track = 0; track < TRACK_COUNT; ++track) ReplaceTrack(track, {});
    m_rig.ResetAll();
    SetSkin(m_skin);
    if (m_animation.empty()) return;
    const Clip* clip = m_clips.Find(m_animation);
    // An unknown clip is passed on as well, so that SetAnimation logs it.
    SetAnimation(0, m_animation, clip && clip->wrap == WrapMode::Loop);
}

TrackEntry Skeleton::NewEntry(std::string_view name, bool loop) {
    Prepare();
    TrackEntry entry;
    if (const Clip* clip = m_clips.Find(name)) {
        entry.m_state = std::make_shared<TrackEntry::State>(m_clips, clip, loop);
    } else {
        Log::Error("{} has no clip '{}'", HierarchyPath(), name);
    }
    return entry;
}

TrackEntry Skeleton::SetAnimation(int track, std::string_view name, bool loop) {
    const TrackEntry entry = NewEntry(name, loop);
    // An unknown name leaves the track as it was, with its clip still playing.
    if (entry) ReplaceTrack(track, {entry});
    return entry;
}

// The delay counts on the track time of the entry before, not from this call. At 0 or less the new
// entry waits until that one is complete; on an empty track it plays at once, whatever the delay.
TrackEntry Skeleton::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    const TrackEntry entry = NewEntry(name, loop);
    if (!entry) return entry;
    entry.m_state->delay = delay;
    m_tracks.at(track).push_back(entry);
    return entry;
}

void Skeleton::ClearTrack(int track) {
    Prepare();
    ReplaceTrack(track, {});
}

void Skeleton::ClearTracks() {
    for (int track = 0; track < TRACK_COUNT; ++track) ClearTrack(track);
}

void Skeleton::ReplaceTrack(int track, Track entries) {
    // The new entries are in place before the old ones retire, since listeners to Ended may call
    // back into the skeleton. Entries still waiting in the queue are retired too.
    for (const TrackEntry& entry : std::exchange(m_tracks.at(track), std::move(entries))) Retire(entry);
}

void Skeleton::Retire(const TrackEntry& entry) {
    entry.m_state->hasEnded = true;
    // The pose falls back at the next Show, and only where no other clip takes over.
    m_rig.Release(*entry.m_state->clip);
    Ended(entry);
}

void Skeleton::SetToSetupPose() {
    m_rig.ResetAll();
}

TrackEntry Skeleton::Current(int track) const {
    return m_tracks.at(track).empty() ? TrackEntry() : m_tracks[track].front();
}

bool Skeleton::IsAnimating() const {
    return std::ranges::any_of(m_tracks, [](const Track& track) {
        // A finished clip that does not loop still holds its last pose, but doesn't count as
        // animating.
        return track.size() > 1 || (!track.empty() && (track[0].Loops() || !track[0].IsComplete()));
    });
}

float Skeleton::Duration(std::string_view name) const {
    const Clip* clip = m_clips.Find(name);
    return clip ? clip->length : 0;
}

bool Skeleton::HasEvent(std::string_view name) const {
    return std::ranges::any_of(m_clips.All(), [&](const Clip& clip) {
        return std::ranges::find(clip.events, name, &Clip::Event::name) != clip.events.end();
    });
}

void Skeleton::SetSkin(std::string_view name) {
    Prepare();
    const Clip* skin = m_skins.Find(name);
    // An empty name or "default" may be missing from the skins and then undresses. Another unknown
    // name keeps the present skin.
    if (!skin && !name.empty() && name != "default") return Log::Error("{} has no skin '{}'", HierarchyPath(), name);
    m_currentSkin = name;
    m_rig.Dress(skin);
}

Ref<Transform> Skeleton::FindBone(std::string_view name) const {
    const Ref<SceneObject> bone = FindDescendant(name);
    return bone ? bone->GetTransform() : nullptr;
}

// Climbs from the bone to the skeleton, whose own transform is left out, and carries the pose into
// the space of each parent: scaled, turned, then moved. A bone at x = 1 below a parent at x = 5
// with scale 2 and no turn ends at 7.
BonePose Skeleton::PoseOf(Ref<Transform> bone) const {
    BonePose pose;
    for (; bone && bone != GetTransform(); bone = bone->Parent()) {
        const Vec2 scale = bone->LocalScale().XY();
        pose.position = bone->LocalPosition().XY() + (pose.position * scale).Rotated(bone->LocalAngle());
        // A parent mirrored on one axis reverses the turn, so 30 degrees become -30; mirrored on
        // both, it keeps it.
        pose.rotation = bone->LocalAngle() + pose.rotation * Sign(scale.x * scale.y);
        pose.scale = pose.scale * scale;
    }
    return pose;
}

void Skeleton::Tick() {
    if (IsActiveAndEnabled()) Advance(DeltaOn(m_clock));
}

void Skeleton::Advance(float dt) {
    Prepare();
    for (Track& track : m_tracks) {
        if (track.empty()) continue;
        TrackEntry::State& playing = *track.front().m_state;
        playing.time += dt * m_timeScale * playing.timeScale;
        // The time just added went to the old entry. One that starts now begins at its own time,
        // with nothing carried over.
        StartNextIfDue(track);
    }
    for (const Track& track : m_tracks) {
        // Later tracks are laid over earlier ones, by their weight.
        if (!track.empty())
            m_rig.Mix(*track.front().m_state->clip, track.front().AnimationTime(), track.front().Weight());
    }
    m_rig.Show();
    for (const Track& track : m_tracks) {
        if (!track.empty() && !IsDestroyed()) Report(track.front());
    }
}

void Skeleton::StartNextIfDue(Track& track) {
    if (track.size() < 2) return;
    const TrackEntry playing = track[0];
    const TrackEntry next = track[1];
    // With a delay of 1.5 the next entry cuts in as soon as the playing one reaches 1.5, finished
    // or not.
    const bool isDue = next.m_state->delay > 0 ? playing.TrackTime() >= next.m_state->delay : playing.IsComplete();
    if (!isDue) return;
    track.erase(track.begin());
    Retire(playing);
}

// Takes the handle by value, which keeps the state alive when a listener replaces the track.
void Skeleton::Report(TrackEntry entry) {
    TrackEntry::State& state = *entry.m_state;
    const float to = state.time;
    // Moved on before any listener runs, so one that advances the skeleton again does not get the
    // same events twice.
    const float from = std::exchange(state.reportedUntil, to);
    // A listener may replace the entry or destroy the skeleton: either leaves nothing more of it to report.
    for (const Clip::Event* event : state.clip->EventsBetween(from, to, state.loops)) {
        if (IsDestroyed() || state.hasEnded) return;
        if (event->IsSound()) {
            Audio::Play(event->name, {.host = this});
        } else {
            EventFired(entry, event->name);
        }
    }
    // Raised once however many passes the step covers: a loop of length 1 that goes from 0.9 to
    // 3.2 completes once here.
    if (!IsDestroyed() && !state.hasEnded && state.PassesAt(to) > state.PassesAt(from)) {
        state.completed();
        if (!IsDestroyed()) Completed(entry);
    }
}

}  // namespace quillby::engine
