#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/common/level_leaving_interrupt_reason.h"
#include "game/prelude.h"
#include "shared/config/economy/progression_rewards.h"

namespace quillby::meta {
class MetaGame;
}  // namespace quillby::meta

namespace quillby::game {

class IGiveUpStake;
class ILevelFlow;

// On the out-of-moves popup: what the player would lose by giving the level up now, the one that matters most. It is
// hidden until a check finds something, and then shows that one of its overlays.
class LossAversionOverlay : public UIView {
public:
    static void Describe(Fields<LossAversionOverlay>& fields);

    // Shows the overlay of the reason and tells whether there is one.
    bool Check(const ILevelFlow& levelFlow, LevelLeavingInterruptReason& reason);
    // How many tokens the clue of the Secrets track needs next, when `found` clues are found and `count` steps of the
    // next one are taken. Counts past the ends of the track read its last step. None for an empty track.
    static std::optional<int64_t> SecretsTokensRequired(const std::vector<SecretsGrindRewardHolder>& track, int found,
                                                        int count, bool& isLastStep);

protected:
    void OnAwake() override;

private:
    void HideOverlays() const;
    Ref<SceneObject> OverlayFor(LevelLeavingInterruptReason reason) const;
    // What the win would reach in the case or the Secrets track, when it would bring a piece of evidence or a step.
    LevelLeavingInterruptReason CheckCollection(const meta::MetaGame& metaGame, const ILevelFlow& levelFlow,
                                                int multiplier) const;

    Ref<SceneObject> m_zudezIzadOverlay;
    Ref<SceneObject> m_winStreakOverlay;
    Ref<SceneObject> m_secretsTileOverlay;
    Ref<SceneObject> m_secretsProgressOverlay;
    Ref<SceneObject> m_caseProgressOverlay;
    Ref<IGiveUpStake> m_winStreakIcon;    // The reward level that this win reaches.
    std::vector<std::string> m_costTags;  // Set true by the event's cost shown last.
};

}  // namespace quillby::game
