#include <cstdint>

#include "shared/rules/game_result.h"
#include "shared/rules/gamelogic.h"
#include "tools/editor/level_editor_level_data.h"
#include "tools/pack/commands.h"
#include "tools/sim/simulator.h"

namespace quillby::pack {

// The level goes through the editor's records first, so that what is checked and played is what the editor would
// save of it.
int CheckLevel(const LevelCheckOptions& options) {
    const sim::RuleData rules;
    const auto original = rules.ReadLevel(options.file);
    editor::LevelEditorLevelData data({.configuration = rules.Configure(original, 0).staticConfiguration},
                                      options.tempFolder);
    data.levelConfig = *original;
    data.filePath = original->name;
    data.LoadFromLevelConfig();
    try {
        data.Validate();
    } catch (const std::runtime_error& error) {
        fmt::print(stderr, "{}: {}\n", options.file.string(), error.what());
        return 1;
    }
    data.ApplyToLevelConfig();
    const std::string saved = ToJson(data.CleanLevelConfig(false), {.indented = true});
    if (!options.savedFile.empty()) WriteFile(options.savedFile, saved + "\n");
    const auto level = rules.ParseLevel(saved, options.file.string());

    const sim::SeedRange seeds = sim::SeedRange::Parse(options.seeds);
    int won = 0;
    // Counted wide, so that a range up to the last seed there is ends.
    for (std::int64_t seed = seeds.first; seed <= seeds.last; ++seed) {
        // In the simulator's words, which name the file and the seed.
        try {
            rules::Gamelogic game(rules.Configure(level, static_cast<int>(seed)));
            sim::StartLevel(game);
            sim::PlayToEnd(game, rules.Bot());
            const rules::GameResult result = rules::GameResult::From(game);
            fmt::print("{}\n", ToJson(result));
            won += result.outcome == "won";
        } catch (const std::exception& error) {
            fmt::print(stderr, "{}, seed {}: {}\n", options.file.string(), seed, error.what());
            return 1;
        }
    }
    fmt::print(stderr, "{}: the bot won {} of {} games\n", options.file.string(), won, seeds.Count());
    return 0;
}

}  // namespace quillby::pack
