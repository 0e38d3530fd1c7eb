/*
 * Turns board events into animation states and plays them on one of two players: the skeleton
 * overrides if there are any, else the clip player. Every request goes through QueueAnimation,
 * which ends the requests it replaces and starts CoPlayAnimation for the new one. The two share
 * the request's hasEnded flag, and a routine checks it after waiting, so an overtaken one gives
 * up. Event coroutines await the returned routine and then go back to idle, unless something newer
 * has been asked for.
 */
#include "game/board_view/visuals/common/animation_visuals.h"

#include "engine/animation/animation.h"
#include "game/board_view/boosters/booster_view.h"
#include "game/board_view/visuals/common/skeleton_overrides.h"
#include "game/content/game_data.h"

namespace quillby::game {

namespace {

// A component that its template has switched off does not count.
template <class T>
Ref<T> IfEnabled(Ref<T> component) {
    return component && component->IsEnabled() ? component : nullptr;
}

}  // namespace

COMPONENT(AnimationVisuals);

void AnimationVisuals::Animation::Describe(Fields<Animation>& fields) {
    fields.Base<SkeletonVisualsAnimation>();
    FIELD(blendWeight);
}

void AnimationVisuals::Animations::Describe(Fields<Animations>& fields) {
    FIELD(idle);
    FIELD(cascading);
    FIELD(cascaded);
    FIELD(matched);
    FIELD(damaged);
    FIELD(collected);
    FIELD(cleared);
    FIELD(replaced);
    FIELD(detected);
    FIELD(created);
    FIELD(suggest);
    FIELD(suggestSubtle);
    FIELD(suggestSubtleSecondary);
    FIELD(startGlow);
    FIELD(stopGlow);
    FIELD(glowing);
    FIELD(trigger);
    FIELD(triggerHalfDuration);
    FIELD(triggered);
    FIELD(activated);
    FIELD(activatedLowPrio);
    FIELD(rayHitStart);
    FIELD(rayHitLoop);
}

void AnimationVisuals::Describe(Fields<AnimationVisuals>& fields) {
    fields.Base<DrawnVisuals>();
    FIELD(m_animations);
    FIELD(m_skins);
    FIELD(m_animator);
}

// Clears what an earlier use may have left behind. The order matters at the end: ViewGroup() is
// asked for after the base has been given the view.
void AnimationVisuals::Init(Ref<ElementView> view, Ref<Transform> visualsRoot, bool isOverlay) {
    m_visible = true;
    m_isSuggesting = false;
    m_requests.clear();
    m_idleAnimation = m_animations.idle;
    m_skeletonOverrides = IfEnabled(GetComponent<SkeletonAnimationOverrides>());
    m_skeletonSpriteOverrides = IfEnabled(GetComponent<SkeletonSpriteOverrides>());
    if (!m_animator) m_animator = GetComponentInChildren<engine::Animation>(Inactive::Include);
    if (m_animator) m_animator->SetClock(GridClock());
    if (m_skeletonOverrides) m_skeletonOverrides->Init();
    DrawnVisuals::Init(view, visualsRoot, isOverlay);
    if (m_skeletonSpriteOverrides) m_skeletonSpriteOverrides->Init(ViewGroup());
}

void AnimationVisuals::PostInit(MatchGroup group) {
    if (m_skeletonSpriteOverrides) {
        m_skeletonSpriteOverrides->PostInit(group);
        SetHitPoints(ObjectView()->HitPoints());
    }
    SetAnimation(m_idleAnimation, true);
}

// A clip player stops while the board is switched off, as it is before the level's intro.
void AnimationVisuals::OnEnabled() {
    if (IsInUse() && !m_skeletonOverrides) QueueAnimation(m_idleAnimation, false);
}

void AnimationVisuals::SetVisible(bool visible) {
    if (m_visible) DrawnVisuals::SetVisible(visible);
}

void AnimationVisuals::SetHitPoints(int hitPointsLeft) {
    DrawnVisuals::SetHitPoints(hitPointsLeft);
    if (m_skeletonSpriteOverrides) m_skeletonSpriteOverrides->SetHitPoints(m_hitPointsLeft);
}

void AnimationVisuals::SetSkin(std::string_view skinName) {
    DrawnVisuals::SetSkin(skinName);
    if (const auto* skin = SkinnedSprite::Skin::Find(m_skins, skinName)) skin->Apply();
    if (m_skeletonOverrides) m_skeletonOverrides->SetSkin(skinName);
}

void AnimationVisuals::CascadeStarted() {
    SetAnimation(m_animations.cascading, false);
}

Steps AnimationVisuals::CoCascaded() {
    // The cascaded clip is blended in without clearing the others, so a cascading clip that loops
    // would go on beneath it.
    if (m_animator && !m_skeletonOverrides) m_animator->Stop(m_animations.cascading.clip);
    co_yield SetAnimation(m_animations.cascaded, false);
}

Steps AnimationVisuals::CoStartGlow() {
    co_yield SetAnimation(m_animations.startGlow, false);
    // If another state was asked for during the start clip, the glow does not override it.
    if (IsLatest(m_animations.startGlow)) SetAnimation(m_animations.glowing, false);
}

Steps AnimationVisuals::CoStopGlow() {
    co_yield SetAnimation(m_animations.stopGlow, true);
    ReturnToIdleAfter(m_animations.stopGlow);
}

Steps AnimationVisuals::CoMatched(int /*indexInMatch*/) {
    co_yield SetAnimation(m_animations.matched, false);
}

Steps AnimationVisuals::CoDamaged(int hitPointsLeft, MatchGroup /*damageGroup*/) {
    PostSound(m_damagedAudioEvent);
    CreateHitFx();
    // The new hit points are shown before the clip starts, not after it.
    SetHitPoints(hitPointsLeft);
    co_yield SetAnimation(m_animations.damaged, true);
    ReturnToIdleAfter(m_animations.damaged);
}

Steps AnimationVisuals::CoCollected() {
    co_yield SetAnimation(m_animations.collected, true);
    // Effect and sound follow the end of the clip. Without a clip the request ends at once, and
    // they come immediately.
    CreateCollectFx();
    PostSound(m_collectedAudioEvent);
}

Steps AnimationVisuals::CoReplaced() {
    co_yield SetAnimation(m_animations.replaced, true);
}

Steps AnimationVisuals::CoStoppedSpinning() {
    co_yield SetAnimation(m_animations.idle, true);
}

Steps AnimationVisuals::CoDetected() {
    co_yield SetAnimation(m_animations.detected, false);
}

Steps AnimationVisuals::CoSuggest(std::optional<Point> target) {
    m_isSuggesting = true;
    // An earlier nudge must be undone first, or its halfway position would be stored as the
    // resting place below.
    StopNudge();
    if (target) {
        const Point step = *target - m_view->Position();
        m_positionBeforeNudge = m_visualsRoot->LocalPosition();
        // The nudge covers a quarter of the step, so a target one cell to the right moves the root
        // by 0.25.
        m_nudgeTween = Tween::MoveLocal(m_visualsRoot, m_positionBeforeNudge + 0.25f * Vec3(step.x, step.y), 0.2f)
                           .Ease(Ease::InOutSine)
                           .PingPong(4)
                           .Clock(GridClock());
    }
    const Animation& hint = SuggestionAnimation(target.has_value());
    co_yield SetAnimation(hint, false);
    m_isSuggesting = false;
    ReturnToIdleAfter(hint);
}

const AnimationVisuals::Animation& AnimationVisuals::SuggestionAnimation(bool hasTarget) const {
    const auto style = GameData::Get()->GetClientConfiguration()->ActiveMoveSuggestionsConfig().suggestionAnimationType;
    if (style != MoveSuggestionAnimationType::New) return m_animations.suggest;
    // Plain tiles that only help in the move get the secondary hint. Boosters get the main one
    // even without a target.
    const bool isBystander = !hasTarget && m_view.Is<TileView>() && !m_view.Is<BoosterView>();
    return isBystander ? m_animations.suggestSubtleSecondary : m_animations.suggestSubtle;
}

void AnimationVisuals::StopSuggest() {
    StopNudge();
    // Idle is asked for only while a hint is under way, and only once. The nudge is stopped in any
    // case.
    if (std::exchange(m_isSuggesting, false)) SetAnimation(m_animations.idle, true);
}

void AnimationVisuals::StopNudge() {
    // Without a running nudge the stored position may be out of date, and restoring it would move
    // the root to a wrong place.
    if (!m_nudgeTween.IsRunning()) return;
    m_nudgeTween.Cancel();
    m_visualsRoot->SetLocalPosition(m_positionBeforeNudge);
}

// Unless something else has been asked for meanwhile, or the clip is playing once more.
void AnimationVisuals::ReturnToIdleAfter(const Animation& animation) {
    // When a second hit lands during the damaged clip, the first routine ends while damaged is
    // still the latest state. The live second request keeps it from cutting that clip short, and
    // the second routine returns to idle instead.
    const bool isPlayingAgain = std::ranges::any_of(m_requests, [&](const std::weak_ptr<QueuedAnimation>& entry) {
        const Request request = entry.lock();
        return request && !request->hasEnded && request->animation.state == animation.state;
    });
    if (IsLatest(animation) && !isPlayingAgain) SetAnimation(m_idleAnimation, false);
}

// The overrides are searched by state and the clip player by clip name. CoPlayAnimation relies on
// this check before it uses the results of both lookups.
bool AnimationVisuals::HasAnimation(const Animation& animation) const {
    if (m_skeletonOverrides) return m_skeletonOverrides->HasAnimation(animation.state);
    return m_animator && m_animator->HasClip(animation.clip);
}

Routine AnimationVisuals::SetAnimation(const Animation& animation, bool clearTracks) {
    return QueueAnimation(animation, clearTracks);
}

// A request that a later one has overtaken neither starts late nor comes round again.
Routine AnimationVisuals::QueueAnimation(const Animation& animation, bool clearTracks) {
    std::erase_if(m_requests, [&](const std::weak_ptr<QueuedAnimation>& entry) {
        const Request earlier = entry.lock();
        // Clearing the tracks ends every earlier request; otherwise just those for the same state
        // end, and different states may play together.
        if (earlier && (clearTracks || earlier->animation.state == animation.state)) earlier->hasEnded = true;
        return !earlier || earlier->hasEnded;
    });
    const auto request = std::make_shared<QueuedAnimation>(animation, clearTracks);
    // The list holds weak pointers. The routine owns the request, so entries expire by themselves
    // when it is done.
    m_requests.push_back(request);
    m_latestState = animation.state;
    return RunGameGridRoutine(this, CoPlayAnimation(request));
}

// The request is taken by value, which keeps the animation behind the reference alive across the
// waits.
Steps AnimationVisuals::CoPlayAnimation(Request request) {
    const Animation& animation = request->animation;
    if (!HasAnimation(animation)) {
        // Without an idle clip, resting is standing still.
        if (request->clearTracks && animation.state == m_animations.idle.state) StandStill();
        // Callers that await a missing animation go on without delay.
        request->hasEnded = true;
        co_return;
    }
    SkeletonVisualsAnimation setting = animation;
    if (m_skeletonOverrides) setting = *m_skeletonOverrides->Find(animation.state);
    const float delay = setting.DrawDelay();
    if (delay > 0) co_yield Co::Wait(delay);
    // Overtaken during the delay, so the clip must not start any more.
    if (request->hasEnded) co_return;

    // A loop with a delay is played once and then requested anew, so that each round has its
    // pause. A loop without one is left to the player.
    bool isDelayedLoop = false;
    if (m_skeletonOverrides) {
        const auto playback = m_skeletonOverrides->Animator()->Play(setting, request->clearTracks, delay);
        isDelayedLoop = playback.shouldLoop;
        co_yield m_skeletonOverrides->Animator()->CoWaitFor(playback);
    } else {
        const bool loops = PlayOnAnimator(*request, delay > 0);
        isDelayedLoop = loops && delay > 0;
        // An endless loop on the clip player is not waited for. Otherwise the wait ends when the
        // clip stops, a newer request takes over, or the animator is switched off, which would
        // keep the clip from finishing.
        while ((!loops || isDelayedLoop) && !request->hasEnded && m_animator->IsPlaying(animation.clip) &&
               m_animator->IsActiveAndEnabled()) {
            co_yield {};
        }
    }

    if (const float pause = setting.LoopDelay(delay); isDelayedLoop && pause > 0) co_yield Co::Wait(pause);
    // The flag is set and tested in one step, so a request overtaken during the pause does not
    // start another round.
    if (!std::exchange(request->hasEnded, true) && isDelayedLoop) SetAnimation(animation, false);
}

bool AnimationVisuals::PlayOnAnimator(const QueuedAnimation& request, bool isDelayed) {
    const Animation& animation = request.animation;
    const WrapMode authored = m_animator->Clips().Find(animation.clip)->wrap;
    // The animation's own loop setting wins over the wrap mode of the clip. A clip marked Once
    // with loop set to true repeats; with a delay as well it is played Once, and the result of
    // true makes CoPlayAnimation ask for it again.
    const bool loops = animation.loop.value_or(authored == WrapMode::Loop || authored == WrapMode::PingPong);
    const WrapMode endless = authored == WrapMode::PingPong ? authored : WrapMode::Loop;
    m_animator->State(animation.clip)->wrap = loops && !isDelayed ? endless : WrapMode::Once;
    if (request.clearTracks) {
        m_animator->Restart(animation.clip);
    } else {
        // A single play is stopped first so that it begins at its start. A loop that is already
        // running goes on without a jump.
        if (!loops) m_animator->Stop(animation.clip);
        m_animator->Blend(animation.clip, animation.blendWeight);
    }
    return loops;
}

void AnimationVisuals::StandStill() const {
    if (m_skeletonOverrides) {
        m_skeletonOverrides->SetSetupPose();
    } else if (m_animator) {
        m_animator->ResetPose();
    }
}

// The entry is empty without overrides, for a state they do not know, and when its clip is not
// playing.
TrackEntry AnimationVisuals::RunningEntry(const Animation& animation) const {
    const auto setting = m_skeletonOverrides ? m_skeletonOverrides->Find(animation.state) : std::nullopt;
    const bool isRunning = setting && m_skeletonOverrides->Animator()->IsPlaying(setting->clip);
    return isRunning ? m_skeletonOverrides->Animator()->Current(0) : TrackEntry();
}

void AnimationVisuals::QueueAnimationAfter(const Animation& animation, const Animation& after) {
    if (!m_skeletonOverrides) {
        // The clip player does not wait for the other animation and blends this one in at once.
        // With overrides nothing is queued unless the other is running.
        QueueAnimation(animation, false);
    } else if (const TrackEntry entry = RunningEntry(after)) {
        entry.OnComplete({this, [this, animation, use = CurrentUse()] {
                              // The visuals may have been put to another use before the clip
                              // completes, and the callback must then do nothing.
                              if (use) SetAnimation(animation, false);
                          }});
    }
}

// Taken by value, since the coroutine may outlast the caller's argument.
Steps AnimationVisuals::WaitIfRunningSkeletonAnimation(Animation animation) {
    if (const TrackEntry entry = RunningEntry(animation)) co_yield m_skeletonOverrides->Animator()->CoWaitFor({entry});
}

}  // namespace quillby::game
