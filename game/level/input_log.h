#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/record/record.h"

namespace quillby {
struct CoreConfiguration;
struct LevelConfiguration;
struct MasterConfiguration;
struct RuntimeAnalysisConfiguration;
struct SessionConfiguration;
}  // namespace quillby

namespace quillby::rules {
struct CommandInput;
}

namespace quillby::game {

// All that it takes to play a level again exactly as it went. A configuration that is missing is the one in force.
struct InputLog {
    struct Input {
        static void Describe(Fields<Input>& fields);

        std::shared_ptr<rules::CommandInput> command;
        int step = 0;  // of the rules, since the board was last idle
    };

    static void Describe(Fields<InputLog>& fields);

    // JSON, or JSON in base64. Throws for anything else, and for a log without a session configuration.
    static InputLog Parse(std::string_view text);

    // Starts the log of a level anew, on copies of the configurations that it plays by: of the master configuration,
    // only what the rules read. What was played on other rules would not replay on these, so the inputs go.
    void Restart(const LevelConfiguration& level, const SessionConfiguration& session,
                 const RuntimeAnalysisConfiguration* runtimeAnalysis, const MasterConfiguration& master);

    std::string levelName;
    std::shared_ptr<SessionConfiguration> sessionConfig;
    std::shared_ptr<LevelConfiguration> levelConfig;
    std::shared_ptr<MasterConfiguration> masterConfig;
    std::shared_ptr<RuntimeAnalysisConfiguration> rtaConfig;
    std::shared_ptr<CoreConfiguration> coreConfig;
    std::vector<Input> inputs;
};

}  // namespace quillby::game
