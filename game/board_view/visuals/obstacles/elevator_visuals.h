#pragma once

#include <string>
#include <vector>

#include "game/board_view/visuals/common/quillby_skeleton_animation.h"
#include "game/board_view/visuals/common/sprite_visuals.h"
#include "game/board_view/visuals/feature_visuals.h"

namespace quillby::game {

// The balloon that climbs its column, while the pieces that it passes drop into its place. Several events can reach it
// in one step, so a spawn, a hit, a bump and its collection each wait for the one before to finish.
class ElevatorVisuals : public SpriteVisuals, public IElevatorVisuals {
public:
    struct SkeletonClips {
        static void Describe(Fields<SkeletonClips>& fields);

        std::string collectingClip = "collecting";
        std::string collectedClip = "collected";
        std::string elevationLoopClip = "elevating";
        std::string idleClip = "idle";
        std::string hitClip = "hit";
        std::string boopClip = "boop";
        std::string spawnClip = "spawn";
        std::string waitingCascadeClip = "waitingCascade";
    };

    static void Describe(Fields<ElevatorVisuals>& fields);

    void Init(Ref<ElementView> view, Ref<Transform> visualsRoot, bool isOverlay) override;
    Steps CoDamaged(int hitPointsLeft, MatchGroup damageGroup) override;
    Steps CoCollected() override;

    // Its view stands on `to` already. The balloons of one pass start one after another, by their index.
    Steps Elevate(Point from, Point to, int index, int step, std::vector<TileSwapInfo> tileSwaps) override;

private:
    enum class AnimationState { Idle, Spawn, Hit, Boop, WaitingCascade, Elevating, Collecting, Collected };

    bool IsBlocked() const;
    const std::string& ClipOf(AnimationState state) const;
    void Loop(AnimationState state);
    Steps CoWaitForPreviousAnimation();
    Steps CoPlayBlocking(AnimationState state);

    Steps CoSpawnAnimation();
    Steps CoElevationAnimation(Point from, Point to, int index, std::vector<TileSwapInfo> tileSwaps);
    Steps CoBoop();
    void DescendTile(Point cell, const std::vector<TileSwapInfo>& tileSwaps, float delay) const;
    int ResolveMoveDistance(Point cell) const;
    TweenHandle SlideHome(Ref<Transform> visualsRoot, int rowsAway, float duration) const;
    void TriggerCloud() const;

    float m_animateDuration = 0.7f;
    float m_boopDuration = 0.35f;
    float m_dropInterceptedDuration = 0.6f;
    bool m_simultaneousDropOnIntercept = true;
    float m_spawnDelay = 0.4f;
    Ref<QuillbySkeletonAnimation> m_animator;
    SkeletonClips m_animationClips;

    AnimationState m_animationState = AnimationState::Idle;
    TweenHandle m_tween;
    bool m_booped = false;  // The balloon below has just bumped into it.
    bool m_collected = false;
    bool m_spawning = false;
};

}  // namespace quillby::game
