#include "tools/sim/simulator.h"

#include <deque>
#include <thread>

#include "base/log.h"
#include "base/task_pool.h"
#include "base/text.h"
#include "shared/config/economy/economy_configuration.h"
#include "shared/config/session_configuration.h"
#include "shared/rules/bot/tobbin.h"
#include "shared/rules/economy/substitute_inventories.h"
#include "shared/rules/gamelogic.h"

namespace quillby::sim {
namespace {

// Enough that one long game does not leave the other threads idle.
constexpr size_t GAMES_AHEAD_PER_THREAD = 16;

// The rules log what they cannot do and go on; a game in which they did has failed all the same. It hears only the
// thread it was made on, which plays one game at a time.
class ErrorsOnThisThread {
public:
    // Throws the first error logged, if there was one.
    void Check() const {
        if (!m_first.empty()) throw std::runtime_error(m_first);
    }

private:
    const std::thread::id m_thread = std::this_thread::get_id();
    std::string m_first;
    const LogListener m_listener{[this](LogLevel level, std::string_view message) {
        if (level == LogLevel::Error && std::this_thread::get_id() == m_thread && m_first.empty()) m_first = message;
    }};
};

PlayedGame PlayGame(const RuleData& data, const Path& file, std::shared_ptr<const LevelConfiguration> level, int seed) {
    try {
        rules::Gamelogic game(data.Configure(level, seed));
        StartLevel(game);
        PlayToEnd(game, data.Bot());
        return {rules::GameResult::From(game), {level->name, seed, rules::InputLogSnapshot::From(game)}};
    } catch (const std::exception& error) {
        throw std::runtime_error(fmt::format("{}, seed {}: {}", file.string(), seed, error.what()));
    }
}

}  // namespace

void GameLog::Describe(Fields<GameLog>& fields) {
    FIELD(level);
    FIELD(seed).Required();
    FIELD(log).Required();
}

SeedRange SeedRange::Parse(std::string_view text) {
    const std::vector<std::string> ends = Split(text, '-');
    const std::optional<int> first = ParseNumber<int>(ends.front());
    const std::optional<int> last = ParseNumber<int>(ends.back());
    if (ends.size() > 2 || !first || !last || *last < *first) {
        throw std::runtime_error(fmt::format("--seeds {}: expected a seed or a rising range, such as 1-200", text));
    }
    return {*first, *last};
}

void StartLevel(rules::Gamelogic& game) {
    const ErrorsOnThisThread errors;
    game.StepUntilIdle();
    errors.Check();
    // The level starts with a command, which a level that is over already refuses.
    if (game.IsLevelCompleted()) throw std::runtime_error("Every objective is met before the first move");
    game.RunCommand(rules::ActivatePreGameBoostersCommand());
    game.StepUntilIdle();
    errors.Check();
}

// A level of several boards lays out each of them as it opens, to show them before the first.
void LayOut(const rules::ConfigurationSnapshot& configuration) {
    const ErrorsOnThisThread errors;
    rules::Gamelogic game(configuration);
    errors.Check();
    StartLevel(game);
}

void PlayToEnd(rules::Gamelogic& game, const rules::TobbinBehaviourConfig& bot) {
    rules::Tobbin tobbin(bot.configuration, bot, game.SessionConfiguration().randomSeed);
    tobbin.Init(game);
    tobbin.SetFollowForcedMoves(true);
    const ErrorsOnThisThread errors;
    while (!tobbin.IsDone()) tobbin.Step(true);
    errors.Check();
}

void PlayGames(const RuleData& data, std::span<const Path> files, SeedRange seeds, int threads,
               const std::function<void(const PlayedGame&)>& onGame) {
    std::vector<std::shared_ptr<const LevelConfiguration>> levels;
    for (const Path& file : files) levels.push_back(data.ReadLevel(file));

    TaskPool tasks(threads);
    std::deque<std::shared_future<PlayedGame>> running;
    const auto reportDownTo = [&](size_t count) {
        for (; running.size() > count; running.pop_front()) onGame(running.front().get());
    };
    for (size_t index = 0; index < files.size(); ++index) {
        for (std::int64_t seed = seeds.first; seed <= seeds.last; ++seed) {
            running.push_back(tasks.Run(
                [&, index, seed] { return PlayGame(data, files[index], levels[index], static_cast<int>(seed)); }));
            reportDownTo(GAMES_AHEAD_PER_THREAD * threads);
        }
    }
    reportDownTo(0);
}

rules::GameResult Replay(const RuleData& data, std::shared_ptr<const LevelConfiguration> level, const GameLog& log) {
    const ErrorsOnThisThread errors;
    const rules::ConfigurationSnapshot configuration = data.Configure(std::move(level), log.seed);
    rules::LevelAnalyzerMetaGameInventory inventory(*configuration.economyConfiguration);
    rules::Gamelogic game(configuration, {.inventory = &inventory});
    if (!log.log.FastForward(game)) throw std::runtime_error("the log does not lead to the state that it records");
    errors.Check();
    return rules::GameResult::From(game);
}

}  // namespace quillby::sim
