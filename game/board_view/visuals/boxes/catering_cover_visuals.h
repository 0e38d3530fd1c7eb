#pragma once

#include <string>

#include "game/board_view/visuals/common/frame_sprite_visuals.h"

namespace quillby::game {

class QuillbySkeletonAnimation;

// A covered dish. It flies to the HUD while it is wanted there, and otherwise is lifted where it stands.
class CateringCoverVisuals : public FrameSpriteVisuals {
public:
    static void Describe(Fields<CateringCoverVisuals>& fields);

    void PostInit(MatchGroup group) override;
    Steps CoCollected() override;

private:
    bool IsObjectiveItem() const { return static_cast<bool>(ObjectiveItem(Credit::WhileOpen)); }

    Ref<QuillbySkeletonAnimation> m_animator;
    std::string m_collectedClip = "collected";
    std::string m_collectedSkin;
    Ref<Visuals> m_tweenToHud;
    Ref<Visuals> m_tweenToHudInstance;
};

}  // namespace quillby::game
