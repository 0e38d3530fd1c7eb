#pragma once

#include "game/flow/level_flow.h"
#include "game/level/level_end_reason.h"

namespace quillby::game {

// Runs the world map for one mode of the game, and drives its level flows.
// TODO: the story and Secrets modes implement this, and add the map's controllers, once there is a map.
class IGameFlow {
public:
    virtual ~IGameFlow() = default;

    // On which the routines of its flows run.
    virtual Ref<SceneElement> Host() const = 0;
    virtual Ref<Popup> ShowLevelStartPopup(std::shared_ptr<ILevelFlow> levelFlow, LevelEndReason levelEndReason,
                                           bool lostLife, bool fadeBackground, Analytics::LevelStartPopupOrigin origin,
                                           bool isAutomated) = 0;
};

}  // namespace quillby::game
