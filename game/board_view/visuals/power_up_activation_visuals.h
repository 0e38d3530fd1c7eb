#pragma once

#include "game/prelude.h"

namespace quillby::game {

class GridView;

// One use of a power-up, played over its cell. Its clip says when the blow lands, and only then does the board react.
// It destroys itself; one that is gone blocks nothing, so wait with `!visuals || !visuals->IsBlockingFlow()`.
class PowerUpActivationVisuals : public Behaviour {
public:
    // The cells that glow at the hit.
    NESTED_ENUMERATION(EffectShape, None, Point, Cross, Swap);

    static void Describe(Fields<PowerUpActivationVisuals>& fields);

    Routine Activate(Ref<GridView> gridView, int x, int y, Callback<> hitCallback);
    Routine Activate(Ref<GridView> gridView, int fromX, int fromY, int toX, int toY, Callback<> hitCallback);
    void AnimationHit();
    bool IsBlockingFlow() const { return m_isBlockingFlow && !IsDestroyed(); }

    void CheckContent(ContentCheck& check) override;

private:
    Steps CoActivate();
    void LightCells() const;
    void Glow(int x, int y) const;

    EffectShape m_effectShape = EffectShape::None;
    Ref<Animation> m_animator;
    Ref<SceneObject> m_hitFx;  // Has to destroy itself.
    std::string m_activationAudioEvent;
    std::string m_hitAudioEvent;
    float m_destroyDelay = 0;
    float m_flowBlockingDuration = 0;

    Callback<> m_hitCallback;
    Ref<SceneObject> m_fx;
    bool m_isBlockingFlow = true;
    Ref<GridView> m_gridView;
    int m_fromX = 0;
    int m_fromY = 0;
    int m_x = 0;
    int m_y = 0;
};

}  // namespace quillby::game
