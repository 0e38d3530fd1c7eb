#pragma once

#include "game/level/level_leaving_interrupt_reason.h"
#include "game/prelude.h"

namespace quillby::game {

class ILevelFlow;
class WinStreakReward;

// On the out-of-moves offer: what the player would lose by giving the level up now, the one that matters most.
class LossAversionOverlay : public UIView {
public:
    static void Describe(Fields<LossAversionOverlay>& fields);

    // Shows the overlay of the reason and tells whether there is one.
    bool Check(const ILevelFlow& levelFlow, LevelLeavingInterruptReason& reason);

protected:
    void OnAwake() override;

private:
    void HideOverlays() const;

    Ref<SceneObject> m_zudezIzadOverlay;
    Ref<SceneObject> m_winStreakOverlay;
    Ref<SceneObject> m_secretsTileOverlay;
    Ref<SceneObject> m_secretsProgressOverlay;
    Ref<SceneObject> m_caseProgressOverlay;
    Ref<WinStreakReward> m_winStreakIcon;
};

}  // namespace quillby::game
