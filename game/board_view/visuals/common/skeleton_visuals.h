#pragma once

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "game/board_view/visuals/common/drawn_visuals.h"
#include "game/board_view/visuals/common/quillby_skeleton_animation.h"

namespace quillby::game {

// An obstacle that is one skeleton, whatever its states are; kinds derive from `SkeletonVisuals<T>`. Clips wait in a
// queue, and the routine that a request returns ends when its clip has played, or right after a loop has begun.
class SkeletonVisualsBase : public DrawnVisuals {
public:
    struct QueuedAnimation {
        SkeletonVisualsAnimation animation;
        bool clearTracks = false;
        bool hasEnded = false;
    };

    // What the base plays a clip for. Each plays the kind's state of the same name, if it has one.
    NESTED_ENUMERATION(BoardEvent, Idle, Damaged, Collected, Cleared, Replaced, Cascading, Cascaded);

    static void Describe(Fields<SkeletonVisualsBase>& fields);

    void Init(Ref<ElementView> view, Ref<Transform> visualsRoot, bool isOverlay) override;
    void PostInit(MatchGroup group) override;
    void Dispose(bool immediate) override;
    void SetHitPoints(int hitPointsLeft) override;
    void SetSkin(std::string_view skinName) override;

    void CascadeStarted() override;
    Steps CoDamaged(int hitPointsLeft, MatchGroup damageGroup) override;
    // Flies to an open objective, or else plays Cleared; then it destroys the view.
    Steps CoCollected() override;
    Steps CoReplaced() override;
    Steps CoCascaded() override;

    // Drops the queue and plays the clip.
    Routine SetAnimation(const SkeletonVisualsAnimation& animation, bool clearTracks);
    Routine QueueAnimation(const SkeletonVisualsAnimation& animation, bool clearTracks);
    void ClearQueue();
    void SetSetupPose() { m_animator->SetSetupPose(); }

protected:
    // Varies a resting figure: each time it has been idle for `pause()` seconds on end, `next` is called.
    struct IdleShuffle {
        std::function<bool()> isIdle;
        std::function<float()> pause;
        std::function<void()> next;
    };

    // At each `Init`.
    virtual void InitAnimations() {}
    virtual void OnPrePlayAnimation(const QueuedAnimation& /*request*/) {}

    // From the template's table or by its name, with "<hp>" and "<colour>" filled in.
    std::optional<SkeletonVisualsAnimation> FindAnimation(std::string_view state) const;
    virtual std::optional<SkeletonVisualsAnimation> AnimationOfState(std::string_view state) = 0;
    // Empty, and nothing changes, when the state has no clip.
    Routine PlayState(std::string_view state, bool clearTracks);
    Routine PlayEvent(BoardEvent event, bool clearTracks) { return PlayState(StateOf(event), clearTracks); }
    std::string_view StateOf(BoardEvent event) const;
    void SetStateOf(BoardEvent event, std::string_view state) { m_eventStates[static_cast<size_t>(event)] = state; }
    void PlayStateAfter(std::string_view state, std::string_view after);

    // It runs until it is stopped or the use ends.
    void StartIdleShuffle(IdleShuffle shuffle);
    void StopIdleShuffle() { m_idleShuffleCo.Stop(); }
    // Until the clip on track 0 has played through once.
    float TimeLeftInFirstPass() const;

    // Flies the visuals root to the counter, credits it and destroys the view.
    Steps CoTweenToHud(Ref<HudObjectiveItem> item);

    Ref<QuillbySkeletonAnimation> m_animator;  // The first below it unless set.
    ClipTable m_animations;
    bool m_disableAnimatorWhenNotAnimating = false;
    std::vector<SkeletonVisualsSkinConfig> m_skins;
    std::string m_defaultSkinName = "default";
    std::string m_skinPattern;  // The skin for each hit point and colour, such as "hp<hp>".

private:
    using Request = std::shared_ptr<QueuedAnimation>;

    Routine PlayNextAnimation();
    Steps CoPlayAnimation(Request request);
    Steps CoWaitAnimation(Request request);
    static Steps CoShuffleIdle(IdleShuffle shuffle);

    std::deque<Request> m_animationQueue;  // The first is playing.
    int m_requestCount = 0;
    std::array<std::optional<std::string_view>, 7> m_eventStates;
    Routine m_idleShuffleCo;
};

using ISkeletonVisuals = SkeletonVisualsBase;

// T is the ENUMERATION of the kind's states. Each plays the clip that the template's `animations` give for its name, or
// else the clip of that name ("PreJump" plays "preJump"), so most kinds need no table:
//
//     void BushVisuals::InitAnimations() { PlayOn(BoardEvent::Damaged, BushAnimations::Hit); }
//     BushVisuals: {animations: {Hit: {clip: <hp>hp_transition}, Idle: {maxDelay: 2}}}
template <NamedEnum T>
class SkeletonVisuals : public SkeletonVisualsBase {
public:
    using SkeletonVisualsBase::QueueAnimation;
    using SkeletonVisualsBase::SetAnimation;

    // For a state without a clip these do nothing, and return an empty routine.
    Routine SetAnimation(T state, bool clearTracks) { return PlayState(NameOf(state), clearTracks); }
    Routine QueueAnimation(T state) {
        const std::optional<SkeletonVisualsAnimation> animation = GetAnimation(state);
        return animation ? QueueAnimation(*animation, false) : Routine();
    }
    // Only if `after` is playing now.
    void QueueAnimationAfter(T state, T after) { PlayStateAfter(NameOf(state), NameOf(after)); }
    bool HasAnimation(T state) { return GetAnimation(state).has_value(); }
    // By the table alone, so that asking picks no new variant.
    bool IsPlaying(T state) const {
        const std::optional<SkeletonVisualsAnimation> animation = FindAnimation(NameOf(state));
        return animation && m_animator->IsPlaying(animation->clip);
    }

protected:
    // For a kind that chooses a clip as it goes.
    virtual std::optional<SkeletonVisualsAnimation> GetAnimation(T state) { return FindAnimation(NameOf(state)); }

    void PlayOn(BoardEvent event, T state) { SetStateOf(event, NameOf(state)); }
    T IdleAnimation() const { return ParseEnum<T>(StateOf(BoardEvent::Idle)).value_or(T{}); }
    void SetIdleAnimation(T state) { PlayOn(BoardEvent::Idle, state); }

private:
    std::optional<SkeletonVisualsAnimation> AnimationOfState(std::string_view name) final {
        const std::optional<T> state = ParseEnum<T>(name);
        return state ? GetAnimation(*state) : std::nullopt;
    }
};

}  // namespace quillby::game
