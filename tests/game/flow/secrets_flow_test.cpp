// The flows of the Secrets mode against the stand-in server: its levels' tokens, the results of a week that ended while
// the game was closed, and a week from its intro to its results and the next week.

#include <fstream>

#include "engine/platform/screen.h"
#include "game/backend/server/client_operation_manager.h"
#include "game/content/file_cache.h"
#include "game/content/localization/localized_text.h"
#include "game/content/localization/localizer.h"
#include "game/events/double_token/double_token_tag.h"
#include "game/events/secrets/leaderboard_popup.h"
#include "game/events/secrets/secret_token_counter_view.h"
#include "game/events/secrets/secrets_event_results_popup.h"
#include "game/events/secrets/secrets_event_view.h"
#include "game/events/secrets/secrets_leaderboard_button.h"
#include "game/events/secrets/secrets_new_case_available_popup.h"
#include "game/events/zudez_izad/zudez_izad_league_popups.h"
#include "game/events/zudez_izad/zudez_izad_popup.h"
#include "game/events/zudez_izad/zudez_izad_reward_icon.h"
#include "game/flow/quest_level_flow.h"
#include "game/flow/secrets/secrets_event_results_flow.h"
#include "game/flow/secrets/secrets_game_flow.h"
#include "game/flow/secrets/secrets_level_flows.h"
#include "game/flow_api/game_flow.h"
#include "game/level/game_state_manager.h"
#include "game/level_ui/popups/level_start_popup.h"
#include "game/level_ui/running_level.h"
#include "game/map/hud_controller.h"
#include "game/scene_manager/scene_manager.h"
#include "game/scenes/world_scene.h"
#include "game/shop/offer_popup.h"
#include "game/shop/offer_system.h"
#include "game/story/case/case_button_view.h"
#include "game/story/case/case_popup.h"
#include "game/story/quest_hotspot.h"
#include "game/tutorial/hint_arrow.h"
#include "game/widgets/boxed_reward_popup.h"
#include "game/widgets/spinner_popup.h"
#include "shared/config/master_configuration.h"
#include "shared/meta/events/secrets_event.h"
#include "shared/meta/events/zudez_izad_event.h"
#include "shared/meta/meta_game.h"
#include "tests/game/flow/fake_map.h"
#include "tests/support/folders.h"
#include "tests/support/game/game_test.h"

namespace quillby::game {
namespace {

std::vector<int> Ids(const std::vector<QuestState>& states) {
    std::vector<int> ids;
    for (const QuestState& state : states) ids.push_back(state.id);
    return ids;
}

int64_t AmountOf(const std::optional<MetaGameRewards>& rewards, const std::string& type) {
    if (!rewards) return 0;
    const auto found = std::ranges::find(rewards->consumables, type, &ConsumableBalance::type);
    return found == rewards->consumables.end() ? 0 : found->amount;
}

// The Secrets flow on a map of fakes, beside the real map, which it needs only to be calm. It lists no level flows.
class TestSecretsGameFlow : public SecretsGameFlow {
public:
    Ref<ILocationController> LocationController() override { return map.get(); }
    Ref<IQuestListView> QuestListView() const override { return map.get(); }
    Ref<IHUDController> HudController() const override { return map.get(); }

    std::shared_ptr<fakes::FakeMap> map = std::make_shared<fakes::FakeMap>();

protected:
    void GetFlows(FlowList&, std::shared_ptr<IEventFlow>) override {}
};

class SecretsFlowTest : public test::GameTest {
protected:
    void SetUp() override {
        BootToSplash({.cheats = true});
        GetPlayer().MasterConfiguration()->clientConfig.secretsEnabled = true;
        GetPlayer().MasterConfiguration()->clientConfig.secretsLeaderboardAlwaysUnlocked = true;
        Sync();
    }

    void Sync() {
        const Routine sent = ClientOperationManager::Instance()->Flush();
        Reach("a sync", [sent] { return sent.IsFinished(); });
    }

    // Until `isOver`, closes each popup once it has appeared, but for the spinner, which goes by itself; gives their
    // classes in order, and the content of each.
    std::vector<std::pair<std::string, ContentTable>> ClosePopupsUntil(std::string_view what,
                                                                       const std::function<bool()>& isOver) {
        std::vector<Ref<Popup>> seen;
        std::vector<std::pair<std::string, ContentTable>> shown;
        Reach(what, [&] {
            const Ref<Popup> top = PopupHost::TopmostPopup();
            if (top && !top->IsAppearing() && std::ranges::find(seen, top) == seen.end()) {
                seen.push_back(top);
                const Popup& popup = *top;
                shown.emplace_back(ClassNameOf(typeid(popup)), top->Content());
                if (!top.As<SpinnerPopup>()) top->Close();
            }
            return isOver();
        });
        return shown;
    }

    static std::vector<std::string> ClassesOf(const std::vector<std::pair<std::string, ContentTable>>& shown) {
        std::vector<std::string> classes;
        for (const auto& [name, content] : shown) classes.push_back(name);
        return classes;
    }

    // Once the story is done the story's map gives way to the Secrets map, which opens with the week's intro; gives
    // the popups shown on the way.
    Ref<SecretsGameFlow> ReachTheSecretsMap(std::vector<std::pair<std::string, ContentTable>>* shown = nullptr) {
        GetMetaGame().Cheats().SetChapterProgress(99);
        Sync();
        Ref<SecretsGameFlow> flow;
        auto popups = ClosePopupsUntil("the Secrets map", [&] {
            const Ref<WorldScene> scene = WorldScene::Instance();
            flow = scene ? Ref<SecretsGameFlow>(dynamic_cast<SecretsGameFlow*>(IGameFlow::Current().Get())) : nullptr;
            return flow && !scene->IsEntryFlow() && GetPlayer().Data().localData.secrets.hasConfirmedIntro;
        });
        if (shown) *shown = std::move(popups);
        return flow;
    }

    // Pays the trail off on its popup and waits until it is claimed and the map is calm again.
    void PayOffTheTrail(const Ref<SecretsGameFlow>& flow) {
        const Ref<QuestHotspot> trail = flow->QuestListView()->GetQuestHotspot(TrailQuest().id);
        ASSERT_TRUE(trail && trail->Quest());
        Reach("a calm map", [&] { return !flow->IsBusy() && PopupHost::Empty(); });
        GetMetaGame().Cheats().SetConsumables(ConsumableType::SecretToken, 1'000'000);
        ASSERT_TRUE(GetMetaGame().CanClaimSecretsQuestProgress(TrailQuest().id));
        flow->ShowQuestPopup(*trail->Quest());
        ClosePopupsUntil("the trail paid off and its popup closed", [] {
            const std::optional<QuestState> state = GetMetaGame().GetQuestState(TrailQuest().id);
            return (GetMetaGame().HasCompletedQuest(TrailQuest().id) || (state && state->isCompleted)) &&
                   PopupHost::Empty();
        });
    }

    struct KeyWeek {
        bool isTheWeeksLastReport = false;
        bool joinsTheWeek = true;
        bool playsTheChase = false;
    };

    // Pays every secret of the report off and lets the week run out: the key comes, which reveals the report's last
    // item; the report is closed on its own case page and the map moves on to the next report.
    void PlayTheReportToItsKey(KeyWeek week);

    static const Quest& TrailQuest() {
        static const Quest quest{.id = 1902, .type = QuestType::SecretsTrail};
        return quest;
    }
};

// The tokens collected are booked on top of the level's own rewards, and the bonus coins of the boosters that went off
// after the win on top of its coins. While double tokens run, which is within a league, the tokens double and the coins
// do not. The screens show what the balance was given: a group's level pays its coins too.
TEST_F(SecretsFlowTest, ALevelBooksTheTokensItCollectedOnTopOfItsRewards) {
    const struct {
        const char* what;
        bool group;
        int collected;
        bool doubled;
        int bombs;
        int64_t tokens;
        int64_t coins;
    } cases[] = {
        {"a trail level", false, 4, false, 0, 4, 40},
        {"a group", true, 5, false, 0, 5, 40},
        {"nothing collected", false, 0, false, 0, 0, 40},
        {"bombs after the win", false, 0, false, 3, 0, 40 + 3 * 2},
        {"a trail level at double", false, 4, true, 0, 8, 40},
        {"a group at double", true, 5, true, 0, 10, 40},
        {"nothing collected at double", false, 0, true, 0, 0, 40},
        {"bombs after the win at double", false, 4, true, 1, 8, 40 + 2},
    };
    // Past the level from which the leagues and their double tokens begin.
    GetMetaGame().Cheats().SetChapterProgress(2);
    GetMetaGame().Cheats().SetLevelProgress(6);
    Sync();
    for (const auto& [what, group, collected, doubled, bombs, tokens, coins] : cases) {
        if (doubled && !GetMetaGame().TokenMultiplier()) {
            // On to the next double tokens on the servers' clock.
            for (int hours = 0; hours < 8 * 24 && !GetMetaGame().TokenMultiplier(); hours += 6) {
                standins::StandIns::Start().MoveClock(TimeSpan::FromHours(6));
                Sync();
            }
            ASSERT_TRUE(GetMetaGame().TokenMultiplier());
            ASSERT_EQ(GetMetaGame().TokenMultiplier()->multiplier, 2);
            ASSERT_TRUE(GetMetaGame().GetZudezIzadEvent()) << "double tokens run only within a league";
            // As the level's start does, which joins them.
            GetMetaGame().GetDoubleTokenEvent()->OnLevelStarted();
        }
        ASSERT_EQ(GetMetaGame().TokenMultiplier().has_value(), doubled) << what;
        const auto handler = std::make_shared<SecretsQuestCompletedFlowHandler>();
        std::shared_ptr<SecretsLevelFlow> flow =
            group ? std::make_shared<SecretsQuestGroupFlow>(Player::Instance(), TrailQuest(),
                                                            GetMetaGame().GetSecretsEvent(), nullptr, handler)
                  : std::make_shared<SecretsLevelFlow>(Player::Instance(), TrailQuest(),
                                                       GetMetaGame().GetSecretsEvent(), nullptr, handler, nullptr);
        EXPECT_EQ(flow->TokenMultiplier().has_value(), doubled) << what;
        meta::LevelOutcome outcome{.isCompleted = true, .score = 1000};
        if (collected > 0) outcome.metaCollectiblesCollected = {{ConsumableType::SecretToken, collected}};
        if (bombs > 0) outcome.levelCompleteBoosters = {{TileType::BoosterBomb, bombs}};
        const int64_t coinsBefore = GetMetaGame().GetConsumables(ConsumableType::Coins);
        const int64_t tokensBefore = GetMetaGame().GetConsumables(ConsumableType::SecretToken);
        flow->EnterLevelSession({});
        flow->CompleteLevelSession(outcome);
        const std::optional<MetaGameRewards> won = flow->LevelCompletionRewards();
        EXPECT_EQ(AmountOf(won, ConsumableType::SecretToken), tokens) << what;
        EXPECT_EQ(AmountOf(won, ConsumableType::Coins), coins) << what;
        EXPECT_EQ(GetMetaGame().GetConsumables(ConsumableType::Coins) - coinsBefore, coins) << what;
        EXPECT_EQ(GetMetaGame().GetConsumables(ConsumableType::SecretToken) - tokensBefore, tokens) << what;
        EXPECT_TRUE(won && won->eventProgress.empty()) << what;
        EXPECT_TRUE(GetPlayer().Data().localData.secrets.hasFinishedFTUE) << what;
    }
}

// The week ended while the game was closed: its reward waits, and the results flow stands for it; a reward of a week
// that the game does not know is claimed unseen, and nothing is built while a week is pinned.
TEST_F(SecretsFlowTest, AnEndedWeeksRewardMakesOneResultsFlowAndStaleOnesAreClaimed) {
    const std::shared_ptr<meta::SecretsEvent> week = GetMetaGame().GetSecretsEvent();
    ASSERT_TRUE(week);
    week->TryJoinEvent();
    Sync();
    standins::StandIns::Start().MoveClock(TimeSpan::FromDays(7));
    Servers().gameServer.EditState(GetPlayer().UserId(), [](meta::MetaGameSyncedSaveData& state) {
        state.bundles.insert(state.bundles.begin(), ItemBundle{.id = "Secrets-gone",
                                                               .source = ItemBundle::SourceType::SecretsLeaderboard,
                                                               .sourceId = "a-week-long-gone"});
    });
    Sync();
    ASSERT_EQ(GetMetaGame().GetSecretsEventRewards().size(), 2u) << "the stale one and the week's";

    const std::shared_ptr<meta::SecretsEvent> ended = GetMetaGame().GetEvent<meta::SecretsEvent>(
        [&](const meta::SecretsEvent& event) { return event.Id() == week->Id(); });
    ASSERT_TRUE(ended);
    GetMetaGame().CacheSecretEvent(ended);
    std::vector<std::shared_ptr<ILevelFlow>> flows;
    SecretsEventResultsFlow::GetFlows(flows, nullptr);
    EXPECT_TRUE(flows.empty()) << "while pinned";
    EXPECT_EQ(GetMetaGame().GetSecretsEventRewards().size(), 2u);

    GetMetaGame().CacheSecretEvent(nullptr);
    SecretsEventResultsFlow::GetFlows(flows, nullptr);
    ASSERT_EQ(flows.size(), 1u);
    const auto results = std::dynamic_pointer_cast<SecretsEventResultsFlow>(flows.front());
    ASSERT_TRUE(results);
    EXPECT_EQ(results->GameEventId(), week->Id());
    EXPECT_TRUE(results->ShouldStart());
    EXPECT_EQ(results->Priority(), 8);
    EXPECT_EQ(results->BlockingPriority(), 7);
    const std::vector<ItemBundle> left = GetMetaGame().GetSecretsEventRewards();
    ASSERT_EQ(left.size(), 1u) << "the stale one was claimed";
    EXPECT_EQ(left.front().sourceId, week->Id());
}

// A week that the player joined ends on the test clock: its results, the server's final leaderboard and the reward,
// claimed once, and then either a new case in the story or, once the story is done, the next week on the same map,
// watched anew. The Secrets map itself opens with the week's intro.
// A new player's first Secrets map walks them to the week's first level: its bar is explained, then, in the level's
// popup, its tokens, and the walk ends with the hint on the popup's play button.
TEST_F(SecretsFlowTest, TheFirstTimeWalkEndsOnThePlayButtonOfTheFirstLevel) {
    // As the content ships, with no tooltip of the leaderboard button on the way.
    GetPlayer().MasterConfiguration()->clientConfig.secretsLeaderboardAlwaysUnlocked = false;
    BootToWorld({.cheats = true});
    ArriveOnTheMap();
    const Ref<SecretsGameFlow> flow = ReachTheSecretsMap();
    ASSERT_TRUE(flow);
    ASSERT_TRUE(SecretsGameFlow::ShouldShowFTUE());
    Reach("a calm map", [&] { return !flow->IsBusy() && PopupHost::Empty(); });
    Wait(1.5);
    // The bar's tooltip goes at a touch, and an arrow points at the week's first trail, on the map.
    Click(Vec2(5, 5));
    const Ref<QuestHotspot> trail = flow->QuestListView()->GetQuestHotspot(TrailQuest().id);
    ASSERT_TRUE(trail && trail->Quest()) << "the trail that the walk points at stands on the map";
    Ref<HintArrow> pointer;
    Reach("the arrow on the trail", [&] {
        pointer = trail->GetComponentInChildren<HintArrow>();
        const Ref<SceneObject> shape = pointer ? pointer->FindChild("Arrow") : nullptr;
        const Ref<Graphic> graphic = shape ? shape->GetComponent<Graphic>() : nullptr;
        return graphic && shape->IsActiveInHierarchy() && graphic->Alpha() > 0.9f;
    });
    EXPECT_TRUE(PopupHost::Empty()) << "nothing covers the map meanwhile";
    Wait(0.5);
    const Ref<LevelStartPopup> popup = flow->ShowQuestPopup(*trail->Quest()).As<LevelStartPopup>();
    ASSERT_TRUE(popup);
    Reach("the level's popup shown", [&] { return !popup->IsAppearing(); });
    Wait(1);
    EXPECT_FALSE(HintArrow::IsIndicating()) << "the tokens are told of first";
    // A touch on the popup's own words takes the tokens' tooltip away.
    const Ref<SceneObject> title = popup->FindDescendant("Title");
    ASSERT_TRUE(title);
    Click(title);
    Wait(0.5);
    ASSERT_TRUE(popup);
    const Ref<SceneObject> play = popup->FindDescendant("Play");
    ASSERT_TRUE(play);
    const Ref<HintArrow> arrow = play->GetComponentInChildren<HintArrow>();
    ASSERT_TRUE(arrow) << "the hint on the play button";
    EXPECT_TRUE(arrow->GetSceneObject()->IsActiveInHierarchy());
}

// While double tokens run, the first Secrets level start popup has two words of its own to say once it is up: the
// double tokens' and the walk's on the tokens. On a narrow screen their bubbles would stand over one another, so the
// walk's waits until the other has gone, and each is read whole.
TEST_F(SecretsFlowTest, TheFirstWalksWordOnTheTokensWaitsForTheDoubleTokensWord) {
    GetPlayer().MasterConfiguration()->clientConfig.secretsLeaderboardAlwaysUnlocked = false;
    Screen::SetSize(1024, 768);
    // Past the level from which the leagues and their double tokens begin, on to the next double tokens.
    GetMetaGame().Cheats().SetChapterProgress(2);
    GetMetaGame().Cheats().SetLevelProgress(6);
    Sync();
    for (int hours = 0; hours < 8 * 24 && !GetMetaGame().TokenMultiplier(); hours += 6) {
        standins::StandIns::Start().MoveClock(TimeSpan::FromHours(6));
        Sync();
    }
    ASSERT_TRUE(GetMetaGame().TokenMultiplier());
    BootToWorld({.cheats = true});
    ArriveOnTheMap();
    const Ref<SecretsGameFlow> flow = ReachTheSecretsMap();
    ASSERT_TRUE(flow);
    ASSERT_TRUE(SecretsGameFlow::ShouldShowFTUE());
    ASSERT_TRUE(GetMetaGame().TokenMultiplier()) << "the double tokens still run";
    Reach("a calm map", [&] { return !flow->IsBusy() && PopupHost::Empty(); });
    Wait(1.5);
    Click(Vec2(5, 5));
    const Ref<QuestHotspot> trail = flow->QuestListView()->GetQuestHotspot(TrailQuest().id);
    ASSERT_TRUE(trail && trail->Quest());
    Reach("the arrow on the trail", [] { return HintArrow::IsIndicating(); });
    const Ref<LevelStartPopup> popup = flow->ShowQuestPopup(*trail->Quest()).As<LevelStartPopup>();
    ASSERT_TRUE(popup);
    const Ref<DoubleTokenTag> tag = popup->GetComponentInChildren<DoubleTokenTag>();
    const Ref<SecretTokenCounterView> counter = popup->GetComponentInChildren<SecretTokenCounterView>();
    ASSERT_TRUE(tag && counter);

    const auto isUp = [](const Ref<SceneObject>& tooltip) { return tooltip && tooltip->IsActiveInHierarchy(); };
    bool tagsWord = false, overOneAnother = false;
    Reach("the walk's word on the tokens", [&] {
        const Ref<SceneObject> doubled = tag->Tooltip(), tokens = counter->Tooltip();
        tagsWord = tagsWord || isUp(doubled);
        if (isUp(doubled) && isUp(tokens)) {
            overOneAnother = true;
            ADD_FAILURE() << "both bubbles are up"
                          << (RectTransform::Of(doubled)->WorldRect().Overlaps(RectTransform::Of(tokens)->WorldRect())
                                  ? ", one over the other"
                                  : "");
        }
        return isUp(tokens) || overOneAnother;
    });
    EXPECT_TRUE(tagsWord) << "the double tokens' word came first";
}

// The case button of the Secrets map stands for the week's report: its progress and key items are the report's, and
// nothing of the story's last case, whose content the Secrets map does not load, is looked for.
TEST_F(SecretsFlowTest, TheCaseButtonOfTheSecretsMapShowsTheWeeksReport) {
    std::vector<std::string> warnings;
    const LogListener listener([&warnings](LogLevel level, std::string_view message) {
        if (level == LogLevel::Warning) warnings.emplace_back(message);
    });
    BootToWorld({.cheats = true});
    ArriveOnTheMap();
    const Ref<SecretsGameFlow> flow = ReachTheSecretsMap();
    ASSERT_TRUE(flow);
    const Ref<CaseButtonView> button = flow->HudController()->CaseButton().As<CaseButtonView>();
    ASSERT_TRUE(button);
    Wait(1);
    ASSERT_TRUE(GetMetaGame().CurrentSecretReport());
    EXPECT_EQ(button->CurrentChapterId(), GetMetaGame().CurrentSecretReport()->id);
    int found = 0, items = 0;
    button->CalculateCaseProgress(found, items);
    EXPECT_GT(items, 0) << "the report's evidence";
    EXPECT_THAT(warnings, testing::Not(testing::Contains(testing::HasSubstr("Missing collection item"))));

    button->Clicked();
    ASSERT_TRUE(StepUntil(
        [] {
            const Ref<CasePopup> cases = PopupHost::Get<CasePopup>();
            return cases && !cases->IsAppearing() && !cases->IsFillingPages();
        },
        5));
    EXPECT_TRUE(PopupHost::Get<CasePopup>()->IsShowingSecrets());
    PopupHost::CloseAll();
    Wait(1);
}

// The last tile of the trail paid on the trail's popup completes the secret: once the popup has closed itself the
// trail is claimed and the report's next quest takes its place on the map, with no reload.
TEST_F(SecretsFlowTest, TheTrailPaidOffOnItsPopupMakesWayForTheReportsNextQuest) {
    BootToWorld({.cheats = true});
    ArriveOnTheMap();
    const Ref<SecretsGameFlow> flow = ReachTheSecretsMap();
    ASSERT_TRUE(flow);
    PayOffTheTrail(flow);
    const auto nextQuest = [] {
        for (const QuestState& state : GetMetaGame().State().secrets.activeQuests) {
            if (state.id != TrailQuest().id) return state.id;
        }
        return 0;
    };
    Reach("the report's next quest on the map", [&] {
        PopupHost::CloseAll();
        return nextQuest() > 0 && flow->QuestListView()->GetQuestHotspot(nextQuest()) && !flow->IsBusy();
    });
    EXPECT_TRUE(GetMetaGame().HasCompletedQuest(TrailQuest().id)) << "claimed";
    EXPECT_TRUE(
        flow->GetLevelFlow<QuestLevelFlow>([&](const QuestLevelFlow& each) { return each.Quest().id == nextQuest(); }));
    for (const std::string& error : TakeErrors()) ADD_FAILURE() << "Logged error: " << error;
}

// A collection counts as collected with every item found but its last, which its key reveals: a week that runs out
// with only the report's first secret found ends with its results and leaves the report open.
TEST_F(SecretsFlowTest, AWeekThatRunsOutHalfwayThroughTheReportLeavesItOpen) {
    BootToWorld({.cheats = true});
    ArriveOnTheMap();
    const Ref<SecretsGameFlow> flow = ReachTheSecretsMap();
    ASSERT_TRUE(flow);
    const std::shared_ptr<meta::SecretsEvent> week = GetMetaGame().GetSecretsEvent();
    ASSERT_TRUE(week);
    week->TryJoinEvent();
    PayOffTheTrail(flow);
    Reach("the trail claimed", [] {
        PopupHost::CloseAll();
        return GetMetaGame().HasCompletedQuest(TrailQuest().id);
    });
    ASSERT_TRUE(GetMetaGame().CurrentSecretReport());
    const int report = GetMetaGame().CurrentSecretReport()->id;

    bool finalized = false;
    flow->OnEventFinalized().Add(flow.Get(), [&finalized](std::shared_ptr<meta::SecretsEvent>) { finalized = true; });
    standins::StandIns::Start().MoveClock(TimeSpan::FromDays(7));
    const auto shown = ClosePopupsUntil("the week's results", [&] { return finalized && !flow->IsEventEnding(); });
    EXPECT_THAT(ClassesOf(shown), testing::Not(testing::Contains("CasePopup"))) << "no report closed";
    EXPECT_NE(GetPlayer().Data().localData.lastShownSecretsOutro, report);
    EXPECT_EQ(GetMetaGame().CurrentSecretReport()->id, report);
    EXPECT_FALSE(GetMetaGame().HasCompletedQuest(1903));
    for (const std::string& error : TakeErrors()) ADD_FAILURE() << "Logged error: " << error;
}

// An offer that is open as the week runs out is closed by the week's end, which the offer counts as seen: its button
// stands on the map for as long as the offer lives.
TEST_F(SecretsFlowTest, AnOfferOpenAsTheWeekEndsKeepsItsButtonOnTheMap) {
    BootToWorld({.cheats = true});
    ArriveOnTheMap();
    const Ref<SecretsGameFlow> flow = ReachTheSecretsMap();
    ASSERT_TRUE(flow);
    const std::shared_ptr<meta::SecretsEvent> week = GetMetaGame().GetSecretsEvent();
    ASSERT_TRUE(week);
    Reach("a calm map", [&] { return !flow->IsBusy() && PopupHost::Empty(); });
    standins::StandIns::Start().MoveClock(week->EndTime() - week->ServerTime().Now() - TimeSpan::FromMinutes(10));
    Step(3);
    ASSERT_FALSE(week->IsEnded());

    OfferSystem& offers = *OfferSystem::Instance();
    offers.LevelCompleted(3);
    Reach("the offer's popup", [] { return PopupHost::IsOpen<OfferPopup>(); });
    Wait(0.5);
    bool finalized = false;
    flow->OnEventFinalized().Add(flow.Get(), [&finalized](std::shared_ptr<meta::SecretsEvent>) { finalized = true; });
    standins::StandIns::Start().MoveClock(TimeSpan::FromMinutes(20));
    Reach("the offer closed by the week's end", [] { return !PopupHost::IsOpen<OfferPopup>(); });
    ClosePopupsUntil("the week's results", [&] { return finalized && !flow->IsEventEnding(); });
    ASSERT_TRUE(offers.IsTriggeredOfferVisible(Offer::Placement::Meta));
    EXPECT_TRUE(offers.HasShownOfferPopup());
    EXPECT_FALSE(offers.IsShowingOfferPopup());
}

// The report's next secret is paid for on its own trail as its popup opens; closed on its X, the popup stays closed.
// A popup that could not pay would come back after every close, for as long as the player held the price.
TEST_F(SecretsFlowTest, TheNextSecretsPopupPaysWhatItCanAndStaysClosedOnItsX) {
    BootToWorld({.cheats = true});
    ArriveOnTheMap();
    const Ref<SecretsGameFlow> flow = ReachTheSecretsMap();
    ASSERT_TRUE(flow);
    PayOffTheTrail(flow);
    constexpr int NEXT = 1903;
    Reach("the next secret on the map", [&] {
        PopupHost::CloseAll();
        return GetMetaGame().HasCompletedQuest(TrailQuest().id) && flow->QuestListView()->GetQuestHotspot(NEXT) &&
               !flow->IsBusy();
    });
    const Ref<QuestHotspot> next = flow->QuestListView()->GetQuestHotspot(NEXT);
    ASSERT_TRUE(next->Quest());
    GetMetaGame().Cheats().SetConsumables(ConsumableType::SecretToken, 20);
    ASSERT_TRUE(GetMetaGame().CanClaimSecretsQuestProgress(NEXT)) << "one step's price";

    const Ref<LevelStartPopup> popup = flow->ShowQuestPopup(*next->Quest()).As<LevelStartPopup>();
    ASSERT_TRUE(popup);
    Reach("the popup open", [&] { return !popup->IsAppearing(); });
    Wait(3);
    EXPECT_EQ(GetMetaGame().GetQuestState(NEXT)->count, 1) << "paid one step";
    popup->CloseButtonPressed();
    Wait(3);
    EXPECT_FALSE(PopupHost::IsOpen<LevelStartPopup>());
    for (const std::string& error : TakeErrors()) ADD_FAILURE() << "Logged error: " << error;
}

void SecretsFlowTest::PlayTheReportToItsKey(KeyWeek how) {
    const auto [isTheWeeksLastReport, joinsTheWeek, playsTheChase] = how;
    BootToWorld({.cheats = true});
    ArriveOnTheMap();
    // The weeks come round in turn, and each opens the reports up to its number.
    if (isTheWeeksLastReport) standins::StandIns::Start().MoveClock(TimeSpan::FromDays(14));
    const Ref<SecretsGameFlow> flow = ReachTheSecretsMap();
    ASSERT_TRUE(flow);
    const std::shared_ptr<meta::SecretsEvent> week = GetMetaGame().GetSecretsEvent();
    ASSERT_TRUE(week);
    ASSERT_EQ(GetMetaGame().CurrentSecretReportHasLeaderboard(), isTheWeeksLastReport) << "week " << week->Week();
    if (joinsTheWeek) week->TryJoinEvent();
    const int report = GetMetaGame().CurrentSecretReport()->id;
    PayOffTheTrail(flow);
    constexpr int SECOND = 1903, KEY = 1901;
    Reach("the second secret on the map", [&] {
        PopupHost::CloseAll();
        return flow->QuestListView()->GetQuestHotspot(SECOND) && !flow->IsBusy();
    });
    flow->ShowQuestPopup(*flow->QuestListView()->GetQuestHotspot(SECOND)->Quest());
    ClosePopupsUntil("every secret found", [] { return GetMetaGame().IsSecretsBlockedByKeyQuest(); });
    EXPECT_FALSE(GetMetaGame().HasCompletedQuest(KEY)) << "the key waits for the week's results";

    // Meanwhile the week's chase runs from the key's home screen, and its level popup is worded.
    std::shared_ptr<SecretsLeaderboardLevelFlow> chase;
    ClosePopupsUntil("the week's chase", [&] {
        chase = flow->GetLevelFlow<SecretsLeaderboardLevelFlow>();
        return chase && chase->IsActive() && !flow->IsBusy() && PopupHost::Empty();
    });
    chase->StartLevel();
    Reach("the chase's popup", [] {
        const Ref<LevelStartPopup> popup = PopupHost::Get<LevelStartPopup>();
        return popup && !popup->IsAppearing();
    });
    Wait(1);
    for (const Ref<LocalizedText>& label : PopupHost::Get<LevelStartPopup>()->GetComponentsInChildren<LocalizedText>())
        EXPECT_TRUE(Localizer::HasLocalization(label->LocalizationKey())) << label->LocalizationKey();
    PopupHost::Get<LevelStartPopup>()->Close();
    Wait(1);
    // A level of the chase books its result against this week, which stays the game's week until its end: the report
    // is the week's last when its key comes, so the key's own sequence leaves the report to the week's end.
    if (playsTheChase) GetMetaGame().CacheSecretEvent(week);
    ASSERT_EQ(week->IsJoined(), joinsTheWeek);

    const Ref<WorldScene> before = WorldScene::Instance();
    standins::StandIns::Start().MoveClock(TimeSpan::FromDays(7));
    const auto shown = ClosePopupsUntil("the next report's map", [&] {
        const Ref<WorldScene> scene = WorldScene::Instance();
        const SecretReport* current = GetMetaGame().CurrentSecretReport();
        // The map opens anew, with the next report's content.
        return !before && current && current->id != report && scene && !scene->IsEntryFlow() &&
               !IGameFlow::Current()->IsBusy() && PopupHost::Empty();
    });
    EXPECT_TRUE(GetMetaGame().HasCompletedQuest(KEY));
    for (const int item : GetMetaGame().Progression().FindQuest(KEY)->RewardItems())
        EXPECT_TRUE(GetMetaGame().IsCollectionItemFound(item)) << "revealed by the key";
    EXPECT_EQ(GetPlayer().Data().localData.lastShownSecretsOutro, report);
    const auto reportEnds = std::ranges::count_if(shown, [&](const auto& popup) {
        const ContentValue* id = popup.second.Find("secretReportId");
        return popup.first == "CasePopup" && popup.second.Contains("caseEnd") && id && id->template Is<int64_t>() &&
               id->template As<int64_t>() == report;
    });
    EXPECT_EQ(reportEnds, 1) << "the report closed on its own case page, once";
    // The next report's first quest stands on the map with its character and words.
    const int next = GetMetaGame().CurrentSecretReport()->startingQuest;
    Ref<QuestHotspot> first;
    ClosePopupsUntil("the next report's first quest on the map", [&] {
        const Ref<WorldScene> scene = WorldScene::Instance();
        const Ref<IGameFlow> game = scene ? IGameFlow::Current() : nullptr;
        first = game && game->QuestListView() ? game->QuestListView()->GetQuestHotspot(next) : nullptr;
        return first && !scene->IsEntryFlow() && !game->IsBusy() && PopupHost::Empty();
    });
    Wait(1);
    for (const Ref<LocalizedText>& label : first->GetComponentsInChildren<LocalizedText>())
        EXPECT_TRUE(Localizer::HasLocalization(label->LocalizationKey())) << label->LocalizationKey();
    for (const std::string& error : TakeErrors()) ADD_FAILURE() << "Logged error: " << error;
}

// Every clue found in a week that the player never joined, for it was paid with tokens of an earlier week: the week
// brings no key, and the report, whose last item only the key reveals, stays open.
TEST_F(SecretsFlowTest, AWeekEndedWithEveryClueFoundButNotJoinedLeavesTheReportOpen) {
    BootToWorld({.cheats = true});
    ArriveOnTheMap();
    const Ref<SecretsGameFlow> flow = ReachTheSecretsMap();
    ASSERT_TRUE(flow);
    const int report = GetMetaGame().CurrentSecretReport()->id;
    PayOffTheTrail(flow);
    constexpr int SECOND = 1903;
    Reach("the second secret on the map", [&] {
        PopupHost::CloseAll();
        return flow->QuestListView()->GetQuestHotspot(SECOND) && !flow->IsBusy();
    });
    flow->ShowQuestPopup(*flow->QuestListView()->GetQuestHotspot(SECOND)->Quest());
    ClosePopupsUntil("every secret found", [] { return GetMetaGame().IsSecretsBlockedByKeyQuest(); });
    ASSERT_FALSE(GetMetaGame().GetSecretsEvent()->IsJoined());

    bool finalized = false;
    flow->OnEventFinalized().Add(flow.Get(), [&finalized](std::shared_ptr<meta::SecretsEvent>) { finalized = true; });
    standins::StandIns::Start().MoveClock(TimeSpan::FromDays(7));
    const auto shown = ClosePopupsUntil("the week's end", [&] { return finalized && !flow->IsEventEnding(); });
    EXPECT_THAT(ClassesOf(shown), testing::Not(testing::Contains("CasePopup"))) << "no report closed";
    EXPECT_NE(GetPlayer().Data().localData.lastShownSecretsOutro, report);
    EXPECT_EQ(GetMetaGame().CurrentSecretReport()->id, report);
    for (const std::string& error : TakeErrors()) ADD_FAILURE() << "Logged error: " << error;
}

// A report before the week's last: the key's own sequence closes it and opens the next report on a new map.
TEST_F(SecretsFlowTest, AWeekEndedWithEverySecretFoundOpensTheKeyAndTheNextReport) {
    PlayTheReportToItsKey({});
}

// The week's last report: its key opens the next report only with the next week, which the map then loads.
TEST_F(SecretsFlowTest, TheKeyOfTheWeeksLastReportOpensTheNextReportWithTheNextWeek) {
    PlayTheReportToItsKey({.isTheWeeksLastReport = true});
}

// The same after a level of the week's chase: the week's end itself closes the report and opens the map anew.
TEST_F(SecretsFlowTest, AfterTheWeeksChaseTheWeeksEndOpensTheNextReportsMap) {
    PlayTheReportToItsKey({.isTheWeeksLastReport = true, .playsTheChase = true});
}

// The week's last report, its every clue paid for with tokens and the week never joined: the week brings no results,
// yet the next week no longer needs the key, which then comes as it would at the next launch, with no relaunch.
TEST_F(SecretsFlowTest, AWeekNeverJoinedLeavesTheKeyToTheNextWeekWhichOpensItAtOnce) {
    PlayTheReportToItsKey({.isTheWeeksLastReport = true, .joinsTheWeek = false});
}

// A league race and a Secrets week end under one move of the clock: the week's results come whole, and the league's
// end popups only after them, not in the moments between the week's popups when none is open.
TEST_F(SecretsFlowTest, TheLeaguesEndWaitsForTheResultsOfAWeekThatEndsWithIt) {
    for (const char* screen : {"SecretsEventResultsPopup", "LeaderboardPopup", "ZudezIzadPopup"}) {
        if (Assets::LoadAll<Popup>(screen).empty()) GTEST_SKIP() << "The content has no " << screen << " yet";
    }
    BootToWorld({.cheats = true});
    ArriveOnTheMap();
    // Past the level where the leagues begin, while one runs: they run three days in four.
    GetMetaGame().Cheats().SetChapterProgress(2);
    GetMetaGame().Cheats().SetLevelProgress(6);
    Sync();
    for (int hours = 0; hours < 48 && !GetMetaGame().GetZudezIzadEvent(); hours += 12) {
        standins::StandIns::Start().MoveClock(TimeSpan::FromHours(12));
        Sync();
    }
    const std::shared_ptr<meta::ZudezIzadEvent> race = GetMetaGame().GetZudezIzadEvent();
    ASSERT_TRUE(race);
    // A level won in the race, so that its end pays a place.
    race->OnLevelPreStarted();
    race->OnLevelStarted();
    race->OnLevelCompleted(std::nullopt);
    ASSERT_TRUE(race->IsJoined());
    Sync();

    const Ref<SecretsGameFlow> flow = ReachTheSecretsMap();
    ASSERT_TRUE(flow);
    // The race's first boxes are out of the way.
    for (const ItemBundle& box : GetMetaGame().GetBundles(ItemBundle::SourceType::ZudezIzadPersonalGoal)) {
        GetMetaGame().ClaimBundle(box.id);
    }
    ClosePopupsUntil("a calm map", [&] { return !flow->IsBusy() && PopupHost::Empty(); });
    const std::shared_ptr<meta::SecretsEvent> week = GetMetaGame().GetSecretsEvent();
    ASSERT_TRUE(week);
    week->TryJoinEvent();
    Sync();
    ASSERT_TRUE(race->IsRunning() && week->IsRunning());

    standins::StandIns::Start().MoveClock(TimeSpan::FromDays(7));
    bool leaguesShown = false;
    const auto shown = ClassesOf(ClosePopupsUntil("the week's results and the league's end", [&] {
        leaguesShown = leaguesShown || PopupHost::IsOpen<ZudezIzadPopup>() || PopupHost::IsOpen<BoxedRewardPopup>() ||
                       PopupHost::IsOpen<ZudezIzadPromotionPopup>();
        return leaguesShown && !flow->IsEventEnding() && PopupHost::Empty();
    }));
    const std::vector<std::string> results = {"SecretsEventResultsPopup", "SpinnerPopup", "LeaderboardPopup",
                                              "SecretsEventResultsPopup"};
    std::vector<std::string> weeks;
    int lastWeeks = -1;
    int firstLeagues = -1;
    for (int index = 0; index < std::ssize(shown); ++index) {
        const std::string& popup = shown[index];
        if (std::ranges::find(results, popup) != results.end()) {
            weeks.push_back(popup);
            lastWeeks = index;
        } else if (firstLeagues < 0 &&
                   (popup == "ZudezIzadPopup" || popup == "BoxedRewardPopup" || popup == "ZudezIzadPromotionPopup")) {
            firstLeagues = index;
        }
    }
    EXPECT_EQ(weeks, results);
    EXPECT_GT(firstLeagues, lastWeeks) << "shown: " << testing::PrintToString(shown);
    for (const std::string& error : TakeErrors()) ADD_FAILURE() << "Logged error: " << error;
}

// The league's badge on the level start is the league's own: its flow shows it on a Secrets level's popup once the
// level's results have shown, and takes back the race's mark of a level begun in it; on a story level it stays hidden.
TEST_F(SecretsFlowTest, TheLeagueShowsItsOwnBadgeOnASecretsLevelStart) {
    BootToWorld({.cheats = true});
    ArriveOnTheMap();
    GetMetaGame().Cheats().SetChapterProgress(2);
    GetMetaGame().Cheats().SetLevelProgress(6);
    Sync();
    for (int hours = 0; hours < 48 && !GetMetaGame().GetZudezIzadEvent(); hours += 12) {
        standins::StandIns::Start().MoveClock(TimeSpan::FromHours(12));
        Sync();
    }
    const std::shared_ptr<meta::ZudezIzadEvent> race = GetMetaGame().GetZudezIzadEvent();
    ASSERT_TRUE(race && race->IsRunning());
    const auto badgeOf = [](const Ref<LevelStartPopup>& popup) {
        return popup ? popup->EventBadge<ZudezIzadRewardIcon>() : nullptr;
    };

    const Ref<IGameFlow> story = IGameFlow::Current();
    ASSERT_TRUE(story);
    ClosePopupsUntil("a calm story map", [&] { return !story->IsBusy() && PopupHost::Empty(); });
    const std::shared_ptr<QuestLevelFlow> level = story->GetLevelFlow<QuestLevelFlow>();
    ASSERT_TRUE(level);
    race->OnLevelPreStarted();
    ASSERT_TRUE(race->WasActiveAtLevelStart());
    const Ref<LevelStartPopup> storyPopup = story
                                                ->ShowLevelStartPopup(level, LevelEndReason::None, false, true,
                                                                      Analytics::LevelStartPopupOrigin::Quest, true)
                                                .As<LevelStartPopup>();
    ASSERT_TRUE(storyPopup);
    Reach("the story level's popup shown", [&] { return !storyPopup->IsAppearing(); });
    ASSERT_TRUE(badgeOf(storyPopup)) << "the template places the league's badge";
    EXPECT_FALSE(badgeOf(storyPopup)->GetSceneObject()->IsActiveSelf());
    EXPECT_TRUE(race->WasActiveAtLevelStart()) << "a story level leaves the race's mark alone";
    storyPopup->ForceClose();

    const Ref<SecretsGameFlow> flow = ReachTheSecretsMap();
    ASSERT_TRUE(flow);
    ClosePopupsUntil("a calm map", [&] { return !flow->IsBusy() && PopupHost::Empty(); });
    race->OnLevelPreStarted();
    ASSERT_TRUE(race->WasActiveAtLevelStart());
    const Ref<QuestHotspot> trail = flow->QuestListView()->GetQuestHotspot(TrailQuest().id);
    ASSERT_TRUE(trail && trail->Quest());
    const Ref<LevelStartPopup> popup = flow->ShowQuestPopup(*trail->Quest()).As<LevelStartPopup>();
    ASSERT_TRUE(popup);
    Reach("the league's badge shown on the level's popup", [&] {
        const Ref<ZudezIzadRewardIcon> badge = badgeOf(popup);
        return badge && badge->GetSceneObject()->IsActiveSelf() && !race->WasActiveAtLevelStart();
    });
}

// A new week's word stands by the week's leaderboard button, which is in the level start popup: it comes with the
// first such popup of the week, and the week counts as seen once that word has gone. The move to the next week does not
// wait for it: the next week's end is watched meanwhile.
TEST_F(SecretsFlowTest, TheNewWeeksWordComesWithTheWeeksFirstLevelPopup) {
    BootToWorld({.cheats = true});
    ArriveOnTheMap();
    GetPlayer().Data().localData.secrets.hasFinishedFTUE = true;
    const Ref<SecretsGameFlow> flow = ReachTheSecretsMap();
    ASSERT_TRUE(flow);
    const std::shared_ptr<meta::SecretsEvent> week = GetMetaGame().GetSecretsEvent();
    ASSERT_TRUE(week);
    week->TryJoinEvent();
    Sync();
    bool watched = false;
    flow->OnEventOutOfTime().Add(
        flow.Get(), [&](std::shared_ptr<meta::SecretsEvent> event) { watched = event && event->Id() != week->Id(); });
    standins::StandIns::Start().MoveClock(TimeSpan::FromDays(7));
    const auto next = [] { return GetMetaGame().GetSecretsEvent(); };
    ClosePopupsUntil("the next week", [&] {
        return next() && next()->Id() != week->Id() && !flow->IsEventEnding() && PopupHost::Empty();
    });
    ASSERT_GE(next()->Week(), 2);
    Wait(3);
    EXPECT_NE(GetPlayer().Data().localData.lastSecretsEventId, next()->Id()) << "seen before its word was shown";

    const Ref<QuestHotspot> trail = flow->QuestListView()->GetQuestHotspot(TrailQuest().id);
    ASSERT_TRUE(trail && trail->Quest());
    const Ref<LevelStartPopup> popup = flow->ShowQuestPopup(*trail->Quest()).As<LevelStartPopup>();
    ASSERT_TRUE(popup);
    const Ref<SecretsLeaderboardButton> button = popup->GetComponentInChildren<SecretsLeaderboardButton>();
    ASSERT_TRUE(button);
    Reach("the new week's word", [&] { return button && button->Tooltip(); }, 5);
    EXPECT_NE(GetPlayer().Data().localData.lastSecretsEventId, next()->Id()) << "seen while its word is still up";
    popup->Close();
    Wait(1);
    EXPECT_EQ(GetPlayer().Data().localData.lastSecretsEventId, next()->Id());

    standins::StandIns::Start().MoveClock(TimeSpan::FromDays(7));
    Reach("the next week's end", [&] { return watched; });
}

// The cheats may switch the mode under the story's map: the map stays until they are put away.
TEST_F(SecretsFlowTest, TheMoveToTheSecretsMapWaitsForTheCheatsToClose) {
    BootToWorld({.cheats = true});
    ArriveOnTheMap();
    const Ref<SceneObject> cheats = SceneObject::Create("CheatsPopup");
    GetMetaGame().Cheats().SetChapterProgress(99);
    Sync();
    const auto secretsFlow = [] {
        const Ref<WorldScene> scene = WorldScene::Instance();
        return scene && dynamic_cast<SecretsGameFlow*>(IGameFlow::Current().Get());
    };
    ClosePopupsUntil("the Secrets mode", [] { return GetMetaGame().GameState() == meta::GameState::Secrets; });
    for (int second = 0; second < 5; ++second) {
        Wait(1);
        while (const Ref<Popup> popup = PopupHost::TopmostPopup()) popup->Close();
    }
    EXPECT_FALSE(secretsFlow()) << "the map left while the cheats were open";
    Destroy(cheats);
    EXPECT_TRUE(ReachTheSecretsMap());
}

TEST_F(SecretsFlowTest, AJoinedWeekEndsWithItsResultsAndMovesOnToTheNextWeekOrANewCase) {
    for (const char* screen : {"SecretsEventResultsPopup", "LeaderboardPopup", "SecretsNewCaseAvailablePopup"}) {
        if (Assets::LoadAll<Popup>(screen).empty()) GTEST_SKIP() << "The content has no " << screen << " yet";
    }
    BootToWorld({.cheats = true});
    ArriveOnTheMap();
    const std::vector<std::string> results = {"SecretsEventResultsPopup", "SpinnerPopup", "LeaderboardPopup",
                                              "SecretsEventResultsPopup"};
    for (const bool storyDone : {false, true}) {
        const char* what = storyDone ? "with the story done, the next week" : "with a case waiting, a new case";
        Ref<SecretsGameFlow> flow;
        if (storyDone) {
            std::vector<std::pair<std::string, ContentTable>> shown;
            flow = ReachTheSecretsMap(&shown);
            ASSERT_FALSE(shown.empty());
            EXPECT_EQ(ClassesOf(shown).front(), "SecretsEventStartPopup");
            // The week's trail stands on the map, named.
            const Ref<QuestHotspot> trail = flow->QuestListView()->GetQuestHotspot(TrailQuest().id);
            ASSERT_TRUE(trail) << what;
            Wait(1);
            for (const Ref<LocalizedText>& label : trail->GetComponentsInChildren<LocalizedText>()) {
                EXPECT_TRUE(Localizer::HasLocalization(label->LocalizationKey())) << label->LocalizationKey();
            }
            // And its level's popup is worded.
            ASSERT_TRUE(trail->Quest());
            const Ref<Popup> start = flow->ShowQuestPopup(*trail->Quest());
            ASSERT_TRUE(start.As<LevelStartPopup>()) << what;
            Wait(1);
            for (const Ref<LocalizedText>& label : start->GetComponentsInChildren<LocalizedText>()) {
                EXPECT_TRUE(Localizer::HasLocalization(label->LocalizationKey())) << label->LocalizationKey();
            }
            start->Close();
            Wait(1);
        } else {
            flow = SceneObject::Create("SecretsFlow")->AddComponent<TestSecretsGameFlow>();
        }
        ASSERT_EQ(GetMetaGame().GameState() == meta::GameState::Secrets, storyDone) << what;
        const std::shared_ptr<meta::SecretsEvent> week = GetMetaGame().GetSecretsEvent();
        ASSERT_TRUE(week) << what;
        week->TryJoinEvent();
        Sync();

        std::vector<std::string> moments;
        const auto note = [&moments](std::string moment) {
            return [&moments, moment](std::shared_ptr<meta::SecretsEvent> event) {
                moments.push_back(moment + " " + (event ? event->Id() : std::string("none")));
            };
        };
        flow->OnEventOutOfTime().Add(flow.Get(), note("out of time"));
        flow->OnEventEnded().Add(flow.Get(), note("ended"));
        flow->OnEventFinalized().Add(flow.Get(), note("finalized"));
        Step(3);
        EXPECT_TRUE(moments.empty()) << what << ": the week runs";

        standins::StandIns::Start().MoveClock(TimeSpan::FromDays(7));
        const auto shown =
            ClosePopupsUntil(what, [&] { return !flow || (!flow->IsEventEnding() && moments.size() == 3); });
        EXPECT_EQ(moments, (std::vector<std::string>{"out of time " + week->Id(), "ended " + week->Id(),
                                                     "finalized " + week->Id()}))
            << what;
        std::vector<std::string> expected = results;
        if (!storyDone) expected.insert(expected.end(), {"SecretsNewCaseAvailablePopup", "CasePopup"});
        EXPECT_EQ(ClassesOf(shown), expected) << what;
        // The trail's quests have their place on the map, and nothing went wrong.
        for (const std::string& error : TakeErrors()) ADD_FAILURE() << "Logged error: " << error;
        const auto last =
            std::ranges::find_if(shown, [](const auto& popup) { return popup.second.Contains("source"); });
        ASSERT_NE(last, shown.end()) << what << ": the week's results";
        const ContentValue* reward = last->second.Find("rewards");
        ASSERT_TRUE(reward && reward->Is<ItemBundle>()) << what;
        EXPECT_EQ(reward->As<ItemBundle>().source, ItemBundle::SourceType::SecretsLeaderboard) << what;
        EXPECT_EQ(reward->As<ItemBundle>().sourceId, week->Id()) << what;
        EXPECT_TRUE(GetMetaGame().GetSecretsEventRewards().empty()) << what << ": claimed";

        if (storyDone) {
            // The next week is watched: its end comes round as the first one's did.
            const std::shared_ptr<meta::SecretsEvent> next = GetMetaGame().GetSecretsEvent();
            ASSERT_TRUE(next && next->Id() != week->Id()) << what;
            standins::StandIns::Start().MoveClock(TimeSpan::FromDays(7));
            Reach("the next week's end", [&] { return moments.size() >= 4; });
            EXPECT_EQ(moments.at(3), "out of time " + next->Id());
        } else {
            Reach("the map of the new case", [] {
                PopupHost::CloseAll();
                return WorldScene::Instance() && !WorldScene::Instance()->IsEntryFlow();
            });
        }
    }
}

// Once the content's last report is closed, each week is a chase for the week's board: the closing key quest stands
// at the station, the week's view is its home screen, a level won there counts the week's tokens on the board, and
// the week's end pays the place and opens the next week on the chase again.
TEST_F(SecretsFlowTest, AfterTheLastReportEveryWeekIsAChaseForTheWeeksBoard) {
    BootToWorld({.cheats = true});
    ArriveOnTheMap();
    MasterConfiguration& master = *GetPlayer().MasterConfiguration();
    ASSERT_TRUE(master.clientConfig.useSecretsEocLoop) << "the content's weeks go on after its last report";
    master.clientConfig.secretsLeaderboardAlwaysUnlocked = false;
    GetPlayer().Data().localData.secrets.hasFinishedFTUE = true;
    const ProgressionConfiguration& progression = GetMetaGame().Progression();
    const int lastId = progression.secretReports.back().id;
    GetMetaGame().Cheats().SetSecretReportProgress(progression.GetSecretReportNumber(lastId));
    Ref<SecretsGameFlow> flow = ReachTheSecretsMap();
    ASSERT_TRUE(flow);
    ASSERT_EQ(GetMetaGame().CurrentSecretReport()->id, lastId);
    const SecretReport& last = *progression.FindSecretReport(lastId);
    const auto secretsFlow = [] {
        const Ref<WorldScene> scene = WorldScene::Instance();
        return scene && !SceneManager::Instance()->IsChangingScene() && !scene->IsEntryFlow()
                   ? Ref<SecretsGameFlow>(dynamic_cast<SecretsGameFlow*>(IGameFlow::Current().Get()))
                   : Ref<SecretsGameFlow>();
    };
    std::shared_ptr<meta::SecretsEvent> week = GetMetaGame().GetSecretsEvent();
    ASSERT_TRUE(week);
    week->TryJoinEvent();
    Sync();

    // Every secret of the report paid off, its key waits for the week's end.
    GetMetaGame().Cheats().SetConsumables(ConsumableType::SecretToken, 1'000'000);
    for (const Quest& secret : *last.quests) {
        if (secret.type != QuestType::SecretsTrail && secret.type != QuestType::SecretsDig) continue;
        Reach("the secret on the map", [&] {
            PopupHost::CloseAll();
            return flow->QuestListView()->GetQuestHotspot(secret.id) && !flow->IsBusy();
        });
        flow->ShowQuestPopup(*flow->QuestListView()->GetQuestHotspot(secret.id)->Quest());
        ClosePopupsUntil("the secret paid off", [&] {
            return GetMetaGame().HasCompletedQuest(secret.id) && !flow->IsBusy() && PopupHost::Empty();
        });
    }
    ASSERT_TRUE(GetMetaGame().IsSecretsBlockedByKeyQuest());
    standins::StandIns::Start().MoveClock(TimeSpan::FromDays(7));
    std::vector<std::pair<std::string, ContentTable>> shown;
    const auto isOnTheChase = [&](const std::shared_ptr<meta::SecretsEvent>& of) {
        flow = secretsFlow();
        const auto chase = flow ? flow->GetLevelFlow<SecretsLeaderboardLevelFlow>() : nullptr;
        return chase && chase->IsActive() && !chase->IsFinished() && chase->Quest().id == 990 && of &&
               GetMetaGame().GetSecretsEvent() && GetMetaGame().GetSecretsEvent()->Id() != of->Id() &&
               !flow->IsEventEnding() && !flow->IsBusy() && PopupHost::Empty() && flow->SecretsView() &&
               flow->SecretsView()->IsActiveInHierarchy();
    };
    shown = ClosePopupsUntil("the next week on the chase", [&] { return isOnTheChase(week); });
    // The report closes on its own case page, and then the next week's chase is opened.
    const auto reportEnds = std::ranges::count_if(shown, [&](const auto& popup) {
        const ContentValue* id = popup.second.Find("secretReportId");
        return popup.first == "CasePopup" && popup.second.Contains("caseEnd") && id && id->template Is<int64_t>() &&
               id->template As<int64_t>() == last.id;
    });
    EXPECT_EQ(reportEnds, 1) << "the last report closed on its own case page, once";
    EXPECT_EQ(ClassesOf(shown).back(), "SecretsEventResultsPopup") << "the chase's opening";
    EXPECT_EQ(GetPlayer().Data().localData.lastShownSecretsOutro, last.id);
    EXPECT_TRUE(GetMetaGame().HasCompletedQuest(last.quests->back().id)) << "the last report's key";
    EXPECT_THAT(Ids(GetMetaGame().State().secrets.activeQuests), testing::ElementsAre(990));
    for (const std::string& error : TakeErrors()) ADD_FAILURE() << "Logged error: " << error;

    // Two weeks on the chase: a level won from the home screen counts on the board, the week's end pays its place.
    for (int round = 0; round < 2; ++round) {
        week = GetMetaGame().GetSecretsEvent();
        ASSERT_TRUE(week);
        const auto chase = flow->GetLevelFlow<SecretsLeaderboardLevelFlow>();
        chase->StartLevel();
        Reach("the chase's level popup", [] {
            // The league's news may come in front of it.
            const Ref<Popup> top = PopupHost::TopmostPopup();
            if (top && !top.As<LevelStartPopup>() && !top->IsAppearing()) top->Close();
            const Ref<LevelStartPopup> popup = PopupHost::Get<LevelStartPopup>();
            return popup && popup == top && !popup->IsAppearing();
        });
        PopupHost::Get<LevelStartPopup>()->PlayButtonPressed();
        ReachTurn();
        RunningSession()->CheatWin();
        Reach("back on the home screen", [&] {
            const Ref<Popup> top = PopupHost::TopmostPopup();
            if (top && !top->IsAppearing() && !top.As<SpinnerPopup>()) top->Close();
            flow = secretsFlow();
            return flow && !flow->IsBusy() && PopupHost::Empty() && flow->SecretsView() &&
                   flow->SecretsView()->IsActiveInHierarchy();
        });
        Sync();
        ASSERT_TRUE(week->IsJoined()) << "round " << round;
        EXPECT_GT(week->Progress(), 0) << "round " << round << ": the level's tokens count for the week";
        EXPECT_EQ(week->Score(), week->Progress()) << "round " << round << ": the player is on the week's board";
        EXPECT_GE(week->Rank(), 1) << "round " << round;
        const int score = week->Score();

        standins::StandIns::Start().MoveClock(TimeSpan::FromDays(7));
        shown = ClosePopupsUntil("the week's end and the next week on the chase", [&] { return isOnTheChase(week); });
        const auto results =
            std::ranges::find_if(shown, [](const auto& popup) { return popup.second.Contains("source"); });
        ASSERT_NE(results, shown.end()) << "round " << round << ": the week's results";
        EXPECT_EQ(results->second.Find("score")->As<int64_t>(), score) << "round " << round;
        EXPECT_THAT(Ids(GetMetaGame().State().secrets.activeQuests), testing::ElementsAre(990));
        EXPECT_TRUE(GetMetaGame().GetSecretsEventRewards().empty()) << "claimed";
        for (const std::string& error : TakeErrors()) ADD_FAILURE() << "Logged error: " << error;
    }
}

// A save that counts the week's levels below zero is taken as none played: the next level's tag is the first one's.
TEST_F(SecretsFlowTest, ASaveWithTheLevelsPlayedBelowZeroTagsTheFirstLevel) {
    BootToWorld({.cheats = true});
    ArriveOnTheMap();
    ASSERT_TRUE(ReachTheSecretsMap());
    const std::shared_ptr<meta::SecretsEvent> week = GetMetaGame().GetSecretsEvent();
    const std::shared_ptr<LevelFTUEDifficultyPool> pool = FileCache::Instance()->GetSecretsLevelPool();
    ASSERT_TRUE(week);
    ASSERT_TRUE(pool);
    LevelFTUEDifficultyPool labelled = *pool;
    labelled.ftueLabels = {static_cast<int>(LevelDifficultyLabel::Extreme)};
    const std::filesystem::path file = FileCache::DownloadPath() / "pool.json";
    std::ofstream(file) << ToJson(labelled);
    FileCache::Instance()->CacheSecretsLevelPool(file.string(), "labelled");
    GetMetaGame().State().secrets = FromJson<meta::SecretsSaveData>(R"({"levelsPlayed": -1})");
    EXPECT_EQ(SecretsGameFlow::GetNextLevelDifficultyLabel(week), LevelDifficultyLabel::Extreme);
}

}  // namespace
}  // namespace quillby::game
