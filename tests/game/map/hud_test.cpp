#include "engine/platform/screen.h"
#include "engine/render/sprite.h"
#include "engine/ui/text.h"
#include "game/backend/social/placeholder_fb_players.h"
#include "game/content/content_database.h"
#include "game/content/game_data.h"
#include "game/flow_api/game_flow.h"
#include "game/level_ui/popups/loss_aversion_overlay.h"
#include "game/map/hud/main_hud_top_bar.h"
#include "game/map/hud/progression_reward_box_button.h"
#include "game/map/hud_controller.h"
#include "game/popups/quit_game_popup.h"
#include "game/scenes/world_scene.h"
#include "game/story/case/case_button_view.h"
#include "game/story/case/case_collection_view.h"
#include "game/story/case/case_item_view.h"
#include "game/story/case/collection_reward_container.h"
#include "game/widgets/consumable_amount_label.h"
#include "game/widgets/energy_bar.h"
#include "game/widgets/reward_item_view.h"
#include "game/widgets/reward_popup.h"
#include "shared/config/economy/item_bundle.h"
#include "shared/config/master_configuration.h"
#include "shared/config/story/quest.h"
#include "shared/meta/meta_game.h"
#include "shared/meta/meta_game_cheats.h"
#include "shared/meta/state/offline_meta_game_state.h"
#include "tests/support/engine/engine_test.h"
#include "tests/support/game/game_test.h"

namespace quillby::game {
namespace {

using Rewards = MainHUDTopBar::Rewards;

TEST(RewardBundles, CombineByTypeAndKeepEachItemOnce) {
    const ItemBundle first{.items = {1001, 1002}, .consumables = {{"Coins", 10}, {"Energy", 1}}};
    const ItemBundle second{.items = {1002, 1003}, .consumables = {{"Coins", 15}, {"Stars", 2}}};
    const std::vector<const ItemBundle*> bundles{&first, nullptr, &second};
    const Rewards rewards = MainHUDTopBar::CombineRewards(bundles);
    EXPECT_EQ(rewards.consumables, (ConsumableBalances{{"Coins", 25}, {"Energy", 1}, {"Stars", 2}}));
    EXPECT_EQ(rewards.items, (std::vector<int>{1001, 1002, 1003}));
    EXPECT_EQ(rewards.coins, 25);
    EXPECT_EQ(rewards.energy, 1);
    EXPECT_EQ(rewards.stars, 2);
    EXPECT_TRUE(MainHUDTopBar::CombineRewards(std::span<const ItemBundle>()).consumables.empty());
}

// A conclusion goes with the first evidence along a quest's next quests; a way that ends or comes round has none.
TEST(RewardBundles, FindTheEvidenceThatAConclusionGoesWith) {
    const auto quest = [](int id, std::vector<int> next, std::vector<int> items = {}) {
        Quest quest{.id = id, .nextQuests = std::move(next)};
        if (!items.empty()) quest.rewards = MetaGameRewards{.items = std::move(items)};
        return quest;
    };
    const std::vector<Quest> quests{
        quest(1, {}, {501}), quest(2, {1}),  quest(3, {2}),  // a chain to evidence
        quest(4, {}),        quest(5, {99}),                 // a dead end, and a way to a quest that is not there
        quest(6, {7}),       quest(7, {6}),  quest(8, {8}),  // round in a circle, and on the spot
    };
    const auto find = [&quests](int id) -> const Quest* {
        const auto found = std::ranges::find(quests, id, &Quest::id);
        return found == quests.end() ? nullptr : &*found;
    };
    const struct {
        int quest;
        std::optional<int> item;
    } cases[] = {{1, 501}, {3, 501}, {4, std::nullopt}, {5, std::nullopt}, {6, std::nullopt}, {8, std::nullopt}};
    for (const auto& [id, item] : cases) EXPECT_EQ(MainHUDTopBar::FixerItemOf(*find(id), find), item) << id;
}

// The star drops as it leaves the counter and swings to the left, whichever way it flies, landing on the hotspot.
TEST(StarFlight, SwingsLeftOfTheStraightWayAndLandsOnTheHotspot) {
    const Vec3 start{1, 2, 0};
    const struct {
        Vec3 diff;
        float curveAmount;
    } cases[] = {{{4, 0, 0}, 0}, {{-4, 0, 0}, 0}, {{0, 5, 0}, 0}, {{4, 3, 0}, 0.5f}};
    for (const auto& [diff, curveAmount] : cases) {
        const float curve = std::abs(diff.x) / 2 + curveAmount;
        const Vec3 end = MainHUDTopBar::StarFlightPoint(start, diff, curve, 1);
        EXPECT_NEAR(end.x, start.x + diff.x, 1e-4f) << diff.x;
        EXPECT_NEAR(end.y, start.y + diff.y, 1e-4f) << diff.x;
        const Vec3 half = MainHUDTopBar::StarFlightPoint(start, diff, curve, 0.5f);
        EXPECT_NEAR(half.x, start.x + diff.x / 2 - curve, 1e-4f) << diff.x;
        EXPECT_LT(MainHUDTopBar::StarFlightPoint(start, diff, curve, 0.1f).y, start.y + diff.y * 0.1f)
            << "it drops first";
    }
}

// A track counted past its ends reads its last step instead of memory beyond it.
TEST(LossAversion, ReadsTheSecretsTrackWithinItsEnds) {
    const std::vector<SecretsGrindRewardHolder> track{{.rewards = {{.requiredTokens = 10}, {.requiredTokens = 20}}},
                                                      {.rewards = {{.requiredTokens = 30}}}};
    const struct {
        int found, count;
        std::optional<int64_t> required;
        bool isLast;
    } cases[] = {{0, 0, 10, false}, {0, 1, 20, false}, {0, 7, 20, false},
                 {1, 0, 30, true},  {5, 3, 30, true},  {-2, -1, 10, false}};
    for (const auto& [found, count, required, isLast] : cases) {
        bool isLastStep = false;
        EXPECT_EQ(LossAversionOverlay::SecretsTokensRequired(track, found, count, isLastStep), required) << found;
        EXPECT_EQ(isLastStep, isLast) << found << "/" << count;
    }
    bool isLastStep = true;
    EXPECT_EQ(LossAversionOverlay::SecretsTokensRequired({}, 0, 0, isLastStep), std::nullopt);
    EXPECT_FALSE(isLastStep);
}

class PortraitTest : public test::EngineTest {
protected:
    PortraitTest() : EngineTest(Content::Built) {}
};

TEST_F(PortraitTest, NumbersOutsideTheTablesGiveTheNearestPortrait) {
    const auto portraits = Spawn(R"(
Portraits:
  PlaceholderFBPlayers:
    emptyAvatar: icons/avatar
    avatarDatas: [{sprite: icons/coin}, {sprite: icons/star}]
    eliteAvatarDatas: [{sprite: icons/key}, {sprite: icons/gift}, {sprite: icons/lock}]
)")
                               ->GetComponent<PlaceholderFBPlayers>();
    const auto sprite = [](std::string_view name) { return Assets::Require<Sprite>(name); };
    const struct {
        int number;
        const char* sprite;
    } cases[] = {{0, "icons/coin"},    {1, "icons/star"},   {50, "icons/star"},  {-3, "icons/avatar"},
                 {1002, "icons/lock"}, {1000, "icons/key"}, {1999, "icons/lock"}};
    for (const auto& [number, name] : cases) EXPECT_EQ(portraits->GetAvatar(number), sprite(name)) << number;
    EXPECT_EQ(portraits->GetEliteAvatar(-1), sprite("icons/key"));
    EXPECT_EQ(portraits->GetEliteAvatar(9), sprite("icons/lock"));
}

class HudTest : public test::GameTest {
protected:
    HudTest() {
        BootToWorld({.cheats = true});
        // The bar comes in once the camera has arrived at the player's place.
        Reach("the top bar", [] { return Bar() && Bar()->GetSceneObject()->IsActiveInHierarchy(); }, 30);
        PopupHost::CloseAll();
        Wait(0.5);
    }

    static Ref<MainHUDTopBar> Bar() { return MainHUDTopBar::Instance(); }
    static std::string Shown(Ref<ConsumableAmountLabel> counter) { return counter->Label()->GetText(); }
    static std::vector<Ref<RewardItemView>> Tiles() {
        std::vector<Ref<RewardItemView>> tiles;
        for (const auto& tile : Find("Rewards")->GetComponentsInChildren<RewardItemView>()) {
            if (tile->GetTransform()->LocalScale().x > 0) tiles.push_back(tile);
        }
        return tiles;
    }
    static void SetCoins(int64_t coins) { GetMetaGame().Cheats().SetConsumables(ConsumableType::Coins, coins); }
    static Vec3 Middle() { return Find("Rewards")->GetTransform()->Position(); }
    // The pictures of a case other than the player's, whose evidence the tests give.
    void LoadCase(int chapter) {
        bool loaded = false;
        ContentDatabase::LoadChapterAssets(chapter, [&loaded](bool) { loaded = true; });
        Reach("the case's pictures", [&loaded] { return loaded; });
    }
    // The second case's pictures, and the drawer of the case button, shown on the map.
    struct CaseDrawer {
        const Chapter* chapter = nullptr;
        Ref<CaseButtonView> caseButton;
        Ref<CollectionRewardContainer> drawer;
    };
    void OpenTheSecondCasesDrawer(CaseDrawer& opened) {
        const ProgressionConfiguration& progression = GetMetaGame().Progression();
        opened.chapter = progression.FindChapter(progression.GetChapterId(2));
        ASSERT_TRUE(opened.chapter && !opened.chapter->Collections().empty());
        LoadCase(opened.chapter->id);
        opened.caseButton = IGameFlow::Current()->HudController()->CaseButton().As<CaseButtonView>();
        ASSERT_TRUE(opened.caseButton);
        opened.caseButton->GetSceneObject()->SetActive(true);
        Step(2);
        opened.drawer = opened.caseButton->CollectionRewardContainer();
        ASSERT_TRUE(opened.drawer);
    }
};

TEST_F(HudTest, CoinsLandOneByOneOnACounterFrozenAtTheOldAmount) {
    SetCoins(120);
    Wait(0.5);
    const Rewards rewards{.consumables = {{"Coins", 5}}, .coins = 5};
    Bar()->LockValues(rewards);
    Wait(0.5);
    EXPECT_EQ(Shown(Bar()->CoinCounter()), "115") << "a frozen counter ignores the state";

    bool finished = false;
    Bar()->GiveIndividualRewards(rewards, Middle(), [&] { finished = true; });
    Wait(0.6);
    EXPECT_EQ(Tiles().size(), 5u);
    Reach("the last coin", [&] { return finished; }, 20);
    EXPECT_EQ(Shown(Bar()->CoinCounter()), "120");
    EXPECT_TRUE(Tiles().empty());
    Bar()->UnlockValues();
    EXPECT_EQ(Shown(Bar()->CoinCounter()), "120");

    Bar()->LockValues({.consumables = {{"Coins", 500}}, .coins = 500});
    EXPECT_EQ(Shown(Bar()->CoinCounter()), "0") << "never below nothing";
    Bar()->UnlockValues();
}

// Only the star system pays stars, so only there does the bar count them.
TEST_F(HudTest, CountsStarsOnlyWhereLevelsPayThem) {
    ASSERT_FALSE(GetMetaGame().IsStarSystem());
    EXPECT_FALSE(Bar()->StarCounter()->GetSceneObject()->IsActiveSelf());
    EXPECT_TRUE(Bar()->CoinCounter()->GetSceneObject()->IsActiveSelf());
}

TEST_F(HudTest, AHeldFingerSpeedsTheRunUpUnlessAPopupIsOpenAndTheClockComesBackWhenTheBarGoes) {
    Clock& clock = *GameTimeManager::DefaultClock();
    const Rewards rewards{.consumables = {{"Coins", 3}}, .coins = 3};
    const Vec2 corner{5, 5};

    PopupHost::Show<QuitGamePopup>();
    Bar()->GiveRewards(rewards, Middle(), {}, false);
    Input::FeedTouch(1, TouchPhase::Began, corner);
    Wait(0.3);
    EXPECT_FALSE(Bar()->IsSkipping());
    Input::FeedTouch(1, TouchPhase::Ended, corner);
    PopupHost::CloseAll();
    Reach("the end of the run", [] { return !Bar()->IsGivingRewards(); }, 20);

    Bar()->GiveRewards(rewards, Middle(), {}, false);
    Input::FeedTouch(1, TouchPhase::Began, corner);
    Wait(0.3);
    EXPECT_TRUE(Bar()->IsSkipping());
    EXPECT_FLOAT_EQ(clock.TimeScale(), 3);

    // The map goes while the rewards still fly, as when a level is opened from a notification.
    Destroy(Bar()->GetSceneObject());
    Step(2);
    Input::FeedTouch(1, TouchPhase::Ended, corner);
    EXPECT_FLOAT_EQ(clock.TimeScale(), 1);
}

TEST_F(HudTest, GivesOneConclusionForEachCollectionAndNoneForTheFinalEvidence) {
    const ProgressionConfiguration& progression = GetMetaGame().Progression();
    // The first case after the prologue, whose evidence fills several collections.
    const Chapter* chapter = progression.FindChapter(progression.GetChapterId(2));
    LoadCase(chapter->id);
    ASSERT_TRUE(chapter && chapter->quests);
    // Two quests whose evidence shares a collection, and one of another collection.
    std::map<int, std::vector<const Quest*>> byCollection;
    for (const Quest& quest : *chapter->quests) {
        if (!quest.rewards || quest.rewards->items.empty()) continue;
        if (const Collection* collection = progression.FindCollectionForItem(quest.rewards->items.front())) {
            byCollection[collection->id].push_back(&quest);
        }
    }
    ASSERT_GE(byCollection.size(), 2u);
    const auto& [firstId, first] = *byCollection.begin();
    const auto& [secondId, second] = *std::next(byCollection.begin());
    ASSERT_GE(first.size(), 2u);

    const Collection& collection = *progression.FindCollection(firstId);
    Rewards rewards{.items = {collection.items.front().id, collection.FinalItem()->id}};
    Bar()->GiveRewards(rewards, {first[0], first[1], second[0]}, Middle(), {}, false);
    Wait(0.6);
    int conclusions = 0, evidence = 0;
    for (const Ref<RewardItemView>& tile : Tiles()) {
        conclusions += tile->Fixer().type == "FIX_Conclusion";
        evidence += tile->CollectionItem() != 0;
    }
    EXPECT_EQ(conclusions, 2) << "one for collection " << firstId << " and one for " << secondId;
    EXPECT_EQ(evidence, 1) << "the final evidence is revealed by its research";
    Reach("the end of the run", [] { return !Bar()->IsGivingRewards(); }, 30);
}

// Each collection in turn slides out in the drawer under the case button and takes its pieces: first those that get
// evidence, in the order of their first piece, then one that gets only a conclusion. The drawer goes with the run.
TEST_F(HudTest, EvidenceAndConclusionsLandInTheCaseDrawerOneCollectionAfterAnother) {
    const ProgressionConfiguration& progression = GetMetaGame().Progression();
    const Chapter* chapter = progression.FindChapter(progression.GetChapterId(2));
    ASSERT_TRUE(chapter && chapter->quests);
    LoadCase(chapter->id);
    std::map<int, const Quest*> questOf;
    for (const Quest& quest : *chapter->quests) {
        if (!quest.rewards || quest.rewards->items.empty()) continue;
        if (const Collection* collection = progression.FindCollectionForItem(quest.rewards->items.front())) {
            questOf.emplace(collection->id, &quest);
        }
    }
    ASSERT_GE(questOf.size(), 3u);
    auto id = questOf.begin();
    const int first = (id++)->first, second = (id++)->first, onlyConcluded = id->first;
    const auto firstItem = [&](int collection) { return progression.FindCollection(collection)->items.front().id; };

    const Ref<IGameFlow> flow = IGameFlow::Current();
    ASSERT_TRUE(flow);
    const Ref<CaseButtonView> caseButton = flow->HudController()->CaseButton().As<CaseButtonView>();
    ASSERT_TRUE(caseButton);
    // A new player's map has not brought the button out yet.
    caseButton->GetSceneObject()->SetActive(true);
    Step(2);
    const Ref<CollectionRewardContainer> drawer = caseButton->CollectionRewardContainer();
    ASSERT_TRUE(drawer) << "the case button holds its drawer";

    bool finished = false;
    const Rewards rewards{.items = {firstItem(second), firstItem(first)}};
    Bar()->GiveRewards(rewards, {questOf[onlyConcluded]}, Middle(), [&] { finished = true; }, false);
    std::vector<int> shown;
    std::optional<Rect> slidIn;
    bool hasBeenAway = false;
    std::vector<std::pair<Ref<RewardItemView>, bool>> flying;
    std::vector<int> landedOutside;
    int landed = 0;
    Reach("the end of the run", [&] {
        // A piece lands as it shrinks away; it must be over its own tile of the board in the drawer.
        for (const Ref<RewardItemView>& tile : Find("Rewards")->GetComponentsInChildren<RewardItemView>()) {
            const int item = tile->CollectionItem();
            if (item == 0) continue;
            const bool inFlight = tile->GetTransform()->LocalScale().x > 0;
            auto was = std::ranges::find(flying, tile, &std::pair<Ref<RewardItemView>, bool>::first);
            if (was != flying.end() && was->second && !inFlight) {
                ++landed;
                const Ref<CaseCollectionView> board = drawer->CollectionView();
                const Ref<RectTransform> place = board ? board->GetItemTweenTarget(item) : nullptr;
                const Vec3 at = tile->GetTransform()->Position();
                if (!place || !place->WorldRect().Contains({at.x, at.y})) landedOutside.push_back(item);
            }
            if (was == flying.end()) {
                flying.emplace_back(tile, inFlight);
            } else {
                was->second = inFlight;
            }
        }
        const std::optional<Collection>& open = drawer->CurrentCollection();
        if (drawer->GetSceneObject()->IsActiveSelf() && open && (shown.empty() || shown.back() != open->id)) {
            shown.push_back(open->id);
        }
        const Ref<RectTransform> slide = RectTransform::Of(drawer->FindChild("Slide"));
        hasBeenAway = hasBeenAway || (open && slide->AnchoredPosition().x < -1);
        if (!slidIn && hasBeenAway && std::abs(slide->AnchoredPosition().x) < 0.5f) {
            slidIn = slide->WorldRect();
        }
        return finished;
    });
    EXPECT_EQ(shown, (std::vector<int>{second, first, onlyConcluded}));
    // The drawer slides in whole, above the button, in the middle of the screen across.
    ASSERT_TRUE(slidIn);
    const Rect screen = RectTransform::Of(caseButton->GetTransform()->Parent())->WorldRect();
    EXPECT_GE(slidIn->Min().x, screen.Min().x);
    EXPECT_GE(slidIn->Min().y, screen.Min().y);
    EXPECT_LE(slidIn->Max().x, screen.Max().x);
    EXPECT_LE(slidIn->Max().y, screen.Max().y);
    EXPECT_NEAR(slidIn->Center().x, screen.Center().x, 0.01f * screen.width);
    const Rect folder = RectTransform::Of(caseButton->FindChild("Folder"))->WorldRect();
    EXPECT_GT(slidIn->Min().y, folder.Min().y) << "above the folder";
    // Every piece of evidence lands inside the place that it takes on the board.
    EXPECT_EQ(landedOutside, std::vector<int>());
    EXPECT_EQ(landed, 2);
    EXPECT_FALSE(drawer->CollectionView());
    EXPECT_FALSE(drawer->GetSceneObject()->IsActiveSelf());
    EXPECT_TRUE(Tiles().empty());
}

// The drawer stands clear of the screen's edge; waiting to slide in, and slid out again, it is off the screen whole,
// with no strip of its paper left at the edge.
TEST_F(HudTest, TheCaseDrawerWaitsAndGoesWhollyOffTheScreen) {
    CaseDrawer opened;
    ASSERT_NO_FATAL_FAILURE(OpenTheSecondCasesDrawer(opened));
    const auto& [chapter, caseButton, drawer] = opened;
    const Rect screen = RectTransform::Of(caseButton->GetTransform()->Parent())->WorldRect();
    const auto paper = [&] { return RectTransform::Of(drawer->FindChild("Slide"))->WorldRect(); };

    const float edge = screen.Min().x + 1e-3f * screen.Size().x;
    const Routine show = drawer->ShowCollection(chapter->Collections().front(), std::nullopt, std::nullopt);
    EXPECT_LE(paper().Max().x, edge) << "waiting to slide in";
    Reach("the drawer slid in", [&] { return show.IsFinished(); });
    EXPECT_GE(paper().Min().x, screen.Min().x) << "in sight";
    const Routine hide = drawer->HideCollection();
    Reach("the drawer slid out", [&] { return hide.IsFinished(); });
    EXPECT_LE(paper().Max().x, edge) << "slid out, before it goes";
    drawer->DisposeCollectionView();
}

// The drawer numbers each photograph, and the box, by the level that wins it, as the case page does with beat
// numbering on; with it off the page speaks of reaching the level after. A board keeps its numbers once it is won, as
// the drawer shows it while its last rewards land.
TEST_F(HudTest, TheCaseDrawerNumbersItsBoardByTheLevelsThatWinIt) {
    GetMetaGame().Cheats().SetChapterProgress(2);
    // The case's second board, none of it won yet.
    GetMetaGame().Cheats().SetLevelProgress(2);
    LoadCase(GetMetaGame().CurrentChapter()->id);
    const std::optional<Collection> board = CollectionRewardContainer::GetCurrentCollection();
    ASSERT_TRUE(board && board->items.size() >= 2);
    const Ref<CaseButtonView> caseButton = IGameFlow::Current()->HudController()->CaseButton().As<CaseButtonView>();
    ASSERT_TRUE(caseButton);
    caseButton->GetSceneObject()->SetActive(true);
    Step(2);
    const Ref<CollectionRewardContainer> drawer = caseButton->CollectionRewardContainer();
    ASSERT_TRUE(drawer);
    // The labels in sight, in the order of the photographs, the box's last.
    const auto shown = [&] {
        const Routine show = drawer->ShowCollection(*board, std::nullopt, std::nullopt);
        Reach("the drawer slid in", [&] { return show.IsFinished(); });
        std::vector<std::string> labels;
        for (const char* name : {"L1", "L2", "L3", "L4", "L5", "L6", "Last"}) {
            const Ref<SceneObject> label = drawer->FindChild(fmt::format("Slide/Levels/{}", name));
            if (label && label->IsActiveSelf()) labels.push_back(label->GetComponent<Text>()->GetText());
        }
        // The box's level is the drawer's "rewardLevelNumber".
        for (const Ref<ContentTag>& tag : drawer->FindTags("rewardLevelNumber")) {
            if (tag->GetSceneObject()->IsActiveSelf()) labels.push_back(tag->GetComponent<Text>()->GetText());
        }
        const Routine hide = drawer->HideCollection();
        Reach("the drawer slid out", [&] { return hide.IsFinished(); });
        drawer->DisposeCollectionView();
        return labels;
    };
    FTUEv3& onboarding = GetPlayer().MasterConfiguration()->clientConfig.ftueV3;
    const FTUEv3 before = onboarding;
    const auto useBeatNumbering = [&onboarding](bool beat) {
        onboarding.maxChapter = beat ? 99 : 0;
        onboarding.alwaysShowCollectionInScene = beat;
    };

    // What the case page shows for each item, all of them still to be won, the final one last.
    useBeatNumbering(true);
    const int start = CaseCollectionView::GetUnfinishedCollectionStartLevel(*board);
    std::vector<std::string> page;
    const CollectionItem* finalItem = board->FinalItem();
    ASSERT_TRUE(finalItem);
    std::vector<int> items;
    for (const CollectionItem& item : board->items)
        if (item.id != finalItem->id) items.push_back(item.id);
    items.push_back(finalItem->id);
    for (const int item : items)
        page.push_back(std::to_string(CaseCollectionView::GetLockedItemUnlockLevel(*board, start, item) - 1));
    page.push_back("Lv " + page.back());
    const std::vector<std::string> beaten = shown();
    EXPECT_EQ(beaten, page) << "as the case page numbers them with beat numbering";
    EXPECT_EQ(beaten.back(), "Lv " + std::to_string(start - 1 + CaseCollectionView::CountCollectionLevels(*board)));

    useBeatNumbering(false);
    EXPECT_EQ(shown(), beaten) << "the levels that win them, where the page speaks of reaching the next";

    // Won, the board is no longer the one in play, and keeps the levels that won it.
    GetMetaGame().Cheats().SetLevelProgress(2 + CaseCollectionView::CountCollectionLevels(*board) + 1);
    ASSERT_NE(CollectionRewardContainer::GetCurrentCollection()->id, board->id);
    EXPECT_EQ(shown(), beaten);
    onboarding = before;
}

// At every window size the drawer slides in whole in the middle of the screen across, and stands each level just under
// the tile that it wins, in line with it.
TEST_F(HudTest, TheCaseDrawerStandsInTheMiddleWithEachLevelUnderItsTile) {
    CaseDrawer opened;
    ASSERT_NO_FATAL_FAILURE(OpenTheSecondCasesDrawer(opened));
    const auto& [chapter, caseButton, drawer] = opened;
    for (const auto& [width, height] : {std::pair{1334, 750}, {1024, 768}, {2560, 1080}}) {
        Screen::SetSize(width, height);
        Step(2);
        const Rect screen = RectTransform::Of(caseButton->GetTransform()->Parent())->WorldRect();
        for (const Collection& board : chapter->Collections()) {
            const std::string where = fmt::format("{}x{}, board {}", width, height, board.id);
            const Routine show = drawer->ShowCollection(board, std::nullopt, std::nullopt);
            Reach("the drawer slid in", [&] { return show.IsFinished(); });
            const Rect paper = RectTransform::Of(drawer->FindChild("Slide"))->WorldRect();
            EXPECT_NEAR(paper.Center().x, screen.Center().x, 0.01f * screen.width) << where;
            EXPECT_GE(paper.Min().x, screen.Min().x) << where;
            EXPECT_LE(paper.Max().x, screen.Max().x) << where;
            EXPECT_GE(paper.Min().y, screen.Min().y) << where;
            std::vector<Rect> tiles;
            for (const Ref<CaseItemView>& tile : drawer->CollectionView()->ItemViews()) {
                tiles.push_back(RectTransform::Of(tile)->WorldRect());
            }
            int placed = 0;
            for (const char* name : {"L1", "L2", "L3", "L4", "L5", "L6", "Last"}) {
                const Ref<SceneObject> label = drawer->FindChild(fmt::format("Slide/Levels/{}", name));
                if (!label || !label->IsActiveSelf()) continue;
                const Rect rect = RectTransform::Of(label)->WorldRect();
                const auto above = std::ranges::find_if(tiles, [&](const Rect& tile) {
                    return rect.Center().x >= tile.Min().x && rect.Center().x <= tile.Max().x;
                });
                ASSERT_NE(above, tiles.end()) << where << ": " << name << " stands under no tile";
                const float gap = above->Min().y - rect.Max().y;
                EXPECT_GE(gap, 0.0f) << where << ": " << name;
                EXPECT_LE(gap, 0.4f * above->height) << where << ": " << name << " stands far under its tile";
                EXPECT_NEAR(rect.Center().x, above->Center().x, 0.05f * above->width) << where << ": " << name;
                EXPECT_GE(rect.Min().y, paper.Min().y) << where << ": " << name << " on the paper";
                ++placed;
            }
            EXPECT_EQ(placed, static_cast<int>(tiles.size())) << where;
            const Routine hide = drawer->HideCollection();
            Reach("the drawer slid out", [&] { return hide.IsFinished(); });
            drawer->DisposeCollectionView();
        }
    }
}

// Stars are earned and spent only while they open the story, so their counter is there only then. A switch reads the
// mode once, when its object starts.
TEST_F(HudTest, TheStarCounterAndWhatElseIsSwitchedFollowTheStarSystem) {
    ASSERT_FALSE(GetMetaGame().IsStarSystem());
    EXPECT_FALSE(Bar()->StarCounter()->GetSceneObject()->IsActiveSelf());
    EXPECT_TRUE(Bar()->CoinCounter()->GetSceneObject()->IsActiveSelf());

    ProgressionConfiguration& progression = GetPlayer().MasterConfiguration()->progressionConfig;
    const struct {
        bool starSystem;
        const char* behavior;
        bool shown;
    } cases[] = {{false, "Shown", false}, {false, "Hidden", true}, {true, "Shown", true}, {true, "Hidden", false}};
    for (const auto& [starSystem, behavior, shown] : cases) {
        progression.useStarSystem = starSystem;
        ASSERT_EQ(GetMetaGame().IsStarSystem(), starSystem);
        const Ref<SceneObject> object =
            Spawn(fmt::format("Switched{}{}: {{StarSystemVisibility: {{behaviorInStarSystem: {}}}}}", behavior,
                              int(starSystem), behavior));
        Step(2);
        EXPECT_EQ(object->IsActiveSelf(), shown) << behavior << (starSystem ? " in the star system" : "");
        Destroy(object);
    }
    progression.useStarSystem = false;
}

TEST_F(HudTest, TheEnergyBarOffersMoreOnlyWhenThereIsNone) {
    const Ref<EnergyBar> bar = Bar()->EnergyBar();
    const auto shows = [&](std::string_view object) { return bar->FindChild(object)->IsActiveInHierarchy(); };
    GetMetaGame().Cheats().RefillEnergy();
    bar->UpdateState();
    EXPECT_EQ(Find<Text>("Lives/Body/Timer")->GetText(), "Full");
    EXPECT_FALSE(shows("Body/Plus"));

    GetMetaGame().Cheats().SetConsumables(ConsumableType::Energy, 0);
    bar->UpdateState();
    EXPECT_TRUE(shows("Body/Plus"));
    EXPECT_EQ(bar->Label()->GetText(), "0");
    EXPECT_NE(Find<Text>("Lives/Body/Timer")->GetText(), "Full");

    bar->LockValue(-5);
    EXPECT_EQ(bar->Label()->GetText(), "0");
    GetMetaGame().Cheats().RefillEnergy();
    bar->UpdateState();
    EXPECT_EQ(bar->Label()->GetText(), "0") << "a frozen bar keeps its value";
    bar->UnlockValue();
    EXPECT_NE(bar->Label()->GetText(), "0");

    // Unlimited lives count down to their end instead, and show no amount.
    GetMetaGame().State().temporaryEffects.push_back({.source = "InfiniteLives",
                                                      .effects = {{TemporaryEffectGroup::EnergyRegeneration, 100}},
                                                      .startTime = GetMetaGame().Now(),
                                                      .duration = 600});
    bar->UpdateState();
    EXPECT_EQ(bar->Label()->GetText(), "");
    EXPECT_TRUE(shows("Body/Heart/Infinite"));
    EXPECT_FALSE(shows("Body/Plus"));
    EXPECT_NE(Find<Text>("Lives/Body/Timer")->GetText().find('m'), std::string::npos)
        << Find<Text>("Lives/Body/Timer")->GetText();
}

TEST_F(HudTest, BackOnTheBareMapAsksToQuitAndACopyOfTheCountersLeavesTheMapsBar) {
    const Ref<MainHUDTopBar> bar = Bar();
    const Ref<MainHUDTopBar> copy = MainHUDTopBar::CreateCounters(Find("Rewards"), false, true, false);
    EXPECT_EQ(MainHUDTopBar::Instance(), bar);
    EXPECT_FALSE(copy->EnergyBar()->IsActiveInHierarchy());
    EXPECT_FALSE(copy->FindChild("Bar/Settings")->IsActiveSelf());
    EXPECT_FALSE(copy->FindChild("Bar/Offer")->IsActiveSelf()) << "a live offer's timer would stand over the dimmer";

    ArriveOnTheMap();
    Press(Key::Escape);
    Wait(0.5);
    EXPECT_TRUE(PopupHost::IsOpen<QuitGamePopup>());
    Press(Key::Escape);
    Wait(0.5);
    EXPECT_TRUE(PopupHost::Empty()) << "with a popup open the bar leaves the key to it";
}

// The coins of an opened reward box land on the counter, which then counts the player's coins again.
TEST_F(HudTest, AnOpenedRewardBoxLeavesTheCountersFollowingThePlayer) {
    const Ref<ProgressionRewardBoxButton> box =
        IGameFlow::Current()->ProgressionRewardBoxButton().As<ProgressionRewardBoxButton>();
    ASSERT_TRUE(box);
    SetCoins(100);
    GetMetaGame().State().bundles.push_back({.id = "MysteryBox-4",
                                             .source = ItemBundle::SourceType::MysteryBox,
                                             .sourceId = "4",
                                             .consumables = {{ConsumableType::Coins, 30}}});
    PopupHost::Show<QuitGamePopup>()->Close();
    Reach("the box to open", [&] { return box->CanClaim() && PopupHost::Empty(); });
    const Routine claim = box->Claim();
    Reach("the box opened", [] { return PopupHost::IsOpen<RewardPopup>(); });
    PopupHost::Get<RewardPopup>()->Close();
    Reach("the box's coins landed", [&] { return claim.IsFinished(); }, 20);
    SetCoins(70);
    Wait(0.5);
    EXPECT_FALSE(Bar()->CoinCounter()->IsLocked());
    EXPECT_EQ(Shown(Bar()->CoinCounter()), "70") << "the counter follows what the player has";
}

// The box names the level of the next box still to be given: one whose level the player has reached stays named
// until the board that earns it is put together and gives it, and only then does the box name the one after.
TEST_F(HudTest, TheRewardBoxNamesTheNextBoxStillToBeGiven) {
    const Ref<ProgressionRewardBoxButton> box =
        IGameFlow::Current()->ProgressionRewardBoxButton().As<ProgressionRewardBoxButton>();
    ASSERT_TRUE(box);
    const auto& boxes = GameData::Get()->GetEconomyConfiguration()->progressionRewardBoxes;
    ASSERT_GE(boxes.size(), 2u);
    const int first = boxes[0].calculatedLevelNumber, second = boxes[1].calculatedLevelNumber;
    ASSERT_LT(first, second);
    const struct {
        const char* when;
        int level;
        int lastGiven;
        int named;
    } cases[] = {
        {"on the way to the first box", first - 1, 0, first},
        {"the first box's level reached, its board not yet put together", first, 0, first},
        {"the first box given", first, first, second},
        {"past the first box, the second not reached", first + 1, first, second},
    };
    for (const auto& [when, level, lastGiven, named] : cases) {
        GetMetaGame().State().sagaProgress = level - 1;
        GetMetaGame().State().lastClaimedProgressionRewardBoxLevel = lastGiven;
        PopupHost::Show<QuitGamePopup>()->Close();
        Wait(0.5);
        const Ref<SceneObject> number = box->FindChild("Box/Level/Number");
        ASSERT_TRUE(number);
        const std::string shown = number->GetComponent<Text>()->GetText();
        EXPECT_NE(shown.find(std::to_string(named)), std::string::npos) << when << ": " << shown;
        EXPECT_FALSE(box->CanClaim()) << when;
    }
}

// A popup's copy of the counters that goes while its rewards fly, as when every popup is closed at once, gives the map
// its input back.
TEST_F(HudTest, ACopyOfTheCountersThatGoesMidFlightGivesTheMapItsInputBack) {
    const Ref<MainHUDTopBar> copy = MainHUDTopBar::CreateCounters(Find("Rewards"), false, true, false);
    const Vec3 middle = Middle();
    ArriveOnTheMap();
    ASSERT_TRUE(WorldScene::Instance()->IsInputEnabled());
    copy->GiveRewards({.consumables = {{"Coins", 3}}, .coins = 3}, middle, {}, false);
    Wait(0.3);
    ASSERT_TRUE(copy->IsGivingRewards());
    EXPECT_FALSE(WorldScene::Instance()->IsInputEnabled());
    Destroy(copy->GetSceneObject());
    Step(2);
    EXPECT_TRUE(WorldScene::Instance()->IsInputEnabled());
}

}  // namespace
}  // namespace quillby::game
