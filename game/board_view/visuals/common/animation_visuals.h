#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/board_view/visuals/common/drawn_visuals.h"
#include "game/board_view/visuals/common/quillby_skeleton_animation.h"

namespace quillby::game {

class SkeletonAnimationOverrides;
class SkeletonSpriteOverrides;

// A piece or booster that answers each board event with a clip. A state plays the clip of its own name, unless the
// template's `animations` say otherwise, on the `Animation` below the visual or through `SkeletonAnimationOverrides`
// beside it. A state without a clip takes no time.
class AnimationVisuals : public DrawnVisuals {
public:
    struct Animation : SkeletonVisualsAnimation {
        static void Describe(Fields<Animation>& fields);

        Animation() = default;
        explicit Animation(const char* state) : state(state) { clip = state; }

        std::string_view state;
        float blendWeight = 1;
    };

    struct Animations {
        static void Describe(Fields<Animations>& fields);

        Animation idle{"idle"};
        Animation cascading{"cascading"};
        Animation cascaded{"cascaded"};
        Animation matched{"matched"};
        Animation damaged{"damaged"};
        Animation collected{"collected"};
        Animation cleared{"cleared"};
        Animation replaced{"replaced"};
        Animation detected{"detected"};
        Animation created{"created"};
        Animation suggest{"suggest"};
        Animation suggestSubtle{"suggestSubtle"};
        Animation suggestSubtleSecondary{"suggestSubtleSecondary"};
        Animation startGlow{"startGlow"};
        Animation stopGlow{"stopGlow"};
        Animation glowing{"glowing"};
        Animation trigger{"trigger"};
        Animation triggerHalfDuration{"triggerHalfDuration"};
        Animation triggered{"triggered"};
        Animation activated{"activated"};
        Animation activatedLowPrio{"activatedLowPrio"};
        Animation rayHitStart{"rayHitStart"};
        Animation rayHitLoop{"rayHitLoop"};
    };

    static void Describe(Fields<AnimationVisuals>& fields);

    void Init(Ref<ElementView> view, Ref<Transform> visualsRoot, bool isOverlay) override;
    void PostInit(MatchGroup group) override;
    void SetVisible(bool visible) override;
    void SetHitPoints(int hitPointsLeft) override;
    void SetSkin(std::string_view skinName) override;
    const std::vector<SkinnedSprite::Skin>& Skins() const { return m_skins; }

    void CascadeStarted() override;
    void StopSuggest() override;
    Steps CoStartGlow() override;
    Steps CoStopGlow() override;
    Steps CoMatched(int indexInMatch) override;
    Steps CoDamaged(int hitPointsLeft, MatchGroup damageGroup) override;
    Steps CoCollected() override;
    Steps CoSuggest(std::optional<Point> target) override;
    Steps CoReplaced() override;
    Steps CoStoppedSpinning() override;
    Steps CoCascaded() override;
    Steps CoDetected() override;

    // Plays the state after its delay, in place of what plays or over it. The routine ends when the clip has played
    // once, or right after a loop has begun.
    virtual Routine SetAnimation(const Animation& animation, bool clearTracks);
    // The same, whatever a subclass makes of `SetAnimation`.
    Routine QueueAnimation(const Animation& animation, bool clearTracks);
    // On a skeleton, once `after` has played, if that is playing; on a clip player, at once.
    void QueueAnimationAfter(const Animation& animation, const Animation& after);
    bool HasAnimation(const Animation& animation) const;
    Steps WaitIfRunningSkeletonAnimation(Animation animation);

protected:
    void OnEnabled() override;

    const Animation& IdleAnimation() const { return m_idleAnimation; }
    void SetIdleAnimation(const Animation& animation) { m_idleAnimation = animation; }
    void ReturnToIdleAfter(const Animation& animation);

    Animations m_animations;
    std::vector<SkinnedSprite::Skin> m_skins;
    Ref<engine::Animation> m_animator;  // The first below it unless set.
    Ref<SkeletonAnimationOverrides> m_skeletonOverrides;
    Ref<SkeletonSpriteOverrides> m_skeletonSpriteOverrides;
    // A visual that has hidden itself for good clears this, and `SetVisible` then does nothing.
    bool m_visible = true;

private:
    struct QueuedAnimation {
        Animation animation;
        bool clearTracks = false;
        bool hasEnded = false;
    };
    using Request = std::shared_ptr<QueuedAnimation>;

    Steps CoPlayAnimation(Request request);
    // True if the clip is a loop.
    bool PlayOnAnimator(const QueuedAnimation& request, bool isDelayed);
    void StandStill() const;
    TrackEntry RunningEntry(const Animation& animation) const;
    bool IsLatest(const Animation& animation) const { return m_latestState == animation.state; }
    void StopNudge();
    const Animation& SuggestionAnimation(bool hasTarget) const;

    Animation m_idleAnimation;
    std::vector<std::weak_ptr<QueuedAnimation>> m_requests;
    std::string_view m_latestState;
    bool m_isSuggesting = false;
    TweenHandle m_nudgeTween;
    Vec3 m_positionBeforeNudge;
};

}  // namespace quillby::game
