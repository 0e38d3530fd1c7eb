#pragma once

#include "game/board_view/visuals/common/animation_visuals.h"

namespace quillby::game {

// A camera that takes a photo at each hit, until enough have been taken; then it shuts for good.
class CameraAnimationVisuals : public AnimationVisuals {
public:
    void PostInit(MatchGroup group) override;
    void Dispose(bool immediate) override;
    Routine SetAnimation(const Animation& animation, bool clearTracks) override;

private:
    void OnHudObjectiveValue(int64_t value);
    void StopListening();

    Ref<HudObjectiveItem> m_objectiveItem;
    bool m_isDeactivated = false;
};

}  // namespace quillby::game
