#pragma once

#include <string>

#include "engine/animation/skeleton.h"
#include "game/board_view/visuals/common/animation_visuals.h"

namespace quillby::game {

// The suitcase. It rattles when a detector has found it out, and at the end of the cascade bursts open and leaves.
class DetectableAnimationVisuals : public AnimationVisuals {
public:
    static void Describe(Fields<DetectableAnimationVisuals>& fields);

    void Init(Ref<ElementView> view, Ref<Transform> visualsRoot, bool isOverlay) override;
    void Dispose(bool immediate) override;
    void CascadeStarted() override;
    Steps CoCascaded() override;
    Steps CoDetected() override;
    Steps CoCollected() override;
    bool DelayDuplicateCollect() const override { return m_isPlayingDetected; }
    bool KeepPositionForCollectDuplicate() const override { return true; }

private:
    Steps CoRunDetected();
    Steps CoFinishCollected(Routine activated);
    void HandleAnimationStateEvent(TrackEntry entry, const std::string& name);

    float m_collectDelay = 0.5f;
    FxList m_activationFx;
    Ref<Skeleton> m_skeletonAnimation;
    std::string m_eventName;  // The event of its clips that marks the explosion.
    Ref<SceneObject> m_explosionFx;
    bool m_isPlayingDetected = false;
};

}  // namespace quillby::game
