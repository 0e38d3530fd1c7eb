// The popups of a level, and the booster slots in them, without a level behind them.

#include <set>

#include "engine/platform/screen.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/ui/visual/texture_cache.h"
#include "game/content/content_database.h"
#include "game/content/data/consumable_data.h"
#include "game/content/game_data.h"
#include "game/content/localization/localized_text.h"
#include "game/content/localization/localizer.h"
#include "game/content/localization/runtime_localization_provider.h"
#include "game/content/story/collection_data.h"
#include "game/content/story/location_data.h"
#include "game/content/story/location_visuals.h"
#include "game/content/story/quest_data.h"
#include "game/flow/cheat_level_flow.h"
#include "game/flow/saga_level_flow.h"
#include "game/level_ui/hud_objective_item.h"
#include "game/level_ui/objective_items.h"
#include "game/level_ui/popups/booster_advice_popup.h"
#include "game/level_ui/popups/level_completed_popup.h"
#include "game/level_ui/popups/level_exit_popup.h"
#include "game/level_ui/popups/level_retry_popup.h"
#include "game/level_ui/popups/level_start_popup.h"
#include "game/level_ui/popups/level_start_quest_visuals.h"
#include "game/level_ui/popups/out_of_moves_popup.h"
#include "game/level_ui/popups/pause_popup.h"
#include "game/level_ui/popups/star_system_level_start_quest_visuals.h"
#include "game/level_ui/pre_game_booster_view.h"
#include "game/services/game_events.h"
#include "game/shop/item_info_popup.h"
#include "game/shop/shop_popup.h"
#include "game/story/star_system_views.h"
#include "game/tutorial/cutscene_handler.h"
#include "game/tutorial/ftue.h"
#include "game/tutorial/tutorial_view.h"
#include "game/widgets/message_popup.h"
#include "shared/config/client/client_configuration.h"
#include "shared/config/economy/economy_configuration.h"
#include "shared/config/levels/level_id.h"
#include "shared/config/story/quest.h"
#include "shared/meta/meta_game.h"
#include "shared/meta/meta_game_cheats.h"
#include "standins/device/dialogs.h"
#include "tests/support/game/game_test.h"

namespace quillby::game {
namespace {

// A level to be played, whose rewards and free boosters the test chooses, and which only notes when it is started.
class ScriptedLevelFlow final : public CheatLevelFlow {
public:
    explicit ScriptedLevelFlow(int index = 12)
        : CheatLevelFlow(LevelId::Make(LevelPackOrderId::Saga, index), nullptr, true) {}

    std::optional<MetaGameRewards> LevelCompletionRewards() const override { return rewards; }
    std::optional<MetaGameRewards> DefaultLevelCompletionRewards() const override { return rewards; }
    bool IsFreePreGameBooster(const PreGameBooster& booster) const override { return free.contains(booster.id); }
    void StartNextLevel(LevelLaunch launch) override { launches.push_back(std::move(launch)); }
    std::string LocationId() const override { return location; }

    std::optional<MetaGameRewards> rewards;
    std::string location;
    std::set<std::string> free;
    std::vector<LevelLaunch> launches;
};

class LevelPopups : public test::GameTest {
protected:
    LevelPopups() {
        BootToSplash();
        m_canvas = Spawn("Screen: {Canvas: {layer: Praises}}");
    }

    void ClickIn(Ref<SceneElement> popup, std::string_view name) {
        Wait(0.6);
        Click(popup->FindDescendant(name));
        Wait(0.6);
    }

    // A slot on top of everything, for a booster that is either open to a new player or still locked.
    Ref<PreGameBoosterView> ShowSlot(bool isUnlocked) {
        PreGameBoosterConfig booster =
            *GameData::Get()->GetStaticConfiguration()->FindPreGameBooster("PreGameBoosterLightning");
        if (isUnlocked) GetPlayer().MasterConfiguration()->clientConfig.featureUnlockLevels.clear();
        const auto slot = Instantiate<PreGameBoosterView>("PreGameBoosterView", m_canvas);
        slot->SetBooster(booster, false);
        Step();
        return slot;
    }

    static void Hold(const std::string& type, int64_t amount) {
        GetMetaGame().LoseConsumables(type, GetMetaGame().GetConsumables(type));
        GetMetaGame().GainConsumables(type, amount, ConsumableGainType::Free);
    }

    static ClientConfiguration& Client() { return GetPlayer().MasterConfiguration()->clientConfig; }

    // A player of the legacy gameplay who owns two of one booster, at that many attempts and lives.
    static void SetUpAdvice(int attempts, int64_t lives) {
        Client().legacyGameplay = true;
        Client().featureUnlockLevels.clear();
        GetPlayer().Data().localData.lastShownBoosterAdvicePopup = DateTime::FromParts({.year = 2018});
        GetPlayer().Data().localData.analytics.levelAttempts = attempts;
        GetMetaGame().Cheats().SetConsumables(ConsumableType::Energy, lives);
        Hold("BST_Disco", 2);
    }

    Ref<LevelStartPopup> ShowLevelStart(std::shared_ptr<ScriptedLevelFlow> flow, ContentTable content = {}) {
        content["levelFlow"] = std::shared_ptr<ILevelFlow>(std::move(flow));
        content["number"] = std::string("1");
        const auto popup = PopupHost::Show<LevelStartPopup>(content);
        Reach("the popup's buttons", [&] { return popup && !popup->IsAppearing(); });
        return popup;
    }

    Ref<SceneObject> m_canvas;
};

TEST_F(LevelPopups, TheBackKeyLetsTheGameGoOn) {
    const std::function<Ref<Popup>()> shows[] = {
        [] { return PopupHost::Show<PausePopup>({{"endGameVisible", true}}); },
        [] { return PopupHost::Show<LevelExitPopup>({{"objectives", SampleObjectives()}}); },
    };
    for (const auto& show : shows) {
        const Ref<Popup> popup = show();
        Wait(0.6);
        EXPECT_TRUE(GameTimeManager::GameClock()->IsPaused());
        Press(Key::Escape);
        Wait(0.6);
        EXPECT_FALSE(popup);
        EXPECT_FALSE(GameTimeManager::GameClock()->IsPaused());
    }
}

TEST_F(LevelPopups, EveryLevelPopupIsWordedAndHasAWayOut) {
    // The other games, which follow the start of a lost level as it is closed, are passed over.
    Device().dialogs->scriptedAnswers["ad"] = 1;
    const auto flow = [] { return std::make_shared<ScriptedLevelFlow>(); };
    const struct {
        std::function<Ref<Popup>()> show;
        std::string_view button;
    } popups[] = {
        {[&] {
             return PopupHost::Show<LevelStartPopup>(
                 {{"levelFlow", std::shared_ptr<ILevelFlow>(flow())}, {"number", std::string("4")}});
         },
         "Close"},
        {[&] {
             return PopupHost::Show<LevelStartPopup>({{"levelFlow", std::shared_ptr<ILevelFlow>(flow())},
                                                      {"number", std::string("4")},
                                                      {"levelEndReason", LevelEndReason::Failed}});
         },
         "Close"},
        {[&] { return PopupHost::Show<LevelCompletedPopup>({{"levelFlow", std::shared_ptr<ILevelFlow>(flow())}}); },
         "Continue"},
        {[&] {
             return PopupHost::Show<LevelRetryPopup>(
                 {{"levelFlow", std::shared_ptr<ILevelFlow>(flow())}, {"objectives", SampleObjectives()}});
         },
         "GiveUp"},
        {[] { return PopupHost::Show<LevelExitPopup>({{"objectives", SampleObjectives()}}); }, "Continue"},
        {[] { return PopupHost::Show<BoosterAdvicePopup>(); }, "Later"},
        {[] { return PopupHost::Show<PausePopup>({{"endGameVisible", true}}); }, "Continue"},
    };
    for (const auto& [show, button] : popups) ExpectWordedAndDismissible(show, button);
}

// The pause popup's lines stand as close under the ribbon and over the buttons whichever of them it shows: a Secrets
// level hides its number, and a level not yet played has no life to lose.
TEST_F(LevelPopups, ThePausePopupLeavesNoGapWhereALineIsHidden) {
    for (const auto& [width, height] : {std::pair{1334, 750}, {1024, 768}}) {
        Screen::SetSize(width, height);
        const Ref<PausePopup> popup = PopupHost::Show<PausePopup>({{"endGameVisible", true}});
        Wait(0.8);
        const Ref<SceneElement> panel = popup->FindDescendant("Panel");
        const Ref<SceneElement> body = panel->FindChild("Body");
        // In the template's units, whatever the screen's scale.
        const Ref<RectTransform> ribbon = RectTransform::Of(panel->FindChild("Ribbon"));
        const float unit = ribbon->WorldRect().Size().y / ribbon->GetRect().Size().y;
        const auto edge = [&](std::string_view name, bool top) {
            const Rect rect = RectTransform::Of(panel->FindDescendant(name))->WorldRect();
            return (top ? rect.Max().y : rect.Min().y) / unit;
        };
        std::optional<std::pair<float, float>> allShown;
        for (const auto& [levelShown, lifeShown] :
             {std::pair{true, true}, {false, true}, {true, false}, {false, false}}) {
            popup->SetTagContent("levelNumberVisible", levelShown);
            popup->SetTagContent("willLoseLife", lifeShown);
            Step();
            float first = -1e9f, last = 1e9f;
            for (const std::string_view line : {"Level", "Hints", "Warning"}) {
                if (!body->FindChild(line)->IsActiveSelf()) continue;
                first = std::max(first, edge(line, true));
                last = std::min(last, edge(line, false));
            }
            const std::pair gaps{edge("Ribbon", false) - first, last - edge("Buttons", true)};
            const std::string what = fmt::format("at {}x{} with the level {} and the warning {}", width, height,
                                                 levelShown ? "shown" : "hidden", lifeShown ? "shown" : "hidden");
            EXPECT_GT(gaps.second, 0) << what << ": the lines run into the buttons";
            if (!allShown) allShown = gaps;
            EXPECT_NEAR(gaps.first, allShown->first, 0.5f) << what << ", under the ribbon";
            EXPECT_NEAR(gaps.second, allShown->second, 0.5f) << what << ", over the buttons";
        }
        PopupHost::CloseAll();
        Step();
    }
}

TEST_F(LevelPopups, ARetryChoosesTheFreeBoosterAndStartsOnce) {
    const auto flow = std::make_shared<ScriptedLevelFlow>();
    flow->free = {"PreGameBoosterLightning"};
    Client().featureUnlockLevels.clear();
    const auto popup = ShowLevelStart(flow, {{"levelEndReason", LevelEndReason::Failed}});

    std::vector<std::string> selected;
    for (const Ref<PreGameBoosterView>& slot : popup->PreGameBoosterViews()) {
        if (slot->IsSelected()) selected.push_back(slot->Id());
    }
    EXPECT_EQ(selected, std::vector<std::string>{"PreGameBoosterLightning"});
    EXPECT_EQ(popup->FindDescendant("Play")->GetComponentInChildren<Text>()->GetText(), "Try again");

    popup->PlayButtonPressed();
    popup->PlayButtonPressed();
    Reach("the level's start", [&] { return !flow->launches.empty(); });
    Wait(0.5);
    ASSERT_EQ(flow->launches.size(), 1u);
    ASSERT_EQ(flow->launches[0].preGameBoosters.size(), 1u);
    EXPECT_EQ(flow->launches[0].preGameBoosters[0].id, "PreGameBoosterLightning");
}

// The lesson on the boosters to take along leaves them and the play button in sight, and the popup's other buttons.
TEST_F(LevelPopups, TheLessonOnTheBoostersToTakeAlongLeavesEveryButtonInSight) {
    Client().featureUnlockLevels.clear();
    const auto popup = ShowLevelStart(std::make_shared<ScriptedLevelFlow>());
    FTUE::LevelStartTag("chain");
    Step(30);
    ASSERT_TRUE(FTUE::IsRunning());
    const Ref<TutorialView> view = FTUE::Instance()->GetComponentInChildren<TutorialView>();
    ASSERT_TRUE(view);
    const Ref<SceneElement> box = view->FindDescendant("Panel");
    ASSERT_TRUE(box);
    const Rect placed = RectTransform::Of(box)->WorldRect();
    const std::vector<Ref<Selectable>> controls = popup->GetComponentsInChildren<Selectable>();
    EXPECT_GE(controls.size(), 5u);
    for (const Ref<Selectable>& control : controls) {
        EXPECT_FALSE(placed.Overlaps(RectTransform::Of(control)->WorldRect())) << control->GetSceneObject()->Name();
    }
}

// What a level hands back as its background the map's texture cache frees with the map, so the level must not be
// given the location's own picture, which stays with its bundle for the levels to come.
TEST_F(LevelPopups, APlayedLevelLeavesTheLocationsPictureToItsBundle) {
    bool loaded = false;
    ContentDatabase::LoadChapterAssets(1, [&loaded](bool) { loaded = true; });
    Reach("the case's pictures", [&loaded] { return loaded; });
    const Ref<LocationData> location = ContentDatabase::FindLocation("LOC_PD");
    ASSERT_TRUE(location && location->LevelBackground() && location->LevelBackground()->GetTexture());

    const auto flow = std::make_shared<ScriptedLevelFlow>();
    flow->location = location->Id();
    const auto popup = ShowLevelStart(flow);
    popup->PlayButtonPressed();
    Reach("the level's start", [&] { return !flow->launches.empty(); });
    if (const Ref<Texture> background = flow->launches[0].cachedBackgroundTexture) {
        TextureCache::Instance()->Cache(background->Name(), background);
    }
    TextureCache::Instance()->Clear();
    Step();
    EXPECT_TRUE(location->LevelBackground()->GetTexture());
    EXPECT_EQ(flow->launches[0].loadingScreenTexture, location->LevelBackground()->GetTexture());
}

// A level stands on the stage's blurred copy of its location, which leaves the map's cache with it; while the copy is
// still being made, the level waits for it.
TEST_F(LevelPopups, ALevelWaitsForTheBlurredLocationAndTakesItAlong) {
    bool loaded = false;
    ContentDatabase::LoadChapterAssets(1, [&loaded](bool) { loaded = true; });
    Reach("the case's pictures", [&loaded] { return loaded; });
    const Ref<CutsceneHandler> stage = CutsceneHandler::Instance();
    stage->SetLocation(ContentDatabase::FindLocation("LOC_PD"));
    const Ref<TextureCache> cache = TextureCache::Instance();
    Reach("the blurred copy", [&] { return stage->IsBlurringReady() && cache->Get(stage->BackgroundCacheId()); });
    // As if the copy were still being made.
    const std::string id = stage->BackgroundCacheId();
    const Ref<Texture> blurred = cache->Release(id);
    cache->PreLoad(id);

    const auto flow = std::make_shared<ScriptedLevelFlow>();
    flow->location = "LOC_PD";
    const auto popup = ShowLevelStart(flow);
    popup->PlayButtonPressed();
    Wait(1);
    EXPECT_TRUE(flow->launches.empty());
    cache->Cache(id, blurred);
    Reach("the level's start", [&] { return !flow->launches.empty(); });
    EXPECT_EQ(flow->launches[0].cachedBackgroundTexture, blurred);
    EXPECT_FALSE(cache->Get(id));
}

// A level at the quay stands on the quay as the story has it at that point: the thirteenth lamp burns through the
// prologue, is dark once the prologue's close puts it out, and burns again once the first case has mended it. The
// stage blurs that picture for the level, and the level's loading screen shows it.
TEST_F(LevelPopups, ALevelStandsOnThePictureItsPlaceShowsAtThatPointOfTheStory) {
    bool loaded = false;
    ContentDatabase::LoadChapterAssets(1, [&loaded](bool) { loaded = true; });
    Reach("the case's pictures", [&loaded] { return loaded; });
    const Ref<LocationData> harbour = ContentDatabase::FindLocation("Harbour");
    ASSERT_TRUE(harbour && harbour->Visuals());
    const Ref<SceneObject> map = Instantiate(harbour->Visuals()->GetSceneObject(), m_canvas);
    const Ref<CutsceneHandler> stage = CutsceneHandler::Instance();
    const Ref<TextureCache> cache = TextureCache::Instance();
    const struct {
        std::vector<int> completed;
        const char* picture;
    } cases[] = {
        {{1001, 1002}, "locations/harbour_lit"},
        {{1001, 1002, 1007}, "locations/harbour"},
        {{1007, 2031, 2032}, "locations/harbour_lit"},
    };
    std::vector<std::string> copies;
    for (const auto& [completed, picture] : cases) {
        SCOPED_TRACE(picture);
        GetMetaGame().State().completedQuests = completed;
        EventManager::Fire<GameEvents::QuestsUpdated>();
        const Ref<Sprite> shown = map->FindChild("Picture")->GetComponent<Image>()->GetSprite();
        ASSERT_EQ(shown->Name(), picture);
        EXPECT_EQ(harbour->Picture(), shown);

        stage->SetLocation(harbour);
        Reach("the blurred copy", [&] { return stage->IsBlurringReady() && cache->Get(stage->BackgroundCacheId()); });
        EXPECT_EQ(stage->NormalBackground()->GetTexture(), shown->GetTexture());
        const Ref<Texture> blurred = cache->Get(stage->BackgroundCacheId());
        copies.push_back(stage->BackgroundCacheId());
        const auto flow = std::make_shared<ScriptedLevelFlow>();
        flow->location = harbour->Id();
        ShowLevelStart(flow)->PlayButtonPressed();
        Reach("the level's start", [&] { return !flow->launches.empty(); });
        EXPECT_EQ(flow->launches[0].cachedBackgroundTexture, blurred);
        EXPECT_EQ(flow->launches[0].loadingScreenTexture, shown->GetTexture());
        PopupHost::CloseAll();
        Wait(1);
    }
    EXPECT_THAT(copies, testing::ElementsAre(copies[0], testing::Ne(copies[0]), copies[0]))
        << "the lit and the dark quay";
}

// The screens of a lost level show the refill of moves that the out-of-moves popup sells.
TEST_F(LevelPopups, TheScreenshotsOfALostLevelShowTheMoveRefill) {
    const auto flow = std::shared_ptr<ILevelFlow>(std::make_shared<ScriptedLevelFlow>());
    const std::function<Ref<Popup>()> shows[] = {
        [] { return PopupHost::Show<OutOfMovesPopup>({{"objectives", SampleObjectives()}}); },
        [&] { return PopupHost::Show<LevelRetryPopup>({{"levelFlow", flow}, {"objectives", SampleObjectives()}}); },
    };
    const std::optional<SoftIAP>& refill = GameData::Get()->GetEconomyConfiguration()->moveRefill;
    ASSERT_TRUE(refill);
    for (const auto& show : shows) {
        const Ref<Popup> popup = show();
        const auto provider = dynamic_cast<const IPopupScreenshotContentProvider*>(popup.Get());
        ASSERT_TRUE(provider) << popup->Name();
        const ContentTable content = provider->DefaultLocalizationScreenshotContent();
        ASSERT_TRUE(content.Contains("product")) << popup->Name();
        EXPECT_EQ(content.Get<SoftIAP>("product").id, refill->id) << popup->Name();
        PopupHost::CloseAll();
        Step();
    }
}

// With someone or something in front, the place behind them is the stage's blurred copy of it; a picture of the place
// alone shows it sharp.
TEST_F(LevelPopups, AQuestsPictureBlursThePlaceBehindWhoeverStandsInIt) {
    bool loaded = false;
    ContentDatabase::LoadChapterAssets(1, [&loaded](bool) { loaded = true; });
    Reach("the case's pictures", [&loaded] { return loaded; });
    const ProgressionConfiguration& progression = GetMetaGame().Progression();
    const Chapter* chapter = progression.FindChapter(progression.GetChapterId(1));
    ASSERT_TRUE(chapter && chapter->quests);
    const auto questAt = [&](bool withSomeone) -> const Quest* {
        for (const Quest& quest : *chapter->quests) {
            const Ref<LocationData> place = ContentDatabase::FindLocation(quest.locationId);
            if (quest.type != QuestType::Level || !place || !place->LevelBackground()) continue;
            if ((!quest.characterId.empty() || quest.itemId > 0) == withSomeone) return &quest;
        }
        return nullptr;
    };

    const Ref<CutsceneHandler> stage = CutsceneHandler::Instance();
    for (const bool withSomeone : {true, false}) {
        SCOPED_TRACE(withSomeone ? "someone in front" : "the place alone");
        const Quest* quest = questAt(withSomeone);
        ASSERT_TRUE(quest);
        const Ref<LocationData> place = ContentDatabase::FindLocation(quest->locationId);
        stage->SetLocation(place);
        Reach("the blurred copy",
              [&] { return stage->IsBlurringReady() && TextureCache::Instance()->Get(stage->BackgroundCacheId()); });
        const auto flow = std::make_shared<SagaLevelFlow>(Player::Instance(), *quest, nullptr, nullptr);
        const auto popup = PopupHost::Show<LevelStartPopup>(
            {{"levelFlow", std::shared_ptr<ILevelFlow>(flow)}, {"number", std::string("1")}});
        Step();
        const auto picture = popup->GetComponentInChildren<SagaLevelStartQuestVisuals>();
        ASSERT_TRUE(picture);
        const Ref<Texture> shown = picture->FindDescendant("Location")->GetComponent<RawImage>()->GetTexture();
        const Ref<Texture> blurred = TextureCache::Instance()->Get(stage->BackgroundCacheId());
        EXPECT_EQ(shown == blurred, withSomeone);
        if (!withSomeone && place->LevelStartLocationOverride().empty()) {
            EXPECT_EQ(shown, place->LevelBackground()->GetTexture());
        }
        popup->Close();
        Wait(1);
    }
}

// A level of several boards says how many before it starts; a level of one says nothing of boards.
TEST_F(LevelPopups, TheLevelStartTellsOfSeveralBoards) {
    const struct {
        int index;
        std::optional<std::string> boards;
    } cases[] = {{12, std::nullopt}, {59, "3 boards, one after another"}};
    for (const auto& [index, boards] : cases) {
        const auto popup = ShowLevelStart(std::make_shared<ScriptedLevelFlow>(index));
        Reach("the level read", [&] { return popup->FindDescendant("Boards")->IsActiveSelf() == boards.has_value(); });
        if (boards) EXPECT_EQ(popup->FindDescendant("Boards")->GetComponent<Text>()->GetText(), *boards);
        PopupHost::CloseAll();
        Wait(0.6);
    }
}

TEST_F(LevelPopups, TheFirstLevelsOfTheStoryAreWonAtOnce) {
    Client().autoWinFtueLevels = true;
    Client().autoWinFtueLevelsCount = 3;
    const struct {
        int level;
        bool autoWin, firstLevel;
    } cases[] = {{1, true, false}, {3, true, false}, {4, false, true}};
    for (const auto& [level, autoWin, firstLevel] : cases) {
        GetMetaGame().State().sagaProgress = level - 1;
        const auto popup = ShowLevelStart(std::make_shared<ScriptedLevelFlow>());
        EXPECT_EQ(popup->FindDescendant("Auto")->IsActiveSelf(), autoWin) << level;
        EXPECT_EQ(popup->FindDescendant("First")->IsActiveSelf(), firstLevel) << level;
        PopupHost::CloseAll();
    }
}

TEST_F(LevelPopups, BoosterAdviceComesOnTheLastLifeOrEveryFifthTry) {
    const struct {
        int attempts;
        int64_t lives;
        bool shown;
    } cases[] = {
        {5, 3, true}, {6, 3, false}, {6, 1, true}, {0, 2, false}, {10, 4, true},
    };
    for (const auto& [attempts, lives, shown] : cases) {
        SetUpAdvice(attempts, lives);
        EXPECT_EQ(BoosterAdvicePopup::ShouldShow(nullptr), shown) << attempts << " attempts, " << lives << " lives";
    }

    SetUpAdvice(5, 3);
    Client().legacyGameplay = false;
    EXPECT_FALSE(BoosterAdvicePopup::ShouldShow(nullptr));

    SetUpAdvice(5, 3);
    ScriptedLevelFlow free;
    free.free = {"PreGameBoosterRocketBomb"};
    EXPECT_FALSE(BoosterAdvicePopup::ShouldShow(&free));

    // Shown once, it rests.
    ASSERT_TRUE(BoosterAdvicePopup::ShouldShow(nullptr));
    const auto advice = PopupHost::Show<BoosterAdvicePopup>();
    EXPECT_TRUE(advice->FindDescendant("Disco")->IsActiveSelf());
    EXPECT_FALSE(advice->FindDescendant("RocketBomb")->IsActiveSelf());
    EXPECT_FALSE(BoosterAdvicePopup::ShouldShow(nullptr));
}

TEST_F(LevelPopups, TheAdvisedBoosterIsChosenInTheLevelStart) {
    SetUpAdvice(5, 3);
    const auto flow = std::make_shared<ScriptedLevelFlow>();
    const auto popup = ShowLevelStart(flow);
    ASSERT_TRUE(BoosterAdvicePopup::ShouldShow(flow.get()));
    PopupHost::Show<BoosterAdvicePopup>()->OnUseclicked();
    const auto lightning = *std::ranges::find(popup->PreGameBoosterViews(), std::string("PreGameBoosterLightning"),
                                              &PreGameBoosterView::Id);
    EXPECT_FALSE(lightning->IsSelected());
    PopupHost::CloseAll();

    // A new popup selects what is asked of it once it has appeared.
    const auto next = PopupHost::Show<LevelStartPopup>({{"levelFlow", std::shared_ptr<ILevelFlow>(flow)}});
    next->SelectBooster("PreGameBoosterLightning");
    Reach("the popup's buttons", [&] { return !next->IsAppearing(); });
    Wait(0.5);
    const auto chosen = *std::ranges::find(next->PreGameBoosterViews(), std::string("PreGameBoosterLightning"),
                                           &PreGameBoosterView::Id);
    EXPECT_TRUE(chosen->IsSelected());
}

TEST_F(LevelPopups, AWonLevelShowsItsRewardsAndForgetsThoseOfTheLastOne) {
    const auto flow = std::make_shared<ScriptedLevelFlow>();
    flow->rewards = MetaGameRewards{.consumables = {{ConsumableType::Coins, 25}, {ConsumableType::SecretToken, 10}}};
    const auto popup = PopupHost::Show<LevelCompletedPopup>({{"levelFlow", std::shared_ptr<ILevelFlow>(flow)}});
    EXPECT_EQ(popup->RewardMode(), LevelCompletedPopup::CaseRewardMode::RewardWithSpecialConsumable);
    EXPECT_EQ(popup->RewardViews().size(), 2u);
    EXPECT_EQ(popup->LevelRewards().consumables.size(), 2u);

    flow->rewards.reset();
    popup->SetContent({{"levelFlow", std::shared_ptr<ILevelFlow>(flow)}});
    EXPECT_TRUE(popup->RewardViews().empty());
    EXPECT_TRUE(popup->LevelRewards().consumables.empty());
    EXPECT_EQ(popup->RewardMode(), LevelCompletedPopup::CaseRewardMode::RewardOnly);
}

// The star stands where the tokens or a card would; with either it would cover their words.
TEST_F(LevelPopups, AWonLevelShowsItsStarOnlyWhereNothingElseStands) {
    const auto flow = std::make_shared<ScriptedLevelFlow>();
    flow->rewards = MetaGameRewards{.consumables = {{ConsumableType::SecretToken, 10}}};
    const auto popup = PopupHost::Show<LevelCompletedPopup>({{"levelFlow", std::shared_ptr<ILevelFlow>(flow)}});
    const Ref<SceneElement> star = popup->FindDescendant("Panel")->FindChild("Star");
    ASSERT_TRUE(star);
    Step();
    EXPECT_FALSE(star->IsActiveSelf());

    flow->rewards.reset();
    popup->SetContent({{"levelFlow", std::shared_ptr<ILevelFlow>(flow)}});
    Step();
    EXPECT_TRUE(star->IsActiveSelf());
}

TEST_F(LevelPopups, AGrindQuestShowsTheItemDownItsChainIfTheChainLeadsToOne) {
    const auto quest = [](int id, std::vector<int> next, std::vector<int> items = {}) {
        Quest made{.id = id, .nextQuests = std::move(next)};
        if (!items.empty()) made.rewards = MetaGameRewards{.items = std::move(items)};
        return made;
    };
    const std::vector<Quest> quests = {
        quest(1, {2}),      quest(2, {3, 9}), quest(3, {}, {77}),  // a chain to an item
        quest(4, {}),                                              // a dead end
        quest(5, {6}),      quest(6, {5}),                         // a ring
        quest(7, {7}),                                             // a quest that follows itself
        quest(8, {999}),                                           // a quest that is not there
        quest(9, {}, {88}),
    };
    const auto find = [&](int id) -> const Quest* {
        const auto found = std::ranges::find(quests, id, &Quest::id);
        return found != quests.end() ? &*found : nullptr;
    };
    const struct {
        int quest;
        std::optional<int> item;
    } cases[] = {
        {1, 77}, {9, 88}, {4, std::nullopt}, {5, std::nullopt}, {7, std::nullopt}, {8, std::nullopt},
    };
    for (const auto& [id, item] : cases) EXPECT_EQ(LevelCompletedPopup::GrindRewardItem(*find(id), find), item) << id;
}

// A level whose quest turns up a board's final item, or works towards one by a grind, shows the conclusion that it
// leads to rather than the item, which the board reveals when it is put together.
TEST_F(LevelPopups, AWonLevelThatLeadsToABoardsEndShowsTheConclusion) {
    for (const int chapter : {1, 2}) {
        bool loaded = false;
        ContentDatabase::LoadChapterAssets(chapter, [&loaded](bool) { loaded = true; });
        Reach("the case's boards", [&loaded] { return loaded; });
    }
    const ProgressionConfiguration& progression = GetMetaGame().Progression();
    const auto key = [](Ref<Popup> popup, std::string_view tag) {
        return popup->FindTag(tag)->GetComponent<LocalizedText>()->LocalizationKey();
    };
    const auto show = [&](int id) {
        const Quest* quest = progression.FindQuest(id);
        if (!quest) throw std::runtime_error(fmt::format("no quest {}", id));
        const auto flow = std::make_shared<SagaLevelFlow>(Player::Instance(), *quest, nullptr, nullptr);
        const auto popup = PopupHost::Show<LevelCompletedPopup>({{"levelFlow", std::shared_ptr<ILevelFlow>(flow)}});
        EXPECT_EQ(popup->RewardMode(), LevelCompletedPopup::CaseRewardMode::RewardWithGrindItem) << id;
        EXPECT_EQ(key(popup, "title"), FixerData::GetLocalizationName(FixerData::FIXED_FIXER_TYPE)) << id;
        const std::string description = key(popup, "description");
        PopupHost::CloseAll();
        return description;
    };
    // Without its case's words a board falls back on the lead's own.
    EXPECT_EQ(show(2030), FixerData::GetLocalizationDescription(FixerData::FIXED_FIXER_TYPE));
    bool hasTexts = false;
    QuillbyRuntimeLocalizationProvider::TryLoadChapterLocalizationAsync(2, [&hasTexts](bool) { hasTexts = true; });
    Reach("the case's texts", [&hasTexts] { return hasTexts; });
    // The first wins the final item itself, the second is a grind towards one. Each says in words of its own what
    // its lead is about, so that the season's boards do not all read alike.
    std::set<std::string> leads;
    for (const int id : {1006, 2030}) {
        const std::string lead = QuestData::GetLocalizationRoot(id) + "/lead";
        EXPECT_EQ(show(id), lead) << id;
        leads.insert(Localizer::Localize(lead));
    }
    EXPECT_EQ(leads.size(), 2u);
}

// The ribbon says that the level is solved, whatever the level turned up; the name of the card or the lead stands on
// the card.
TEST_F(LevelPopups, AWonLevelsRibbonSaysItIsSolvedAboveTheCardsName) {
    bool loaded = false;
    ContentDatabase::LoadChapterAssets(2, [&loaded](bool) { loaded = true; });
    Reach("the case's boards", [&loaded] { return loaded; });
    const ProgressionConfiguration& progression = GetMetaGame().Progression();
    const auto key = [](const Ref<SceneElement>& label) {
        return label->GetComponent<LocalizedText>()->LocalizationKey();
    };
    // A card of the crime scene, and a board's end.
    for (const auto& [quest, title] : {std::pair{2006, CollectionItemData::GetLocalizationName(2004)},
                                       std::pair{2030, FixerData::GetLocalizationName(FixerData::FIXED_FIXER_TYPE)}}) {
        const auto flow =
            std::make_shared<SagaLevelFlow>(Player::Instance(), *progression.FindQuest(quest), nullptr, nullptr);
        const auto popup = PopupHost::Show<LevelCompletedPopup>({{"levelFlow", std::shared_ptr<ILevelFlow>(flow)}});
        Step();
        EXPECT_EQ(key(popup->FindDescendant("Ribbon")->FindChild("Title")), "LEVEL_END_FLOW/COMPLETED/title") << quest;
        EXPECT_EQ(key(popup->FindTag("title")), title) << quest;
        PopupHost::CloseAll();
    }
}

// The card of a won level reads as a heading, what kind of find it is ("New Opening!", "New Note!"), over the
// photograph and its caption, the name first; and its statement is drawn at its own size, at every screen's shape.
TEST_F(LevelPopups, AWonLevelsCardHeadsItsPhotographAndNameAndKeepsItsStatementReadable) {
    bool loaded = false;
    ContentDatabase::LoadChapterAssets(2, [&loaded](bool) { loaded = true; });
    Reach("the case's boards", [&loaded] { return loaded; });
    bool hasTexts = false;
    QuillbyRuntimeLocalizationProvider::TryLoadChapterLocalizationAsync(2, [&hasTexts](bool) { hasTexts = true; });
    Reach("the case's texts", [&hasTexts] { return hasTexts; });
    const ProgressionConfiguration& progression = GetMetaGame().Progression();
    for (const auto& [width, height] : {std::pair{1334, 750}, {1024, 768}, {2560, 1080}}) {
        Screen::SetSize(width, height);
        // A card of the crime scene, and a board's end.
        for (const int quest : {2006, 2030}) {
            const auto flow =
                std::make_shared<SagaLevelFlow>(Player::Instance(), *progression.FindQuest(quest), nullptr, nullptr);
            const auto popup = PopupHost::Show<LevelCompletedPopup>({{"levelFlow", std::shared_ptr<ILevelFlow>(flow)}});
            Wait(0.8);
            const std::string what = fmt::format("quest {} at {}x{}", quest, width, height);
            const Ref<SceneElement> card = popup->FindDescendant(quest == 2006 ? "CaseItem" : "Conclusion");
            ASSERT_TRUE(card && card->IsActiveInHierarchy()) << what;
            const auto rect = [&](std::string_view name) {
                return RectTransform::Of(card->FindDescendant(name))->WorldRect();
            };
            const Rect panel = RectTransform::Of(popup->FindDescendant("Panel"))->WorldRect();
            const Rect kind = rect("Kind");
            EXPECT_LE(kind.Max().y, RectTransform::Of(popup->FindDescendant("Ribbon"))->WorldRect().Min().y)
                << what << ": the heading under the ribbon";
            for (const std::string_view below : {"Photo", "Name", "About"}) {
                EXPECT_LE(rect(below).Max().y, kind.Min().y + 0.5f) << what << ": " << below << " beside the heading";
                EXPECT_TRUE(panel.Contains(rect(below).Min()) && panel.Contains(rect(below).Max())) << what << below;
            }
            const Ref<Text> about = card->FindDescendant("About")->GetComponent<Text>();
            EXPECT_GE(about->FittedSize(), about->FontSize() * 0.85f) << what << ": the statement shrank";
            EXPECT_TRUE(about->Fits()) << what;
            PopupHost::CloseAll();
            Step();
        }
    }
}

TEST_F(LevelPopups, AStarLoopsAndThenLandsOnItsCounter) {
    const Vec2 start{100, -50}, offset{300, 400};
    const auto at = [&](float t) { return LevelCompletedPopup::StarFlightPosition(start, offset, 10, t); };
    EXPECT_NEAR(at(0).x, start.x, 1e-3);
    EXPECT_NEAR(at(0).y, start.y, 1e-3);
    EXPECT_NEAR(at(1).x, start.x + offset.x, 1e-3);
    EXPECT_NEAR(at(1).y, start.y + offset.y, 1e-3);
}

TEST_F(LevelPopups, AQuestPictureKeepsItsFrameCovered) {
    const Rect frame = Rect::FromCenter({}, {100, 100});
    const Rect picture = Rect::FromCenter({}, {200, 200});
    // Grown about its middle, the picture is centred on the hotspot as far as the frame lets it: the cells' door, far
    // to the right of its picture, left a bare strip at the frame's right when the correction came before the zoom.
    const struct {
        Vec2 offset;
        float zoom;
        Vec2 place;
    } zoomed[] = {
        {{0, 0}, 1, {0, 0}},        // a hotspot in the middle
        {{80, 0}, 1, {-50, 0}},     // one near the right edge
        {{-80, -60}, 1, {50, 50}},  // one near the lower left corner
        {{50, -50}, 1, {-50, 50}},  // one just far enough in
        {{20, -10}, 1.5f, {-30, 15}}, {{90, 0}, 1.5f, {-100, 0}},
        {{150, 0}, 1.5f, {-100, 0}},  // the picture grown past the frame, by more than its own width
        {{-70, 60}, 2, {140, -120}},  {{-70, 60}, 1.5f, {100, -90}},
    };
    for (const auto& [offset, zoom, place] : zoomed) {
        const Vec2 found = SagaLevelStartQuestVisuals::CoveringPosition(frame, picture, offset, zoom);
        EXPECT_NEAR(found.x, place.x, 1e-3) << offset.x << ", " << offset.y << " at " << zoom;
        EXPECT_NEAR(found.y, place.y, 1e-3) << offset.x << ", " << offset.y << " at " << zoom;
        const Rect shown = Rect::FromCenter(found, {picture.width * zoom, picture.height * zoom});
        EXPECT_LE(shown.x, frame.x + 1e-3f);
        EXPECT_GE(shown.Max().x, frame.Max().x - 1e-3f);
        EXPECT_LE(shown.y, frame.y + 1e-3f);
        EXPECT_GE(shown.Max().y, frame.Max().y - 1e-3f);
    }
}

// It asks whether to take help only of a player who has a booster to take.
TEST_F(LevelPopups, ALostLevelListsItsGoalsAndOffersTheBoostersAgain) {
    const auto show = [] {
        return PopupHost::Show<LevelRetryPopup>(
            {{"levelFlow", std::shared_ptr<ILevelFlow>(std::make_shared<ScriptedLevelFlow>())},
             {"objectives", SampleObjectives()}});
    };
    const auto question = [](Ref<LevelRetryPopup> popup) {
        return popup->FindDescendant("Message")->GetComponent<LocalizedText>()->LocalizationKey();
    };
    const auto popup = show();
    EXPECT_EQ(popup->Items().size(), SampleObjectives().size());
    EXPECT_EQ(popup->PreGameBoosterViews().size(),
              GameData::Get()->GetStaticConfiguration()->nonRewardPreGameBoosters.size());
    EXPECT_EQ(question(popup), "LEVEL_END_FLOW/RETRY/helpLater") << "no booster is open at the first level";
    popup->Close();

    Client().featureUnlockLevels.clear();
    EXPECT_EQ(question(show()), "LEVEL_END_FLOW/RETRY/message");
}

TEST_F(LevelPopups, AWonLevelChangesTheSceneOnce) {
    int changes = 0;
    const auto popup = PopupHost::Show<LevelCompletedPopup>({{"StartSceneChange", [&] { ++changes; }}});
    Wait(0.6);
    popup->Close();
    popup->Close();
    ASSERT_TRUE(StepUntil([&] { return !popup; }, 2));
    EXPECT_EQ(changes, 1);
}

TEST_F(LevelPopups, AnEmptySlotSellsItsBoosterToAPlayerWhoCanPay) {
    Hold("BST_Disco", 0);
    Hold(ConsumableType::Coins, 0);
    const Ref<PreGameBoosterView> slot = ShowSlot(true);
    Click(slot);
    const Ref<ItemInfoPopup> offer = PopupHost::Get<ItemInfoPopup>();
    ASSERT_TRUE(offer);
    EXPECT_FALSE(slot->IsSelected());

    // Short of coins, the player is sent to the shop.
    ClickIn(offer, "Buy");
    const Ref<ShopPopup> shop = PopupHost::Get<ShopPopup>();
    ASSERT_TRUE(shop);
    EXPECT_EQ(GetMetaGame().GetConsumables("BST_Disco"), 0);
    shop->Close();
    Wait(0.5);

    Hold(ConsumableType::Coins, 5000);
    ClickIn(offer, "Buy");
    EXPECT_LT(GetMetaGame().GetConsumables(ConsumableType::Coins), 5000);
    EXPECT_EQ(slot->FindDescendant("Amount")->GetComponent<Text>()->GetText(), "3");
    // The coins are seen leaving their counter, and then the popup goes.
    ASSERT_TRUE(StepUntil([&] { return !offer; }, 2));
    Click(slot);
    EXPECT_TRUE(slot->IsSelected());
}

TEST_F(LevelPopups, ALockedSlotSaysWhenItOpensAndTakesItsTooltipWithIt) {
    const Ref<PreGameBoosterView> slot = ShowSlot(false);
    const auto tooltip = [] { return SceneObject::Find("LockedBoosterTooltip(Clone)"); };
    Click(slot);
    ASSERT_TRUE(tooltip());
    EXPECT_EQ(tooltip()->GetComponentInChildren<Text>()->GetText(), "Unlocks at level 10");
    EXPECT_FALSE(slot->IsSelected());
    Click(Vec2(5, 5));
    EXPECT_FALSE(tooltip());

    Click(slot);
    Destroy(slot->GetSceneObject());
    Step();
    EXPECT_FALSE(tooltip());
    Click(Vec2(5, 5));
    Wait(4);

    // The pool has a sound one for the next slot.
    Click(ShowSlot(false));
    EXPECT_TRUE(tooltip());
}

// A booster that the content has no record of is an error in the log, and its slot still counts and sells it.
TEST_F(LevelPopups, ASlotWithoutItsBoosterRecordLogsItAndStillWorks) {
    PreGameBoosterConfig booster =
        *GameData::Get()->GetStaticConfiguration()->FindPreGameBooster("PreGameBoosterLightning");
    booster.id = "PreGameBoosterNowhere";
    const auto slot = Instantiate<PreGameBoosterView>("PreGameBoosterView", m_canvas);
    slot->SetBooster(booster, false);
    Step();
    EXPECT_THAT(TakeErrors(),
                testing::ElementsAre(testing::HasSubstr("Missing pre-game booster data: PreGameBoosterNowhere")));
    EXPECT_EQ(slot->Id(), "PreGameBoosterNowhere");
    Hold("BST_Disco", 4);
    Wait(0.3);
    EXPECT_EQ(slot->FindDescendant("Amount")->GetComponent<Text>()->GetText(), "4");
}

// While stars open the story, a story quest's level start shows the level and what it asks for, not the place.
class StarSystemLevelPopups : public test::GameTest {
protected:
    StarSystemLevelPopups() { BootToSplash({.starSystem = true}); }
};

TEST_F(StarSystemLevelPopups, AStoryQuestsLevelStartShowsItsLevelAndGoals) {
    ASSERT_TRUE(GetMetaGame().IsStarSystem());
    const ProgressionConfiguration& progression = GetMetaGame().Progression();
    const Chapter* chapter = progression.FindChapter(progression.GetChapterId(1));
    ASSERT_TRUE(chapter && chapter->quests);
    const auto quest = std::ranges::find(*chapter->quests, QuestType::Level, &Quest::type);
    ASSERT_NE(quest, chapter->quests->end());

    const auto flow = std::make_shared<SagaLevelFlow>(Player::Instance(), *quest, nullptr, nullptr);
    const auto popup = PopupHost::Show<LevelStartPopup>(
        {{"levelFlow", std::shared_ptr<ILevelFlow>(flow)}, {"number", std::string("1")}});
    Step();
    const auto picture = popup->GetComponentInChildren<StarSystemSagaLevelStartQuestVisuals>();
    ASSERT_TRUE(picture);
    EXPECT_FALSE(popup->GetComponentInChildren<SagaLevelStartQuestVisuals>());
    EXPECT_EQ(picture->FindChild("Level")->GetComponent<Text>()->GetText(), flow->IngameUILevelNumber());
    EXPECT_FALSE(picture->FindChild("Objectives")->GetComponentsInChildren<HudObjectiveItem>().empty());
}

// The explanation of the stars stands over the place the player is in, blurred as the stage keeps it.
TEST_F(StarSystemLevelPopups, TheStarsExplanationStandsOverTheStagesBlurredPlace) {
    bool loaded = false;
    ContentDatabase::LoadChapterAssets(1, [&loaded](bool) { loaded = true; });
    Reach("the case's pictures", [&loaded] { return loaded; });
    const ProgressionConfiguration& progression = GetMetaGame().Progression();
    const Chapter* chapter = progression.FindChapter(progression.GetChapterId(1));
    ASSERT_TRUE(chapter && chapter->quests);
    const auto quest = std::ranges::find_if(*chapter->quests, [](const Quest& quest) {
        return ContentDatabase::FindLocation(quest.locationId) != nullptr;
    });
    ASSERT_NE(quest, chapter->quests->end());
    const Ref<CutsceneHandler> stage = CutsceneHandler::Instance();
    stage->SetLocation(ContentDatabase::FindLocation(quest->locationId));
    Reach("the blurred copy",
          [&] { return stage->IsBlurringReady() && TextureCache::Instance()->Get(stage->BackgroundCacheId()); });

    const auto popup = PopupHost::Show<StarSystemInfoPopup>();
    Step();
    const Ref<Texture> shown = popup->FindChild("Place")->GetComponent<RawImage>()->GetTexture();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown, TextureCache::Instance()->Get(stage->BackgroundCacheId()));
}

}  // namespace
}  // namespace quillby::game
