#pragma once

#include "game/board_view/visuals/common/skeleton_visuals.h"
#include "game/board_view/visuals/common/sprite_visuals.h"
#include "game/board_view/visuals/feature_visuals.h"

// What balloons rise to.
namespace quillby::game {

// The plain target. On a cell whose generator shows its tiles it wears another sprite, which leaves room for them.
class ElevatorTargetVisuals : public SpriteVisuals {
public:
    static void Describe(Fields<ElevatorTargetVisuals>& fields);

    void PostInit(MatchGroup group) override;

private:
    Steps CoSetupAltVisuals();

    Ref<Sprite> m_alternativeSprite;
    Ref<SpriteRenderer> m_alternativeSpriteRenderer;
};

ENUMERATION(ThunderCloudAnimations, None = 0, Idle1 = 1, Idle2 = 2, Rumble = 3, Strike = 4);

// A thunder cloud. A balloon that reaches one sends a rumble through all of them, and then they strike their columns.
class ElevatorThunderTargetVisuals : public SkeletonVisuals<ThunderCloudAnimations>, public IThunderTargetVisuals {
public:
    static void Describe(Fields<ElevatorThunderTargetVisuals>& fields);

    void PostInit(MatchGroup group) override;
    // Ends at the moment of the strike, while the clip plays on.
    Steps CoStrikeAnimation() override;
    Steps CoActivated(BoosterCombinations combination, bool willActivateAgain) override;

    void ElevatorArrived();

private:
    enum class ThunderState { Idle, Rumble, Strike };

    void Rest();
    Steps CoRumble(float delay);
    Steps CoStrike();

    Ref<SceneObject> m_activationFx;  // Travels down the column. A cloud without one does not rumble either.
    float m_moveDuration = 0;
    float m_rumbleChainDelay = 0.1f;  // For each column.
    float m_strikeDelay = 0.4f;

    ThunderState m_state = ThunderState::Idle;
    Routine m_strikeCo;
    bool m_readyToStrikeFlag = false;
};

}  // namespace quillby::game
