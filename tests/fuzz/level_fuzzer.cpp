// Reads and checks a level, takes it through the level editor's records and back as the editor would save it, and lets
// the bot play a few hundred steps of it. Any of these may refuse it with an exception; none may crash or hang. The
// shipped levels make a good first corpus.

#include "shared/config/board/level_file.h"
#include "shared/rules/bot/tobbin.h"
#include "shared/rules/gamelogic.h"
#include "tools/editor/level_editor_level_data.h"
#include "tools/sim/rule_data.h"
#include "tools/sim/simulator.h"

namespace quillby {
namespace {

constexpr int BOT_STEPS = 300;

void Play(const sim::RuleData& data, std::string_view text) {
    const std::shared_ptr<const StaticConfiguration> rules = data.Configure(nullptr, 1).staticConfiguration;
    editor::LevelEditorLevelData editor({.configuration = rules}, "unused");
    editor.levelConfig = ReadLevelFile(text, "input", rules->tiles);
    editor.LoadFromLevelConfig();
    editor.Validate();
    editor.ApplyToLevelConfig();
    const auto saved = data.ParseLevel(ToJson(editor.CleanLevelConfig(false)), "saved");

    rules::Gamelogic game(data.Configure(saved, 1));
    sim::StartLevel(game);
    const rules::TobbinBehaviourConfig& bot = data.Bot();
    rules::Tobbin tobbin(bot.configuration, bot, 1);
    tobbin.Init(game);
    tobbin.SetFollowForcedMoves(true);
    for (int step = 0; step < BOT_STEPS && !tobbin.IsDone(); ++step) tobbin.Step(true);
}

}  // namespace
}  // namespace quillby

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const quillby::sim::RuleData data;
    try {
        quillby::Play(data, {reinterpret_cast<const char*>(bytes), size});
    } catch (const std::runtime_error&) {
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
