/*
 * Loads the configuration that games share, and combines it with a level and a seed for each game.
 * The constructor reads the files once into m_common; Configure then hands out copies of that
 * snapshot. ParseLevel needs the tiles from the static configuration, so levels can be read only
 * once the rules are loaded.
 */
#include "tools/sim/rule_data.h"

#include "shared/config/board/level_file.h"
#include "shared/config/core_configuration.h"
#include "shared/config/economy/economy_configuration.h"
#include "shared/config/session_configuration.h"
#include "shared/config/static_configuration.h"

namespace quillby::sim {
namespace {

template <class Record>
std::shared_ptr<const Record> Read(const Path& file) {
    return std::make_shared<const Record>(FromJson<Record>(ReadFile(file), file.string()));
}

}  // namespace

Path RuleData::DefaultFolder() {
    // Programs in build/bin read build/rule_data.
    return ProgramFolder().parent_path() / "rule_data";
}

// The bot is the first entry of bots.json; at() throws if the list is empty.
RuleData::RuleData(const Path& folder)
    : m_common{.staticConfiguration = Read<StaticConfiguration>(folder / "rules.json"),
               .economyConfiguration = Read<EconomyConfiguration>(folder / "economy.json"),
               .coreConfiguration = Read<CoreConfiguration>(folder / "core.json")},
      m_bot(Read<std::vector<rules::TobbinBehaviourConfig>>(folder / "bots.json")->at(0)) {
    // The game starts a level on this luck, so a game here is the one that the developer's build plays.
    const std::vector<LuckConfiguration>& lucks = m_common.staticConfiguration->luckConfigs;
    const auto luck = std::ranges::find(lucks, std::string_view("tournamentDefault"), &LuckConfiguration::id);
    // Without that id the first luck is taken, and an empty list throws.
    m_common.luckConfiguration = std::make_shared<const LuckConfiguration>(luck != lucks.end() ? *luck : lucks.at(0));
}

std::shared_ptr<const LevelConfiguration> RuleData::ParseLevel(std::string_view text, std::string_view source) const {
    return std::make_shared<const LevelConfiguration>(ReadLevelFile(text, source, m_common.staticConfiguration->tiles));
}

std::shared_ptr<const LevelConfiguration> RuleData::ReadLevel(const Path& file) const {
    return ParseLevel(ReadFile(file), file.string());
}

rules::ConfigurationSnapshot RuleData::Configure(std::shared_ptr<const LevelConfiguration> level, int seed) const {
    // The copy shares the loaded records through their pointers and leaves m_common as it was, so
    // PlayGame can call this from several threads.
    rules::ConfigurationSnapshot configuration = m_common;
    configuration.levelConfiguration = std::move(level);
    configuration.sessionConfiguration =
        std::make_shared<const SessionConfiguration>(SessionConfiguration{.randomSeed = seed});
    return configuration;
}

}  // namespace quillby::sim
