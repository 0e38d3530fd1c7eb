#pragma once

#include <string>

#include "game/board_view/visuals/common/skeleton_visuals.h"

namespace quillby::game {

ENUMERATION(RescueItemAnimations, None, Idle, Cascading, Cascaded, Free, CascadedThenFree, Jump, Meow);

// The cat. It fidgets while it waits, and on reaching an exit jumps out of the board and into the HUD.
class RescueItemVisuals : public SkeletonVisuals<RescueItemAnimations> {
public:
    static void Describe(Fields<RescueItemVisuals>& fields);

    Steps CoStartGlow() override;
    Steps CoCascaded() override;
    Steps CoCollected() override;

    bool IsIdle() const;
    bool HasReachedRescueTarget() const;

protected:
    void InitAnimations() override;
    std::optional<SkeletonVisualsAnimation> GetAnimation(RescueItemAnimations state) override;

private:
    void StartFreeing(bool withCascade);
    Steps CoFree(bool withCascade);

    std::string m_meowAudioEvent;
    float m_idleIntervalMin = 1;
    float m_idleIntervalMax = 3;

    bool m_collected = false;
    bool m_runningCollect = false;
    bool m_dispose = false;  // It has gone, and waits only for the rules to collect it.
};

}  // namespace quillby::game
