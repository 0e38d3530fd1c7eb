/*
 * Turns board events into clips on one skeleton. An event gives a state name, the name gives a
 * clip, and the clip becomes a request in a queue whose front entry stays there while it plays.
 * The queue, the routine that plays and the routines that wait share each request, and its
 * hasEnded flag tells them that it has played or was dropped. A running count of requests lets a
 * routine that has waited see whether something newer was asked for meanwhile.
 */
#include "game/board_view/visuals/common/skeleton_visuals.h"

#include "game/board_view/views/grid_object_view.h"

namespace quillby::game {

void SkeletonVisualsBase::Describe(Fields<SkeletonVisualsBase>& fields) {
    fields.Base<DrawnVisuals>();
    FIELD(m_animator);
    FIELD(m_animations);
    FIELD(m_disableAnimatorWhenNotAnimating);
    FIELD(m_skins);
    FIELD(m_defaultSkinName);
    FIELD(m_skinPattern);
}

void SkeletonVisualsBase::Init(Ref<ElementView> view, Ref<Transform> visualsRoot, bool isOverlay) {
    if (!m_animator) m_animator = GetComponentInChildren<QuillbySkeletonAnimation>(Inactive::Include);
    m_animator->Init(m_disableAnimatorWhenNotAnimating);
    DrawnVisuals::Init(view, visualsRoot, isOverlay);
    ClearQueue();
    // Redirections from an earlier use are forgotten here, so this must come before
    // InitAnimations, where a kind sets its own.
    m_eventStates = {};
    InitAnimations();
}

void SkeletonVisualsBase::PostInit(MatchGroup /*group*/) {
    SetSkin(m_defaultSkinName);
    // Comes after the default skin, so that a skin pattern, where there is one, has the last word.
    SetHitPoints(ObjectView()->HitPoints());
    PlayEvent(BoardEvent::Idle, true);
}

void SkeletonVisualsBase::Dispose(bool immediate) {
    ClearQueue();
    DrawnVisuals::Dispose(immediate);
}

void SkeletonVisualsBase::SetHitPoints(int hitPointsLeft) {
    DrawnVisuals::SetHitPoints(hitPointsLeft);
    if (!m_skinPattern.empty()) SetSkin(FillPattern(m_skinPattern));
}

void SkeletonVisualsBase::SetSkin(std::string_view skinName) {
    DrawnVisuals::SetSkin(skinName);
    SkeletonVisualsSkinConfig::Apply(m_skins, skinName, *m_animator);
}

void SkeletonVisualsBase::CascadeStarted() {
    PlayEvent(BoardEvent::Cascading, false);
}

Steps SkeletonVisualsBase::CoCascaded() {
    co_yield CoWaitAll({PlayEvent(BoardEvent::Cascaded, false)});
}

Steps SkeletonVisualsBase::CoReplaced() {
    co_yield CoWaitAll({PlayEvent(BoardEvent::Replaced, true)});
}

Steps SkeletonVisualsBase::CoDamaged(int hitPointsLeft, MatchGroup /*damageGroup*/) {
    PostSound(m_damagedAudioEvent);
    CreateHitFx();
    SetHitPoints(hitPointsLeft);
    const Routine hit = PlayEvent(BoardEvent::Damaged, true);
    // Read after PlayEvent, which raises the count itself. If this hit is request 5 and another
    // comes during the wait, the count is 6 and Idle is left to the later one.
    const int hitRequest = m_requestCount;
    co_yield CoWaitAll({hit});
    // A later hit, or the collection, is not cut short.
    if (hitRequest == m_requestCount) PlayEvent(BoardEvent::Idle, false);
}

Steps SkeletonVisualsBase::CoCollected() {
    TakeOverDisposal();
    const Ref<HudObjectiveItem> item = ObjectiveItem(Credit::WhileOpen);
    if (item) {
        PlayEvent(BoardEvent::Collected, true);
        // The flight runs as a routine of its own, so the effect and the sound below start along
        // with it and not after it.
        RunRoutine(this, CoTweenToHud(item));
    } else {
        co_yield CoWaitAll({PlayEvent(BoardEvent::Cleared, true)});
    }
    CreateCollectFx();
    PostSound(m_collectedAudioEvent);
    // With an item, CoTweenToHud destroys the view once it has landed; doing it here would cut the
    // flight short.
    if (!item) DestroyView();
}

Steps SkeletonVisualsBase::CoTweenToHud(Ref<HudObjectiveItem> item) {
    co_yield CoFlyToHud(item);
    DestroyView();
}

std::optional<SkeletonVisualsAnimation> SkeletonVisualsBase::FindAnimation(std::string_view state) const {
    std::optional<SkeletonVisualsAnimation> animation = m_animator->Resolve(m_animations, state);
    // Filled in at each call, so the clip follows the present hit points: "<hp>hp_transition"
    // becomes "2hp_transition" at 2.
    if (animation) animation->clip = FillPattern(animation->clip);
    return animation;
}

std::string_view SkeletonVisualsBase::StateOf(BoardEvent event) const {
    // The event's value is the index, so the array needs a slot for each event. After
    // PlayOn(BoardEvent::Damaged, Hit) this gives "Hit"; without it, "Damaged".
    return m_eventStates[static_cast<size_t>(event)].value_or(NameOf(event));
}

Routine SkeletonVisualsBase::PlayState(std::string_view state, bool clearTracks) {
    const std::optional<SkeletonVisualsAnimation> animation = AnimationOfState(state);
    return animation ? SetAnimation(*animation, clearTracks) : Routine();
}

void SkeletonVisualsBase::PlayStateAfter(std::string_view state, std::string_view after) {
    const std::optional<SkeletonVisualsAnimation> before = AnimationOfState(after);
    if (!before || !m_animator->IsPlaying(before->clip)) return;
    // The callback holds a view of the name and not a copy, so the name must outlive the clip. The
    // use is checked because the visual may have been handed out again by then.
    m_animator->Current(0).OnComplete({this, [this, state, use = CurrentUse()] {
                                           if (use) PlayState(state, false);
                                       }});
}

Routine SkeletonVisualsBase::SetAnimation(const SkeletonVisualsAnimation& animation, bool clearTracks) {
    ClearQueue();
    return QueueAnimation(animation, clearTracks);
}

Routine SkeletonVisualsBase::QueueAnimation(const SkeletonVisualsAnimation& animation, bool clearTracks) {
    if (!IsInUse()) return {};
    ++m_requestCount;
    const Request request = m_animationQueue.emplace_back(std::make_shared<QueuedAnimation>(animation, clearTracks));
    // A request that finds the queue empty starts now, and the caller gets the routine that plays
    // it. Any other gets a routine that only watches for its end.
    if (m_animationQueue.size() == 1) return PlayNextAnimation();
    return RunGameGridRoutine(this, CoWaitAnimation(request), "WaitAnim_" + animation.clip);
}

void SkeletonVisualsBase::ClearQueue() {
    // The queue is emptied before the flags are set. This stops no clip on the skeleton; it only
    // lets waiting routines finish and keeps dropped requests from starting.
    for (const Request& request : std::exchange(m_animationQueue, {})) request->hasEnded = true;
}

Routine SkeletonVisualsBase::PlayNextAnimation() {
    return m_animationQueue.empty() ? Routine() : RunGameGridRoutine(this, CoPlayAnimation(m_animationQueue.front()));
}

// A request that has been dropped neither starts late nor comes round again.
Steps SkeletonVisualsBase::CoPlayAnimation(Request request) {
    // This reference outlives the request's place in the queue, because the routine holds its own
    // share of the request.
    const SkeletonVisualsAnimation& animation = request->animation;
    const float delay = animation.DrawDelay();
    if (delay > 0) co_yield Co::Wait(delay);
    if (request->hasEnded) co_return;

    OnPrePlayAnimation(*request);
    const QuillbySkeletonAnimation::Playback playback = m_animator->Play(animation, request->clearTracks, delay);
    co_yield m_animator->CoWaitFor(playback);
    // Marking the end releases whoever waits for it. If the flag was already set, the request was
    // dropped and the front of the queue may be a newer one, which the pop below would wrongly
    // remove.
    if (std::exchange(request->hasEnded, true)) co_return;

    m_animationQueue.pop_front();
    // A loop goes round again only while nothing else is queued.
    if (!playback.shouldLoop || !m_animationQueue.empty()) {
        PlayNextAnimation();
        co_return;
    }
    // A request made during the pause raises the count, and the loop gives way to it. Otherwise
    // the same clip is asked for afresh, with a newly drawn delay.
    const int lastRequest = m_requestCount;
    if (const float pause = animation.LoopDelay(delay); pause > 0) co_yield Co::Wait(pause);
    if (lastRequest == m_requestCount) SetAnimation(animation, request->clearTracks);
}

// Also ends when the view is switched off, so that a hidden view does not hold up its caller.
Steps SkeletonVisualsBase::CoWaitAnimation(Request request) {
    while (!request->hasEnded && m_view->IsActiveInHierarchy()) co_yield {};
}

void SkeletonVisualsBase::StartIdleShuffle(IdleShuffle shuffle) {
    StopIdleShuffle();
    m_idleShuffleCo = RunGameGridRoutine(this, CoShuffleIdle(std::move(shuffle)));
}

Steps SkeletonVisualsBase::CoShuffleIdle(IdleShuffle shuffle) {
    while (true) {
        co_yield Co::WaitUntil(shuffle.isIdle);
        // An interruption throws away the time already counted: after 2 of 3 seconds, the next
        // rest starts with a newly drawn pause.
        for (float left = shuffle.pause(); left > 0 && shuffle.isIdle(); left -= GridClock()->Dt()) co_yield {};
        if (shuffle.isIdle()) shuffle.next();
    }
}

float SkeletonVisualsBase::TimeLeftInFirstPass() const {
    const TrackEntry entry = m_animator->Current(0);
    // A clip of 2 seconds at track time 0.5 has 1.5 left; a loop at track time 5 is past its first
    // pass and gives 0, as does an empty track.
    return entry ? std::max(entry.Duration() - entry.TrackTime(), 0.0f) : 0;
}

}  // namespace quillby::game
