#pragma once

#include <vector>

#include "game/prelude.h"

namespace quillby::game {

class BlockCustomShapeTileView;

// A neon billboard as a whole. Its panels share one material, which its clips drive through the three neon fields.
class BlockCustomShapeTilesViewController : public Behaviour {
public:
    static void Describe(Fields<BlockCustomShapeTilesViewController>& fields);

    std::vector<Ref<BlockCustomShapeTileView>>& Views() { return m_views; }
    Ref<Material> BaseMaterial() const { return m_baseMaterial; }

    void OnHit();
    // Ends when every lamp has played its completion.
    Routine OnComplete();
    bool HasCompleted() const { return m_hasCompleted; }

    void OnUpdate() override { SetMatValues(); }

protected:
    void OnAwake() override;
    void OnEnabled() override;
    void OnDestroyed() override;

private:
    static constexpr float RESTING_INTENSITY = 1;
    static constexpr float RESTING_SPOT_INTENSITY = 1.2f;

    void SetMatValues() const;
    Steps CoComplete(std::vector<Routine> lamps);

    Ref<Material> m_mat;
    float m_neonIntensity = RESTING_INTENSITY;
    float m_neonSpotIntensity = RESTING_SPOT_INTENSITY;
    float m_neonGlareSpeed = 0.5f;
    Ref<Animation> m_animation;

    std::vector<Ref<BlockCustomShapeTileView>> m_views;
    bool m_hasCompleted = false;
    Ref<Material> m_baseMaterial;
};

// One panel of a billboard, with a lamp that its first hit lights.
class BlockCustomShapeTileView : public Behaviour {
public:
    static void Describe(Fields<BlockCustomShapeTileView>& fields);

    // Once it stands under its controller.
    void Init();
    bool IsLighted() const { return m_isLighted; }

    // Empty if it is lit, or lighting, already.
    Routine OnHit();
    Routine AnimateComplete();
    void AnimateIdle() const;

private:
    Steps CoLight();
    Steps CoWaitForCompletion();

    Ref<Animation> m_animation;
    Ref<Transform> m_lampRoot;
    Ref<Renderer> m_baseRenderer;
    bool m_isLighted = false;
};

}  // namespace quillby::game
