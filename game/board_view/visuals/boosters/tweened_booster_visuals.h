#pragma once

#include "game/board_view/visuals/common/tween_visuals.h"

// Small visuals that each answer one board event with tweens, for elements that have no clips.
namespace quillby::game {

// Kicks and shrinks away when it goes off for the last time, and does not fly to the HUD.
class BoosterTweenVisuals : public TweenVisuals {
public:
    Steps CoCollected() override { return {}; }
    Steps CoActivated(BoosterCombinations combination, bool willActivateAgain) override;
};

// Fires effects from its cell to both ends of the row, of the column, or of both. A turned booster swaps the two.
class LineClearingBoosterFXVisuals : public Visuals {
public:
    static void Describe(Fields<LineClearingBoosterFXVisuals>& fields);

    Steps CoActivated(BoosterCombinations combination, bool willActivateAgain) override;

private:
    float m_moveDuration = 0;
    Ref<SceneObject> m_horizontalClearFx;
    Ref<SceneObject> m_verticalClearFx;
};

// Circles twice around its place when it stops spinning.
class FeverTweenVisuals : public Visuals {
public:
    static void Describe(Fields<FeverTweenVisuals>& fields);

    Steps CoStoppedSpinning() override;

private:
    float m_spinStopDelay = 0;
};

}  // namespace quillby::game
