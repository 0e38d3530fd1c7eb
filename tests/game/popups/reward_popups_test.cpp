/*
 * Drives the reward screens, the daily login and the event countdown, and checks what is paid,
 * what the server holds and what the player sees. The tests that need a running game share one
 * fixture: a cheat leaves a reward bundle waiting, a popup is shown and closed, and the coins are
 * compared with a balance read before the close. Operations reach the server through a queue, so
 * it has to be sent before the two sides can be compared. Cases run in a loop share one game, so a
 * popup must be gone before the next case starts. The tests of static functions boot nothing and
 * run as tables of input and expected result.
 */
#include <map>

#include "engine/platform/screen.h"
#include "engine/scene/frame_time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/runtime/time_manager.h"
#include "framework/util/formatting.h"
#include "game/backend/login/vantor_login_system.h"
#include "game/backend/server/client_operation_manager.h"
#include "game/common/answer.h"
#include "game/content/localization/localized_text.h"
#include "game/map/hud/main_hud_top_bar.h"
#include "game/popups/daily_login_bonus_day_view.h"
#include "game/popups/daily_login_long_term_view.h"
#include "game/popups/daily_login_popup.h"
#include "game/popups/event_view.h"
#include "game/scene_manager/scene_manager.h"
#include "game/scenes/world_scene.h"
#include "game/widgets/boxed_reward_popup.h"
#include "game/widgets/consumable_amount_label.h"
#include "game/widgets/question_popup.h"
#include "game/widgets/reward_item_view.h"
#include "game/widgets/reward_popup.h"
#include "shared/config/master_configuration.h"
#include "shared/meta/meta_game.h"
#include "shared/meta/meta_game_cheats.h"
#include "standins/stand_ins.h"
#include "tests/support/game/game_test.h"

namespace quillby::game {
namespace {

using ClaimState = DailyLoginPopup::ClaimState;

// Money is read from two sides here: Coins() asks the running game, ServerCoins() asks the record
// the server keeps for the same player. The two may differ while operations are still queued,
// which is why a comparison goes through ExpectServerAgrees().
class RewardScreens : public test::GameTest {
protected:
    // Cheats are switched on at boot because the helpers set the login state through them. A test
    // that restarts the game has to boot again with the same option before it goes on.
    RewardScreens() { BootToWorld({.cheats = true}); }

    static int64_t Coins() { return GetMetaGame().GetConsumables(ConsumableType::Coins); }
    // Gives -1 when the server has no state for the player, so a missing record is not mistaken
    // for an account with 0 coins.
    static int64_t ServerCoins() {
        const auto record = Servers().gameServer.Record(GetPlayer().UserId());
        return record.state ? record.state->GetAmount(ConsumableType::Coins) : -1;
    }
    // A missing record counts as 0 bundles here, the same as a record with none.
    // ExpectServerAgrees() still tells the two apart, because it compares the coins as well and
    // those would be -1.
    static size_t ServerBundles() {
        const auto record = Servers().gameServer.Record(GetPlayer().UserId());
        return record.state ? record.state->bundles.size() : 0;
    }

    // Flushes the queue and waits for the answer, again while anything is left, up to three times.
    // The bound keeps a queue that does not drain from looping for ever; ExpectServerAgrees() then
    // reports what remains.
    void SendQueue() {
        for (int send = 0; send < 3 && ClientOperationManager::Instance()->QueueSize() > 0; ++send) {
            // A new answer for each round, so that HasCome() speaks of this flush and not of the
            // one before. It has to live until the answer arrives, which the wait at the end of
            // the loop body sees to.
            const Answer<ServerRequestStatus> status;
            ClientOperationManager::Instance()->Flush(status.Receiver(), ClientOperationManager::RequestType::Optional);
            Reach("the server's answer", [&] { return status.HasCome(); });
        }
    }

    // Sends the queue and expects the server to hold what the game holds.
    void ExpectServerAgrees() {
        SendQueue();
        EXPECT_EQ(ClientOperationManager::Instance()->QueueSize(), 0);
        EXPECT_EQ(ServerCoins(), Coins());
        EXPECT_EQ(ServerBundles(), GetMetaGame().State().bundles.size());
    }

    // Leaves a week's day of the daily login waiting, on the server too.
    ItemBundle WaitingDailyReward(int cycle, int day) {
        // Both numbers count from 0: cycle 1, day 6 is the last day of the second week. The queue
        // is sent before the bundle is read, so the server knows of the reward by the time a test
        // claims it. The bundle must exist, as the optional is dereferenced unchecked.
        GetMetaGame().Cheats().SetDailyLoginState(cycle, day);
        SendQueue();
        return *GetMetaGame().GetBundle(ItemBundle::SourceType::DailyLoginWeekly);
    }

    // Ends the game as a kill would, with no save on the way out: it launches again from the files it had written by
    // now. The servers keep what they hold.
    void Kill() {
        // The copy is taken before Restart(), since shutting down may write files that a killed
        // game would not have written. It covers the regular files directly in the data folder,
        // not those in subfolders.
        std::map<Path, std::string> written;
        for (const auto& entry : std::filesystem::directory_iterator(DataFolder())) {
            if (entry.is_regular_file()) written[entry.path()] = *TryReadFile(entry.path());
        }
        Restart();
        // Files that appeared during the shutdown are removed first, then the old contents are
        // written back over the rest. Skipping either step would let progress saved on the way out
        // survive the kill. The game has to be booted again afterwards to load these files.
        for (const auto& entry : std::filesystem::directory_iterator(DataFolder())) {
            if (entry.is_regular_file() && !written.contains(entry.path())) std::filesystem::remove(entry.path());
        }
        for (const auto& [file, bytes] : written) WriteFile(file, bytes);
    }

    // Adds up all the coin entries, since a list of balances can hold the same type more than
    // once, and gives 0 for a bundle without coins. Tests use it to work out the balance they
    // expect after a claim.
    static int64_t CoinsIn(const ItemBundle& bundle) {
        int64_t coins = 0;
        for (const ConsumableBalance& balance : bundle.consumables) {
            if (balance.type == ConsumableType::Coins) coins += balance.amount;
        }
        return coins;
    }
};

// The payout belongs to the close, not to the showing: the balance must be unchanged after a
// second on screen and must rise by exactly the bundle's coins afterwards.
TEST_F(RewardScreens, ARewardIsPaidOutOnceWhenItsScreenCloses) {
    const ItemBundle bundle = WaitingDailyReward(0, 0);
    const int64_t before = Coins();
    const auto popup = PopupHost::Show<RewardPopup>({{"bundle", bundle}, {"animateRewards", true}});
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->RewardItemViews().size(), bundle.consumables.size());
    Wait(1);
    EXPECT_EQ(Coins(), before) << "paid out before the screen closed";

    popup->Close();
    // The second call arrives while the screen is still closing. It must not claim again, or the
    // balance would end up one bundle too high.
    popup->Close();
    Reach("the screen gone", PopupHost::Empty);
    EXPECT_EQ(Coins(), before + CoinsIn(bundle));
    // The bundle must leave the save along with the payout, otherwise it could be claimed a second
    // time.
    EXPECT_FALSE(GetMetaGame().GetBundle(ItemBundle::SourceType::DailyLoginWeekly));
    ExpectServerAgrees();
}

// A reward screen holds back the terms' check on a return from the background only while it is up: one that goes
// without closing, as the popups do when a level or a week of the story ends, holds it back no longer.
TEST_F(RewardScreens, AScreenGoneWithoutClosingNoLongerHoldsBackTheTermsCheck) {
    const auto& login = *VantorLoginSystem::Instance();
    // The boxed popup is shown with no content at all and the plain one with an empty bundle,
    // because the check depends on the screen being up and not on what it gives.
    for (const bool boxed : {false, true}) {
        SCOPED_TRACE(boxed ? "boxed" : "plain");
        const Ref<Popup> popup = boxed ? Ref<Popup>(PopupHost::Show<BoxedRewardPopup>())
                                       : Ref<Popup>(PopupHost::Show<RewardPopup>({{"bundle", ItemBundle{}}}));
        ASSERT_TRUE(popup);
        EXPECT_TRUE(login.SkipsTermsAndErasureResumeChecks());
        PopupHost::CloseAll();
        // A Ref reads as null once its object is destroyed, so this waits for the popup itself to
        // go and not just for its close to begin. The tests below rely on the same behaviour.
        Reach("the screen gone", [&] { return !popup; });
        EXPECT_FALSE(login.SkipsTermsAndErasureResumeChecks());
    }
}

// The map's coin counter stays at the amount from before a reward until the reward's coins land, and then only rises:
// it never shows the new amount for a moment at the claim and drops back.
TEST_F(RewardScreens, TheCoinCounterRisesOnlyAsTheRewardLands) {
    // The three cases differ in who pays: the daily login with the week's reward alone, the daily
    // login with a long-term reward on top, and a plain reward screen.
    const struct {
        const char* what;
        bool longTerm;
        bool dailyLogin;
    } cases[] = {
        {"daily login", false, true}, {"daily login and long-term reward", true, true}, {"reward", false, false}};
    for (const auto& [what, longTerm, dailyLogin] : cases) {
        SCOPED_TRACE(what);
        const ItemBundle weekly = WaitingDailyReward(0, 2);
        int64_t reward = CoinsIn(weekly);
        if (longTerm) {
            GetMetaGame().Cheats().SetLongTermLoginState(7);
            SendQueue();
            // Both bundles are paid when the daily login closes, so the expected rise is their
            // sum. With 100 coins in the weekly bundle and 250 in the long-term one, the counter
            // has to climb by 350.
            reward += CoinsIn(*GetMetaGame().GetBundle(ItemBundle::SourceType::DailyLoginLongTerm));
        }
        const int64_t before = Coins();
        const Ref<Popup> popup =
            dailyLogin ? Ref<Popup>(PopupHost::Show<DailyLoginPopup>())
                       : Ref<Popup>(PopupHost::Show<RewardPopup>({{"bundle", weekly}, {"animateRewards", true}}));
        ASSERT_TRUE(popup);
        if (longTerm) {
            Reach("the long-term reward presented", [] { return PopupHost::IsOpen<BoxedRewardPopup>(); });
            const auto box = PopupHost::Get<BoxedRewardPopup>();
            // The pause lets the box finish its intro. The first tap then opens it and, a second
            // later, the next tap closes it. The box is gone before the daily login is closed, so
            // its own flight cannot blur the readings.
            Wait(1.5);
            box->Clicked();
            Wait(1);
            box->Clicked();
            Reach("the box gone", [&] { return !box; });
        }
        Wait(3);
        const Ref<ConsumableAmountLabel> counter = MainHUDTopBar::Instance()->CoinCounter();
        // By now the box, if there was one, has come and gone, yet the counter must still show the
        // old amount: the box displays the long-term reward and the daily login pays it.
        ASSERT_EQ(counter->Value(), before);

        // What the player reads, which is the label's text.
        const Ref<Text> label = counter->GetSceneObject()->FindChild("Amount")->GetComponent<Text>();
        // Keeps the digits alone, so a label such as "1,250" reads as 1250 whatever separators it
        // uses. The label must hold at least one digit, as stoll throws on an empty string.
        const auto read = [&] {
            std::string digits = label->GetText();
            std::erase_if(digits, [](char c) { return c < '0' || c > '9'; });
            return std::stoll(digits);
        };
        popup->Close();
        // The first reading is taken right after Close(), before another frame runs, to catch a
        // counter that jumps to the new amount at the moment of the claim.
        std::vector<int64_t> shown{read()};
        // Runs until the popup is gone and the full amount is reached, or for 600 frames at most.
        // Waiting for both matters: the total may show while the popup is still there, and a drop
        // after that would otherwise go unseen.
        for (int frame = 0; frame < 600 && (popup || shown.back() != before + reward); ++frame) {
            Step();
            // Repeated readings are left out, so the list is the sequence of distinct steps, for
            // example 500, 520, 600. A jump and a drop back would give 500, 600, 500, 600, which
            // fails the sorted check below.
            if (read() != shown.back()) shown.push_back(read());
        }
        EXPECT_EQ(shown.front(), before);
        EXPECT_EQ(shown.back(), before + reward);
        EXPECT_TRUE(std::ranges::is_sorted(shown)) << testing::PrintToString(shown);
        Reach("the rewards landed", PopupHost::Empty);
    }
}

// Covers a screen given both loose rewards and a bundle, a claim that cannot succeed, and a bundle
// that is shown without being claimed.
TEST_F(RewardScreens, ARewardScreenShowsWhatItIsGivenAndClaimsOnlyWhatItMay) {
    const ItemBundle shown{.consumables = {{"Coins", 5}, {"PWR_Hammer", 1}}};
    const ItemBundle waiting = WaitingDailyReward(0, 1);
    const int64_t before = Coins();

    const auto popup = PopupHost::Show<RewardPopup>({{"bundle", shown}, {"title", "REWARD/title"}});
    // Replaces the content given at Show(). The bundle's one item and the two loose rewards make
    // three tiles: the bomb, the coins, the hammer. The title also follows the new bundle's
    // source, in place of the one passed at first.
    popup->SetContent(
        {{"rewards", shown},
         {"bundle", ItemBundle{.source = ItemBundle::SourceType::Donation, .consumables = {{"BST_Bomb", 2}}}}});
    const auto& tiles = popup->RewardItemViews();
    ASSERT_EQ(tiles.size(), 3u);
    EXPECT_EQ(tiles[0]->Consumable().type, "BST_Bomb") << "the bundle's tiles come first";
    EXPECT_EQ(tiles[2]->Consumable().type, "PWR_Hammer");
    EXPECT_EQ(popup->FindChild("Panel/Ribbon/Title")->GetComponent<LocalizedText>()->LocalizationKey(),
              "INVENTORY/donationTitle");
    // Not in the save: the claim fails, is logged, and the screen still closes.
    popup->Close();
    Reach("the screen gone", PopupHost::Empty);
    // Taking the errors confirms that the failed claim was logged exactly once.
    EXPECT_EQ(TakeErrors().size(), 1u);

    // This bundle really is waiting in the save, so nothing but the claimRewardsOnClose flag
    // stands between the close and a payout.
    const auto onlyShown =
        PopupHost::Show<RewardPopup>({{"bundle", waiting}, {"claimRewardsOnClose", false}, {"animateRewards", true}});
    onlyShown->Close();
    Reach("the screen gone", PopupHost::Empty);
    // The balance was read before either screen opened, so this covers both closes: the failed
    // claim paid nothing, and neither did the screen that was only shown.
    EXPECT_EQ(Coins(), before);
    EXPECT_TRUE(GetMetaGame().GetBundle(ItemBundle::SourceType::DailyLoginWeekly));
}

// The order starts at index count / 2 and then takes the nearest tile to the left, the nearest to
// the right, and so on outwards. For 4 tiles that is 2, then 1, 3 and 0; for 5 it is 2, 1, 3, 0,
// 4. No tiles give an empty order.
TEST(BoxedRewards, HopOutOfTheBoxFromTheMiddle) {
    const struct {
        int count;
        std::vector<int> order;
    } cases[] = {{0, {}}, {1, {0}}, {2, {1, 0}}, {3, {1, 0, 2}}, {4, {2, 1, 3, 0}}, {5, {2, 1, 3, 0, 4}}};
    for (const auto& [count, order] : cases) EXPECT_EQ(BoxedRewardPopup::CentreOutOrder(count), order) << count;
}

TEST_F(RewardScreens, EveryBoxOpensAtATapAndItsRewardsFlyIntoTheCounters) {
    // The reward is set up afresh for each type, because the pass before has claimed it. The last
    // day of a week is used, on the second cycle.
    for (const auto type : AllValues<enum BoxedRewardPopup::ContentType>()) {
        SCOPED_TRACE(NameOf(type));
        const ItemBundle bundle = WaitingDailyReward(1, 6);
        const int64_t before = Coins();
        const auto popup = PopupHost::Show<BoxedRewardPopup>();
        popup->SetContentType(type).SetRewards(bundle.consumables, nullptr).SetClaimBundle(bundle, true, {}, -1);
        // A tap during the intro bursts the box as soon as the intro ends.
        Wait(0.1);
        popup->Clicked();
        Wait(2);
        // The early tap must have been remembered: without it the box would still be waiting to be
        // opened after these two seconds.
        EXPECT_EQ(popup->State(), BoxedRewardPopup::PopupState::Rewards);
        EXPECT_FALSE(popup->FindChild("Content/Title")->GetComponent<LocalizedText>()->LocalizationKey().empty());
        EXPECT_EQ(popup->RewardItemViews().size(), bundle.consumables.size());
        for (const auto& tile : popup->RewardItemViews()) {
            // The tile's first child must be back at full size, so a hop animation that stopped
            // halfway would show here.
            EXPECT_FLOAT_EQ(tile->GetTransform()->GetChild(0)->LocalScale().x, 1);
        }

        // The first tap starts the close and a further one doubles the clock's speed. The third
        // must change nothing more: the scale has to stay at 2 and not become 4.
        popup->Clicked();
        popup->Clicked();
        popup->Clicked();
        EXPECT_FLOAT_EQ(TimeManager::DefaultClock()->TimeScale(), 2);
        Reach("the box gone", [&] { return !popup; });
        // The clock is shared by the whole game, so a scale left at 2 would speed up everything
        // that follows, including the next pass of this loop.
        EXPECT_FLOAT_EQ(TimeManager::DefaultClock()->TimeScale(), 1);
        EXPECT_EQ(Coins(), before + CoinsIn(bundle));
    }
    ExpectServerAgrees();
}

// A reward screen taken away with the other popups as it closes, as at the end of a week of the story, leaves the
// game's clock at its own pace and the counters showing what the player holds, whether its rewards had begun to fly.
TEST_F(RewardScreens, AScreenTakenAwayAsItClosesLeavesTheClockAndTheCountersRight) {
    // The counter is fetched anew at each check, so that no reference is held across the popups
    // that come and go in between.
    const auto counter = [] { return RewardFlight::Instance()->CoinCounter(); };
    // With 0 the popups are taken away in the same frame in which the close began; with 1 the
    // close has already been running for a second. The three blocks below put each kind of screen
    // through the same interruption.
    for (const double closingFor : {0.0, 1.0}) {
        SCOPED_TRACE(closingFor);
        const ItemBundle boxed = WaitingDailyReward(1, 6);
        const auto box = PopupHost::Show<BoxedRewardPopup>();
        box->SetRewards(boxed.consumables, nullptr).SetClaimBundle(boxed, true, {}, -1);
        Wait(0.1);
        box->Clicked();
        Wait(2);
        ASSERT_EQ(box->State(), BoxedRewardPopup::PopupState::Rewards);
        box->Clicked();
        box->Clicked();
        // Makes sure that the box really had sped the clock up. Without this, the check for a
        // scale of 1 below could pass although nothing had needed undoing.
        ASSERT_FLOAT_EQ(TimeManager::DefaultClock()->TimeScale(), 2);
        Wait(closingFor);
        PopupHost::CloseAll();
        Reach("the box gone", [&] { return !box; });
        EXPECT_FLOAT_EQ(TimeManager::DefaultClock()->TimeScale(), 1);
        // Leaves time for rewards still in flight to land. A counter that is still locked after
        // this would keep showing an old amount.
        Wait(5);
        EXPECT_FALSE(counter()->IsLocked());
        // Compared with what the player holds now and not with a computed sum, since the point is
        // that the counter agrees with the wallet however far the claim had got.
        EXPECT_EQ(counter()->Value(), Coins());

        const ItemBundle plain = WaitingDailyReward(0, 0);
        const auto screen = PopupHost::Show<RewardPopup>({{"bundle", plain}, {"animateRewards", true}});
        Wait(1);
        screen->Close();
        Wait(closingFor);
        PopupHost::CloseAll();
        Reach("the screen gone", [&] { return !screen; });
        Wait(5);
        EXPECT_FALSE(counter()->IsLocked());
        EXPECT_EQ(counter()->Value(), Coins());

        WaitingDailyReward(0, 2);
        const auto daily = PopupHost::Show<DailyLoginPopup>();
        Wait(3);
        daily->Close();
        Wait(closingFor);
        PopupHost::CloseAll();
        Reach("the daily login gone", [&] { return !daily; });
        Wait(5);
        EXPECT_FALSE(counter()->IsLocked());
        EXPECT_EQ(counter()->Value(), Coins());
    }
}

// A box with SetSkipBox() has nothing to open, so one tap is enough where the others need two. No
// claim bundle is set here, so the tiles are for display and the waiting bundle stays in the save.
TEST_F(RewardScreens, ASkippedBoxClosesAtTheFirstTapAndADisplayedOneClaimsNothing) {
    const ItemBundle bundle = WaitingDailyReward(0, 2);
    const int64_t before = Coins();
    const auto popup = PopupHost::Show<BoxedRewardPopup>();
    popup->SetRewards(bundle.consumables, nullptr).SetSkipBox();
    Wait(1.5);
    popup->Clicked();
    Reach("the box gone", [&] { return !popup; });
    EXPECT_EQ(Coins(), before);
    EXPECT_TRUE(GetMetaGame().GetBundle(ItemBundle::SourceType::DailyLoginWeekly));
}

// A box that its caller closes before the player has opened it, while it grows or while it waits for the tap, goes
// all the same, and pays out its bundle once; what waits for its close goes on.
TEST_F(RewardScreens, ABoxClosedBeforeItIsOpenedStillGoesAndPaysOnce) {
    // At 0 the box is closed before a frame has passed, at 0.1 while it is still growing, and at
    // 1.5 when it is waiting for the tap.
    for (const double shownFor : {0.0, 0.1, 1.5}) {
        SCOPED_TRACE(shownFor);
        const ItemBundle bundle = WaitingDailyReward(1, 6);
        const int64_t before = Coins();
        const auto popup = PopupHost::Show<BoxedRewardPopup>();
        popup->SetRewards(bundle.consumables, nullptr).SetClaimBundle(bundle, true, {}, -1);
        bool heard = false;
        // Stands for a caller that waits for the popup to close. The callback writes to a local
        // variable, so the box has to be gone before this pass of the loop ends, which the wait
        // below ensures.
        popup->onClose.push_back([&heard] { heard = true; });
        Wait(shownFor);
        // Relies on the states being declared in the order in which the box passes through them,
        // so that anything below Rewards means not yet opened.
        ASSERT_LT(popup->State(), BoxedRewardPopup::PopupState::Rewards);
        popup->Close();
        Reach("the box gone", [&] { return !popup; }, 5);
        EXPECT_TRUE(heard);
        EXPECT_TRUE(PopupHost::Empty());
        EXPECT_EQ(Coins(), before + CoinsIn(bundle));
    }
    ExpectServerAgrees();
}

// The streak is the index of the current day, from 0. With streak 3 and a reward pending, days 0
// to 2 are claimed, day 3 is being claimed, day 4 is tomorrow and the rest are unclaimed. With
// streak 6 today is the last coupon, so no day is marked as tomorrow. With nothing pending, today
// itself stays unclaimed.
TEST(DailyLogin, MarksTheDaysOfTheWeek) {
    const struct {
        int streak;
        bool pending;
        std::array<ClaimState, 7> states;
    } cases[] = {
        {3,
         true,
         {ClaimState::Claimed, ClaimState::Claimed, ClaimState::Claimed, ClaimState::Claiming, ClaimState::Tomorrow,
          ClaimState::Unclaimed, ClaimState::Unclaimed}},
        {6,
         true,
         {ClaimState::Claimed, ClaimState::Claimed, ClaimState::Claimed, ClaimState::Claimed, ClaimState::Claimed,
          ClaimState::Claimed, ClaimState::Claiming}},
        {0,
         false,
         {ClaimState::Unclaimed, ClaimState::Tomorrow, ClaimState::Unclaimed, ClaimState::Unclaimed,
          ClaimState::Unclaimed, ClaimState::Unclaimed, ClaimState::Unclaimed}},
    };
    for (const auto& [streak, pending, states] : cases) {
        for (int day = 0; day < 7; ++day) {
            EXPECT_EQ(DailyLoginPopup::DayState(day, streak, pending), states[day]) << streak << " day " << day;
        }
    }
}

TEST(DailyLogin, RotatesEachWeekdaysHeadlinesByCompletedCycles) {
    DailyLoginBonusConfig config;
    config.headlinesConfig.weekdays.resize(7);
    config.headlinesConfig.weekdays[2].headlineIds = {"a", "b", "c"};
    // The streak picks the weekday and the completed cycles pick among its headlines, wrapping
    // round: 4 cycles over 3 headlines give 4 % 3 = 1, which is "b".
    EXPECT_EQ(DailyLoginPopup::GetHeadline({.cyclesComplete = 4, .currentCycleStreak = 2}, config),
              "DAILY_LOGIN/Headlines/b");
    // A streak of 9 lies beyond the seven weekdays, and the answer is an empty key instead of a
    // read past the end of the list.
    EXPECT_EQ(DailyLoginPopup::GetHeadline({.cyclesComplete = 0, .currentCycleStreak = 9}, config), "");
}

// Each of the three items takes 0.1 of the track, which leaves 0.7 to share among 30 days. On day
// 14 the end is 14 * 0.7 / 30 + 0.1 = 0.42667, the 0.1 being the item of day 7, already passed;
// the item of day 14 does not count yet. The start uses 13 days and the same item: 0.40333. Past
// the last day both ends stop at 1.
TEST(DailyLogin, FillsTheTrackFromYesterdayToToday) {
    const std::vector<LongTermReward> rewards{{.day = 7}, {.day = 14}, {.day = 30}};
    const struct {
        int played;
        float origin, destination;
    } cases[] = {
        {14, 0.40333f, 0.42667f},
        {1, 0.0f, 0.7f / 30},
        {40, 1.0f, 1.0f},
    };
    for (const auto& [played, origin, destination] : cases) {
        const auto progress = DailyLoginLongTermView::ProgressOf(rewards, played, 0.1f);
        EXPECT_NEAR(progress.origin, origin, 1e-4) << played;
        EXPECT_NEAR(progress.destination, destination, 1e-4) << played;
    }
}

// A track with no days to count, empty or with only a reward of day 0, moves by its items alone: no share of days.
TEST(DailyLogin, ATrackWithoutDaysMovesByItsItemsAlone) {
    // These vectors are named because the table below holds references to them, so they have to
    // outlive it.
    const std::vector<LongTermReward> none;
    const std::vector<LongTermReward> onlyDayZero{{.day = 0}};
    const struct {
        // The last day is 0 or missing here, so sharing the rest of the track by days would mean
        // dividing by zero and the result could be NaN or infinite. The item of day 0 counts from
        // the first day played, which gives 0.1, and more days add nothing.
        const std::vector<LongTermReward>& rewards;
        int played;
        float filled;
    } cases[] = {
        {none, 0, 0.0f}, {none, 3, 0.0f}, {onlyDayZero, 0, 0.0f}, {onlyDayZero, 1, 0.1f}, {onlyDayZero, 5, 0.1f},
    };
    for (const auto& [rewards, played, filled] : cases) {
        const auto progress = DailyLoginLongTermView::ProgressOf(rewards, played, 0.1f);
        EXPECT_FLOAT_EQ(progress.origin, filled) << rewards.size() << " rewards, " << played << " played";
        EXPECT_FLOAT_EQ(progress.destination, filled) << rewards.size() << " rewards, " << played << " played";
    }
}

// Tomorrow's coupon carries its scissors on the coupon, clear of the band with the word "Tomorrow" over them and of
// the rewards below, on every shape of screen.
TEST_F(RewardScreens, TheDailyLoginScissorsLeaveTomorrowsWordsInSight) {
    // The three sizes have width to height ratios of about 1.78, 1.33 and 2.37, from a nearly
    // square tablet to a very wide screen. The size is set before the popup is shown, so that it
    // is laid out for that shape.
    for (const auto& [width, height] : {std::pair{1334, 750}, {1024, 768}, {2560, 1080}}) {
        Screen::SetSize(width, height);
        const std::string size = fmt::format("{}x{}", width, height);
        WaitingDailyReward(0, 3);
        const auto popup = PopupHost::Show<DailyLoginPopup>();
        ASSERT_TRUE(popup) << size;
        // Today is index 3, as set by the cheat above, so tomorrow's coupon is index 4.
        const DailyLoginBonusDayView::RewardContainer& tomorrow = popup->Links().days[4]->Container();
        // The scissors grow into place, and measuring them while small would hide an overlap. The
        // limit of 0.999 allows for rounding at the end of the growth.
        Reach("tomorrow's scissors", [&] {
            return tomorrow.header->LocalizationKey() == DailyLoginBonusDayView::LOCALIZATION_TOMORROW &&
                   tomorrow.scissors->GetTransform()->LocalScale().x >= 0.999f;
        });
        const Ref<SceneObject> scissors = tomorrow.scissors->GetSceneObject();
        test::ExpectWholeOnTop(scissors, popup->Links().days[4]->GetSceneObject(), "tomorrow's scissors at " + size,
                               {tomorrow.header->GetSceneObject()});
        const Rect cut = RectTransform::Of(scissors)->WorldRect();
        const Rect coupon = RectTransform::Of(popup->Links().days[4])->WorldRect();
        EXPECT_TRUE(coupon.Contains(cut.Min()) && coupon.Contains(cut.Max()))
            << "the scissors leave the coupon at " << size;
        EXPECT_FALSE(cut.Overlaps(RectTransform::Of(tomorrow.header)->WorldRect()))
            << "the scissors cut into the band of the day's word at " << size;
        for (const Ref<RewardItemView>& slot : tomorrow.rewards) {
            // A coupon may have more slots than rewards. The unused ones are inactive and not
            // drawn, so touching their rectangles would mean nothing.
            if (!slot->IsActiveInHierarchy()) continue;
            for (const std::string_view part : {"Icon", "Amount"}) {
                const Ref<SceneElement> shown = slot->FindChild(part);
                if (shown && shown->IsActiveInHierarchy()) {
                    EXPECT_FALSE(cut.Overlaps(RectTransform::Of(shown)->WorldRect())) << size << " " << part;
                }
            }
        }
        PopupHost::CloseAll();
        Reach("the popup gone", [&] { return !popup; });
    }
}

// The host stands beside the popup's paper, not over it, and what each coupon gives stands apart, three to a coupon as
// on the week's last day, on every shape of screen.
TEST_F(RewardScreens, TheDailyLoginPopupLaysItsPartsOutApart) {
    for (const auto& [width, height] : {std::pair{1334, 750}, {1024, 768}, {2560, 1080}}) {
        Screen::SetSize(width, height);
        const std::string size = fmt::format("{}x{}", width, height);
        WaitingDailyReward(0, 3);
        const auto popup = PopupHost::Show<DailyLoginPopup>();
        ASSERT_TRUE(popup) << size;
        Wait(1);
        const auto rectOf = [](const Ref<SceneElement>& element) { return RectTransform::Of(element)->WorldRect(); };
        const Ref<SceneElement> host = popup->FindDescendant("Host");
        const Rect panel = rectOf(popup->FindDescendant("Panel"));
        const Rect screen = rectOf(popup);
        const Ref<SceneElement> head = host->FindChild("Head");
        // The head is checked separately from the host, because a parent's rectangle need not
        // enclose its children and the head could stick out over the paper or off the screen.
        for (const Ref<SceneElement>& part : {host, head}) {
            const Rect shown = rectOf(part);
            EXPECT_FALSE(shown.Overlaps(panel)) << "the host's " << part->Name() << " covers the paper at " << size;
            EXPECT_GE(shown.x, screen.x - 0.01f) << "the host's " << part->Name() << " leaves the screen at " << size;
        }
        // Counts the coupons with three rewards. The check after the loop makes sure there was at
        // least one, otherwise the tightest layout would pass without having been looked at.
        int crowded = 0;
        for (int day = 0; day < 7; ++day) {
            std::vector<std::pair<std::string, Rect>> parts;
            int slots = 0;
            for (const Ref<RewardItemView>& slot : popup->Links().days[day]->Container().rewards) {
                if (!slot->IsActiveInHierarchy()) continue;
                ++slots;
                for (const std::string_view part : {"Icon", "Amount"}) {
                    const Ref<SceneElement> shown = slot->FindChild(part);
                    if (shown && shown->IsActiveInHierarchy())
                        parts.emplace_back(slot->Name() + "/" + std::string(part), rectOf(shown));
                }
            }
            if (slots == 3) ++crowded;
            // Compares each pair once, and never a part with itself. Three slots with an icon and
            // an amount each give 6 parts and so 15 pairs, among them a slot's own icon against
            // its own amount.
            for (size_t i = 0; i < parts.size(); ++i) {
                for (size_t j = i + 1; j < parts.size(); ++j) {
                    EXPECT_FALSE(parts[i].second.Overlaps(parts[j].second))
                        << size << " day " << day + 1 << ": " << parts[i].first << " and " << parts[j].first;
                }
            }
        }
        EXPECT_GT(crowded, 0) << "a coupon with three rewards";
        PopupHost::CloseAll();
        Reach("the popup gone", [&] { return !popup; });
    }
}

// A collected coupon's check mark stands on its corner, so that what was won stays in sight, on every shape of
// screen.
TEST_F(RewardScreens, TheDailyLoginCheckMarkLeavesTheRewardsInSight) {
    for (const auto& [width, height] : {std::pair{1334, 750}, {1024, 768}, {2560, 1080}}) {
        Screen::SetSize(width, height);
        const std::string size = fmt::format("{}x{}", width, height);
        WaitingDailyReward(0, 3);
        const auto popup = PopupHost::Show<DailyLoginPopup>();
        ASSERT_TRUE(popup) << size;
        Wait(1);
        // With the streak at 3, the days 0, 1 and 2 are the ones already collected, so these
        // coupons carry a check mark from the start.
        for (const int day : {0, 1, 2}) {
            const DailyLoginBonusDayView::RewardContainer& cell = popup->Links().days[day]->Container();
            ASSERT_TRUE(cell.checkMark->IsActiveAndEnabled()) << "day " << day;
            const Rect check = RectTransform::Of(cell.checkMark)->WorldRect();
            const Rect coupon = RectTransform::Of(popup->Links().days[day])->WorldRect();
            EXPECT_TRUE(coupon.Contains(check.Min()) && coupon.Contains(check.Max())) << size << " day " << day;
            // Counts the parts actually compared. A coupon that showed nothing would satisfy the
            // overlap checks without proving anything, so the count must end above 0.
            int shownParts = 0;
            for (const Ref<RewardItemView>& slot : cell.rewards) {
                if (!slot->IsActiveInHierarchy()) continue;
                for (const std::string_view part : {"Icon", "Amount"}) {
                    const Ref<SceneElement> shown = slot->FindChild(part);
                    if (!shown || !shown->IsActiveInHierarchy()) continue;
                    ++shownParts;
                    EXPECT_FALSE(check.Overlaps(RectTransform::Of(shown)->WorldRect()))
                        << size << " day " << day << " " << part;
                }
            }
            EXPECT_GT(shownParts, 0) << "day " << day;
        }
        PopupHost::CloseAll();
        Reach("the popup gone", [&] { return !popup; });
    }
}

// The track of days on the case stands on the popup's paper, its caption and the days under its boxes included, and
// the caption starts where the track does, on every shape of screen.
TEST_F(RewardScreens, TheDailyLoginsTrackKeepsItsWordsOnThePaper) {
    constexpr float SHEET_SIDE = 22,
                    SHEET_BOTTOM = 24;  // Where the panel's frame gives way to its sheet, in its units.
    for (const auto& [width, height] : {std::pair{1334, 750}, {1024, 768}, {2560, 1080}}) {
        Screen::SetSize(width, height);
        const std::string size = fmt::format("{}x{}", width, height);
        WaitingDailyReward(0, 3);
        const auto popup = PopupHost::Show<DailyLoginPopup>();
        ASSERT_TRUE(popup) << size;
        const Ref<SceneObject> track = popup->Links().longTermBonusViewRoot;
        // The track's items may not exist yet when the popup opens, and the loop over them below
        // would then pass without checking a single day.
        Reach("the track's days",
              [&] { return !track->GetComponentsInChildren<DailyLoginLongTermItemView>().empty(); });
        Wait(1);
        const Ref<RectTransform> panel = RectTransform::Of(track->GetTransform()->Parent()->GetSceneObject());
        // The factor from the panel's own units to world units. If a panel 600 units wide covers
        // 900 in the world, the factor is 1.5 and the side margin of 22 becomes 33.
        const float scale = panel->WorldRect().width / panel->GetRect().width;
        const Rect outer = panel->WorldRect();
        // The margin at the bottom is added to the minimum corner, as y grows upwards. The top
        // gets no margin, so the sheet reaches the panel's upper edge.
        const Rect sheet = Rect::FromMinMax(outer.Min() + Vec2(SHEET_SIDE, SHEET_BOTTOM) * scale,
                                            outer.Max() - Vec2(SHEET_SIDE, 0) * scale);
        const auto onSheet = [&](const Ref<SceneObject>& part, const std::string& what) {
            const Rect box = RectTransform::Of(part)->WorldRect();
            EXPECT_TRUE(sheet.Contains(box.Min()) && sheet.Contains(box.Max()))
                << what << " leaves the paper at " << size;
        };
        for (const Ref<DailyLoginLongTermItemView>& item :
             track->GetComponentsInChildren<DailyLoginLongTermItemView>()) {
            onSheet(item->FindChild("Day"), "a day of the track");
        }
        const Ref<SceneObject> caption = track->FindChild("Caption");
        onSheet(caption, "the caption");
        // The tolerance is two of the panel's units, scaled like the margins, so it means the same
        // at each screen size.
        EXPECT_NEAR(RectTransform::Of(caption)->WorldRect().Min().x,
                    RectTransform::Of(track->FindChild("Track"))->WorldRect().Min().x, 2 * scale)
            << "the caption starts with the track at " << size;
        PopupHost::CloseAll();
        Reach("the popup gone", [&] { return !popup; });
    }
}

// Follows one daily login from opening to payout on a day when the week's fourth coupon and a
// long-term reward fall together.
TEST_F(RewardScreens, TheDailyLoginCutsTodaysCouponAndPresentsAReachedLongTermReward) {
    const ItemBundle weekly = WaitingDailyReward(0, 3);
    GetMetaGame().Cheats().SetLongTermLoginState(7);
    SendQueue();
    const ItemBundle longTerm = *GetMetaGame().GetBundle(ItemBundle::SourceType::DailyLoginLongTerm);
    const int64_t before = Coins();

    const auto popup = PopupHost::Show<DailyLoginPopup>();
    ASSERT_TRUE(popup);
    const auto& days = popup->Links().days;
    ASSERT_EQ(days.size(), 7u);
    // The box is opened by the daily login itself, so its arrival marks the point at which today's
    // coupon has been cut. The check marks below are read at that moment, before anything has been
    // paid.
    Reach("the long-term reward presented", [] { return PopupHost::IsOpen<BoxedRewardPopup>(); });
    EXPECT_TRUE(days[3]->Container().checkMark->IsEnabled());
    EXPECT_FALSE(days[4]->Container().checkMark->IsEnabled());
    EXPECT_EQ(days[4]->Container().header->LocalizationKey(), DailyLoginBonusDayView::LOCALIZATION_TOMORROW);
    const auto& items = popup->Links().longTermBonusView->Items();
    ASSERT_FALSE(items.empty());
    // The first item of the track is the reward just reached, while the last one still lies ahead
    // and has to stay unclaimed.
    EXPECT_EQ(items.front()->State(), ClaimState::Claiming);
    EXPECT_EQ(items.back()->State(), ClaimState::Unclaimed);

    // Only shown: the daily login pays it out.
    const auto box = PopupHost::Get<BoxedRewardPopup>();
    Wait(1.5);
    box->Clicked();
    Wait(1);
    box->Clicked();
    Reach("the box gone", [&] { return !box; });
    EXPECT_EQ(Coins(), before);

    // A future reward tells what it holds, until the next touch.
    Wait(2);
    items.back()->Clicked();
    ASSERT_TRUE(items.back()->Tooltip());
    // Touches a spot near the screen's corner, away from the item, to show that a touch elsewhere
    // puts the tooltip away.
    Click(Vec2{10, 10});
    EXPECT_FALSE(items.back()->Tooltip());

    popup->Close();
    Reach("the popup gone", [&] { return !popup; });
    // Closing the daily login pays both bundles together, although the long-term one was presented
    // in a box of its own earlier.
    EXPECT_EQ(Coins(), before + CoinsIn(weekly) + CoinsIn(longTerm));
    // The counter counts each reward in as it lands, once.
    Wait(1);
    EXPECT_EQ(MainHUDTopBar::Instance()->CoinCounter()->Value(), Coins());
    EXPECT_FALSE(GetMetaGame().GetBundle(ItemBundle::SourceType::DailyLoginWeekly));
    EXPECT_FALSE(GetMetaGame().GetBundle(ItemBundle::SourceType::DailyLoginLongTerm));
    ExpectServerAgrees();
}

// The map brings up the daily login at the first visit while a day's reward waits, and not again once it is paid.
TEST_F(RewardScreens, OverTwoWeeksTheDailyLoginComesOnceADayAndTheTrackGrows) {
    GetMetaGame().Cheats().SetLevelProgress(1);
    SendQueue();
    // Kept as a starting point, since the boot may already have counted days as played. The later
    // numbers are relative to it.
    const int playedBefore = GetMetaGame().State().longTermLoginBonusState.totalDaysPlayed;
    int opened = 0;
    int presented = 0;
    // Lives outside the loop over the days so that a box is counted once, however many frames it
    // is polled for.
    Ref<BoxedRewardPopup> lastBox;
    for (int day = 0; day < 14; ++day) {
        SCOPED_TRACE(day);
        // Each day leaves that day's rewards waiting, as the server's clock does at the first visit of a day.
        GetMetaGame().Cheats().SetDailyLoginState(day / 7, day % 7);
        // Here the count is set to one more than the start already on the first day, so after 14
        // days it stands at playedBefore + 14.
        GetMetaGame().Cheats().SetLongTermLoginState(playedBefore + day + 1);
        SendQueue();
        const int64_t before = Coins();
        const ItemBundle weekly = *GetMetaGame().GetBundle(ItemBundle::SourceType::DailyLoginWeekly);
        // Kept as an optional, because most days reach no long-term reward. A missing one adds 0
        // to the expected balance.
        const auto longTerm = GetMetaGame().GetBundle(ItemBundle::SourceType::DailyLoginLongTerm);

        // The first visit has to bring up the daily login and the second has to go straight to the
        // map. Together they raise the counter by exactly one a day, which is checked after the
        // loop.
        for (int visit = 0; visit < 2; ++visit) {
            SceneManager::LoadScene<WorldScene>();
            const auto arrived = [] {
                const Ref<WorldScene> scene = WorldScene::Instance();
                return scene && !scene->IsEntryFlow() && !SceneManager::Instance()->IsChangingScene();
            };
            Reach("the map or its daily login", [&] { return arrived() || PopupHost::IsOpen<DailyLoginPopup>(); });
            if (arrived()) continue;
            ++opened;
            const Ref<DailyLoginPopup> popup = PopupHost::Get<DailyLoginPopup>();
            // The show ends in one of two ways: with a box on top when a long-term reward is
            // reached, or with the popup having finished appearing.
            Reach("the end of the show",
                  [&] { return PopupHost::IsOpen<BoxedRewardPopup>() || !popup->IsAppearing(); });
            Wait(3);
            popup->Close();
            // A reached long-term reward opens over the closing popup, which waits for it.
            Reach("the map", [&] {
                // Runs at each poll, so the box is tapped again and again until it has opened and
                // closed. The popup below waits for it, and without the taps the map would not be
                // reached.
                if (const Ref<BoxedRewardPopup> box = PopupHost::Get<BoxedRewardPopup>()) {
                    if (box != lastBox) ++presented;
                    lastBox = box;
                    box->Clicked();
                }
                return arrived();
            });
        }
        EXPECT_EQ(opened, day + 1);
        EXPECT_EQ(Coins(), before + CoinsIn(weekly) + (longTerm ? CoinsIn(*longTerm) : 0));
    }
    EXPECT_EQ(GetMetaGame().State().longTermLoginBonusState.totalDaysPlayed, playedBefore + 14);
    EXPECT_GE(presented, 1);
    ExpectServerAgrees();
}

// Two weeks on the test clock, the server's and the device's together: the first visit to the map of each day
// brings up that day's rewards, which the server gave at the day's first answer, and a later visit does not. The
// game is killed in the middle of three claims, as the popup closes, a frame later, and while a reached long-term
// reward is shown, and each reward is still paid once.
TEST_F(RewardScreens, OverTwoWeeksOnTheTestClockEachDaysRewardIsPaidOnceThroughKills) {
    GetMetaGame().Cheats().SetLevelProgress(1);
    SendQueue();
    // Unlike the test before, this also asks for no popup to be open, so a daily login or a box
    // still on screen does not count as having arrived.
    const auto arrived = [] {
        const Ref<WorldScene> scene = WorldScene::Instance();
        return scene && !scene->IsEntryFlow() && !SceneManager::Instance()->IsChangingScene() && PopupHost::Empty();
    };
    // Maps a day to the number of frames between the close and the kill: none on day 2, one on day
    // 3 and 40 on day 6. On the other days the game is left to finish.
    const std::map<int, int> killAfterFrames = {{2, 0}, {3, 1}, {6, 40}};
    // Read on the first day, whose visit is already counted. Day 13 therefore ends at playedBefore
    // + 13, where the test with cheats reaches + 14.
    const int playedBefore = GetMetaGame().State().longTermLoginBonusState.totalDaysPlayed;
    int presented = 0;
    for (int day = 0; day < 14; ++day) {
        SCOPED_TRACE(day);
        if (day > 0) {
            // The device sleeps through the night; back in the morning, the game asks the server what is new.
            Application::Current().SetPaused(true);
            // The clock moves while the game is paused, and a frame runs before it resumes, so the
            // game meets the new day as a return from the background.
            standins::StandIns::Start().MoveClock(TimeSpan::FromHours(24));
            Step();
            Application::Current().SetPaused(false);
            Reach("the day's rewards",
                  [] { return GetMetaGame().GetBundle(ItemBundle::SourceType::DailyLoginWeekly).has_value(); });
        }
        const ItemBundle weekly = *GetMetaGame().GetBundle(ItemBundle::SourceType::DailyLoginWeekly);
        const auto longTerm = GetMetaGame().GetBundle(ItemBundle::SourceType::DailyLoginLongTerm);
        const int today = GetMetaGame().State().dailyLoginBonusState.currentCycleStreak;
        EXPECT_EQ(today, day % 7);
        EXPECT_EQ(GetMetaGame().State().longTermLoginBonusState.totalDaysPlayed, playedBefore + day);
        const int64_t before = Coins();

        int opened = 0;
        bool killed = false;
        for (int visit = 0; visit < 2; ++visit) {
            SceneManager::LoadScene<WorldScene>();
            // Loops because a kill interrupts the visit: after the new boot the same wait decides
            // again whether the map or the daily login has come. Without a kill the second pass
            // finds the map and leaves.
            while (true) {
                Reach("the map or its daily login", [&] { return arrived() || PopupHost::IsOpen<DailyLoginPopup>(); });
                if (arrived()) break;
                ++opened;
                const Ref<DailyLoginPopup> popup = PopupHost::Get<DailyLoginPopup>();
                Reach("the end of the show",
                      [&] { return PopupHost::IsOpen<BoxedRewardPopup>() || !popup->IsAppearing(); });
                Wait(3);
                const auto& days = popup->Links().days;
                ASSERT_EQ(days.size(), 7u);
                EXPECT_TRUE(days[today]->Container().checkMark->IsEnabled()) << "today's coupon is cut";
                // On the week's last day there is no next coupon to look at, and today + 1 would
                // be 7, past the end of the list.
                if (today < 6) EXPECT_FALSE(days[today + 1]->Container().checkMark->IsEnabled());
                popup->Close();
                // At most one kill a day. Without the flag, a daily login that comes back after
                // the restart would be killed again and again.
                if (const auto kill = killAfterFrames.find(day); kill != killAfterFrames.end() && !killed) {
                    killed = true;
                    Step(kill->second);
                    Kill();
                    BootToWorld({.cheats = true});
                    // The popup and its coupons belonged to the game that was killed, so nothing
                    // taken from them is used from here on.
                    continue;
                }
                // A reached long-term reward opens over the closing popup, which waits for it.
                Ref<BoxedRewardPopup> lastBox;
                Reach("the map", [&] {
                    if (const Ref<BoxedRewardPopup> box = PopupHost::Get<BoxedRewardPopup>()) {
                        if (box != lastBox) ++presented;
                        lastBox = box;
                        box->Clicked();
                    }
                    return arrived();
                });
            }
        }
        // A claim that the kill cut off before it was kept comes again, and only then.
        EXPECT_GE(opened, 1);
        // After a kill the daily login may come back once, if the claim was not kept in time, or
        // not at all if it was. The balance below must be the same in both cases, and it is the
        // real proof of a single payout.
        EXPECT_LE(opened, killed ? 2 : 1);
        EXPECT_EQ(Coins(), before + CoinsIn(weekly) + (longTerm ? CoinsIn(*longTerm) : 0));
        EXPECT_FALSE(GetMetaGame().GetBundle(ItemBundle::SourceType::DailyLoginWeekly));
        ExpectServerAgrees();
        const auto record = Servers().gameServer.Record(GetPlayer().UserId());
        ASSERT_TRUE(record.state);
        try {
            // Validate() throws on a difference between the two states. Catching it turns the
            // mismatch into a failure of this day, and the remaining days still run.
            record.state->Validate(GetMetaGame().State());
        } catch (const meta::SyncedStateMismatch& mismatch) {
            ADD_FAILURE() << "The game and the server disagree: " << mismatch.what();
        }
    }
    EXPECT_EQ(GetMetaGame().State().longTermLoginBonusState.totalDaysPlayed, playedBefore + 13);
    EXPECT_GE(presented, 1);
}

TEST_F(RewardScreens, AnEventCountsDownToItsEndAndStopsAtNought) {
    // Builds a small view for the test, an EventView with a single text below it. The tag on the
    // label is how the view finds where to write the countdown.
    AddTemplates(R"(
TestEventView: {EventView: , /Timer: {size: [300, 40], Text: {size: 30}, LabelTag: timer}}
)");
    const auto host = PopupHost::Show<QuestionPopup>();
    const auto view = Instantiate<EventView>("TestEventView", host);
    const auto timer = view->FindChild("Timer")->GetComponent<Text>();
    view->SetEvent(nullptr, FrameTime::UtcNow() + TimeSpan::FromMinutes(90));
    // No frame has run since SetEvent(), so the text must already be written by the call itself
    // and show the full 90 minutes.
    EXPECT_EQ(timer->GetText(), Formatting::FormatCountdownHMS(TimeSpan::FromMinutes(90)));
    // Slightly more than a second, so that the seconds on the label are bound to have changed even
    // with rounding.
    Wait(1.05);
    EXPECT_LE(view->TimeLeft(), TimeSpan::FromMinutes(90) - TimeSpan::FromSeconds(1));
    EXPECT_NE(timer->GetText(), Formatting::FormatCountdownHMS(TimeSpan::FromMinutes(90)));

    // This event ended five minutes ago. The time left has to stop at zero, and the label must
    // show a countdown of nought and not a negative time.
    view->SetEvent(nullptr, FrameTime::UtcNow() - TimeSpan::FromMinutes(5));
    EXPECT_EQ(view->TimeLeft(), TimeSpan());
    EXPECT_EQ(timer->GetText(), Formatting::FormatCountdownHMS(TimeSpan()));
}

}  // namespace
}  // namespace quillby::game
