#pragma once

#include <vector>

#include "game/board_view/paths/tile_path_view.h"
#include "game/board_view/visuals/common/template_state.h"

namespace quillby::game {

// A piece of a path that gets shorter. It is either two lines that point at its neighbours, or the one of a straight
// and two curved shapes that fits. The shapes of one path share their materials, so the whole path wobbles
// ("_Amplitude"), glows ("_Shine") and folds ("_Folding", from 1.1 down to 0) as one.
class ShrinkingTilePathView : public TilePathView {
public:
    static void Describe(Fields<ShrinkingTilePathView>& fields);

    void Init(int id, Point thisPoint, Point prevPoint, Point nextPoint, Ref<TilePathViewConfig> config,
              int index) override;
    // It was the last piece. One of lines then returns to the pool by itself; a shape only hides.
    virtual void DisappearOut(float duration);
    // It has become the last piece.
    void DisappearIn(float duration);
    void StartGlow(float duration);
    void StopGlow(float duration);

protected:
    // The path's own copy.
    Ref<Material> PathMaterial(Ref<Material> source, std::string_view role) const;
    void AnimateDisappearingMaterial(Ref<SceneObject> shape, float duration);
    // A shape with "corner" in its name takes the second material.
    TweenHandle Fold(Ref<SceneObject> shape, Ref<Material> material, Ref<Material> cornerMaterial, float duration);
    void AnimateAmplitude(Ref<Material> material, float duration);

    Ref<SceneObject> m_curveClockwise;
    Ref<SceneObject> m_curveCounterClockwise;
    Ref<SceneObject> m_straight;
    Ref<SceneObject> m_presetInstance;  // Neither turned nor switched.
    Ref<Material> m_normalMaterialInstance;
    Ref<Material> m_curveNormalMaterialInstance;

private:
    bool HasLines() const { return m_inLine && m_outLine; }
    // `turn` is above 0 for a clockwise one.
    void InitShapes(int turn, float outAngle, bool rotates);
    TweenHandle FadeOut(Ref<Transform> line, float duration);
    void GlowTo(float glow, float duration);

    Ref<Transform> m_inLine;
    Ref<Transform> m_outLine;
    Ref<Material> m_normalMaterial;
    Ref<Material> m_disappearMaterial;
    Ref<Material> m_curveNormalMaterial;
    Ref<Material> m_curveDisappearMaterial;
    float m_shaderMaxAmplitude = 0.02f;
    float m_shaderMaxGlow = 1;

    TemplateState m_templateState;
    TweenHandle m_glowTween;
    bool m_isGlowing = false;
    float m_glow = 0;
};

// Every second piece of it has another look.
class VineShrinkingTilePathView : public ShrinkingTilePathView {
public:
    static void Describe(Fields<VineShrinkingTilePathView>& fields);

    void Init(int id, Point thisPoint, Point prevPoint, Point nextPoint, Ref<TilePathViewConfig> config,
              int index) override;
    void DisappearOut(float duration) override;
    // Folds the pieces that stay, without hiding them.
    void DisappearOutRestOnPath(float duration);

private:
    Ref<SceneObject> ShownShape() const;

    Ref<SceneObject> m_curveClockwiseAlt;
    Ref<SceneObject> m_curveCounterClockwiseAlt;
    Ref<SceneObject> m_straightAlt;
    Ref<SceneObject> m_presetInstanceAlt;
};

}  // namespace quillby::game
