// The game's ads against the stand-in ad network, whose advert is a dialog that the test answers.

#include "game/shop/ads.h"

#include "game/backend/login/vantor_login_system.h"
#include "game/backend/sdk/session_manager.h"
#include "game/level_ui/popups/level_start_popup.h"
#include "game/scene_manager/scene_manager.h"
#include "game/scenes/picked_saga_level_flow.h"
#include "game/scenes/world_scene.h"
#include "game/shop/cross_promo_popup.h"
#include "game/shop/local_notification_permission_popup.h"
#include "standins/device/commerce.h"
#include "standins/device/dialogs.h"
#include "tests/support/game/game_test.h"

namespace quillby::test {
namespace {

using namespace game;

constexpr std::string_view GIFT_BOX = "RewardVideo.GiftBox";
constexpr int FINISH = 0;
constexpr int SKIP = 1;

class AdsTest : public GameTest {
protected:
    struct Outcome {
        std::vector<std::string> paidSources;
        int failures = 0;
    };

    static Ads& GetAds() { return *Ads::Instance(); }

    bool AdIsUp() const { return Device().dialogs->Current() && Device().dialogs->Current()->id == "ad"; }

    void AskForVideo(Outcome& outcome) {
        ASSERT_TRUE(GetAds().ShowVideoReward(
            GIFT_BOX, [&outcome](const std::string& sourceId) { outcome.paidSources.push_back(sourceId); },
            [&outcome] { ++outcome.failures; }));
    }
};

TEST_F(AdsTest, RegistersEveryPlacementOnceAcrossInits) {
    BootToWorld();
    AdsConfig config;
    config.levelCompletedAdLevelRanges = {{"Survey.A", {10, 20}}, {"Survey.B", {30, 40}}};
    GetAds().Init(config);
    GetAds().Init(config);
    // Only a started ads session asks the network for ads.
    EXPECT_TRUE(SessionManager::Instance()->Ads().IsSessionStarted());

    std::vector<std::string> names;
    for (const Ref<AdPlacement>& placement : GetAds().Placements()) names.push_back(placement->Name());
    EXPECT_THAT(names, testing::UnorderedElementsAre("LevelStartInterstitial.EndOfContent", "Survey.A", "Survey.B",
                                                     "RewardVideo.ExtraTurns", "RewardVideo.GiftBox", "NewsFeed.xp",
                                                     "PortfolioPromo.Default"));
    std::vector<std::string> interstitials;
    for (const Ref<AdPlacement>& placement : GetAds().Interstitials()) interstitials.push_back(placement->Name());
    EXPECT_THAT(interstitials, testing::ElementsAre("LevelStartInterstitial.EndOfContent", "Survey.A", "Survey.B"));

    // The stand-in has no survey at the end of the content, and a video may not be shown as a plain placement.
    Reach("a ready video", [] { return GetAds().IsReady(GIFT_BOX); });
    EXPECT_FALSE(GetAds().IsReady("LevelStartInterstitial.EndOfContent"));
    EXPECT_FALSE(GetAds().IsReady("Nowhere"));
    EXPECT_FALSE(GetAds().Show(GIFT_BOX));
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Reward video should not be shown this way")));
}

// As the map opens after a won level, one survey is shown before its popups come.
TEST_F(AdsTest, TheMapShowsASurveyAsItOpensAfterAWonLevel) {
    BootToWorld();
    ReadOnToTheMap();
    AdsConfig config;
    config.levelCompletedAdLevelRanges = {{"Survey.Won", {0, 1000}}, {"Survey.Later", {0, 1000}}};
    GetAds().Init(config);
    Reach("a ready survey", [] { return GetAds().IsReady("Survey.Won") && GetAds().IsReady("Survey.Later"); });
    SceneManager::LoadScene<WorldScene>(WorldSceneData{.levelEndReason = LevelEndReason::Completed});
    Reach("the survey", [this] { return AdIsUp() && WorldScene::Instance(); });
    EXPECT_TRUE(WorldScene::Instance()->IsEntryFlow());
    Device().dialogs->Press(FINISH);
    Reach("the end of the arrival", [] { return !WorldScene::Instance()->IsEntryFlow(); });
    EXPECT_FALSE(AdIsUp());
}

// The other games are shown, in their frame, to a player who leaves a level that went wrong and to one who has just
// answered whether the game may send word.
TEST_F(AdsTest, TheCrossPromotionFollowsALevelLeftAndTheAnswerAboutNotifications) {
    BootToWorld();
    ReadOnToTheMap();
    Reach("a ready promotion", [] { return GetAds().IsReady("NewsFeed.xp"); });
    const auto expectPromotion = [this](std::string_view after) {
        Reach("the promotion", [this] { return AdIsUp(); });
        EXPECT_TRUE(PopupHost::IsOpen<CrossPromoPopup>()) << after;
        // Its frame goes with it.
        Device().dialogs->Press(SKIP);
        Reach("the promotion gone", [] { return !GetAds().IsShowingAd() && PopupHost::Empty(); });
    };

    const Ref<LocalNotificationPermissionPopup> question = LocalNotificationPermissionPopup::TryShow();
    ASSERT_TRUE(question);
    Wait(0.5);
    question->ReplyNo();
    expectPromotion("the answer");

    const Ref<LevelStartPopup> retry = PopupHost::Show<LevelStartPopup>(
        {{"levelFlow", std::shared_ptr<ILevelFlow>(std::make_shared<PickedSagaLevelFlow>(13))},
         {"levelEndReason", LevelEndReason::Exited}});
    Reach("the level's popup", [&] { return retry && !retry->IsAppearing(); });
    retry->CloseButtonPressed();
    expectPromotion("the level left");
}

TEST_F(AdsTest, NewsFeedKeepsItsShapeOnEitherSide) {
    const struct {
        float width, height;
        Rect area;
    } cases[] = {
        {1920, 1080, Rect{0.1f, 0.1f, 0.8f, 0.8f}},
        {1080, 1920, Rect{0.1f, 0.1f, 0.8f, 0.8f}},
        {1024, 768, Rect{0.05f, 0.1625f, 0.9f, 0.675f}},
    };
    for (const auto& [width, height, area] : cases) {
        const Rect got = Ads::GetNewsFeedSize(width, height);
        EXPECT_NEAR(got.x, area.x, 1e-5) << width << "x" << height;
        EXPECT_NEAR(got.y, area.y, 1e-5) << width << "x" << height;
        EXPECT_NEAR(got.width, area.width, 1e-5) << width << "x" << height;
        EXPECT_NEAR(got.height, area.height, 1e-5) << width << "x" << height;
    }
}

// Asked for again while one plays, a video only refuses: the one that plays pays once, keeps the lock that stops
// the terms coming up on the way back, and the placement is ready again afterwards.
TEST_F(AdsTest, VideoPaysOnceHoweverOftenAskedWhileItPlays) {
    BootToWorld();
    Reach("a ready video", [] { return GetAds().IsReady(GIFT_BOX); });

    Outcome outcome;
    AskForVideo(outcome);
    Reach("the advert", [this] { return AdIsUp() && GetAds().IsShowingAd(); });
    EXPECT_TRUE(GetAds().IsWaitingForVideoReward());
    for (int again = 1; again <= 3; ++again) {
        AskForVideo(outcome);
        Step();
        EXPECT_EQ(outcome.failures, again);
        EXPECT_TRUE(VantorLoginSystem::Instance()->SkipsTermsAndErasureResumeChecks());
        EXPECT_TRUE(GetAds().IsWaitingForVideoReward());
    }

    Device().dialogs->Press(FINISH);
    Reach("the reward", [&] { return !outcome.paidSources.empty(); });
    const auto video = [] {
        for (const Ref<AdPlacement>& placement : GetAds().Placements()) {
            if (placement->Name() == GIFT_BOX) return dynamic_cast<RewardVideoAdPlacement*>(placement.Get());
        }
        return static_cast<RewardVideoAdPlacement*>(nullptr);
    };
    ASSERT_TRUE(video());
    EXPECT_EQ(video()->RewardVoucherId(), "voucher-1");
    Step(120);
    EXPECT_EQ(outcome.paidSources.size(), 1);
    EXPECT_EQ(outcome.failures, 3);
    EXPECT_FALSE(GetAds().IsWaitingForVideoReward());
    EXPECT_FALSE(GetAds().IsShowingAd());
    EXPECT_FALSE(VantorLoginSystem::Instance()->SkipsTermsAndErasureResumeChecks());

    // The next show starts afresh, and a skipped video pays nothing.
    Reach("the video ready again", [] { return GetAds().IsReady(GIFT_BOX); });
    AskForVideo(outcome);
    Reach("the advert", [this] { return AdIsUp(); });
    Device().dialogs->Press(SKIP);
    Reach("the refusal", [&] { return outcome.failures == 4; });
    EXPECT_EQ(video()->RewardVoucherId(), "");
    Step(60);
    EXPECT_EQ(outcome.paidSources.size(), 1);
    EXPECT_FALSE(GetAds().IsWaitingForVideoReward());
}

// A session restart registers the placements anew while a promotion is up; whoever waits for it goes on.
TEST_F(AdsTest, PromotionRoutineEndsWhenItsPlacementIsReplaced) {
    BootToWorld();
    Reach("a ready promotion", [] { return GetAds().IsReady("PortfolioPromo.Default"); });
    const Routine promotion = GetAds().ShowPortfolioPromo();
    Reach("the advert", [this] { return AdIsUp() && GetAds().IsShowingAd(); });
    Step(10);
    EXPECT_TRUE(promotion.IsRunning());

    GetAds().Init({});
    Step(2);
    EXPECT_FALSE(promotion.IsRunning());
    Device().dialogs->Press(SKIP);
    Reach("the advert gone", [] { return !GetAds().IsShowingAd(); });
}

// A session restart registers the placements anew, with services of its own, while a video plays: the video that was
// asked for fails once, for no result can reach it now, and the terms are checked again on the way back.
TEST_F(AdsTest, VideoFailsOnceWhenASessionRestartReplacesItsPlacement) {
    BootToWorld();
    Reach("a ready video", [] { return GetAds().IsReady(GIFT_BOX); });
    Outcome outcome;
    AskForVideo(outcome);
    Reach("the advert", [this] { return AdIsUp() && GetAds().IsShowingAd(); });

    GetAds().Init({});
    Step(2);
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_FALSE(GetAds().IsWaitingForVideoReward());
    EXPECT_FALSE(VantorLoginSystem::Instance()->SkipsTermsAndErasureResumeChecks());
    Device().dialogs->Press(FINISH);
    Step(60);
    EXPECT_TRUE(outcome.paidSources.empty());
    EXPECT_EQ(outcome.failures, 1);
}

TEST_F(AdsTest, VideoThatIsNotReadyFailsAtOnce) {
    Device().adNetwork->hasAds = false;
    BootToWorld();
    Step(10);
    Outcome outcome;
    AskForVideo(outcome);
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_TRUE(outcome.paidSources.empty());
    EXPECT_FALSE(GetAds().IsWaitingForVideoReward());
    EXPECT_FALSE(VantorLoginSystem::Instance()->SkipsTermsAndErasureResumeChecks());
    EXPECT_FALSE(GetAds().ShowVideoReward("NewsFeed.xp", {}, {}));
}

}  // namespace
}  // namespace quillby::test
