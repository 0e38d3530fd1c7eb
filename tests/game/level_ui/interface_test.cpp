// The interface of a running level, worked with the pointer.

#include "base/files.h"
#include "engine/platform/screen.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/backend/app_rating_popup.h"
#include "game/backend/sdk/service_settings.h"
#include "game/backend/sdk/session_manager.h"
#include "game/board_view/grid_view.h"
#include "game/content/game_data.h"
#include "game/content/localization/localized_text.h"
#include "game/level/game_action_handler.h"
#include "game/level/game_scene.h"
#include "game/level/game_state_manager.h"
#include "game/level_ui/board_counter.h"
#include "game/level_ui/hud_objective_list.h"
#include "game/level_ui/popups/level_completed_popup.h"
#include "game/level_ui/popups/level_exit_popup.h"
#include "game/level_ui/popups/level_retry_popup.h"
#include "game/level_ui/popups/out_of_moves_popup.h"
#include "game/level_ui/popups/pause_popup.h"
#include "game/level_ui/power_up_button_view.h"
#include "game/level_ui/running_level.h"
#include "game/scene_manager/scene_manager.h"
#include "game/scenes/world_scene.h"
#include "game/services/advertising.h"
#include "game/services/game_events.h"
#include "game/shop/item_info_popup.h"
#include "game/shop/offer_system.h"
#include "game/shop/out_of_moves_offer.h"
#include "game/shop/product_purchase_popup.h"
#include "game/story/story_visuals.h"
#include "game/tutorial/ftue.h"
#include "game/widgets/consumable_amount_label.h"
#include "game/widgets/message_popup.h"
#include "game/widgets/popup_dimming.h"
#include "game/widgets/reward_flight.h"
#include "shared/config/economy/economy_configuration.h"
#include "shared/meta/meta_game.h"
#include "shared/rules/economy/economy.h"
#include "shared/rules/gamelogic.h"
#include "standins/device/commerce.h"
#include "standins/device/dialogs.h"
#include "standins/device/system.h"
#include "tests/support/game/game_test.h"

namespace quillby::game {
namespace {

class LevelInterface : public test::GameTest {
protected:
    // One without a tutorial, in which every power-up is open.
    static constexpr int LEVEL = 13;

    LevelInterface() { BootToLevel(LEVEL); }

    void ReachWorld() {
        Reach("the map", [] { return WorldScene::Instance() && !SceneManager::Instance()->IsChangingScene(); });
    }

    template <class T>
    void Answer(std::string_view button) {
        Reach("the popup", [] { return PopupHost::IsOpen<T>(); });
        Wait(0.7);
        const Ref<SceneObject> target = PopupHost::Get<T>()->FindDescendant(button);
        // One that opens by itself soon after a lesson was tapped on holds its buttons back for a reading time.
        if (const Ref<Button> control = target ? target->GetComponentInParent<Button>(Inactive::Include) : nullptr) {
            Reach("its buttons answering",
                  [control] { return !control || (control->IsEnabled() && !control->IsHeld()); });
        }
        Click(target);
    }

    static std::string TextOf(std::string_view path) { return Find<Text>(path)->GetText(); }
    static int64_t Coins() { return GetMetaGame().GetConsumables(ConsumableType::Coins); }
};

TEST_F(LevelInterface, APowerUpIsPickedUpUsedAndCounted) {
    const auto hammer = Find<PowerUpButtonView>("PWR_Hammer");
    const auto glove = Find<PowerUpButtonView>("PWR_Glove");
    const std::string moves = TextOf("Moves/Amount");
    EXPECT_EQ(moves, std::to_string(RunningSession()->GetTurnsLeft()));

    Click(glove);
    Click(hammer);
    EXPECT_TRUE(hammer->IsSelected());
    EXPECT_FALSE(glove->IsSelected());
    EXPECT_EQ(TextOf("PowerUpInfoTooltip/Name"), "Hammer");

    // The back key puts it away first, and only then pauses.
    Press(Key::Escape);
    Wait(0.5);
    EXPECT_FALSE(hammer->IsSelected());
    EXPECT_TRUE(PopupHost::Empty());
    Press(Key::Escape);
    Answer<PausePopup>("Continue");
    ReachTurn();
    EXPECT_FALSE(hammer->IsSelected());

    Click(hammer);
    ASSERT_TRUE(RunningSession()->PowerUpTargeted(Point{4, 4}));
    ReachTurn();
    EXPECT_FALSE(hammer->IsSelected());
    EXPECT_FALSE(SceneObject::Find("PowerUpInfoTooltip"));
    EXPECT_EQ(TextOf("PWR_Hammer/Badge/Amount"), "2");
    EXPECT_EQ(TextOf("Moves/Amount"), moves);
}

// The tools open one after the other in their column, so that their locked buttons read in the order of their levels.
TEST_F(LevelInterface, ThePowerUpsOpenInTheOrderOfTheirButtons) {
    std::vector<std::pair<float, int>> opens;
    for (const Ref<PowerUpButtonView>& button : FindObjectsOfType<PowerUpButtonView>()) {
        const Vec2 at = RectTransform::Of(button)->WorldRect().Center();
        const std::string& feature = button->GetSceneObject()->Name();
        opens.emplace_back(at.x - at.y, GameData::Get()->GetClientConfiguration()->GetFeatureUnlockLevel(feature));
    }
    ASSERT_EQ(opens.size(), 3u);
    // From the top, or from the left.
    std::ranges::sort(opens);
    for (size_t i = 1; i < opens.size(); ++i) EXPECT_LT(opens[i - 1].second, opens[i].second) << i;
}

TEST_F(LevelInterface, AnEmptyPowerUpIsOfferedOnlyIfItHasAPrice) {
    const auto glove = Find<PowerUpButtonView>("PWR_Glove");
    glove->SetPowerUp({.type = PowerUpType::Glove}, GameScene::Instance());
    glove->UpdateAmount();
    Click(glove);
    EXPECT_TRUE(PopupHost::Empty());

    GetMetaGame().LoseConsumables("PWR_Hammer", 3);
    GetMetaGame().GainConsumables(ConsumableType::Coins, 1000, ConsumableGainType::Free);
    RunningSession()->CheatSetSeed(1);
    ReachTurn();
    ASSERT_EQ(TextOf("PWR_Hammer/Badge/Amount"), "+");
    const int64_t coins = Coins();
    Click("PWR_Hammer");
    Answer<ItemInfoPopup>("Buy");
    // The balance stands where the hammer is bought, and shows the coins gone before the popup goes.
    const Ref<ItemInfoPopup> offer = PopupHost::Get<ItemInfoPopup>();
    ASSERT_TRUE(offer);
    const Ref<PopupDimming> dimming = offer->GetComponentInChildren<PopupDimming>();
    const Ref<RewardFlight> counters = dimming ? dimming->HudTopBar() : nullptr;
    ASSERT_TRUE(counters && counters->CoinCounter()) << "no balance beside the price";
    EXPECT_TRUE(counters->CoinCounter()->IsActiveInHierarchy());
    Step();
    EXPECT_EQ(counters->CoinCounter()->Value(), coins - 600);
    Click(offer->FindDescendant("Buy"));
    Reach("the popup gone", [] { return !PopupHost::IsOpen<ItemInfoPopup>(); });
    ReachTurn();
    EXPECT_EQ(TextOf("PWR_Hammer/Badge/Amount"), "3");
    EXPECT_EQ(Coins(), coins - 600);
}

TEST_F(LevelInterface, MovesAreBoughtAndALostLevelIsTriedAgain) {
    GetMetaGame().GainConsumables(ConsumableType::Coins, 1000, ConsumableGainType::Free);
    const int64_t coins = Coins();
    RunningSession()->CheatLose();
    Answer<OutOfMovesPopup>("PlayOn");
    ReachTurn();
    EXPECT_EQ(TextOf("Moves/Amount"), "5");
    EXPECT_LT(Coins(), coins);

    const Ref<GameScene> lost = GameScene::Instance();
    RunningSession()->CheatLose();
    Answer<OutOfMovesPopup>("GiveUp");
    // This win would have reached the streak's next reward, and the popup says so before it lets the level go.
    Reach("what the win would bring", [] {
        const Ref<OutOfMovesPopup> popup = PopupHost::Get<OutOfMovesPopup>();
        const Ref<SceneObject> overlay = popup ? popup->FindDescendant("LossOverlay") : nullptr;
        const Ref<SceneObject> streak = overlay ? overlay->FindDescendant("WinStreak") : nullptr;
        return streak && streak->IsActiveInHierarchy();
    });
    Answer<OutOfMovesPopup>("GiveUp");
    Answer<LevelRetryPopup>("LevelPopupBoosterSlot(Clone)");
    Answer<LevelRetryPopup>("Retry");
    Reach("another try", [&] { return !lost; });
    ReachTurn();
    EXPECT_EQ(TextOf("Tab/Number"), fmt::format("Level {}", LEVEL));
    EXPECT_EQ(RunningSession()->Gamelogic()->SessionConfiguration().preGameBoosters.size(), 1);
}

// Each way out of moves says what it gives, from the level's own economy: the refill's moves on the seal, the video's
// on its button, and the store's offer keeps its own count.
TEST_F(LevelInterface, OutOfMovesEachWayOutShowsWhatItGives) {
    GetMetaGame().GainConsumables(ConsumableType::Coins, 1000, ConsumableGainType::Free);
    const EconomyConfiguration& economy = RunningSession()->Gamelogic()->Economy().Config();
    RunningSession()->CheatLose();
    Reach("the offer of moves", [] { return PopupHost::IsOpen<OutOfMovesPopup>(); });
    const Ref<OutOfMovesPopup> popup = PopupHost::Get<OutOfMovesPopup>();
    const auto shown = [&](std::string_view path) { return popup->FindChild(path)->GetComponent<Text>()->GetText(); };
    const int64_t refillMoves = MovesIn(economy.moveRefill->items);
    EXPECT_EQ(shown("Panel/Body/Offer/Seal/Count"), fmt::format("+{}", refillMoves));
    EXPECT_EQ(shown("Panel/Buttons/Video/Moves"), fmt::format("+{}", MovesIn(economy.moveRefillFromAd->items)));
    EXPECT_EQ(shown("MovesOffer/Seal/Count"), "+10");
    EXPECT_EQ(popup->GetMoveCount(), refillMoves);
    // On the video's button the film, the moves it brings and its word each stand clear of the others.
    const auto rectOf = [&](std::string_view path) {
        return RectTransform::Of(popup->FindChild(fmt::format("Panel/Buttons/Video/{}", path)))->WorldRect();
    };
    const Rect film = rectOf("Film"), moves = rectOf("Moves"), word = rectOf("Label");
    EXPECT_FALSE(film.Overlaps(moves));
    EXPECT_FALSE(film.Overlaps(word));
    EXPECT_FALSE(moves.Overlaps(word));

    Answer<OutOfMovesPopup>("PlayOn");
    ReachTurn();
    EXPECT_EQ(TextOf("Moves/Amount"), std::to_string(refillMoves));
}

// A video for moves whose reward comes only after the player gave the level up brings nothing to the lost level.
TEST_F(LevelInterface, AVideoThatPaysAfterTheLevelWasGivenUpLeavesItLost) {
    RunningSession()->CheatLose();
    Reach("a ready video", [] { return Advertising::IsReady(AdPlacementNames::PlacementVideoRewardExtraTurns); });
    Answer<OutOfMovesPopup>("Video");
    Reach("the advert", [] { return Device().dialogs->Current() && Device().dialogs->Current()->id == "ad"; });
    Reach("the level given up", [] {
        const Ref<OutOfMovesPopup> popup = PopupHost::Get<OutOfMovesPopup>();
        if (popup && !popup->IsAppearing() && !popup->IsDisappearing()) popup->GiveUp();
        return PopupHost::IsOpen<LevelRetryPopup>();
    });
    const int turns = RunningSession()->GetTurnsLeft();
    Device().dialogs->Press(0);
    Reach("the video's end", [] { return !Advertising::IsShowingAd(); });
    Step(30);
    EXPECT_EQ(RunningSession()->GetTurnsLeft(), turns);
    EXPECT_TRUE(RunningSession()->Gamelogic()->IsLevelFailed());
    EXPECT_TRUE(PopupHost::IsOpen<LevelRetryPopup>());
    for (const std::string& error : TakeErrors()) ADD_FAILURE() << "Logged error: " << error;
}

// An economy that offers no refill leaves the lost level nothing to sell: it is lost as if given up, and counted
// once, and the player goes on to the retry and the map instead of a board that no longer answers.
TEST_F(LevelInterface, OutOfMovesWithNoRefillOnOfferTheLevelIsLost) {
    GetPlayer().MasterConfiguration()->economyConfig.moveRefill.reset();
    GetPlayer().MasterConfiguration()->economyConfig.extraMoveRefills.clear();
    const auto ended = GetPlayer().Data().localData.levelsCompleted;
    RunningSession()->CheatLose();
    Answer<LevelRetryPopup>("GiveUp");
    ReachWorld();
    EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("no move refill")));
    EXPECT_EQ(GetPlayer().Data().localData.levelsCompleted, ended + 1);
}

// The level cheats' Lose loses as a player would, also before a move: the level counts as begun and played, which is
// what a loss costs its energy and breaks a streak by.
TEST_F(LevelInterface, TheLoseCheatLosesAPlayedLevel) {
    ASSERT_EQ(RunningSession()->Gamelogic()->GamePlayMovesMade(), 0);
    RunningSession()->CheatLose();
    Reach("the offer of moves", [] { return PopupHost::IsOpen<OutOfMovesPopup>(); });
    EXPECT_EQ(RunningSession()->Gamelogic()->GamePlayMovesMade(), 1);
    EXPECT_TRUE(RunningSession()->Gamelogic()->IsLevelFailed());
}

// The player's character looks on from beside the popup in place of its picture: sad, unless another face is asked for.
TEST_F(LevelInterface, OutOfMovesThePlayersCharacterLooksOnWithTheFaceAskedFor) {
    RunningSession()->CheatLose();
    Reach("the offer of moves", [] { return PopupHost::IsOpen<OutOfMovesPopup>(); });
    const Ref<OutOfMovesPopup> popup = PopupHost::Get<OutOfMovesPopup>();
    const Ref<Image> picture = popup->FindDescendant("Detective")->GetComponent<Image>();
    const auto onlooker = [&] { return picture->GetComponentsInChildren<CharacterVisuals>(); };
    ASSERT_EQ(onlooker().size(), 1);
    EXPECT_FALSE(picture->IsEnabled());
    EXPECT_EQ(onlooker()[0]->Expression(), CharacterExpression::Sad);
    EXPECT_EQ(RectTransform::Of(onlooker()[0])->Size(), RectTransform::Of(picture)->Size());

    ContentTable content = popup->Content();
    content["characterExpression"] = CharacterExpression::Happy;
    popup->SetContent(content);
    Step();
    ASSERT_EQ(onlooker().size(), 1);
    EXPECT_EQ(onlooker()[0]->Expression(), CharacterExpression::Happy);
    const Ref<Image> face = onlooker()[0]->GetSceneObject()->FindChild("Head")->GetComponent<Image>();
    EXPECT_EQ(face->GetSprite()->Name(), "player/happy");
}

// The second wind's card stands over the level's tools at every screen's shape, so that none of them peeks out beside
// it: on a wide screen the tools move out with the screen's edge, and the card with them.
TEST_F(LevelInterface, OutOfMovesTheOffersCardHidesTheToolsOnEveryScreen) {
    RunningSession()->CheatLose();
    Reach("the offer of moves", [] { return PopupHost::IsOpen<OutOfMovesPopup>(); });
    const Ref<SceneObject> card = PopupHost::Get<OutOfMovesPopup>()->FindChild("MovesOffer");
    ASSERT_TRUE(card->IsActiveInHierarchy());
    const std::vector<Ref<PowerUpButtonView>> tools = Find("PowerUpRoot")->GetComponentsInChildren<PowerUpButtonView>();
    ASSERT_FALSE(tools.empty());
    for (const auto& [width, height] : {std::pair{1334, 750}, {1024, 768}, {2560, 1080}}) {
        Screen::SetSize(width, height);
        Step(2);
        // The card leans, so each tool's corners are taken into the card's own square.
        const Ref<RectTransform> paper = RectTransform::Of(card);
        const Rect inside = paper->GetRect();
        for (const Ref<PowerUpButtonView>& tool : tools) {
            const Rect rect = RectTransform::Of(tool)->WorldRect();
            for (const Vec2 corner : {rect.Min(), rect.Max(), Vec2(rect.x, rect.Max().y), Vec2(rect.Max().x, rect.y)}) {
                const Vec3 local = paper->GetTransform()->InverseTransformPoint(Vec3(corner.x, corner.y, 0));
                EXPECT_TRUE(inside.Contains(Vec2(local.x, local.y)))
                    << width << "x" << height << ": " << tool->GetSceneObject()->Name() << " shows beside the card";
            }
        }
        // Nor does the discount, which leans further on the seal's corner, reach up into the name.
        const Ref<RectTransform> name = RectTransform::Of(card->FindChild("Name"));
        const Ref<RectTransform> discount = RectTransform::Of(card->FindChild("Discount"));
        const Rect badge = discount->GetRect();
        for (const Vec2 corner :
             {badge.Min(), badge.Max(), Vec2(badge.x, badge.Max().y), Vec2(badge.Max().x, badge.y)}) {
            const Vec3 onCard = paper->GetTransform()->InverseTransformPoint(
                discount->GetTransform()->TransformPoint(Vec3(corner.x, corner.y, 0)));
            const Vec3 nameFoot = paper->GetTransform()->InverseTransformPoint(
                name->GetTransform()->TransformPoint(Vec3(0, name->GetRect().y, 0)));
            EXPECT_LT(onCard.y, nameFoot.y) << width << "x" << height << ": the discount meets the name";
        }
    }
}

// The second wind of the out-of-moves popup is bought from the store: its moves reach the board, and it is sold out.
TEST_F(LevelInterface, AnOfferBoughtOutOfMovesBringsItsMovesAndIsSoldOut) {
    Reach("the store's catalogue", [] { return SessionManager::Instance()->IsBillingInitialized(); });
    RunningSession()->CheatLose();
    Reach("the offer of moves", [] { return PopupHost::IsOpen<OutOfMovesPopup>(); });
    const Ref<OutOfMovesOffer> offer = PopupHost::Get<OutOfMovesPopup>()->GetComponentInChildren<OutOfMovesOffer>();
    ASSERT_TRUE(offer);
    // The store takes no money, and the offer says so below its card.
    const Ref<SceneObject> testStore = offer->FindDescendant("TestStore");
    ASSERT_TRUE(testStore && testStore->IsActiveInHierarchy());
    EXPECT_EQ(testStore->GetComponent<LocalizedRichText>()->LocalizationKey(), "SHOP/testStore");
    EXPECT_EQ(offer->FindDescendant("Count")->GetComponent<Text>()->GetText(), "+10");
    Wait(0.5);
    Device().store->script.push_back(standins::Store::Script::Buy);
    offer->ConfirmClicked();
    Reach("the purchased popup", [] { return PopupHost::IsOpen<ProductPurchasePopup>(); });
    EXPECT_TRUE(OfferSystem::Instance()->IsTriggeredOfferSold(Offer::Placement::OutOfMoves));
    EXPECT_FALSE(offer->IsActiveInHierarchy());
    Answer<ProductPurchasePopup>("Collect");
    ReachTurn();
    EXPECT_EQ(TextOf("Moves/Amount"), "10");
}

// The player is told that the progress is not saved, and plays on with a working pause button.
TEST_F(LevelInterface, MovesBoughtOnAFullDiskLetTheLevelGoOn) {
    GetMetaGame().GainConsumables(ConsumableType::Coins, 1000, ConsumableGainType::Free);
    RunningSession()->CheatLose();
    Reach("the offer of moves", [] { return PopupHost::IsOpen<OutOfMovesPopup>(); });
    {
        const FileFaults fullDisk(
            [](FileFaults::Step, const Path& path) { return path.string().find("standins") == std::string::npos; });
        Answer<OutOfMovesPopup>("PlayOn");
        Reach("the word that nothing was saved", [] { return PopupHost::IsOpen<MessagePopup>(); });
        PopupHost::Get<MessagePopup>()->Close();
        ReachTurn();
    }
    EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("No space left on device")));
    EXPECT_EQ(TextOf("Moves/Amount"), "5");
    EXPECT_TRUE(Find<Button>("Pause")->IsInteractable());
    EXPECT_TRUE(Find<PowerUpButtonView>("PWR_Hammer")->GetComponent<Button>()->IsInteractable());
}

TEST_F(LevelInterface, LeavingTakesTwoAnswers) {
    Click("Pause");
    Answer<PausePopup>("GiveUp");
    Answer<LevelExitPopup>("Continue");
    ReachTurn();
    EXPECT_FALSE(GameTimeManager::GameClock()->IsPaused());

    Press(Key::Escape);
    Answer<PausePopup>("GiveUp");
    Answer<LevelExitPopup>("GiveUp");
    ReachWorld();
}

// Once the level is won, the goal panel counts the coins that it pays, under a heading that says so.
TEST_F(LevelInterface, TheGoalPanelTurnsIntoTheRewardCounter) {
    const Ref<HudObjectiveList> goals = FindObjectOfType<HudObjectiveList>();
    const auto heading = [&] { return goals->GetSceneObject()->FindChild("Heading")->GetComponent<Text>()->GetText(); };
    EXPECT_EQ(heading(), "Find");
    goals->GiveLevelCompleteCoins(5, GameScene::Instance()->GridView()->GetTransform()->Position(), 1);
    EXPECT_EQ(heading(), "Reward");
}

TEST_F(LevelInterface, AWinShowsItsCoinsAndLeadsBackToTheMap) {
    const int64_t coins = Coins();
    RunningSession()->CheatWin();
    Answer<LevelCompletedPopup>("Continue");
    const std::string reward = TextOf("Rewards/LevelRewardItem(Clone)/Amount");
    ReachWorld();
    EXPECT_EQ(reward, fmt::format("+{}", Coins() - coins));
}

// A skipped celebration leaves the goal panel counting what the level's result gave, as the popup says: a coin
// still in flight when the result is in neither lands nor counts twice.
TEST_F(LevelInterface, ASkippedCelebrationCountsTheCoinsThatThePopupGives) {
    const Ref<HudObjectiveList> goals = FindObjectOfType<HudObjectiveList>();
    RunningSession()->CheatWin();
    Reach("the win", [] { return PopupHost::IsOpen<LevelCompletedPopup>(); });
    const std::string popup = TextOf("Rewards/LevelRewardItem(Clone)/Amount");
    goals->GiveLevelCompleteCoins(5, GameScene::Instance()->GridView()->GetTransform()->Position(), 1);
    GameScene::Instance()->SettleRewardCoins();
    Wait(2);
    const Ref<SceneObject> counter = goals->GetSceneObject()->FindDescendant("Amount");
    ASSERT_TRUE(counter);
    EXPECT_EQ("+" + counter->GetComponent<Text>()->GetText(), popup);
}

// A won level on the configuration's list asks for a rating, at most once a run and until the player rates; one who
// will rate is taken to the game's page.
TEST_F(LevelInterface, AWonLevelOnTheListAsksForARatingOnceARunUntilRated) {
    // Back on the map after a win, with whether the rating was asked for on the way.
    const auto winAndArrive = [&] {
        GetPlayer().MasterConfiguration()->clientConfig.appRating.triggerLevels = {LEVEL, LEVEL + 1, LEVEL + 2};
        RunningSession()->CheatWin();
        Answer<LevelCompletedPopup>("Continue");
        ReachWorld();
        bool asked = false;
        Reach("the end of the arrival", [&] {
            asked = asked || PopupHost::IsOpen<AppRatingPopup>();
            if (asked) return true;
            if (FTUE::IsRunning()) FTUE::Instance()->Skip();
            PopupHost::CloseAll();
            return !WorldScene::Instance()->IsEntryFlow();
        });
        return asked;
    };
    const auto rating = [] { return GetPlayer().Data().localData.appRating; };

    ASSERT_TRUE(winAndArrive());
    Answer<AppRatingPopup>("Later");
    Wait(0.5);
    ASSERT_TRUE(rating());
    EXPECT_FALSE(rating()->shown);
    EXPECT_EQ(rating()->attempts, 1);
    EXPECT_TRUE(Device().browser->opened.empty());

    BootToLevel(LEVEL + 1);
    EXPECT_FALSE(winAndArrive());

    Restart();
    BootToLevel(LEVEL + 2);
    ASSERT_TRUE(winAndArrive());
    Answer<AppRatingPopup>("Rate");
    Wait(0.5);
    EXPECT_TRUE(rating()->shown);
    EXPECT_EQ(rating()->attempts, 2);
    ASSERT_EQ(Device().browser->opened.size(), 1u);
    EXPECT_EQ(Device().browser->opened.front(), ServiceSettings::Get().webSiteUrl + "/");
}

// A player who will rate on a full disk is still taken to the game's page, and the answer is kept in memory.
TEST_F(LevelInterface, ARatingOnAFullDiskStillLeadsToTheGamesPage) {
    GetPlayer().MasterConfiguration()->clientConfig.appRating.triggerLevels = {LEVEL};
    RunningSession()->CheatWin();
    Answer<LevelCompletedPopup>("Continue");
    ReachWorld();
    Reach("the request for a rating", [] {
        if (PopupHost::IsOpen<AppRatingPopup>()) return true;
        if (FTUE::IsRunning()) FTUE::Instance()->Skip();
        PopupHost::CloseAll();
        return false;
    });
    {
        const FileFaults fullDisk([](FileFaults::Step, const Path&) { return true; });
        Answer<AppRatingPopup>("Rate");
        Wait(0.5);
    }
    TakeErrors();
    ASSERT_TRUE(GetPlayer().Data().localData.appRating);
    EXPECT_TRUE(GetPlayer().Data().localData.appRating->shown);
    EXPECT_EQ(Device().browser->opened.size(), 1u);
}

class LevelBoards : public test::GameTest {};

// A level of several boards says which of them is on screen, since its goals count what stands on those to come.
TEST_F(LevelBoards, ALevelOfSeveralBoardsSaysWhichIsOnScreen) {
    BootToLevel(60, {.skipTutorials = true});
    Reach("the first board", [] { return RunningSession() && RunningSession()->ShownGridNumber() > 0; });
    Step(2);
    const Ref<BoardCounter> counter = FindObjectOfType<BoardCounter>();
    ASSERT_TRUE(counter);
    const Ref<SceneObject> plaque = counter->GetSceneObject()->FindDescendant("Plaque");
    EXPECT_TRUE(plaque->IsActiveInHierarchy());
    EXPECT_EQ(plaque->GetComponentInChildren<Text>()->GetText(), "Board 1 of 3");
}

TEST_F(LevelBoards, ALevelOfOneBoardSaysNothingOfBoards) {
    BootToLevel(13, {.skipTutorials = true});
    Step(2);
    const Ref<BoardCounter> counter = FindObjectOfType<BoardCounter>();
    ASSERT_TRUE(counter);
    EXPECT_FALSE(counter->GetSceneObject()->FindDescendant("Plaque")->IsActiveSelf());
}

}  // namespace
}  // namespace quillby::game
