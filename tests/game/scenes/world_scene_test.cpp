#include "game/scenes/world_scene.h"
#include "game/popups/daily_login_popup.h"
#include "game/popups/quit_game_popup.h"

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/ui/visual/texture_cache.h"
#include "framework/util/formatting.h"
#include "game/backend/sdk/vantor/analytics.h"
#include "game/backend/server/client_operation_manager.h"
#include "game/content/content_database.h"
#include "game/content/story/location_data.h"
#include "game/events/win_streak/win_streak_event_popup.h"
#include "game/flow/level_flows.h"
#include "game/flow/quest_level_flow.h"
#include "game/flow_api/event_flow.h"
#include "game/flow_api/game_flow.h"
#include "game/level/game_scene.h"
#include "game/level/game_state_manager.h"
#include "game/level_ui/popups/level_completed_popup.h"
#include "game/level_ui/popups/level_exit_popup.h"
#include "game/level_ui/popups/level_start_popup.h"
#include "game/level_ui/running_level.h"
#include "game/map/hud/main_hud_top_bar.h"
#include "game/map/hud/progression_reward_box_button.h"
#include "game/map/hud_controller.h"
#include "game/map/location_controller.h"
#include "game/scene_manager/scene_manager.h"
#include "game/scenes/splash_scene.h"
#include "game/services/game_events.h"
#include "game/shop/ad_buttons.h"
#include "game/shop/ads.h"
#include "game/shop/out_of_energy_popup.h"
#include "game/story/case/case_collection_view.h"
#include "game/story/quest_hotspot.h"
#include "game/story/quest_list_view.h"
#include "game/tutorial/cutscene_handler.h"
#include "game/tutorial/ftue.h"
#include "game/widgets/consumable_amount_label.h"
#include "game/widgets/message_popup.h"
#include "game/widgets/reward_popup.h"
#include "shared/config/master_configuration.h"
#include "shared/meta/events/win_streak_event.h"
#include "shared/meta/meta_game.h"
#include "standins/device/dialogs.h"
#include "tests/support/game/game_test.h"

namespace quillby::game {
namespace {

class WorldSceneTest : public test::GameTest, public Object {
protected:
    // A level of the case at hand, which the map's game flow plays at one of its locations.
    static std::shared_ptr<ILevelFlow> LevelFlowOfTheMap() {
        for (const std::shared_ptr<ILevelFlow>& flow : *IGameFlow::Current()->CurrentLevelFlows()) {
            if (flow->LevelId() != 0 && !flow->LocationId().empty()) return flow;
        }
        return nullptr;
    }

    void ReloadMap(WorldSceneData data = {}) {
        SceneManager::LoadScene<WorldScene>(std::move(data));
        Reach("a new world scene", [] { return SceneManager::Instance()->IsChangingScene(); });
    }

    // Plays the level, leaves it and gives it up, until its popup is on the map again.
    void GiveUp(const std::shared_ptr<ILevelFlow>& level) {
        ASSERT_TRUE(level);
        level->StartNextLevel({.entryScreen = Analytics::LevelEntryScreen::MapLocation});
        ReachTurn();
        RunningSession()->ExitLevel();
        Reach("the question whether to leave", [] { return PopupHost::IsOpen<LevelExitPopup>(); });
        Wait(0.6);
        PopupHost::Get<LevelExitPopup>()->GiveUp();
        Reach("the level's popup on the map again", [] {
            return WorldScene::Instance() && !SceneManager::Instance()->IsChangingScene() &&
                   PopupHost::IsOpen<LevelStartPopup>();
        });
    }
};

// A chapter that the content cannot make present would leave the loading spinner up for ever; the session starts again.
TEST_F(WorldSceneTest, RestartsTheSessionWhenTheChapterCannotBeMadePresent) {
    BootToWorld();
    ReadOnToTheMap();
    // A fifth case that the order names and no server has.
    GetPlayer().MasterConfiguration()->progressionConfig.chapterOrder = {1, 2, 3, 4, 5};
    GetMetaGame().SetCurrentChapter(5);
    ReloadMap();
    Reach("the splash scene of a new session",
          [] { return SceneManager::IsIn<SplashScene>() && !SceneManager::Instance()->IsChangingScene(); });
    EXPECT_FALSE(WorldScene::Instance());
    const std::vector<std::string> errors = TakeErrors();
    EXPECT_THAT(errors, testing::Contains("Chapter could not be made present, restarting session"));
}

// The Secrets map with no report to show at its progress has nothing to fetch; it starts the session again rather than
// leave the loading spinner up for ever.
TEST_F(WorldSceneTest, RestartsTheSessionWhenTheSecretsMapHasNoReport) {
    BootToWorld();
    ReadOnToTheMap();
    GetPlayer().MasterConfiguration()->clientConfig.secretsEnabled = true;
    GetMetaGame().Cheats().SetChapterProgress(99);
    GetPlayer().MasterConfiguration()->progressionConfig.secretReportOrder = std::vector<int>();
    ASSERT_EQ(GetMetaGame().GameState(), meta::GameState::Secrets);
    ASSERT_FALSE(GetMetaGame().CurrentSecretReport());
    ReloadMap();
    Reach("the splash scene of a new session",
          [] { return SceneManager::IsIn<SplashScene>() && !SceneManager::Instance()->IsChangingScene(); });
    EXPECT_FALSE(WorldScene::Instance());
    const std::vector<std::string> errors = TakeErrors();
    EXPECT_THAT(errors, testing::Contains("Secret report could not be made present, restarting session"));
}

// The level-start popup hands the level no way of showing its win, so the map's game flow shows it: over the picture
// of the level's location.
TEST_F(WorldSceneTest, ALevelPlayedFromTheMapShowsItsWinThroughTheMapsGameFlow) {
    BootToWorld();
    ReadOnToTheMap();
    const std::shared_ptr<ILevelFlow> level = LevelFlowOfTheMap();
    ASSERT_TRUE(level);
    level->StartNextLevel({.entryScreen = Analytics::LevelEntryScreen::MapLocation});
    ReachTurn();
    RunningSession()->CheatWin();
    Reach("the win", [] { return PopupHost::IsOpen<LevelCompletedPopup>(); });
    const Ref<LevelCompletedPopup> win = PopupHost::Get<LevelCompletedPopup>();
    EXPECT_EQ(win->GetContentValue("locationId", std::string()), level->LocationId());
    EXPECT_EQ(win->GetContent<std::shared_ptr<ILevelFlow>>("levelFlow"), level);
    EXPECT_TRUE(win->Content().Contains("levelResults"));
}

// The won level's coins fly onto the map once, with the claim of the quest that it was played for, and are reported as
// that quest's gain. In the star system the won level's own screen flies and reports them, and the map adds none.
TEST_F(WorldSceneTest, AWinsCoinsFlyOnceAndAreReportedOnce) {
    for (const bool starSystem : {false, true}) {
        if (starSystem) Restart();
        BootToWorld({.starSystem = starSystem});
        // The cloud keeps the reports of the run before.
        const size_t earlier = Servers().cloud.Events("currency_gain").size();
        ReadOnToTheMap();
        // A quest that a level wins, on the map.
        const Chapter* chapter = GetMetaGame().CurrentChapter();
        const auto quests = chapter->Quests();
        const auto levelQuest = std::ranges::find(quests, QuestType::Level, &Quest::type);
        ASSERT_NE(levelQuest, quests.end());
        GetMetaGame().Cheats().ActivateQuest(levelQuest->id);
        ReloadMap();
        ReadOnToTheMap();
        std::shared_ptr<QuestLevelFlow> level;
        for (const std::shared_ptr<ILevelFlow>& flow : *IGameFlow::Current()->CurrentLevelFlows()) {
            const auto quest = std::dynamic_pointer_cast<QuestLevelFlow>(flow);
            if (quest && quest->Quest().id == levelQuest->id) level = quest;
        }
        ASSERT_TRUE(level);
        // The start of the story opens the quest's popup by itself; the level is played from the map all the same.
        PopupHost::CloseAll();
        Wait(0.5);
        const std::string quest = std::to_string(level->Quest().id);
        level->StartNextLevel({.entryScreen = Analytics::LevelEntryScreen::MapLocation});
        ReachTurn();
        RunningSession()->CheatWin();
        Reach("the win", [] { return PopupHost::IsOpen<LevelCompletedPopup>(); });
        const std::optional<MetaGameRewards> won = level->LevelCompletionRewards();
        ASSERT_TRUE(won);
        const auto paid = std::ranges::find(won->consumables, ConsumableType::Coins, &ConsumableBalance::type);
        ASSERT_NE(paid, won->consumables.end());
        const std::string amount = std::to_string(paid->amount);
        // The popup opened by itself, and holds its buttons back for a reading time.
        Wait(Popup::READING_SECONDS);
        Click(PopupHost::Get<LevelCompletedPopup>()->FindDescendant("Continue"));
        Reach("the map", [] { return WorldScene::Instance() && !SceneManager::Instance()->IsChangingScene(); });
        bool isPressed = false;
        Reach("the end of the arrival on the map", [&] {
            ReadOn({}, isPressed);
            if (!PopupHost::Empty()) PopupHost::CloseAll();
            const Ref<WorldScene> scene = WorldScene::Instance();
            return scene && !SceneManager::Instance()->IsChangingScene() && !scene->IsEntryFlow() &&
                   !IGameFlow::Current()->IsBusy() && !MainHUDTopBar::Instance()->IsGivingRewards();
        });
        EXPECT_EQ(MainHUDTopBar::Instance()->CoinCounter()->Label()->GetText(),
                  korvel::Formatting::FormatNumber(GetMetaGame().GetConsumables(ConsumableType::Coins)));

        const std::string marker = fmt::format("after_the_arrival_{}", starSystem);
        Vantor::Analytics::LogSdkEvent(marker, {});
        Reach("the reports", [&] { return !Servers().cloud.Events(marker).empty(); });
        const auto reported = [&](const std::string& source, const std::string& detail) {
            const std::vector<standins::Cloud::Event> gains = Servers().cloud.Events("currency_gain");
            return std::count_if(gains.begin() + static_cast<std::ptrdiff_t>(earlier), gains.end(),
                                 [&](const standins::Cloud::Event& event) {
                                     const auto& facts = event.parameters;
                                     return facts.at("currency") == "Coins" && facts.at("action_sub1") == source &&
                                            facts.at("action_sub2") == detail && facts.at("amount_cur_total") == amount;
                                 });
        };
        EXPECT_EQ(reported("quest", quest), starSystem ? 0 : 1) << starSystem;
        EXPECT_EQ(reported("level", level->LocationId()), starSystem ? 1 : 0) << starSystem;
    }
}

// A developer's win from the level's popup plays no turn: the level scene opens on the board that the cheat always
// shows, over the blurred copy of the location that the map made, and shows the win as the map's game flow would.
TEST_F(WorldSceneTest, ACheatWinShowsTheWonLevelOverTheMapsBlurredLocation) {
    BootToWorld({.cheats = true});
    ReadOnToTheMap();
    const std::shared_ptr<ILevelFlow> level = LevelFlowOfTheMap();
    ASSERT_TRUE(level);
    const Ref<CutsceneHandler> stage = CutsceneHandler::Instance();
    stage->SetLocation(ContentDatabase::FindLocation(level->LocationId()));
    const Ref<LevelStartPopup> popup = IGameFlow::Current()
                                           ->ShowLevelStartPopup(level, LevelEndReason::None, false, true,
                                                                 Analytics::LevelStartPopupOrigin::Quest, true)
                                           .As<LevelStartPopup>();
    ASSERT_TRUE(popup);
    Reach("the popup up and the location blurred", [&] {
        return !popup->IsAppearing() && stage->IsBlurringReady() &&
               TextureCache::Instance()->Get(stage->BackgroundCacheId());
    });
    const Ref<Texture> blurred = TextureCache::Instance()->Get(stage->BackgroundCacheId());
    const int progress = GetMetaGame().State().sagaProgress;

    popup->CheatComplete();
    Reach("the level scene", [] { return GameScene::Instance() && !SceneManager::Instance()->IsChangingScene(); });
    const GameScene::Data& data = GameScene::Instance()->SceneData();
    EXPECT_TRUE(data.cheatCompleteResults);
    EXPECT_EQ(data.levelData.levelFlow, level);
    EXPECT_EQ(data.levelData.entryResponse.sessionConfig.randomSeed, 12345);
    ASSERT_TRUE(data.levelData.entryResponse.levelConfig);
    EXPECT_EQ(data.cachedBackgroundTexture, blurred);
    Reach("the win", [] { return PopupHost::IsOpen<LevelCompletedPopup>(); });
    EXPECT_EQ(PopupHost::Get<LevelCompletedPopup>()->GetContent<std::shared_ptr<ILevelFlow>>("levelFlow"), level);
    EXPECT_EQ(GetMetaGame().State().sagaProgress, progress + 1);
}

// A level won from its popup pays the coins that the popup's card promised, a hard level's too.
TEST_F(WorldSceneTest, ACheatWinPaysTheCoinsThatTheLevelsCardShows) {
    BootToWorld({.cheats = true});
    ReadOnToTheMap();
    // Level 10, a hard one, is in the first full case.
    GetMetaGame().Cheats().SetChapterProgress(2);
    const int first = GetMetaGame().Progression().GetRunningLevelNumber(2, 0);
    GetMetaGame().Cheats().SetLevelProgress(9 - first);
    ReloadMap();
    Reach("the map again", [] { return WorldScene::Instance() && !SceneManager::Instance()->IsChangingScene(); });
    const std::shared_ptr<ILevelFlow> level = LevelFlowOfTheMap();
    ASSERT_TRUE(level);
    ASSERT_EQ(level->LevelDifficultyLabel(), LevelDifficultyLabel::Hard) << "level 10 is a hard one";
    const Ref<LevelStartPopup> popup = IGameFlow::Current()
                                           ->ShowLevelStartPopup(level, LevelEndReason::None, false, true,
                                                                 Analytics::LevelStartPopupOrigin::Quest, true)
                                           .As<LevelStartPopup>();
    ASSERT_TRUE(popup);
    Reach("the popup up", [&] { return !popup->IsAppearing(); });
    // What the card shows under the level's name.
    const auto coinsOf = [](const std::optional<MetaGameRewards>& rewards) -> int64_t {
        if (!rewards) return 0;
        const auto coins = std::ranges::find(rewards->consumables, ConsumableType::Coins, &ConsumableBalance::type);
        return coins != rewards->consumables.end() ? coins->amount : 0;
    };
    const int64_t shown = coinsOf(level->DefaultLevelCompletionRewards());
    EXPECT_GT(shown, 60) << "a hard level's card";
    const int64_t before = GetMetaGame().GetConsumables(ConsumableType::Coins);

    popup->CheatComplete();
    Reach("the win", [] { return PopupHost::IsOpen<LevelCompletedPopup>(); });
    EXPECT_EQ(GetMetaGame().GetConsumables(ConsumableType::Coins) - before, shown);
    EXPECT_EQ(coinsOf(level->LevelCompletionRewards()), shown) << "what the won level's popup shows";
}

// Back from a quest's level that was left, its popup opens again over the location's blurred picture, which the
// level's end has not left behind as a white sheet.
TEST_F(WorldSceneTest, ALevelLeftOpensItsPopupAgainOverTheBlurredLocation) {
    BootToWorld();
    ReadOnToTheMap();
    const std::shared_ptr<ILevelFlow> level = LevelFlowOfTheMap();
    ASSERT_NO_FATAL_FAILURE(GiveUp(level));
    const Ref<CutsceneHandler> stage = CutsceneHandler::Instance();
    ASSERT_TRUE(stage->Location());
    EXPECT_EQ(stage->Location()->Id(), level->LocationId());
    Reach("the blurred picture", [&] { return stage->IsBlurringReady() && !stage->IsFadingBackground(); });
    Wait(1);
    const Ref<RawImage> picture = stage->BlurredBackground();
    EXPECT_TRUE(picture->IsActiveInHierarchy());
    EXPECT_TRUE(picture->GetTexture());
}

// Back from a level lost with the last energy, the map offers energy in place of the level's popup, and its counters
// are there to see, not left faded for a popup that never came.
TEST_F(WorldSceneTest, TheLastEnergyLostOffersEnergyOverTheMapsCounters) {
    BootToWorld();
    ReadOnToTheMap();
    const std::shared_ptr<ILevelFlow> level = LevelFlowOfTheMap();
    ASSERT_TRUE(level);
    level->StartNextLevel({.entryScreen = Analytics::LevelEntryScreen::MapLocation});
    ReachTurn();
    GetMetaGame().Cheats().SetConsumables(ConsumableType::Energy, 0);
    RunningSession()->ExitLevel();
    Reach("the question whether to leave", [] { return PopupHost::IsOpen<LevelExitPopup>(); });
    Wait(0.6);
    PopupHost::Get<LevelExitPopup>()->GiveUp();
    Reach("the offer of energy on the map", [] {
        return WorldScene::Instance() && !SceneManager::Instance()->IsChangingScene() &&
               PopupHost::IsOpen<OutOfEnergyPopup>();
    });
    Wait(1);
    EXPECT_FALSE(PopupHost::IsOpen<LevelStartPopup>());
    const Ref<HUDController> hud = IGameFlow::Current()->HudController().As<HUDController>();
    ASSERT_TRUE(hud);
    EXPECT_TRUE(hud->IsHUDVisible());
    EXPECT_FLOAT_EQ(hud->HUDAlpha(), 1);
    const Ref<MainHUDTopBar> bar = MainHUDTopBar::Instance();
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->IsActiveInHierarchy());
}

TEST_F(WorldSceneTest, CountsInputLocksByName) {
    BootToWorld();
    ReadOnToTheMap();
    const Ref<WorldScene> scene = WorldScene::Instance();
    ASSERT_TRUE(scene->IsInputEnabled());
    scene->SetInputEnabled(false, WorldScene::ENTRY_FLOW_INPUT_LOCK);
    scene->SetInputEnabled(false, WorldScene::ENTRY_FLOW_INPUT_LOCK);
    scene->SetInputEnabled(false, LocationController::MAP_FOCUS_INPUT_LOCK);
    scene->SetInputEnabled(true, WorldScene::ENTRY_FLOW_INPUT_LOCK);
    EXPECT_FALSE(scene->IsInputEnabled());
    scene->SetInputEnabled(true, LocationController::MAP_FOCUS_INPUT_LOCK);
    EXPECT_TRUE(scene->IsInputEnabled());
}

TEST_F(WorldSceneTest, FoldsTheGameStateChangesOfTheArrivalIntoOne) {
    BootToWorld();
    ReadOnToTheMap();
    std::vector<std::pair<meta::GameState, meta::GameState>> shown;
    EventManager::Register<GameEvents::ChangeGameStateUI>(
        this, [&](meta::GameState from, meta::GameState to) { shown.emplace_back(from, to); });
    ReloadMap();
    Reach("the next world scene", [] { return WorldScene::Instance() && WorldScene::Instance()->IsEntryFlow(); });
    using enum meta::GameState;
    EventManager::Fire<GameEvents::GameStateChanged>(Normal, Secrets);
    EventManager::Fire<GameEvents::GameStateChanged>(Secrets, Normal);
    EXPECT_TRUE(shown.empty());
    ReadOnToTheMap();
    EXPECT_EQ(shown, (std::vector<std::pair<meta::GameState, meta::GameState>>{{Normal, Normal}}));
}

TEST_F(WorldSceneTest, LetsProgressFromTheServerRestartOnlyOnceThePopupsHaveClosed) {
    BootToWorld();
    ReadOnToTheMap();
    const Ref<Popup> popup = PopupHost::Show<MessagePopup>("A word from the harbour master");
    ASSERT_TRUE(popup);
    EventManager::Fire<GameEvents::ProgressIncreased>();
    Step(10);
    EXPECT_TRUE(SceneManager::IsIn<WorldScene>());
    EXPECT_FALSE(SceneManager::Instance()->IsChangingScene());
    popup->Close();
    Reach("the splash scene of a new session", [] { return SceneManager::IsIn<SplashScene>(); });
}

// A video watched for the gift box on the map is paid before progress from the server restarts the session, which
// waits for the gift's popup to close.
TEST_F(WorldSceneTest, ProgressFromTheServerWaitsForAVideoThatPlaysOnTheMap) {
    BootToWorld();
    ReadOnToTheMap();
    Reach("a ready video", [] { return Ads::Instance()->IsReady("RewardVideo.GiftBox"); });
    const Ref<GiftBoxButtonHandler> giftBox = FindObjectOfType<GiftBoxButtonHandler>();
    ASSERT_TRUE(giftBox);
    giftBox->OnWatchAd();
    Reach("the advert", [] { return Device().dialogs->Current() && Device().dialogs->Current()->id == "ad"; });
    EventManager::Fire<GameEvents::ProgressIncreased>();
    Step(10);
    EXPECT_FALSE(SceneManager::Instance()->IsChangingScene());
    Device().dialogs->Press(0);
    Reach("the gift", [] { return PopupHost::IsOpen<RewardPopup>(); });
    EXPECT_TRUE(SceneManager::IsIn<WorldScene>());
    PopupHost::Get<RewardPopup>()->Close();
    Reach("the splash scene of a new session", [] { return SceneManager::IsIn<SplashScene>(); });
}

// An account that was logged in to while the map was away has its data loaded as the map wakes, and the session starts
// again to build its meta game.
TEST_F(WorldSceneTest, APlayerLoggedInMeanwhileIsLoadedAndStartsANewSession) {
    BootToWorld();
    ReadOnToTheMap();
    const std::string before = GetPlayer().UserId();
    GetPlayer().Login("another-detective", true);
    ASSERT_EQ(GetPlayer().UserId(), before);
    ReloadMap();
    Reach("the map of the other account",
          [] { return WorldScene::Instance() && GetPlayer().UserId() == "another-detective"; });
    Reach("the splash scene of a new session", [] { return SceneManager::IsIn<SplashScene>(); });
}

// A reward box earned on the way to the map is opened as the map comes up, before the map's own flow starts.
TEST_F(WorldSceneTest, OpensAnEarnedRewardBoxOnArrival) {
    BootToWorld();
    ReadOnToTheMap();
    GetMetaGame().State().bundles.push_back({.id = "MysteryBox-4",
                                             .source = ItemBundle::SourceType::MysteryBox,
                                             .sourceId = "4",
                                             .consumables = {{ConsumableType::Coins, 30}}});
    ReloadMap();
    Reach("the box opened", [] { return PopupHost::IsOpen<RewardPopup>(); });
    const Ref<RewardPopup> popup = PopupHost::Get<RewardPopup>();
    EXPECT_EQ(popup->GetContent<ItemBundle>("bundle").id, "MysteryBox-4");
    EXPECT_TRUE(WorldScene::Instance()->IsEntryFlow());
    popup->Close();
    ReadOnToTheMap();
    EXPECT_TRUE(WorldScene::Instance()->IsInputEnabled());
}

// The streak's introduction opens by itself on the arrival, while the arrival holds the map, and the map takes a tap
// again only once it is closed. Should it come due while the map already takes taps, as when the arrival does not wait
// for it, it leaves the player's tap to what the player tapped: it neither covers the quest's popup nor joins the
// streak, and opens on the next arrival instead.
TEST_F(WorldSceneTest, TheStreaksIntroductionOpensByItselfOnlyWhileTheArrivalHoldsTheMap) {
    BootToSplash({.cheats = true});
    ClientConfiguration& client = GetPlayer().MasterConfiguration()->clientConfig;
    client.isZudezIzadEnabled = client.isDoubleTokenEnabled = false;
    client.streamlinedEventsUIFlow = true;
    // Ten levels in, past the streak's first level, with the server's events in hand.
    GetMetaGame().Cheats().SetChapterProgress(2);
    GetMetaGame().Cheats().SetLevelProgress(6);
    const Routine sync = ClientOperationManager::Instance()->Flush();
    Reach("a sync", [sync] { return sync.IsFinished(); });
    const std::shared_ptr<meta::WinStreakEvent> streak = GetMetaGame().GetWinStreakEvent();
    ASSERT_TRUE(streak);
    // Not yet due as the map comes up.
    GetMetaGame().Cheats().SetWinStreakStartLevel(999);
    BootToWorld();
    ArriveOnTheMap();
    ASSERT_TRUE(WorldScene::Instance()->IsInputEnabled());

    const Ref<IGameFlow> gameFlow = IGameFlow::Current();
    const std::optional<QuestState> active = GetMetaGame().FirstActiveQuest();
    ASSERT_TRUE(active);
    const Ref<QuestHotspot> hotspot = gameFlow->QuestListView()->GetQuestHotspot(active->id);
    ASSERT_TRUE(hotspot && hotspot->IsActiveInHierarchy());
    Click(hotspot->GetSceneObject());
    GetMetaGame().Cheats().SetWinStreakStartLevel(0);
    ASSERT_TRUE(GetMetaGame().GetWinStreakEvent());
    const Routine introduction = LevelFlows::GetEventFlow()->TryStartUIFlow(gameFlow->Host());
    Reach("the quest's popup", [] { return !PopupHost::Empty() && !PopupHost::TopmostPopup()->IsAppearing(); });
    Wait(1.5);
    EXPECT_FALSE(PopupHost::IsOpen<WinStreakEventPopup>()) << "over the quest's popup";
    EXPECT_TRUE(introduction.IsFinished());
    EXPECT_FALSE(streak->IsJoined());

    PopupHost::CloseAll();
    ReloadMap();
    Reach("the introduction on the next arrival", [] {
        if (FTUE::IsRunning()) FTUE::Instance()->Skip();
        const Ref<Popup> top = PopupHost::TopmostPopup();
        if (top && !top.As<WinStreakEventPopup>() && !top->IsAppearing() && !top->IsDisappearing()) top->Close();
        return PopupHost::IsOpen<WinStreakEventPopup>();
    });
    EXPECT_TRUE(streak->IsJoined());
    EXPECT_FALSE(WorldScene::Instance()->IsInputEnabled()) << "the map takes no tap under it";
    Wait(0.5);
    PopupHost::Get<WinStreakEventPopup>()->Close();
    ReadOnToTheMap();
    EXPECT_TRUE(WorldScene::Instance()->IsInputEnabled());
}

// A box that a board earned, opened while the case file is up, flies from the board's reward tile over the case file
// to its own place, and goes back under the popups once it is open.
TEST_F(WorldSceneTest, ABoxFliesInFromTheRewardTileOfTheCaseFile) {
    BootToWorld();
    ReadOnToTheMap();
    const Ref<ProgressionRewardBoxButton> box =
        IGameFlow::Current()->ProgressionRewardBoxButton().As<ProgressionRewardBoxButton>();
    ASSERT_TRUE(box);
    GetMetaGame().State().bundles.push_back({.id = "MysteryBox-4",
                                             .source = ItemBundle::SourceType::MysteryBox,
                                             .sourceId = "4",
                                             .consumables = {{ConsumableType::Coins, 30}}});
    // The box looks again as a popup closes.
    PopupHost::Show<MessagePopup>("A parcel at the front desk")->Close();
    Reach("the box to open", [&] { return box->CanClaim() && PopupHost::Empty(); });

    const Ref<Popup> file = IGameFlow::Current()->ShowCollectionPopup(true, {});
    ASSERT_TRUE(file);
    Reach("the case file's boards", [&] {
        const Ref<CaseCollectionView> board = FindObjectOfType<CaseCollectionView>();
        return !file->IsAppearing() && board && board->RewardView();
    });
    const Ref<UIView> tile = FindObjectOfType<CaseCollectionView>()->RewardView();
    const Vec2 home = RectTransform::Of(box)->AnchoredPosition();

    box->Claim();
    Step();
    const Vec3 start = box->GetTransform()->Position(), from = tile->GetTransform()->Position();
    EXPECT_NEAR(start.x, from.x, 1e-3);
    EXPECT_NEAR(start.y, from.y, 1e-3);
    const Ref<Canvas> canvas = box->GetComponent<Canvas>();
    ASSERT_TRUE(canvas);
    EXPECT_TRUE(canvas->OverrideSorting());
    EXPECT_EQ(canvas->SortingLayer(), "Popup");
    EXPECT_EQ(canvas->SortingOrder(), 12);

    Reach("the box opened", [] { return PopupHost::IsOpen<RewardPopup>(); });
    Wait(1);
    EXPECT_NEAR(RectTransform::Of(box)->AnchoredPosition().x, home.x, 1e-2);
    EXPECT_NEAR(RectTransform::Of(box)->AnchoredPosition().y, home.y, 1e-2);
    PopupHost::Get<RewardPopup>()->Close();
    Reach("the box put away", [&] { return !box->CanClaim() && !canvas->OverrideSorting(); });
}

// The tutorial of the star system ends the arrival early; the map must then answer popups and purchases again.
TEST_F(WorldSceneTest, EndsTheArrivalWhenTheStarSystemTutorialTakesOver) {
    BootToWorld();
    ReadOnToTheMap();
    GetPlayer().MasterConfiguration()->progressionConfig.useStarSystem = true;
    GetPlayer().MasterConfiguration()->progressionConfig.starSystemMaxLevel = -1;
    GetMetaGame().State().sagaProgress = 1;
    std::vector<FTUETrigger> triggers;
    for (const auto condition :
         {FTUETrigger::ManualTriggerCondition::StarSystemQuest, FTUETrigger::ManualTriggerCondition::StarSystemPlay}) {
        FTUETrigger& trigger = triggers.emplace_back();
        trigger.id = fmt::format("stars{}", triggers.size());
        trigger.placement = FTUETrigger::Placement::Manual;
        trigger.manualCondition = condition;
        trigger.tutorial = Tutorial{.name = trigger.id, .items = {{.text = "Stars open the quests"}}};
    }
    FTUE::Instance()->LoadTriggers(triggers);
    ReloadMap();
    Reach("the tutorial of the stars",
          [] { return WorldScene::Instance() && !SceneManager::Instance()->IsChangingScene() && FTUE::IsRunning(); });
    Step(5);
    EXPECT_FALSE(WorldScene::Instance()->IsEntryFlow());
    EXPECT_TRUE(WorldScene::Instance()->IsInputEnabled());
}

// A next case that the order names and no server has cannot come of asking again: the close of the case ends as at the
// end of the content, and gives the map back.
TEST_F(WorldSceneTest, ACaseClosedBeforeOneThatNoServerHasGivesTheMapBack) {
    BootToWorld();
    ReadOnToTheMap();
    GetPlayer().MasterConfiguration()->progressionConfig.chapterOrder = {1, 5};
    const Chapter* first = GetMetaGame().Progression().FindChapter(1);
    ASSERT_TRUE(first);
    const Routine closing = WorldScene::Instance()->ChapterCompleted(*first);
    bool isPressed = false;
    Reach("the end of the case's close", [&] {
        ReadOn({}, isPressed);
        return closing.IsFinished();
    });
    EXPECT_FALSE(SceneManager::Instance()->IsChangingScene());
    EXPECT_TRUE(WorldScene::Instance()->IsInputEnabled());
    TakeErrors();
}

TEST_F(WorldSceneTest, FetchesTheLastChapterOfTheOrderBeforeCallingItTheEnd) {
    // Numbers count from 1: after chapter 1 of 2 comes chapter 2, which is the last.
    const struct {
        int number, orderLength;
        bool hasNext;
    } cases[] = {{1, 2, true}, {2, 2, false}, {1, 1, false}, {3, 5, true}, {5, 5, false}};
    for (const auto& [number, orderLength, hasNext] : cases) {
        EXPECT_EQ(WorldScene::HasChapterAfter(number, orderLength), hasNext) << number << " of " << orderLength;
    }
}

// A new player reads the arrival to its end, and its picture leaves the map to them; the back key meanwhile opens
// nothing behind it.
TEST_F(WorldSceneTest, TheArrivalReadToItsEndLeavesTheMapUncovered) {
    BootToWorld();
    Reach("the arrival", [] { return FTUE::IsBlocking(); });
    Press(Key::Escape);
    Wait(0.5);
    EXPECT_TRUE(PopupHost::Empty());

    bool isPressed = false;
    Reach("the end of the arrival", [&] {
        ReadOn({}, isPressed);
        return !FTUE::IsRunning();
    });
    const Ref<RawImage> picture = CutsceneHandler::Instance()->BlurredBackground();
    Reach("the map uncovered", [&] { return !picture->IsActiveInHierarchy(); }, 5);
    EXPECT_FALSE(CutsceneHandler::IsBlockingFullScreen());
}

// A new player who gives up the first level is offered it again with no close, as the first steps have it; the back
// key still has a way out there: the question whether to quit.
TEST_F(WorldSceneTest, TheBackKeyHasAWayOutOverTheFirstLevelsPopup) {
    BootToWorld();
    ReadOnToTheMap();
    const std::shared_ptr<ILevelFlow> level = LevelFlowOfTheMap();
    ASSERT_NO_FATAL_FAILURE(GiveUp(level));
    Wait(1);
    ASSERT_FALSE(PopupHost::Get<LevelStartPopup>()->GetContentValue("canClose", true)) << "the first level's popup";
    Press(Key::Escape);
    Wait(0.5);
    EXPECT_TRUE(PopupHost::IsOpen<QuitGamePopup>());
    EXPECT_TRUE(PopupHost::IsOpen<LevelStartPopup>());
    Press(Key::Escape);
    Wait(0.5);
    EXPECT_FALSE(PopupHost::IsOpen<QuitGamePopup>()) << "the question closes by the key as well";
}

// The daily reward that comes up by itself after the first level's win is counted on the map's coin counter once its
// coins have landed: the counter shows the wallet, and it is not left held.
TEST_F(WorldSceneTest, TheDailyRewardAfterTheFirstWinIsCountedOnTheMap) {
    BootToWorld();
    ReadOnToTheMap();
    OpenLevel(1);
    ReachTurn();
    RunningSession()->CheatWin();
    Reach("the win", [] { return PopupHost::IsOpen<LevelCompletedPopup>(); });
    Wait(Popup::READING_SECONDS);
    Click(PopupHost::Get<LevelCompletedPopup>()->FindDescendant("Continue"));
    Reach("the map", [] { return WorldScene::Instance() && !SceneManager::Instance()->IsChangingScene(); });
    bool isPressed = false;
    Reach("the daily reward", [&] {
        ReadOn({}, isPressed);
        if (PopupHost::IsOpen<DailyLoginPopup>()) return true;
        if (!PopupHost::Empty()) {
            PopupHost::CloseAll();
        }
        return false;
    });
    Wait(Popup::READING_SECONDS + 1);
    Click(PopupHost::Get<DailyLoginPopup>()->FindDescendant("Close"));
    Reach("the end of the arrival on the map", [&] {
        ReadOn({}, isPressed);
        if (!PopupHost::Empty()) {
            PopupHost::CloseAll();
        }
        const Ref<WorldScene> scene = WorldScene::Instance();
        return scene && !SceneManager::Instance()->IsChangingScene() && !scene->IsEntryFlow() &&
               !IGameFlow::Current()->IsBusy() && !MainHUDTopBar::Instance()->IsGivingRewards();
    });
    Wait(3);
    EXPECT_FALSE(MainHUDTopBar::Instance()->CoinCounter()->IsLocked());
    EXPECT_EQ(MainHUDTopBar::Instance()->CoinCounter()->Value(), GetMetaGame().GetConsumables(ConsumableType::Coins));
}

}  // namespace
}  // namespace quillby::game
