#pragma once

#include <string>

#include "engine/animation/animation.h"
#include "game/board_view/visuals/obstacles/restarting_hit_visuals.h"

namespace quillby::game {

using CascadingTntAnimations = RestartingHitAnimations;

// A powder keg that falls with the pieces. After its last hit it smoulders until the rules set it off.
class CascadingTntVisuals : public RestartingHitVisuals {
public:
    static void Describe(Fields<CascadingTntVisuals>& fields);

    void SetHitPoints(int hitPointsLeft) override;
    Steps CoCollected() override;
    Steps CoActivated(BoosterCombinations combination, bool willActivateAgain) override;

    void CheckContent(ContentCheck& check) override;

protected:
    Steps CoDamagedSequence(int hitPointsLeft) override;

private:
    Ref<SceneObject> m_activationFx;
    std::string m_activatedAudioEvent;
    Ref<Animation> m_animation;  // Plays `m_preCollectClip` while it smoulders.
    std::string m_preCollectClip;
};

}  // namespace quillby::game
