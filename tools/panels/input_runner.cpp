/*
 * Turns the pasted text into an input log, decoding it first where needed, and hands it to the
 * state manager of the running level.
 */
#include "tools/panels/input_runner.h"

#include <stdexcept>

#include "base/crypto.h"
#include "base/text.h"
#include "game/level/game_scene.h"
#include "game/level/game_state_manager.h"
#include "game/level/input_log.h"

namespace quillby::panels {
namespace {

// Either the scene or its state manager may be missing, and both cases throw here, so callers get
// a reference they need not check.
game::GameStateManager& Session() {
    const Ref<game::GameScene> scene = game::GameScene::Instance();
    const Ref<game::GameStateManager> session = scene ? scene->GameStateManager() : nullptr;
    if (!session) throw std::logic_error("An input log is replayed in a level");
    return *session;
}

}  // namespace

COMPONENT(InputRunner);

void InputRunner::Describe(Fields<InputRunner>& fields) {
    fields.Base<Cheat>();
    FIELD(inputJson);
}

void InputRunner::Run() {
    std::string text(Trim(inputJson));
    // The base64 alphabet has no brace, so the first character after trimming tells the two forms
    // apart.
    if (!text.starts_with('{')) {
        // A log copied from a report comes in base64; what it says goes into the game's log for the record.
        const std::optional<std::string> decoded = FromBase64(text);
        if (!decoded) throw std::invalid_argument("An input log is JSON, or JSON in base64");
        text = *decoded;
        Log::Info("Input log to replay:\n{}", text);
    }
    // Parsing comes first, so malformed text throws before the level is touched.
    const game::InputLog log = game::InputLog::Parse(text);
    Session().Run(log);
}

void InputRunner::Print() {
    Session().PrintInputs(false);
}

}  // namespace quillby::panels
