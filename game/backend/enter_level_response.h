#pragma once

#include <memory>

#include "shared/config/session_configuration.h"

namespace quillby {
struct LevelConfiguration;
}

namespace quillby::game {

// What the meta-game answered when a level was entered.
struct EnterLevelResponse {
    std::shared_ptr<const LevelConfiguration> levelConfig;
    SessionConfiguration sessionConfig;
};

}  // namespace quillby::game
