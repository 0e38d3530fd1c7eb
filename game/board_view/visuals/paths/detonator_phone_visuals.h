#pragma once

#include <string>

#include "game/board_view/visuals/visuals.h"

namespace quillby::game {

class QuillbySkeletonAnimation;
class ShrinkingTilePathVisuals;

// The phone at the end of a fuse. It shows how many planes it holds, throbs once the fuse has burnt down, and then
// fires them and blows up. The view must carry the path's visual before this one.
class DetonatorPhoneVisuals : public Visuals, public IReceiveComponentConfigs {
public:
    struct CollectSequence {
        static void Describe(Fields<CollectSequence>& fields);

        Ref<SceneObject> particles;
        float particleInvokeOffset = 0;
        float scaleDownDuration = 0;
        Ref<Transform> planeShootPosition;
        float planeLaunchDelay = 0.26f;
    };

    static void Describe(Fields<DetonatorPhoneVisuals>& fields);

    void Init(Ref<ElementView> view, Ref<Transform> visualsRoot, bool isOverlay) override;
    void Dispose(bool immediate) override;
    void SetSortingLayer(SortingLayerId layer) override;
    void SetSortingOrder(int order) override;
    Steps CoCollected() override;
    void ReceiveConfig(const PrimitiveHashtable& config) override;

    void SetPlaneCount(int count) const;

private:
    void SetCharge(int pathLength);
    void LeavePath();
    Steps CoHidePlane();
    Steps CoExplode();

    Ref<Text> m_text;
    Ref<QuillbySkeletonAnimation> m_animator;
    std::string m_shootAnimation = "shoot";
    float m_chargeTweenDuration = 0;
    float m_chargeTweenAmplitude = 1;
    Ease m_chargeTweenType = Ease::Linear;
    CollectSequence m_collectSequence;

    Ref<ShrinkingTilePathVisuals> m_shrinkingTilePathVisuals;
    TweenHandle m_chargedTween;
};

}  // namespace quillby::game
