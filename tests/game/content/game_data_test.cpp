/*
 * Compares the game's data assets with the rules in the source tree and checks how the data
 * classes parse, build and validate. Some tests read the built text assets and levels; others add
 * small templates of their own, fetch them by name and check what is built from them.
 * Configurations are compared after being parsed and written out again, so values count and layout
 * does not. Tests that provoke errors collect them with TakeErrors or read them from a
 * ValidationReport.
 */
#include "game/content/game_data.h"

#include "base/crypto.h"
#include "game/content/content_database.h"
#include "game/content/data/catalogs.h"
#include "game/content/data/configuration_data.h"
#include "game/content/data/consumable_data.h"
#include "game/content/data/engine_skeleton_atlas_asset.h"
#include "game/content/data/level_ab_test_data.h"
#include "game/content/data/level_pack_data.h"
#include "game/content/data/luck_data.h"
#include "game/content/data/static_data.h"
#include "game/content/story/season_data.h"
#include "game/content/story/story_data.h"
#include "game/services/analytics/level_statistics.h"
#include "shared/config/lookup.h"
#include "shared/rules/gamelogic.h"
#include "tests/game/content/level_packs.h"
#include "tests/support/engine/engine_test.h"

namespace quillby::test {
namespace {

using namespace game;
using testing::ElementsAre;
using testing::HasSubstr;

// Runs on the built content, so a test finds both the built assets, such as the icons its
// templates name, and the templates it adds itself.
class GameDataTest : public EngineTest {
protected:
    GameDataTest() : EngineTest(Content::Built) {}

    static std::string Text(std::string_view name) { return Assets::Require<TextAsset>(name)->Text(); }
};

TEST_F(GameDataTest, TheDataAssetsAndTheConfigurationsHoldTheSameRules) {
    const auto master = FromJson<MasterConfiguration>(Text("MasterConfiguration"));
    // The hash covers the text exactly as stored: even a change of spacing in the asset needs a
    // new hash, though the parsed values stay equal.
    EXPECT_EQ(Text("MasterConfigurationHash"), ToHex(Md5(Text("MasterConfiguration"))));

    auto played = FromJson<StaticConfiguration>(ReadFile(SourceFolder() / "content/config/rules.json"));
    EXPECT_EQ(ToJson(master.staticConfig), ToJson(played));
    EXPECT_EQ(ToJson(FromJson<StaticConfiguration>(Text("StaticConfiguration_2.0"))), ToJson(played));
    // Here the raw texts are compared: the asset without a version must not be a copy of the 2.0
    // one.
    EXPECT_NE(Text("StaticConfiguration"), Text("StaticConfiguration_2.0"));
    // The bundled configuration holds a default price where the amount is 0, so the expected copy
    // is changed to match. This has to come after the comparisons above, which expect the prices
    // as they are written in the rules.
    for (PreGameBoosterConfig& booster : played.preGameBoosters) {
        if (booster.price.amount == 0) booster.price = {};
    }
    EXPECT_EQ(ToJson(*GameData::Get()->GetBundledStaticConfiguration()), ToJson(played));
}

// A level's end reports how much of its goals was met; a level whose goals the report leaves out all logs an error.
bool ReportsItsGoals(const std::shared_ptr<const LevelConfiguration>& level) {
    const Ref<GameData> data = GameData::Get();
    // The level under test is the only input that varies: rules and economy are the game's own,
    // while luck and session stay at their defaults.
    rules::Gamelogic game({.staticConfiguration = data->GetStaticConfiguration(),
                           .economyConfiguration = data->GetEconomyConfiguration(),
                           .luckConfiguration = std::make_shared<LuckConfiguration>(),
                           .sessionConfiguration = std::make_shared<SessionConfiguration>(),
                           .levelConfiguration = level},
                          {});
    AnalyticsArgs args;
    LevelStatistics::AddObjectives(args, game);
    // What counts is that the key was written, not its value, so a fresh game with nothing cleared
    // still passes.
    return FindValue(args.All(), "objective_cleared") != nullptr;
}

TEST_F(GameDataTest, EveryLevelOfTheStoryLoadsAndHasIconsAndFiguresForItsGoals) {
    const auto story = FromJson<MasterConfiguration>(Text("MasterConfiguration")).progressionConfig;
    ASSERT_GE(story.GetLevelCount(LevelPackOrderId::Saga), 60);
    EXPECT_TRUE(story.GetChapterLevel(story.GetLevelCount(LevelPackOrderId::Saga)))
        << "played the classic way, the story must last as long as the levels";
    // The star system has levels to spare, which a player may play ahead of the story.
    const int levelCount = FromJson<MasterConfiguration>(Text("MasterConfigurationStarSystem"))
                               .progressionConfig.GetLevelCount(LevelPackOrderId::Saga);
    EXPECT_GT(levelCount, story.GetLevelCount(LevelPackOrderId::Saga));
    // Runs to the star system's count, which the check above holds to be the larger one, so the
    // levels of the classic story are covered as well. Numbers start at 1, and SagaLevel turns
    // them into ids.
    for (int number = 1; number <= levelCount; ++number) {
        const auto level = FileCache::Instance()->GetLevel(SagaLevel(number));
        // A level that does not load ends the test, since its goals are read next. The checks on
        // goals carry on after a failure, so one run can name several levels.
        ASSERT_TRUE(level) << number;
        for (const Objective& goal : level->objectives) {
            EXPECT_TRUE(Assets::Require<ObjectiveSprites>("ObjectiveSprites")->GetSprite(goal.type)) << number;
        }
        EXPECT_TRUE(ReportsItsGoals(level)) << number;
    }
    EXPECT_EQ(ConsumableSprites::Get("PWR_Hammer")->Name(), "boosters/hammer");
}

// Builds a chapter from two quests with a gap between them, and follows each quest's steps, links,
// tagged items and tutorials into the configuration.
TEST_F(GameDataTest, BuildsAChapterWithItsLevelNumbersAndTutorials) {
    AddTemplates(R"(
Scene: {class: FTUETutorial, script: {items: [{text: Hello}]}}
Search: {class: QuestData, id: 5001, type: Grind, grindAmount: 3, locationId: Pier, nextQuests: [Arrest, null],
         rewards: {items: [5001]}, tutorials: {intro: Scene, outro: Scene}}
Arrest: {class: QuestData, id: 5002, locationId: Inn, rewards: {items: [5003]}}
Fifth:
  class: ChapterData
  id: 5
  quests: [Search, null, Arrest]
  tutorials: {transition: Scene}
  collectionBundle:
    collections:
      - {items: [{id: 5001, tag: Killer}, {id: 5002, tag: Victim}]}
      - {phaseIndex: 0, items: [{id: 5003, tag: Killer, arrests: [" "]}]}
)");
    // The map gives a funnel index by trigger id. Only 5001.outro is listed, with 9; the triggers
    // left out of it come out with 0.
    const auto config = Assets::Require<ChapterData>("Fifth")->BuildChapterConfig(nullptr, {{"5001.outro", 9}});
    // Search takes its grindAmount of 3 steps and Arrest one more, which makes 4. Pier therefore
    // opens at 0 and Inn at 3, and the null quest between them takes no step.
    EXPECT_EQ(config.chapter.endProgress, 4);
    EXPECT_THAT(config.chapter.locationLevels, ElementsAre(std::pair("Inn", 3), std::pair("Pier", 0)));
    EXPECT_THAT(config.chapter.rewardBoxLevels, ElementsAre(5));
    // A null among the next quests keeps its place as the id 0.
    EXPECT_THAT(config.chapter.FindQuest(5001).nextQuests, ElementsAre(5002, 0));
    // Two of the three tagged items remain. First comes 5003, the Killer of the second collection,
    // rather than 5001, the Killer of the first.
    ASSERT_EQ(config.chapter.finalTagItems.size(), 2u);
    EXPECT_EQ(config.chapter.finalTagItems[0].id, 5003);
    // The only arrest given is a blank string, which is dropped and leaves an empty list.
    EXPECT_EQ(config.chapter.finalTagItems[0].arrests, std::vector<std::string>());

    std::vector<std::string> triggers;
    for (const FTUETrigger& trigger : config.ftueTriggers) {
        triggers.push_back(fmt::format("{} {} {}", trigger.id, trigger.funnelIndex, trigger.tutorial->items.size()));
    }
    // A quest's trigger is named by quest id and slot, the chapter's own by caseTransition and the
    // chapter id. Arrest has no tutorials and adds none; the closing 1 is the single item in
    // Scene's script.
    EXPECT_THAT(triggers, ElementsAre("5001.intro 0 1", "5001.outro 9 1", "caseTransition.5 0 1"));
}

TEST_F(GameDataTest, ParsesLevelNumbersAndSamplesLuck) {
    // Piece by piece: 3 gives itself, 5-7 gives 5, 6 and 7, and the reversed range 9-8 gives
    // nothing and logs nothing. The empty piece and 1-x also give nothing, but each logs an error,
    // in the order of the input.
    EXPECT_THAT(ProgressionData::ParseLevelNumbers("3, 5-7,9-8,,1-x"), ElementsAre(3, 5, 6, 7));
    EXPECT_THAT(TakeErrors(), ElementsAre("Invalid level number: ", "Invalid level number range upper limit: x"));

    // Samples are whole percentages: -0.1 is raised to 0, 0.5 gives 50, and 0.125, which is 12.5
    // percent, comes out as 12. The third curve is left empty and must not upset the other two.
    const auto curves = LuckData::LuckCurveGroup{{{0, -0.1f}, {1, 0.5f}}, Curve::Constant(0.125f), {}}.Sample();
    EXPECT_EQ(curves.goalMatches.front(), 0);
    EXPECT_EQ(curves.goalMatches.at(19), 50);
    EXPECT_EQ(curves.nonGoalMatches.front(), 12);
}

TEST_F(GameDataTest, ValidationNamesWhatIsAmiss) {
    AddTemplates(R"(
SagaPackOrder$name: {each: {name: [Base, Easy]}, class: LevelPackOrderData, levelPacks: [null]}
Story: {class: ChapterData}
Season9:
  class: SeasonData
  chapters: [{background: icons/coin, foreground: icons/star}, {background: icons/coin, foreground: icons/key}]
Trial: {class: LevelABTestData, baseLevel: {date: "2020-13-01"}, abTestExperiments: [{name: Hard, baseVersion: "1.2"}]}
)");
    ValidationReport report;
    // The template yields two orders, SagaPackOrderBase and SagaPackOrderEasy, each with a null
    // pack, yet the report names only the Base one.
    for (const auto& order : Assets::LoadAll<LevelPackOrderData>("SagaPackOrder")) order->Validate(report);
    const std::vector<Ref<StoryData>> stories(2, Assets::Require<StoryData>("Story"));
    Assets::Require<SeasonData>("Season9")->Validate(report, stories, {});
    EXPECT_EQ(report.ErrorString(), "Level pack is null in: SagaPackOrderBase");
    // The second chapter repeats the first one's background and is warned about, counted from 1.
    // Its foreground differs from the first one's and passes.
    EXPECT_EQ(report.WarningString(), "Missing or placeholder season chapter #2 background: Season9");
    // Trial has two faults: a version that is not accepted and a date in month 13. The version is
    // reported first, although the date stands first in the template.
    EXPECT_THAT(Assets::Require<LevelABTestData>("Trial")->Validate(),
                ElementsAre(HasSubstr("[baseVersion] field has value as [1.2]"), HasSubstr("[2020-13-01]")));
}

TEST_F(GameDataTest, ProductVariantsAndAtlasesShareWhatTheyCan) {
    AddTemplates(R"(
Products: {class: HardIAPIcons, icons: {purse: icons/coin}, variantSuffixes: [_a, _sale]}
Atlas$n: {each: {n: [1, 2]}, class: EngineSkeletonAtlasAsset, sprites: [icons/coin, pieces/red, null, icons/star]}
)");
    const auto products = Assets::Require<HardIAPIcons>("Products");
    // A listed suffix added to an icon's name leads to that same icon, so purse_sale gives the
    // purse's coin. The suffix _b is not listed, so purse_b is unknown.
    EXPECT_EQ(products->GetIcon("purse_sale"), Assets::Require<Sprite>("icons/coin"));
    EXPECT_FALSE(products->HasIcon("purse_b"));

    const auto atlases = Assets::LoadAll<EngineSkeletonAtlasAsset>("Atlas");
    // Two pages serve a list of three sprites and a null, so sprites share pages instead of each
    // bringing its own.
    EXPECT_EQ(atlases[0]->GetAtlas()->pages.size(), 2u);
    EXPECT_EQ(atlases[1]->GetAtlas()->regions.at(2).page, 0u);
    // Both atlases are made from the same list of sprites and must end up with equal materials.
    EXPECT_EQ(atlases[0]->Materials(), atlases[1]->Materials());
}

}  // namespace
}  // namespace quillby::test
