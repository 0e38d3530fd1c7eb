#pragma once

#include "game/board_view/boosters/lightning_booster_view.h"

namespace quillby::game {

// The paper plane. Each of its hits flies to its target, straight or by way of a circle around the board's middle.
class ButterflyBoosterView : public LightningBoosterView {
public:
    NESTED_ENUMERATION(AnimationType, Circling, Straight);

    struct AnimationConfig {
        static void Describe(Fields<AnimationConfig>& fields);

        AnimationType type = AnimationType::Circling;
        float circleRadius = 1;
        float lift = 0.5f;        // The height of the hop at take-off,
        float liftTiming = 0.1f;  // and the share of the flight that it takes to get there.
    };

    static void Describe(Fields<ButterflyBoosterView>& fields);

    void PostInit(MatchGroup group) override;
    Steps CoActivated(BoosterCombinations combination, bool willActivateAgain) override;

    int ExplodeDelaySteps() const override;
    int HitDelaySteps() const override;
    float BoltDuration() const override { return ActivationDuration(); }

protected:
    float BoltStagger() const override { return 0.3f; }
    // A plane looks the same whatever it flies at.
    const LightningFX* GetLightningFx(MatchGroup group) const override;
    Steps CoFireLightning(Bolt bolt) override;

private:
    void ShowCombination(BoosterCombinations combination) const;
    TweenHandle Fly(Ref<SceneObject> plane, Vec2 start, Vec2 target, float duration) const;

    AnimationConfig m_animationConfig;
};

}  // namespace quillby::game
