#pragma once

#include "game/level_ui/banners/objectives_banner.h"

namespace quillby::game {

// Says which try at the level this is, while the league counts them.
class EventObjectivesBanner : public ObjectivesBanner {
public:
    Routine ShowObjectivesBanner();

protected:
    void OnStart() override;
};

}  // namespace quillby::game
