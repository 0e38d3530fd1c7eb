#pragma once

#include <memory>

#include "shared/rules/forward.h"

namespace quillby::rules {

// Everything that decides how a level plays, apart from the commands. The records are never written to, so any number
// of levels on any threads may share one snapshot. Only the core configuration may be missing.
struct ConfigurationSnapshot {
    std::shared_ptr<const StaticConfiguration> staticConfiguration;
    std::shared_ptr<const EconomyConfiguration> economyConfiguration;
    std::shared_ptr<const LuckConfiguration> luckConfiguration;
    std::shared_ptr<const CoreConfiguration> coreConfiguration;
    std::shared_ptr<const SessionConfiguration> sessionConfiguration;
    std::shared_ptr<const LevelConfiguration> levelConfiguration;
    bool legacy = false;  // play by the older objective rules
};

}  // namespace quillby::rules
