/*
 * Keeps a played level as a value that can be stored as text and replayed. Restart fills it with
 * copies of the configurations and drops the old inputs, while Parse rebuilds one from text and
 * refuses a log that lacks what a replay needs. Both Describe functions name the fields that the
 * record code works on.
 */
#include "game/level/input_log.h"

#include "base/crypto.h"
#include "base/text.h"
#include "shared/config/board/level_configuration.h"
#include "shared/config/core_configuration.h"
#include "shared/config/master_configuration.h"
#include "shared/config/session_configuration.h"
#include "shared/rules/commands.h"

namespace quillby::game {
namespace {

// Only what the rules read.
std::shared_ptr<MasterConfiguration> ReduceForLog(const MasterConfiguration& master) {
    // Fields not copied here keep their defaults, so a rule that starts reading another part of
    // the master configuration needs a line here too.
    auto reduced = std::make_shared<MasterConfiguration>();
    reduced->version = master.version;
    reduced->timestamp = master.timestamp;
    reduced->staticConfig = master.staticConfig;
    reduced->economyConfig = master.economyConfig;
    reduced->clientConfig.core = master.clientConfig.core;
    return reduced;
}

}  // namespace

void InputLog::Input::Describe(Fields<Input>& fields) {
    FIELD(command);
    FIELD(step);
}

void InputLog::Describe(Fields<InputLog>& fields) {
    FIELD(levelName);
    FIELD(sessionConfig);
    FIELD(levelConfig);
    FIELD(masterConfig);
    FIELD(rtaConfig);
    FIELD(coreConfig);
    FIELD(inputs);
}

InputLog InputLog::Parse(std::string_view text) {
    const std::string_view trimmed = Trim(text);
    // Base64 has no brace in its alphabet, so the first character after trimming settles the
    // format: "{..." is taken as it stands, "eyJ..." is decoded.
    const std::optional<std::string> json = trimmed.starts_with('{') ? std::string(trimmed) : FromBase64(trimmed);
    if (!json) throw JsonError("An input log is JSON, or JSON in base64");

    InputLog log = FromJson<InputLog>(*json, "input log");
    if (!log.sessionConfig) throw JsonError("input log: sessionConfig is missing");
    if (std::ranges::any_of(log.inputs, [](const Input& input) { return !input.command; })) {
        throw JsonError("input log: an input has no command");
    }
    return log;
}

void InputLog::Restart(const LevelConfiguration& level, const SessionConfiguration& session,
                       const RuntimeAnalysisConfiguration* runtimeAnalysis, const MasterConfiguration& master) {
    levelName = level.name;
    sessionConfig = std::make_shared<SessionConfiguration>(session);
    levelConfig = std::make_shared<LevelConfiguration>(level);
    // Without runtime analysis the pointer is cleared, so none is left over from the level before.
    rtaConfig = runtimeAnalysis ? std::make_shared<RuntimeAnalysisConfiguration>(*runtimeAnalysis) : nullptr;
    masterConfig = ReduceForLog(master);
    inputs.clear();
}

}  // namespace quillby::game
