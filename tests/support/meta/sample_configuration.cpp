/*
 * Builds a small game configuration in memory, from one JSON text and from chapters and reward
 * tables made in code. SampleConfiguration parses the text, adds the tables, lets the caller
 * adjust the result and only then makes the lean chapters, so they follow an adjusted chapter
 * order. Full chapters come through SampleLoader, which calls the same SampleChapter, so both
 * forms have one source.
 */
#include "tests/support/meta/sample_configuration.h"

#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

namespace quillby::test {

namespace {

// Case 7 comes third in chapterOrder and case 4 fourth, so a place in the order is not the same as
// a case id. The chapters, reward boxes and daily login cycles are not in this text; code adds
// them after parsing.
constexpr char MASTER[] = R"({
  "version": "2.0.0",
  "progressionConfig": {
    "xpLevels": [{"xpRequired": 0, "maxEnergy": 5}, {"xpRequired": 200, "maxEnergy": 6}],
    "locations": {"LOC_PD": {}, "LOC_Scene1": {}, "LOC_Scene2": {}, "LOC_Cellar": {"parent": "LOC_Scene2"}},
    "levelPools": {"bonus": {"ftueLevels": [1000001], "levels": [1000002, 1000003]}},
    "chapterOrder": [1, 2, 7, 4],
    "levelCounts": [{"levelPackOrderId": 1, "levelCount": 36}]
  },
  "economyConfig": {
    "consumables": [
      {"type": "Coins"}, {"type": "XP"}, {"type": "Stars"}, {"type": "SecretToken"},
      {"type": "Energy", "group": "Energy"}, {"type": "BST_Bomb", "group": "Booster"},
      {"type": "Purse", "instantEffect": {"consumables": [{"type": "Coins", "amount": 100}]}},
      {"type": "Coffee", "temporaryEffect": {"duration": 1200, "effects": [{"group": "EnergyRegeneration", "amount": 100}]}},
      {"type": "Unlimited", "temporaryEffect": {"duration": 3600, "effects": [{"group": "EnergyRegeneration"}]}}
    ],
    "levelEntryFee": [{"type": "Energy", "amount": 1}],
    "energyRefill": {"id": "EnergyRefill", "price": {"type": "Coins", "amount": 90}, "items": [{"type": "Energy", "amount": 1}]},
    "energyRegenSeconds": 1800,
    "energyRegenAmount": 1,
    "iapItemConfig": {"inventoryPackages": [
      {"id": "Bombs", "price": {"type": "Coins", "amount": 60}, "items": [{"type": "BST_Bomb", "amount": 3}]},
      {"id": "Hour", "price": {"type": "Coins", "amount": 70}, "items": [{"type": "Unlimited", "amount": 1}]}
    ]},
    "initialState": {"inventory": [{"type": "Coins", "amount": 100}]},
    "questRewards": {"normal": [{"type": "XP", "amount": 1}]},
    "levelRewards": [{"type": "Coins", "amount": 10}],
    "levelRewardsHard": [{"type": "Coins", "amount": 30}],
    "levelCompleteBoosters": [{"type": "BoosterBomb", "coins": 25}],
    "giftBoxRewards": {"rewards": [
      {"weight": 10, "rewards": [{"type": "BST_Bomb", "amount": 1}]},
      {"weight": 5, "rewards": [{"type": "Coins", "amount": 5}]}
    ]},
    "secrets": {
      "grindRewards": [
        {"rewards": [{"requiredTokens": 10}, {"requiredTokens": 20, "giftBox": "track"}]},
        {"rewards": [{"requiredTokens": 30}]}
      ],
      "levelRewards": [{"type": "SecretToken", "amount": 5}]
    },
    "zudezIzadConfig": {
      "ScoreValues": [5, 3, 2],
      "ZudezIzadPersonalGoals": [{"level": 2, "rewards": {"consumables": [{"type": "Purse", "amount": 1}]}}],
      "startReward": {"consumables": [{"type": "Coins", "amount": 1}]}
    },
    "dailyLoginBonusConfig": {"enabled": true},
    "longTermLoginBonusConfig": {"enabled": true, "rewards": [{"day": 3, "rewards": [{"type": "Coffee", "amount": 1}]}]},
    "welcomeBackGiftConfig": {"enabled": true, "rewards": [
      {"day": 3, "rewards": [{"type": "Coins", "amount": 300}]},
      {"day": 7, "rewards": [{"type": "Coins", "amount": 700}]}
    ]},
    "facebookLikeConfig": {"rewards": [{"type": "Coins", "amount": 50}]},
    "clientUpdateNotice": {"rewards": [{"type": "Coins", "amount": 20}]}
  },
  "clientConfig": {
    "featureUnlockLevels": [{"id": "BST_Bomb", "saga": 5}],
    "isZudezIzadEnabled": true,
    "isDoubleTokenEnabled": true,
    "core": {"dynamicTuner": {}}
  },
  "staticConfig": {"preGameBoosters": [{"id": "Bomb", "price": {"type": "BST_Bomb", "amount": 1}}]}
})";

MetaGameRewards Reveals(int itemId) {
    return {.items = {itemId}};
}

Chapter SampleCase(int chapterId) {
    using enum QuestType;
    // Quests, items and collections are numbered by the same function, so id(1) occurs as all
    // three, and the field it stands in tells which is meant.
    const auto id = [&](int number) { return StoryId::MakeId(chapterId, number); };
    const std::string scene = fmt::format("LOC_Scene{}", chapterId);
    Chapter chapter;
    chapter.id = chapterId;
    chapter.startingQuest = id(1);
    // The path runs 1, 2, 3, 6, 7, 12, 13. Quest 3 is a group that holds 4 and 5. Quest 7 offers
    // the choices 8 and 9, which lead to 10 and 11; those two name no next quest, as the way on to
    // 12 belongs to 7 itself.
    chapter.quests = {
        {.id = id(1), .type = Click, .nextQuests = {id(2)}},
        {.id = id(2), .locationId = scene, .rewards = Reveals(id(1)), .nextQuests = {id(3)}},
        {.id = id(3), .type = Group, .nextQuests = {id(6)}, .subTasks = {id(4), id(5)}},
        {.id = id(4), .rewards = Reveals(id(2)), .parentGroup = id(3)},
        {.id = id(5), .rewards = Reveals(id(3)), .parentGroup = id(3)},
        {.id = id(6), .type = Grind, .rewards = Reveals(id(4)), .nextQuests = {id(7)}, .grindAmount = 3},
        {.id = id(7), .type = ChoiceGroup, .nextQuests = {id(12)}, .subTasks = {id(8), id(9)}},
        {.id = id(8), .type = Choice, .nextQuests = {id(10)}, .parentGroup = id(7)},
        {.id = id(9), .type = Choice, .nextQuests = {id(11)}, .parentGroup = id(7)},
        {.id = id(10), .parentChoice = id(8)},
        {.id = id(11), .parentChoice = id(9)},
        {.id = id(12), .rewards = Reveals(id(5)), .nextQuests = {id(13)}},
        {.id = id(13), .type = Click},
    };
    // Each entry pairs an item with the quest that reveals it, and has to agree with the rewards
    // above: item 4 belongs to quest 6, and item 5 to quest 12.
    chapter.collections = {
        {.id = id(1), .items = {{id(1), id(2)}, {id(2), id(4)}, {id(3), id(5)}, {id(4), id(6)}}, .phaseIndex = 0},
        {.id = id(2),
         .items = {{.id = id(5), .questId = id(12), .tag = CollectionItemTag::Killer, .characterId = "Butler"}},
         .phaseIndex = 1},
    };
    // The count is taken from the chapter itself, so it has to come after the quests are filled
    // in.
    chapter.endProgress = chapter.CountEndProgress();
    chapter.rewardBoxLevels = {7, 10};
    chapter.locationLevels = {{scene, 1}};
    return chapter;
}

SecretReport SampleReport(int chapterId) {
    using enum QuestType;
    const auto id = [&](int number) { return StoryId::MakeId(chapterId, number); };
    SecretReport report;
    report.id = chapterId;
    // The report uses the case's chapter id, so its numbers start at 901 to stay apart from the
    // case's 1 to 13.
    report.startingQuest = id(901);
    report.quests = {
        {.id = id(901), .type = Click, .locationId = "LOC_Cellar", .nextQuests = {id(902)}},
        {.id = id(902), .type = SecretsTrail, .rewards = Reveals(id(901)), .nextQuests = {id(903)}, .grindAmount = 2},
        {.id = id(903), .type = SecretsDig, .rewards = Reveals(id(902)), .nextQuests = {id(904)}, .grindAmount = 1},
        {.id = id(904), .type = SecretsKey},
    };
    // Item numbers run one behind the quests that reveal them: item 901 comes from quest 902, and
    // item 902 from quest 903.
    report.collection = {.id = id(901), .items = {{id(901), id(902)}, {id(902), id(903)}}, .phaseIndex = 0};
    report.endProgress = report.CountEndProgress();
    report.rewardBoxLevels = {4};
    return report;
}

// Box n holds 1000 + n coins, and day d of cycle c 10c + d + 1.
void AddRewardTables(EconomyConfiguration& economy) {
    const auto coins = [](int amount) { return ConsumableBalances{{ConsumableType::Coins, amount}}; };
    // The boxes stand four levels apart, from level 4 with 1001 coins to level 32 with 1008.
    for (int box = 1; box <= 8; ++box)
        economy.progressionRewardBoxes.push_back({.levelNumber = 4 * box, .rewards = {coins(1000 + box)}});
    // `secrets` is dereferenced here, so the parsed text must have a secrets section.
    for (int box = 1; box <= 2; ++box)
        economy.secrets->progressionRewardBoxes.push_back({.rewards = {coins(1000 + box)}});
    // No two days share an amount, so a sum tells its cycle and day: the cycles pay 1 to 7, 11 to
    // 17 and 21 to 27 coins.
    for (int cycle = 0; cycle < 3; ++cycle) {
        DailyRewardCycle& week = economy.dailyLoginBonusConfig.cyclePool.cycles.emplace_back();
        for (int day = 0; day < 7; ++day) week.rewardsCycle.push_back({coins(10 * cycle + day + 1)});
    }
}

// Builds the chapter anew on each call and turns no id away, since nothing is looked up. The
// overrides are private, so outside callers reach them through the interface.
class SampleLoader : public IChapterConfigurationLoader {
    std::optional<Chapter> LoadChapter(int id) override { return SampleChapter(id).chapter; }
    std::optional<SecretReport> LoadSecretReport(int id) override { return SampleChapter(id).secretReport; }
};

}  // namespace

ChapterConfiguration SampleChapter(int id) {
    ChapterConfiguration configuration{.chapter = SampleCase(id)};
    // Only cases 2 and 7 have a report, which takes the id of its case; for another id
    // secretReport keeps its default.
    if (id == 2 || id == 7) {
        configuration.chapter.secretReportId = id;
        configuration.secretReport = SampleReport(id);
    }
    return configuration;
}

std::shared_ptr<MasterConfiguration> SampleConfiguration(const std::function<void(MasterConfiguration&)>& adjust) {
    // The text is parsed anew on each call, so a test can change its configuration without
    // touching another's.
    auto master =
        std::make_shared<MasterConfiguration>(FromJson<MasterConfiguration>(MASTER, "sample", {.strict = true}));
    AddRewardTables(master->economyConfig);
    // This runs after the tables are added, so the caller can change those too. An empty function
    // is skipped.
    if (adjust) adjust(*master);
    std::vector<ChapterConfiguration> chapters;
    for (const int id : master->progressionConfig.chapterOrder)
        chapters.push_back(SampleChapter(id).CreateLeanConfig());
    master->ApplyChapterConfigurations(chapters);
    master->progressionConfig.chapterConfigLoader = std::make_shared<SampleLoader>();
    return master;
}

}  // namespace quillby::test
