/*
 * Drives the story's game flow on a booted game and checks what it does between levels: which
 * level flows start, resume and complete, how the map takes a level's end, how quests are claimed
 * and how events join in. TestGameFlow is the real flow on a FakeMap; it records rewards, restarts
 * and rebuilds, and lists a test's own flows when makeFlows is set, often FakeFlows that write
 * what is asked of them to a journal. A test prepares the shared player and meta game by cheats
 * and syncs, sets off the flow, lets frames pass until its work is done and then compares the
 * records. The preparation has to come first, since flows and popups read that shared state when
 * they are built or opened.
 */
#include "engine/ui/canvas.h"
#include "game/backend/sdk/vantor/analytics.h"
#include "game/backend/server/client_operation_manager.h"
#include "game/content/content_database.h"
#include "game/content/localization/localized_text.h"
#include "game/content/localization/localizer.h"
#include "game/events/double_token/double_token_tag.h"
#include "game/events/event_flow_host.h"
#include "game/events/win_streak/win_streak_event_flow.h"
#include "game/events/win_streak/win_streak_event_popup.h"
#include "game/flow/cheat_level_flow.h"
#include "game/flow/fallback_level_flow.h"
#include "game/flow/game_event_results_flow.h"
#include "game/flow/level_flows.h"
#include "game/flow/quest_completed_flow_handler.h"
#include "game/flow/quest_group_flows.h"
#include "game/flow/quillby_game_flow.h"
#include "game/flow/secrets/secrets_level_flows.h"
#include "game/flow/tool_level_flows.h"
#include "game/flow_api/world_scene_data.h"
#include "game/level_ui/level_number_badge.h"
#include "game/level_ui/popups/level_start_popup.h"
#include "game/map/hud_controller.h"
#include "game/map/location_controller.h"
#include "game/services/game_events.h"
#include "game/shop/out_of_energy_popup.h"
#include "game/story/case/case_popup.h"
#include "game/story/quest_list_view.h"
#include "game/story/star_system_views.h"
#include "game/tutorial/ftue.h"
#include "game/widgets/message_popup.h"
#include "shared/config/levels/level_id.h"
#include "shared/config/master_configuration.h"
#include "shared/meta/events/secrets_event.h"
#include "shared/meta/events/win_streak_event.h"
#include "shared/meta/events/zudez_izad_event.h"
#include "shared/meta/level_flow_handlers.h"
#include "shared/meta/meta_game.h"
#include "tests/game/flow/fake_map.h"
#include "tests/support/game/game_test.h"
#include "tests/support/game/quiet_event_flow.h"

namespace quillby::game {
namespace {

using fakes::FakeMap;

using Journal = std::vector<std::string>;

// A level flow whose place and state the test sets, and which notes what the walks ask of it.
class FakeFlow : public BaseLevelFlow {
public:
    // The defaults are those of an ordinary quest: at priority 5 with a blocking priority of 4, it
    // lets others of priority 5 go on and holds back those at 4 and below. A flow that is neither
    // active nor due to start holds back nothing.
    struct Setup {
        std::string name;
        int priority = 5;
        int blocking = 4;
        bool active = false;
        bool shouldStart = false;
        bool completes = false;  // Its completion leaves it inactive.
    };

    FakeFlow(Setup setup, Journal& journal)
        : BaseLevelFlow(Player::Instance(), nullptr, nullptr), m_setup(std::move(setup)), m_journal(journal) {}

    bool IsActive() const override { return m_setup.active; }
    bool ShouldStart() const override { return m_setup.shouldStart; }
    int Priority() const override { return m_setup.priority; }
    int BlockingPriority() const override { return m_setup.blocking; }
    // Flows are the same when their names match, whatever their state. The game flow builds new
    // objects at each refresh, so a comparison by address would not find the flow that a level was
    // played with. A flow of another class fails the cast and is unequal.
    bool Equals(const ILevelFlow& other) const override {
        const auto* fake = dynamic_cast<const FakeFlow*>(&other);
        return fake && fake->m_setup.name == m_setup.name;
    }
    std::string ToString() const override { return m_setup.name; }
    std::optional<MetaGameRewards> DefaultLevelCompletionRewards() const override { return rewards; }

    Routine TryStartFlow(IGameFlow&) override { return Note("start"); }
    Routine ResumeFlow(IGameFlow&) override { return Note("resume"); }
    Routine HideFlow(IGameFlow&) override { return Note("hide"); }
    Routine TryCompleteFlow(IGameFlow& gameFlow) override {
        // The flow goes inactive before the hook runs, so the hook already sees the state that
        // completion leaves. The journal gets its line last, after anything the hook itself causes
        // to be noted.
        if (m_setup.completes) m_setup.active = false;
        if (onComplete) onComplete(gameFlow);
        return Note("complete");
    }

    std::optional<MetaGameRewards> rewards;
    std::function<void(IGameFlow&)> onComplete;

protected:
    Routine OnInitWorldScene(IGameFlow&, const WorldSceneData&, bool isPrimaryFlow) override {
        return Note(isPrimaryFlow ? "init primary" : "init");
    }

private:
    Routine Note(const std::string& what) {
        // The note is taken at the call and the routine returned is empty, so the journal's order
        // is the order of the calls and a walk over these flows has nothing to wait for.
        m_journal.push_back(what + " " + m_setup.name);
        return {};
    }

    Setup m_setup;
    // Held by reference, so the journal has to outlive the flow. Several flows may share one,
    // which is how their order among each other can be read.
    Journal& m_journal;
};

// The story's game flow on a map of fakes. With flows of its own, it lists those in place of the story's.
class TestGameFlow : public QuillbyGameFlow {
public:
    Ref<ILocationController> LocationController() override { return map.get(); }
    Ref<IQuestListView> QuestListView() const override { return map.get(); }
    Ref<IHUDController> HudController() const override { return map.get(); }
    Ref<CanvasGroup> EndOfContentGroup() const override { return endOfContent; }
    // The reward is copied before the real queue gets it, so the test can still count it after the
    // game has worked the queue off.
    void AddPendingReward(const ItemBundle& reward) override {
        pending.push_back(reward);
        QuillbyGameFlow::AddPendingReward(reward);
    }
    // Noted only: the map stays as it is.
    void Restart(const std::string& locationId) override { restarts.push_back(locationId); }

    std::shared_ptr<FakeMap> map = std::make_shared<FakeMap>();
    Ref<CanvasGroup> endOfContent;
    std::vector<ItemBundle> pending;
    std::vector<std::string> restarts;
    // Called anew for each build of the list. A function that makes new flows resets their state
    // at each refresh; one that hands out captured pointers keeps the same objects. Left unset,
    // the story's own flows are listed.
    std::function<void(FlowList&)> makeFlows;
    int rebuilds = 0;

protected:
    void GetFlows(FlowList& flows, std::shared_ptr<IEventFlow> eventFlow) override {
        // Counted ahead of the branch, so builds of either list are included. Tests compare
        // differences, since starting the flow builds the list as well.
        ++rebuilds;
        if (makeFlows) {
            makeFlows(flows);
        } else {
            QuillbyGameFlow::GetFlows(flows, eventFlow);
        }
    }
};

// An ended event that stands at a place on the map, with its reward waiting.
class LocatedEvent : public meta::MetaGameEvent, public meta::ILocatedGameEvent {
public:
    LocatedEvent(meta::MetaGame& metaGame, std::string locationId)
        : MetaGameEvent(metaGame), m_locationId(std::move(locationId)) {
        // Alive while IsRunning() says no: the event is over but still has its results to show.
        m_isAlive = true;
    }

    const Event& Config() const override { return m_config; }
    bool IsRunning() const override { return false; }
    std::string LocationId() const override { return m_locationId; }

private:
    // The tests give their prize bundle this id as its sourceId, which ties the waiting reward to
    // this event. If the two differ, there is no reward to show.
    Event m_config{.id = "harbourFair", .type = "fair"};
    std::string m_locationId;
};

// The results of an event that the server has not announced.
class ResultsOf : public GameEventResultsFlow {
public:
    // The base is initialised before m_event, so the id is read from the pointer before the
    // pointer is moved away. The parameter order has no say in this; it follows from the class's
    // layout.
    explicit ResultsOf(std::shared_ptr<meta::MetaGameEvent> event, std::shared_ptr<IEventFlow> eventFlow = nullptr)
        : GameEventResultsFlow(Player::Instance(), event->Id(), std::move(eventFlow)), m_event(std::move(event)) {}

protected:
    // The event is handed over directly in place of a lookup by id, which would find nothing for
    // an event the player's state does not know.
    std::shared_ptr<meta::MetaGameEvent> GetGameEvent() const override { return m_event; }

private:
    std::shared_ptr<meta::MetaGameEvent> m_event;
};

// The flow of an event that shows what it has paid, and nothing else.
struct ResultsShowingFlow final : test::QuietEventFlow {
    // An event with another id gets a null popup, which leaves it to the next flow in the host.
    std::string eventId;
    std::vector<std::string> shown;

    Ref<Popup> ShowEventResultsPopup(const meta::MetaGameEvent& gameEvent, const ItemBundle& reward) override {
        if (gameEvent.Id() != eventId) return nullptr;
        // One line for each consumable paid: fifty coins of the fair become "harbourFair: Coins
        // x50". The lines are written before the popup opens, so a test that sees the popup can
        // read them.
        for (const ConsumableBalance& paid : reward.consumables)
            shown.push_back(gameEvent.Id() + ": " + paid.ToString());
        // The message itself does not matter. What counts is a real popup that the test can find
        // by its type, leave open to see the map wait, and close.
        return MessagePopup::Show(MessagePopup::Message::NetworkError);
    }
};

// The helpers read the player and the meta game, so a test has to boot before it calls them. Flows
// made from setups write to the fixture's one journal, which a test clears when it wants to see a
// single phase.
class FlowTest : public test::GameTest {
protected:
    Ref<TestGameFlow> MakeGameFlow(std::vector<FakeFlow::Setup> setups = {}) {
        const Ref<TestGameFlow> flow = SceneObject::Create("GameFlow")->AddComponent<TestGameFlow>();
        if (!setups.empty()) {
            // The setups are captured by value, because the function runs again at later
            // refreshes, long after the argument is gone. Each run makes new flows from them, so
            // one that completed is active again after a refresh. An empty list of setups leaves
            // the story's flows in place and does not mean a map without flows.
            flow->makeFlows = [this, setups](auto& flows) {
                for (const FakeFlow::Setup& setup : setups)
                    flows.push_back(std::make_shared<FakeFlow>(setup, m_journal));
            };
        }
        return flow;
    }

    static const Quest& FirstActiveQuest() {
        const std::optional<QuestState> state = GetMetaGame().FirstActiveQuest();
        // Thrown and not asserted: a fatal gtest assertion returns without a value, which a
        // function that returns a reference cannot do.
        if (!state) throw std::runtime_error("The case has no active quest");
        // The reference points into the master configuration, so a test that wants to change the
        // quest has to copy it first.
        return *GetPlayer().MasterConfiguration()->progressionConfig.TryFindQuest(state->id);
    }

    // The case's first quest that is won by playing a level, started, with the case's pictures at hand.
    const Quest& StartLevelQuest() {
        const Chapter* chapter = GetMetaGame().CurrentChapter();
        // A view of the chapter's quests and not a copy of them, so the reference returned at the
        // end stays good after this local is gone.
        const auto quests = chapter->Quests();
        const auto quest = std::ranges::find(quests, QuestType::Level, &Quest::type);
        if (quest == quests.end()) throw std::runtime_error("The case has no level quest");
        GetMetaGame().Cheats().ActivateQuest(quest->id);
        // The callback writes to this local by reference, so the wait below has to see it run
        // before the function returns.
        bool loaded = false;
        ContentDatabase::LoadChapterAssets(chapter->id, [&loaded](bool) { loaded = true; });
        Reach("the case's pictures", [&loaded] { return loaded; });
        return *quest;
    }

    // A player far enough in the saga for the win streak, with the server's events in hand.
    void ReachTheEvents() {
        // Ten levels in: the prologue's four and six of the first case.
        GetMetaGame().Cheats().SetChapterProgress(2);
        // These levels count within the chapter just set. The sync that follows carries the
        // progress to the server, and the events come with its answer; a test that asked for an
        // event before the sync has ended could get none.
        GetMetaGame().Cheats().SetLevelProgress(6);
        const Routine sync = ClientOperationManager::Instance()->Flush();
        Reach("a sync", [sync] { return sync.IsFinished(); });
    }

    Journal m_journal;
};

// The walk goes from the highest priority down, asks a flow to start or resume, and holds back
// flows whose priority is not above the blocking priority of one that went before. The list's
// order matters just among equals.
TEST_F(FlowTest, WalksFlowsByPriorityAndHoldsBackWhatTheyBlock) {
    BootToSplash();
    using S = FakeFlow::Setup;
    // In the first case the group at 6 starts and blocks up to 4, so the quest at 5 resumes and
    // the choice at 4 waits. In the second the group blocks up to 5, which takes in the quest. In
    // the last the idle flow at 6 would block 4 if it counted, but it is neither active nor due;
    // the choice starts and its blocking priority of 1 stops the fallback at 1.
    const struct {
        const char* what;
        std::vector<S> flows;  // In the order that the mode lists them.
        Journal walked;
    } cases[] = {
        {"a new group starts before an active quest resumes; a choice waits",
         {{.name = "quest", .active = true},
          {.name = "choice", .priority = 4, .blocking = 1, .shouldStart = true},
          {.name = "group", .priority = 6, .shouldStart = true}},
         {"start group", "resume quest"}},
        {"a flow that blocks its own priority ends the walk after it",
         {{.name = "quest", .active = true}, {.name = "group", .priority = 6, .blocking = 5, .shouldStart = true}},
         {"start group"}},
        {"flows of one priority keep the mode's order",
         {{.name = "first", .shouldStart = true},
          {.name = "second", .active = true},
          {.name = "third", .shouldStart = true}},
         {"start first", "resume second", "start third"}},
        {"with nothing else going, the choice starts and holds back the fallback",
         {{.name = "fallback", .priority = 1, .blocking = 0, .active = true, .shouldStart = true},
          {.name = "choice", .priority = 4, .blocking = 1, .shouldStart = true},
          {.name = "idle", .priority = 6}},
         {"start choice"}},
    };
    for (const auto& [what, flows, walked] : cases) {
        m_journal.clear();
        const Ref<TestGameFlow> gameFlow = MakeGameFlow(flows);
        gameFlow->StartFlow();
        // One step is enough, because the fakes return empty routines.
        Step();
        EXPECT_EQ(m_journal, walked) << what;
        EXPECT_FALSE(gameFlow->IsBusy()) << what;
        // Each case gets a game flow of its own, and the old one goes before the next is made, so
        // a single one is at work at a time.
        Destroy(gameFlow->GetSceneObject());
    }
}

// A refresh completes the listed flows pass by pass until a pass changes nothing, then builds the
// list again. Requests made while it runs are merged into one further refresh.
TEST_F(FlowTest, CompletesUntilNothingChangesAndRefreshesOnceMoreWhenAskedWhileBusy) {
    BootToSplash();
    const Ref<TestGameFlow> gameFlow =
        MakeGameFlow({{.name = "quest", .active = true, .completes = true}, {.name = "other", .active = true}});
    gameFlow->StartFlow();
    Step();
    // What the start noted and built is left out of the counts: the journal is emptied and the
    // number of builds so far is kept for the difference.
    m_journal.clear();
    const int rebuilds = gameFlow->rebuilds;

    // The quest asks twice, while the walk is busy: that makes one more refresh, not two.
    auto flows = gameFlow->CurrentLevelFlows();
    // The hook sits on the quest now listed, which the refresh completes before it builds new
    // flows. The new quest carries no hook, so the asking stops there; a hook set in makeFlows
    // would ask again at each refresh and the flow would not come to rest. The cast is sound
    // because the whole list was made of FakeFlows.
    std::static_pointer_cast<FakeFlow>(flows->front())->onComplete = [](IGameFlow& flow) {
        flow.RequestFlowRefresh();
        flow.RequestFlowRefresh();
    };
    gameFlow->RefreshFlow(false);
    Step(3);

    // The second pass finds "other" still going and completes nothing more.
    // Each refresh builds the flows anew, so each completes the quest once.
    EXPECT_EQ(std::ranges::count(m_journal, std::string("complete quest")), 2);
    // In each refresh the first pass completes both flows and the quest goes inactive, which is a
    // change; the second completes "other" alone and changes nothing. That makes two notes for
    // "other" in each of two refreshes.
    EXPECT_EQ(std::ranges::count(m_journal, std::string("complete other")), 2 + 2);
    EXPECT_EQ(gameFlow->rebuilds - rebuilds, 2);
    EXPECT_FALSE(gameFlow->IsBusy());
}

// On the way back from a level, the map's own flow that equals the one played is moved to the
// front and takes over its rewards. The flow that was played does not itself join the list.
TEST_F(FlowTest, TheFlowBackFromALevelOpensFirstAndAWonLevelHandsOverItsRewards) {
    BootToSplash();
    Journal played;
    // Its notes go to a separate journal, so m_journal shows just what was asked of the map's own
    // flows.
    auto back = std::make_shared<FakeFlow>(FakeFlow::Setup{.name = "quest", .active = true}, played);
    back->rewards = MetaGameRewards{.consumables = {{ConsumableType::Coins, 60}}};

    const Ref<TestGameFlow> gameFlow = MakeGameFlow({{.name = "group", .priority = 6, .active = true},
                                                     {.name = "quest", .active = true},
                                                     {.name = "choice", .priority = 4, .blocking = 1, .active = true}});
    WorldSceneData data{.levelFlow = back, .levelEndReason = LevelEndReason::Completed};
    gameFlow->Init(data, false);
    // By priority the group at 6 would lead the quest at 5, but the flow played goes first. The
    // choice at 4 is not set up at all, as the others block up to 4.
    EXPECT_EQ(m_journal, (Journal{"init primary quest", "init group"}));
    const auto fresh = gameFlow->CurrentLevelFlows()->front();
    EXPECT_TRUE(fresh->Equals(*back));
    // Equal by name yet another object, so the 60 coins checked next can only be there because
    // they were handed over.
    EXPECT_NE(fresh, back);
    ASSERT_TRUE(fresh->LevelCompletionRewards());
    EXPECT_EQ(fresh->LevelCompletionRewards()->consumables.at(0).amount, 60);

    // A level played from a developer tool leaves nothing behind.
    m_journal.clear();
    const Ref<TestGameFlow> again = MakeGameFlow({{.name = "group", .priority = 6, .active = true}});
    WorldSceneData cheat{.levelFlow = std::make_shared<CheatLevelFlow>(1'000'001, nullptr, true)};
    again->Init(cheat, false);
    // Init takes the data by reference and drops the tool's flow from it. With no flow to come
    // back to, the group leads by its own priority.
    EXPECT_FALSE(cheat.levelFlow);
    EXPECT_EQ(m_journal, (Journal{"init primary group"}));
}

// A level won at its second try was played without double tokens, and the next one is at its first try: the popup that
// opens after the win shows the tag, and its level plays at the multiplier in force, not at the one of the level won.
TEST_F(FlowTest, AfterAWinTheNextLevelPlaysAtTheMultiplierInForce) {
    BootToSplash({.cheats = true});
    ReachTheEvents();
    // The clock moves six hours at a time, at most 32 times for the eight days, and each move is
    // followed by a sync because the events come from the server. The loop ends as soon as a
    // multiplier is in force; if none comes, the assertion after it stops the test.
    for (int hours = 0; hours < 8 * 24 && !GetMetaGame().TokenMultiplier(); hours += 6) {
        standins::StandIns::Start().MoveClock(TimeSpan::FromHours(6));
        const Routine sync = ClientOperationManager::Instance()->Flush();
        Reach("a sync", [sync] { return sync.IsFinished(); });
    }
    ASSERT_TRUE(GetMetaGame().TokenMultiplier()) << "double tokens within a league";
    // The first active level quest is taken. The configuration may not know a state's id, so the
    // pointer is tested before its type is read.
    const Quest* listed = nullptr;
    for (const QuestState& state : GetMetaGame().State().activeQuests) {
        const Quest* active = GetPlayer().MasterConfiguration()->progressionConfig.TryFindQuest(state.id);
        if (active && active->type == QuestType::Level && !listed) listed = active;
    }
    ASSERT_TRUE(listed) << "a level quest under way";
    const Quest& quest = *listed;
    bool loaded = false;
    ContentDatabase::LoadChapterAssets(GetMetaGame().CurrentChapter()->id, [&loaded](bool) { loaded = true; });
    Reach("the case's pictures", [&loaded] { return loaded; });
    const std::shared_ptr<meta::ZudezIzadEvent> race = GetMetaGame().GetZudezIzadEvent();
    ASSERT_TRUE(race);
    // One lost try puts the race on its second, where no multiplier is in force. The calls follow
    // the order of a real level: before the start, the start, the end.
    race->OnLevelPreStarted();
    race->OnLevelStarted();
    race->OnLevelFailed();
    ASSERT_FALSE(GetMetaGame().TokenMultiplier()) << "a second try";

    const Ref<TestGameFlow> gameFlow = MakeGameFlow();
    // Built while no multiplier is in force, so the flow has none, and that is what the win below
    // is booked with. The win then puts the race on a first try again. A map flow that copied the
    // multiplier from this one would have none either, and the comparison further down would show
    // it.
    const std::shared_ptr<ILevelFlow> played = gameFlow->QuestFlowBuilder().Build(quest, nullptr);
    race->OnLevelPreStarted();
    race->OnLevelStarted();
    race->OnLevelCompleted(played->TokenMultiplier());
    const std::optional<meta::EventTokenMultiplier> inForce = GetMetaGame().TokenMultiplier();
    ASSERT_TRUE(inForce) << "the race's next level is at its first try";

    WorldSceneData data{.levelFlow = played, .levelEndReason = LevelEndReason::Completed};
    // Init hands back what is still running, and the map's flows are looked at once all of it has
    // finished.
    for (const Routine& routine : gameFlow->Init(data, false))
        Reach("the map", [routine] { return routine.IsFinished(); });
    const std::shared_ptr<ILevelFlow> next = gameFlow->CurrentLevelFlows()->front();
    ASSERT_TRUE(next->Equals(*played));
    EXPECT_NE(next, played) << "the map's own flow of the quest";
    EXPECT_EQ(next->TokenMultiplier(), inForce);

    // Without energy the call below would bring up the offer of energy in place of the level's
    // popup.
    GetMetaGame().Cheats().RefillEnergy();
    gameFlow->ShowLevelStartPopup(next, LevelEndReason::None, false, true, Analytics::LevelStartPopupOrigin::Quest,
                                  true);
    // The popup is there before it has finished appearing, so the wait covers both.
    Reach("the popup up", [] {
        const Ref<LevelStartPopup> popup = PopupHost::Get<LevelStartPopup>();
        return popup && !popup->IsAppearing();
    });
    // Inactive objects are searched too, so a tag that exists but is hidden is found here and
    // fails at the check of its visibility, which tells the two faults apart.
    const Ref<DoubleTokenTag> tag =
        PopupHost::Get<LevelStartPopup>()->GetComponentInChildren<DoubleTokenTag>(Inactive::Include);
    ASSERT_TRUE(tag);
    EXPECT_TRUE(tag->GetSceneObject()->IsActiveInHierarchy());
}

// A flow lives across tries: a lost try takes the double tokens away from the retry that it offers, and a level that
// begins once they are back plays at them, whatever was in force when the flow was made.
TEST_F(FlowTest, EachTryPlaysAtTheMultiplierInForceWhenItBegins) {
    BootToSplash({.cheats = true});
    ReachTheEvents();
    for (int hours = 0; hours < 8 * 24 && !GetMetaGame().TokenMultiplier(); hours += 6) {
        standins::StandIns::Start().MoveClock(TimeSpan::FromHours(6));
        const Routine sync = ClientOperationManager::Instance()->Flush();
        Reach("a sync", [sync] { return sync.IsFinished(); });
    }
    const std::optional<meta::EventTokenMultiplier> doubled = GetMetaGame().TokenMultiplier();
    ASSERT_TRUE(doubled) << "double tokens within a league";
    const std::shared_ptr<meta::ZudezIzadEvent> race = GetMetaGame().GetZudezIzadEvent();
    ASSERT_TRUE(race);
    const Ref<TestGameFlow> gameFlow = MakeGameFlow();
    const auto flow =
        std::dynamic_pointer_cast<BaseLevelFlow>(gameFlow->QuestFlowBuilder().Build(FirstActiveQuest(), nullptr));
    ASSERT_TRUE(flow);
    // The flow is made while the double tokens are in force and carries them from the start, so
    // that each change below is seen on one and the same object.
    ASSERT_EQ(flow->TokenMultiplier(), doubled);

    // The session is entered first and closed last, with the race's loss between them, so by the
    // time the flow completes its session the race is already on its second try and the flow can
    // take that over for the retry.
    flow->EnterLevelSession({});
    race->OnLevelPreStarted();
    race->OnLevelStarted();
    race->OnLevelFailed();
    flow->CompleteLevelSession({.isCompleted = false});
    EXPECT_FALSE(flow->TokenMultiplier()) << "the retry is a second try";
    // The level asks for energy, so the store is filled again before another try is entered.
    GetMetaGame().Cheats().RefillEnergy();
    flow->EnterLevelSession({});
    EXPECT_FALSE(flow->TokenMultiplier()) << "the second try begins";

    // The race wins a level here without the flow taking part, booked without a multiplier. The
    // flow is still as the second try left it, so the last check shows that entering a session
    // reads the multiplier anew.
    race->OnLevelPreStarted();
    race->OnLevelStarted();
    race->OnLevelCompleted(std::nullopt);
    ASSERT_EQ(GetMetaGame().TokenMultiplier(), doubled) << "the next level is at its first try";
    GetMetaGame().Cheats().RefillEnergy();
    flow->EnterLevelSession({});
    EXPECT_EQ(flow->TokenMultiplier(), doubled);
}

TEST_F(FlowTest, TheStoryBuildsAFlowOfEachQuestTypesClass) {
    BootToSplash();
    const Ref<TestGameFlow> gameFlow = MakeGameFlow();
    // A copy, so its type can be changed for each build while the configuration's quest stays as
    // it is. The builder chooses the class by this type alone here, as nothing else in the quest
    // changes.
    Quest quest = FirstActiveQuest();
    const auto build = [&](QuestType type) {
        quest.type = type;
        return gameFlow->QuestFlowBuilder().Build(quest, nullptr);
    };
    EXPECT_TRUE(std::dynamic_pointer_cast<GrindQuestFlow>(build(QuestType::Grind)));
    EXPECT_TRUE(std::dynamic_pointer_cast<ClickQuestFlow>(build(QuestType::Click)));
    const auto group = build(QuestType::ChoiceGroup);
    EXPECT_TRUE(std::dynamic_pointer_cast<ChoiceQuestGroupFlow>(group));
    // Every quest flow of the story is a saga flow, as the play button expects.
    EXPECT_TRUE(std::dynamic_pointer_cast<SagaLevelFlow>(group));
    // One below the 5 that ordinary quests are given in the walk's test, so a choice waits while a
    // quest that blocks up to 4 is going.
    EXPECT_EQ(group->Priority(), 4);
    // The matcher has to run the call itself to catch what it throws, hence the lambda. A type
    // without a flow of its own ends in an exception and not in a null flow.
    EXPECT_THAT([&] { build(QuestType::SecretsKey); },
                testing::ThrowsMessage<std::runtime_error>("No quest flow defined for quest type: SecretsKey"));
}

// A tapped quest is played by the flow that the map lists for it, of either mode; only one with none listed gets a new
// flow, which the list does not take in.
TEST_F(FlowTest, ATappedQuestIsPlayedByTheFlowListedForIt) {
    BootToSplash();
    // Static, so the quests live longer than any flow made from them, wherever that flow is still
    // held when the test's body ends.
    static const Quest trail{.id = 2901, .type = QuestType::SecretsTrail};
    static const Quest saga{.id = 1901, .type = QuestType::Level};
    static const Quest unlisted{.id = 1902, .type = QuestType::Level};
    static const Quest key{.id = 2902, .type = QuestType::SecretsKey};
    // One flow of the secrets and one of the saga, so that the search is checked across both modes
    // in one list.
    const std::vector<std::shared_ptr<ILevelFlow>> listed = {
        std::make_shared<SecretsLevelFlow>(Player::Instance(), trail, nullptr, nullptr, nullptr,
                                           std::make_unique<meta::CheatMetaGameLevelFlowHandler>(0, nullptr)),
        std::make_shared<SagaLevelFlow>(Player::Instance(), saga, nullptr, nullptr)};
    const Ref<TestGameFlow> gameFlow = MakeGameFlow();
    // Each build lists the same two objects, which lets the checks below compare pointers. The
    // function refers to the local list, so it must not run once the test's body has ended.
    gameFlow->makeFlows = [&listed](auto& flows) { flows.insert(flows.end(), listed.begin(), listed.end()); };
    // No location to return to, whose pictures this test does not load.
    GetPlayer().Data().localData.lastVisitedLocation.clear();
    WorldSceneData data;
    gameFlow->Init(data, false);

    // Compared by address: an equal flow made on the spot would pass by Equals but would not be
    // the one the map works with.
    EXPECT_EQ(gameFlow->ResolveQuestFlow(trail), listed[0]);
    EXPECT_EQ(gameFlow->ResolveQuestFlow(saga), listed[1]);
    const auto made = std::dynamic_pointer_cast<SagaLevelFlow>(gameFlow->ResolveQuestFlow(unlisted));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->Quest().id, unlisted.id);
    // The flow made for the unlisted quest stays outside the list, which still has its two
    // entries.
    EXPECT_EQ(gameFlow->CurrentLevelFlows()->size(), listed.size());
    EXPECT_THAT([&] { gameFlow->ResolveQuestFlow(key); },
                testing::ThrowsMessage<std::runtime_error>("No quest flow defined for quest type: SecretsKey"));
}

// Without the energy that the level asks for, the map offers energy in its place, and energy bought there opens the
// level after all.
TEST_F(FlowTest, ALevelWithoutItsEnergyOffersEnergyAndOpensOnceBought) {
    BootToSplash();
    const Quest& quest = StartLevelQuest();
    const Ref<TestGameFlow> gameFlow = MakeGameFlow();
    const auto flow = gameFlow->QuestFlowBuilder().Build(quest, nullptr);
    const ConsumableBalances fee = flow->EntryFee();
    // The test rests on this: if the level asked for no energy, emptying the store below would not
    // keep it shut.
    ASSERT_NE(std::ranges::find(fee, ConsumableType::Energy, &ConsumableBalance::type), fee.end());

    GetMetaGame().Cheats().SetConsumables(ConsumableType::Energy, 0);
    // The method returns whichever popup it opened, so the type has to be tested to know which way
    // it went.
    const Ref<Popup> offer = gameFlow->ShowLevelStartPopup(flow, LevelEndReason::None, false, true,
                                                           Analytics::LevelStartPopupOrigin::PlayButton, false);
    ASSERT_TRUE(offer.As<OutOfEnergyPopup>());
    EXPECT_FALSE(PopupHost::IsOpen<LevelStartPopup>());
    EXPECT_TRUE(offer->Content().Contains("OnCancel"));

    // The cheat takes the place of the purchase, and the popup's callback is then called by hand.
    // The energy has to be there first, as the callback goes on to open the level and would
    // otherwise find it still missing.
    GetMetaGame().Cheats().RefillEnergy();
    offer->GetContent<Callback<>>("OnPurchase")();
    EXPECT_TRUE(PopupHost::IsOpen<LevelStartPopup>());
}

TEST_F(FlowTest, AWonLevelCompletesItsQuestAndTheNextQuestStarts) {
    BootToSplash();
    const Quest& quest = StartLevelQuest();
    // Without a quest to follow, the check of the added quest at the end would have nothing to
    // compare with.
    ASSERT_FALSE(quest.nextQuests.empty());
    const Ref<TestGameFlow> gameFlow = MakeGameFlow();
    std::vector<int> finished;
    // The ids are gathered in a list and not in a flag, so the later comparison shows that the
    // completion was announced once, and for this quest.
    EventManager::Register<GameEvents::QuestCompletedFlowFinished>(
        gameFlow.Get(), [&finished](const Quest& done) { finished.push_back(done.id); });

    // All the levels the quest needs but the last are won elsewhere; the last through its flow, with two bombs going
    // off after the win for their bonus coins.
    meta::SagaMetaGameLevelFlowHandler elsewhere(GetMetaGame(), &quest);
    // Counting starts at 1, so one win fewer than needed is booked. A quest of three levels gets
    // two here; a quest of one level gets none, and its single level is won below.
    for (int won = 1; won < quest.LevelCount(); ++won) elsewhere.OnLevelCompleted(meta::LevelOutcome::Unplayed());
    const std::shared_ptr<ILevelFlow> played = gameFlow->QuestFlowBuilder().Build(quest, nullptr);
    // Read after the wins elsewhere and before the session, so that the difference later holds
    // just what the last level brought.
    const int64_t coinsBefore = GetMetaGame().GetConsumables(ConsumableType::Coins);
    meta::LevelOutcome outcome = meta::LevelOutcome::Unplayed();
    outcome.levelCompleteBoosters = {{TileType::BoosterBomb, 2}};
    played->EnterLevelSession({});
    played->CompleteLevelSession(outcome);
    ASSERT_TRUE(GetMetaGame().GetQuestState(quest.id)->isCompleted);

    // The screens show what the balance was given, the bonus coins among the rest.
    const std::optional<MetaGameRewards> won = played->LevelCompletionRewards();
    ASSERT_TRUE(won && !won->consumables.empty());
    const auto wonCoins = std::ranges::find(won->consumables, ConsumableType::Coins, &ConsumableBalance::type);
    ASSERT_NE(wonCoins, won->consumables.end());
    // The amount on the screens has to match what the balance gained, so a bonus that is shown but
    // not booked, or the other way round, fails here.
    EXPECT_EQ(wonCoins->amount, GetMetaGame().GetConsumables(ConsumableType::Coins) - coinsBefore);
    const ConsumableBalances offered = played->DefaultLevelCompletionRewards().value().consumables;
    const auto offeredCoins = std::ranges::find(offered, ConsumableType::Coins, &ConsumableBalance::type);
    // The two bombs are worth two coins each, so four come on top of the level's usual coins. If
    // the level offers no coins at all, the entry for coins consists of those four alone.
    EXPECT_EQ(wonCoins->amount, (offeredCoins == offered.end() ? 0 : offeredCoins->amount) + 2 * 2);

    // The quest's claim hands over the level's rewards with its own.
    WorldSceneData data{.levelFlow = played, .levelEndReason = LevelEndReason::Completed};
    for (const Routine& routine : gameFlow->Init(data, false))
        Reach("the map", [routine] { return routine.IsFinished(); });
    gameFlow->CompleteFlow();
    // The quest's lines, where it reads out what it found, are tapped through.
    bool isPressed = false;
    // The press's state lives outside the function that runs each frame, so it carries over from
    // one frame to the next while the lines are tapped through.
    Reach("the quest's completion", [&] {
        ReadOn({}, isPressed);
        return !gameFlow->IsBusy();
    });
    EXPECT_TRUE(GetMetaGame().HasCompletedQuest(quest.id));
    EXPECT_EQ(finished, std::vector<int>{quest.id});
    // Coins are added up over all bundles, so the comparison does not depend on how the claim
    // splits them or on what other things a bundle holds.
    const auto coins = [](const std::vector<ItemBundle>& bundles) {
        int64_t sum = 0;
        for (const ItemBundle& bundle : bundles)
            for (const ConsumableBalance& part : bundle.consumables)
                if (part.type == ConsumableType::Coins) sum += part.amount;
        return sum;
    };
    // A quest without rewards of its own adds an empty list and so a sum of 0, leaving the level's
    // coins alone.
    const std::vector<ItemBundle> own = quest.rewards
                                            ? std::vector<ItemBundle>{{.consumables = quest.rewards->consumables}}
                                            : std::vector<ItemBundle>();
    // The level's rewards count once and the quest's once. A claim that queued the level's a
    // second time, or left them to the level, would miss this sum.
    EXPECT_EQ(coins(gameFlow->pending), coins({{.consumables = won->consumables}}) + coins(own));

    // The completion above does not start what follows. The walk is set off again, and the quest
    // it adds to the list is the first of nextQuests and no other.
    gameFlow->StartFlow();
    Reach("the next quest", [&] { return !gameFlow->IsBusy(); });
    EXPECT_EQ(gameFlow->map->added, std::vector<int>{quest.nextQuests.front()});
}

// Back from a level that was lost or left, the quest's popup opens again over its location, and the map's arrival goes
// on only once the stage behind the popup has blurred that location's picture.
TEST_F(FlowTest, ALevelLostOpensItsPopupAgainOverItsBlurredLocation) {
    BootToSplash();
    const Quest& quest = StartLevelQuest();
    ASSERT_FALSE(quest.locationId.empty());
    const Ref<CutsceneHandler> stage = CutsceneHandler::Instance();
    for (const LevelEndReason reason : {LevelEndReason::Failed, LevelEndReason::Exited}) {
        // Popups from the run before are closed and given frames to go, or the check that the
        // popup is open could be met by an old one.
        PopupHost::CloseAll();
        Step(5);
        const Ref<TestGameFlow> gameFlow = MakeGameFlow();
        WorldSceneData data{.levelFlow = gameFlow->QuestFlowBuilder().Build(quest, nullptr),
                            .levelEndReason = reason,
                            .lostLife = reason == LevelEndReason::Failed};
        const std::vector<Routine> routines = gameFlow->Init(data, false);
        // A single routine stands for the whole arrival. It is still watched frame by frame below,
        // while the popup is expected to be open as soon as Init returns.
        ASSERT_EQ(routines.size(), 1) << NameOf(reason);
        const Routine arrival = routines.front();
        EXPECT_TRUE(PopupHost::IsOpen<LevelStartPopup>()) << NameOf(reason);
        // Asserted, as back() on an empty list is undefined.
        ASSERT_FALSE(gameFlow->map->backgrounds.empty());
        EXPECT_EQ(gameFlow->map->backgrounds.back(), quest.locationId);
        // The fallback value None differs from both reasons of the loop, so a popup that was not
        // given the reason fails.
        EXPECT_EQ(PopupHost::Get<LevelStartPopup>()->GetContentValue("levelEndReason", LevelEndReason::None), reason);
        int frames = 0;
        Reach("the end of the arrival's start", [&] {
            // Checked in each frame of the wait: the arrival may still be running, but from the
            // moment it is finished the blur has to be ready. A check made after the wait would
            // miss a blur that came a frame too late.
            EXPECT_TRUE(!arrival.IsFinished() || stage->IsBlurringReady()) << NameOf(reason) << " frame " << frames;
            ++frames;
            return arrival.IsFinished();
        });
        // The stage learns the location through the fake map's SetLocationBackground, as it would
        // from the real one.
        ASSERT_TRUE(stage->Location());
        EXPECT_EQ(stage->Location()->Id(), quest.locationId);
        Destroy(gameFlow->GetSceneObject());
    }
}

// A level left or lost while a group leads the map opens its popup again, whichever flow played it.
TEST_F(FlowTest, ALevelLeftWhileAGroupLeadsOpensItsPopupAgain) {
    BootToSplash();
    const Quest* group = nullptr;
    // The first group in the chapter's order is taken; the test needs one that has at least one
    // sub-task, whose level is played in the second of the three ways.
    for (const Quest& quest : GetMetaGame().CurrentChapter()->Quests())
        if (quest.type == QuestType::Group && !group) group = &quest;
    ASSERT_TRUE(group);
    GetMetaGame().Cheats().ActivateQuest(group->id);
    bool loaded = false;
    ContentDatabase::LoadChapterAssets(GetMetaGame().CurrentChapter()->id, [&loaded](bool) { loaded = true; });
    Reach("the case's pictures", [&loaded] { return loaded; });
    const Quest* subTask = GetPlayer().MasterConfiguration()->progressionConfig.TryFindQuest(group->subTasks.at(0));
    ASSERT_TRUE(subTask);

    // Two reasons by three ways to have played the level make six runs, each with a game flow of
    // its own and no popup left from the run before.
    for (const LevelEndReason reason : {LevelEndReason::Failed, LevelEndReason::Exited}) {
        for (const char* played : {"group", "sub-task", "tool"}) {
            PopupHost::CloseAll();
            Step(5);
            const Ref<TestGameFlow> gameFlow = MakeGameFlow();
            // A string_view, so that the comparisons below look at the text; two const char
            // pointers would be compared by address.
            const std::string_view which = played;
            std::shared_ptr<ILevelFlow> flow =
                which == "tool"    ? std::make_shared<CheatLevelFlow>(1'000'006, nullptr, true)
                : which == "group" ? gameFlow->QuestFlowBuilder().Build(*group, nullptr)
                                   : gameFlow->QuestFlowBuilder().Build(*subTask, nullptr);
            WorldSceneData data{.levelFlow = flow, .levelEndReason = reason};
            gameFlow->Init(data, false);
            ASSERT_TRUE(PopupHost::IsOpen<LevelStartPopup>()) << NameOf(reason) << " " << played;
            // A tool's level hands nothing back: the map's leading flow opens its own.
            const auto shown =
                PopupHost::Get<LevelStartPopup>()->GetContentValue("levelFlow", std::shared_ptr<ILevelFlow>());
            ASSERT_TRUE(std::dynamic_pointer_cast<QuestLevelFlow>(shown));
            // A group or a sub-task gets its popup from the flow equal to the one played, even
            // though the group leads the map. For the tool, it is enough that some quest's flow
            // opened it.
            if (which != "tool") EXPECT_TRUE(shown->Equals(*flow)) << NameOf(reason) << " " << played;
            // The reason is passed on in all six runs, the tool's too, although its flow is
            // dropped.
            EXPECT_EQ(PopupHost::Get<LevelStartPopup>()->GetContentValue("levelEndReason", LevelEndReason::None),
                      reason);
            Destroy(gameFlow->GetSceneObject());
        }
    }
}

TEST_F(FlowTest, TheHandlerGoesOnWhenNoBoardHoldsTheQuestsItem) {
    BootToSplash();
    // A copy, since its rewards are replaced below. It keeps the id, by which the meta game finds
    // the state of the real quest.
    Quest quest = StartLevelQuest();
    meta::SagaMetaGameLevelFlowHandler elsewhere(GetMetaGame(), &quest);
    // Wins are booked until the quest counts as complete. The limit of 100 keeps the test from
    // hanging if it does not, and the assertion after the loop then reports it.
    for (int won = 0; won < 100 && !GetMetaGame().GetQuestState(quest.id)->isCompleted; ++won)
        elsewhere.OnLevelCompleted(meta::LevelOutcome::Unplayed());
    ASSERT_TRUE(GetMetaGame().GetQuestState(quest.id)->isCompleted);
    // The item's id belongs to nothing on any board, so the handler looks for a place to show it
    // and finds none. The completion has to go through to its end all the same.
    quest.rewards = MetaGameRewards{.items = {999'999}};

    const Ref<TestGameFlow> gameFlow = MakeGameFlow();
    std::vector<int> finished;
    EventManager::Register<GameEvents::QuestCompletedFlowFinished>(
        gameFlow.Get(), [&finished](const Quest& done) { finished.push_back(done.id); });
    auto handler = std::make_shared<QuestCompletedFlowHandler>(true, false);
    auto flow = std::make_shared<SagaLevelFlow>(Player::Instance(), quest, nullptr, handler);
    // Called on the handler directly, because the altered quest is known to this flow alone and
    // the game flow would build its own from the configuration.
    const Routine completion = handler->QuestCompleted(quest, flow, gameFlow.Get());
    bool isPressed = false;
    Reach("the end of the completion", [&] {
        ReadOn({}, isPressed);
        return completion.IsFinished();
    });
    EXPECT_EQ(finished, std::vector<int>{quest.id});
    EXPECT_TRUE(GetMetaGame().HasCompletedQuest(quest.id));
    // With the claim done the flow has nothing left to do; were it still active, the walk would
    // take up the same quest again.
    EXPECT_FALSE(flow->IsActive());
}

// The won level's rewards fly once, with the quest's claim, and the gain is reported as the quest's under its id. In
// the star system the level's own screen has flown them, so the claim queues none; nor for a grind that needs no level.
TEST_F(FlowTest, TheClaimQueuesTheWonLevelsRewardsOnceOutsideTheStarSystem) {
    // A sum that no quest pays, and another for each run, whose reports the cloud keeps across the restart.
    ConsumableBalance paid{ConsumableType::Coins, 61};
    // A bundle counts if the sum is all that it holds, so the quest's own rewards are not mistaken
    // for it. The sum is captured by reference, which lets both counters follow when the second
    // run changes it.
    const auto queued = [&paid](const std::vector<ItemBundle>& bundles) {
        return std::ranges::count_if(bundles, [&paid](const ItemBundle& bundle) {
            return bundle.consumables.size() == 1 && bundle.consumables.front() == paid;
        });
    };
    const auto reported = [&paid](const std::string& source, const std::string& detail) {
        return std::ranges::count_if(Servers().cloud.Events("currency_gain"), [&](const standins::Cloud::Event& event) {
            const auto& facts = event.parameters;
            return facts.at("action_sub1") == source && facts.at("action_sub2") == detail &&
                   facts.at("amount_cur_total") == std::to_string(paid.amount);
        });
    };
    // The first run has the quest completed by levels won, the second by stars. The game is
    // restarted between them so that the second boots afresh with the star system on.
    for (const bool starSystem : {false, true}) {
        if (starSystem) {
            Restart();
            paid.amount = 62;
        }
        BootToSplash({.starSystem = starSystem});
        ASSERT_EQ(GetMetaGame().IsStarSystem(), starSystem);
        const Quest& quest = StartLevelQuest();
        if (starSystem) {
            // The quest costs as many stars as it has levels, so the player is given just that
            // number and the claim goes through.
            GetMetaGame().Cheats().SetConsumables(ConsumableType::Stars, quest.LevelCount());
            ASSERT_TRUE(GetMetaGame().TryClaimStarSystemQuest(quest.id));
        } else {
            meta::SagaMetaGameLevelFlowHandler elsewhere(GetMetaGame(), &quest);
            for (int won = 0; won < 100 && !GetMetaGame().GetQuestState(quest.id)->isCompleted; ++won)
                elsewhere.OnLevelCompleted(meta::LevelOutcome::Unplayed());
        }
        ASSERT_TRUE(GetMetaGame().GetQuestState(quest.id)->isCompleted);

        // The level was played through the quest's flow.
        const Ref<TestGameFlow> gameFlow = MakeGameFlow();
        const std::shared_ptr<ILevelFlow> played = gameFlow->QuestFlowBuilder().Build(quest, nullptr);
        Journal unused;
        // Plays the part of the level that was won: it carries the sum, and SetLevelCompletedFlow
        // hands that over to the quest's flow, as the return from a level would.
        FakeFlow won({.name = "won"}, unused);
        won.rewards = MetaGameRewards{.consumables = {paid}};
        played->SetLevelCompletedFlow(won);
        WorldSceneData data{.levelFlow = played, .levelEndReason = LevelEndReason::Completed};
        for (const Routine& routine : gameFlow->Init(data, false))
            Reach("the map", [routine] { return routine.IsFinished(); });
        gameFlow->CompleteFlow();
        // The lines are tapped through, and the item found and the case file, which the star system shows, put away.
        bool isPressed = false;
        Reach("the quest's completion", [&] {
            ReadOn({}, isPressed);
            // Popups are closed in each frame in which one is open, since the completion waits for
            // them one after another and none is there to close beforehand.
            if (!PopupHost::Empty()) PopupHost::CloseAll();
            return !gameFlow->IsBusy();
        });
        EXPECT_TRUE(GetMetaGame().HasCompletedQuest(quest.id)) << starSystem;
        EXPECT_EQ(queued(gameFlow->pending), starSystem ? 0 : 1) << starSystem;

        // A grind that needs no level is won by none: its claim queues no level rewards.
        Quest zeroGrind = quest;
        // A copy under the same id. Zero levels make it a grind that no level has to be won for.
        zeroGrind.type = QuestType::Grind;
        zeroGrind.grindAmount = 0;
        auto handler = std::make_shared<QuestCompletedFlowHandler>(true, false);
        const auto grind = std::make_shared<GrindQuestFlow>(Player::Instance(), zeroGrind, nullptr, handler);
        // The grind is given the won level's rewards as well, so it is the amount of zero that
        // keeps them out of the queue and not a lack of rewards to pass on.
        grind->SetLevelCompletedFlow(won);
        // The first claim's rewards are removed, or the count below would include them.
        gameFlow->pending.clear();
        handler->QuestClaimed(zeroGrind, *grind, *gameFlow, {});
        EXPECT_EQ(queued(gameFlow->pending), 0) << starSystem;

        // A marker logged after all the claims. Once the cloud has it, the reports logged before
        // it are taken to be there too, so a count of zero means that nothing was sent and not
        // that it is still on its way.
        Vantor::Analytics::LogSdkEvent("after_the_claims", {});
        Reach("the reports", [] { return !Servers().cloud.Events("after_the_claims").empty(); });
        // Outside the star system the gain is reported once, under the quest and its id. The next
        // check makes sure that it is not booked a second time under the level and its location.
        EXPECT_EQ(reported("quest", std::to_string(quest.id)), starSystem ? 0 : 1) << starSystem;
        EXPECT_EQ(reported("level", quest.locationId), 0) << starSystem;
        Destroy(gameFlow->GetSceneObject());
    }
}

TEST_F(FlowTest, TheFallbackShowsTheEndOfContentWithoutAskingForASecretsEvent) {
    BootToSplash();
    const Ref<TestGameFlow> gameFlow = MakeGameFlow();
    gameFlow->endOfContent = SceneObject::Create("EndOfContent")->AddComponent<CanvasGroup>();
    // Hidden at first, so that its being seen at the end is the flow's doing.
    gameFlow->endOfContent->SetActive(false);
    gameFlow->makeFlows = [](auto& flows) {
        flows.push_back(std::make_shared<FallbackLevelFlow>(Player::Instance(), nullptr, nullptr));
    };
    gameFlow->StartFlow();
    Reach("the end of the content", [&] { return !gameFlow->IsBusy(); }, 10);
    EXPECT_FALSE(PopupHost::IsOpen<MessagePopup>());
    EXPECT_TRUE(gameFlow->endOfContent->IsActiveSelf());
    // The flow stays busy until the fade is over, so the full alpha can be read as soon as the
    // wait ends.
    EXPECT_FLOAT_EQ(gameFlow->endOfContent->Alpha(), 1);
    EXPECT_TRUE(gameFlow->endOfContent->IsInteractable());
}

TEST_F(FlowTest, AnEventAtAPlaceOfTheMapShowsItsResultsThereAndTheMapOpensThereAgain) {
    BootToSplash();
    // The bundle is put straight into the player's state. Its source and sourceId name the event,
    // which is how the event comes to have a reward pending.
    GetMetaGame().State().bundles.push_back({.id = "fairPrize",
                                             .source = ItemBundle::SourceType::GameEvent,
                                             .sourceId = "harbourFair",
                                             .consumables = {{ConsumableType::Coins, 50}}});
    const auto event = std::make_shared<LocatedEvent>(GetMetaGame(), "harbour");
    const Ref<TestGameFlow> gameFlow = MakeGameFlow();
    // No event flow is passed, so no popup shows the results and the map goes straight on to open
    // again.
    gameFlow->makeFlows = [event](auto& flows) { flows.push_back(std::make_shared<ResultsOf>(event)); };
    gameFlow->StartFlow();
    Reach("the map opening again", [&] { return !gameFlow->restarts.empty(); }, 10);
    EXPECT_EQ(gameFlow->map->LocationId(), "harbour");
    EXPECT_THAT(gameFlow->restarts, testing::ElementsAre("harbour"));
    // The reward has been claimed along the way, so the results do not come up again when the map
    // is next opened.
    EXPECT_FALSE(event->GetPendingReward());
}

// A new event's results show through its own flow, beside the events that show none there, and the map waits for
// them before it opens again.
TEST_F(FlowTest, AnEndedEventShowsItsResultsThroughItsOwnFlow) {
    BootToSplash();
    GetMetaGame().State().bundles.push_back({.id = "fairPrize",
                                             .source = ItemBundle::SourceType::GameEvent,
                                             .sourceId = "harbourFair",
                                             .consumables = {{ConsumableType::Coins, 50}}});
    const auto event = std::make_shared<LocatedEvent>(GetMetaGame(), "harbour");
    const auto other = std::make_shared<ResultsShowingFlow>();
    // Listed ahead of the fair's flow and made for another event, so the host gets null from it
    // first and has to go on to the next.
    other->eventId = "lanternWeek";
    const auto fair = std::make_shared<ResultsShowingFlow>();
    fair->eventId = "harbourFair";
    // The host wraps both flows behind the one interface, and the results flow asks it without
    // knowing how many events there are.
    const auto events = std::make_shared<EventFlowHost>(std::vector<std::shared_ptr<IEventFlow>>{other, fair});
    const Ref<TestGameFlow> gameFlow = MakeGameFlow();
    gameFlow->makeFlows = [event, events](auto& flows) { flows.push_back(std::make_shared<ResultsOf>(event, events)); };
    gameFlow->StartFlow();

    Reach("the results popup", [] { return PopupHost::IsOpen<MessagePopup>(); }, 10);
    EXPECT_THAT(fair->shown, testing::ElementsAre("harbourFair: Coins x50"));
    EXPECT_TRUE(other->shown.empty());
    EXPECT_FALSE(event->GetPendingReward()) << "claimed before it shows";
    EXPECT_TRUE(gameFlow->restarts.empty()) << "the map waits for the popup";

    // Closing the popup is what lets the results flow go on, and the restart at the event's place
    // follows from it.
    PopupHost::Get<MessagePopup>()->Close();
    Reach("the map opening again", [&] { return !gameFlow->restarts.empty(); }, 10);
    EXPECT_THAT(gameFlow->restarts, testing::ElementsAre("harbour"));
}

// Each tool names its level in its own way: a cheat by its whole id, as one of any pack may be played.
TEST_F(FlowTest, TheToolsFlowsNameTheirLevelOnItsBadge) {
    BootToSplash();
    const Quest& quest = StartLevelQuest();
    // The cheat's id appears whole, as 1000012, with nothing cut off. The screenshots' flow gets
    // 34 and 14 and shows the first of them.
    const struct {
        std::shared_ptr<BaseLevelFlow> flow;
        std::string number;
    } cases[] = {
        {std::make_shared<CheatLevelFlow>(1'000'012, nullptr, true), "1000012"},
        {std::make_shared<LevelEditorLevelFlow>(), "1"},
        {std::make_shared<LevelScreenshotsLevelFlow>(quest, 34, 14), "34"},
    };
    for (const auto& [flow, number] : cases) {
        // A new badge for each flow, so that a flow which sets no text cannot pass with the one
        // before it.
        const Ref<LevelNumberBadge> badge = SceneObject::Create("Badge")->AddComponent<LevelNumberBadge>();
        flow->InitIngameLevelNumberBadge(badge);
        EXPECT_EQ(badge->GivenText(), number);
    }

    // The screenshots' flow picks its handler by the quest's type as it is constructed, so a type
    // without one throws there and no half-made flow remains.
    Quest click = quest;
    click.type = QuestType::Click;
    EXPECT_THAT([&] { LevelScreenshotsLevelFlow(click, 1, 1); },
                testing::ThrowsMessage<std::runtime_error>("Missing quest type level flow handler: Click"));
}

TEST_F(FlowTest, InTheStarSystemATappedQuestIsPaidWithStars) {
    BootToSplash({.starSystem = true});
    ASSERT_TRUE(GetMetaGame().IsStarSystem());
    const Quest& quest = StartLevelQuest();
    const Ref<TestGameFlow> gameFlow = MakeGameFlow();
    const auto flow = gameFlow->QuestFlowBuilder().Build(quest, nullptr);

    // With no stars at all the tap cannot pay. The popup names the quest in its detail, and the
    // quest stays open.
    GetMetaGame().Cheats().SetConsumables(ConsumableType::Stars, 0);
    flow->EntryPointClicked(*gameFlow, Analytics::LevelStartPopupOrigin::Quest, false);
    ASSERT_TRUE(PopupHost::IsOpen<OutOfStarsPopup>());
    EXPECT_EQ(PopupHost::Get<OutOfStarsPopup>()->GetContent<std::string>("detail"), std::to_string(quest.id));
    PopupHost::CloseAll();
    EXPECT_FALSE(GetMetaGame().GetQuestState(quest.id)->isCompleted);

    // The price is the quest's number of levels: with three levels the player has five stars, pays
    // three and keeps two. The two over show that the price is taken and not the whole store.
    GetMetaGame().Cheats().SetConsumables(ConsumableType::Stars, quest.LevelCount() + 2);
    // Nothing is returned, as the tap pays at once and has no popup to open.
    EXPECT_FALSE(flow->EntryPointClicked(*gameFlow, Analytics::LevelStartPopupOrigin::Quest, false));
    EXPECT_TRUE(GetMetaGame().GetQuestState(quest.id)->isCompleted);
    EXPECT_EQ(GetMetaGame().GetConsumables(ConsumableType::Stars), 2);
    // Completed is not yet claimed, so the flow stays active for the completion that follows.
    EXPECT_TRUE(flow->IsActive());
}

TEST_F(FlowTest, TheServerHasASecretsWeekAtEverySync) {
    BootToSplash();
    // Switched on ahead of the sync, whose answer is what the event is then read from.
    GetPlayer().MasterConfiguration()->clientConfig.secretsEnabled = true;
    const Routine sync = ClientOperationManager::Instance()->Flush();
    Reach("a sync", [sync] { return sync.IsFinished(); });
    const std::shared_ptr<meta::SecretsEvent> week = GetMetaGame().GetSecretsEvent();
    ASSERT_TRUE(week);
    EXPECT_TRUE(week->IsRunning());
}

TEST_F(FlowTest, TheTestClockMovesTheDeviceAndTheServerIntoTheNextWeekTogether) {
    BootToSplash();
    GetPlayer().MasterConfiguration()->clientConfig.secretsEnabled = true;
    // Sends, waits for the answer and returns the secrets event as it then stands, so that the two
    // weeks are fetched in the same way.
    const auto sync = [this] {
        const Routine sent = ClientOperationManager::Instance()->Flush();
        Reach("a sync", [sent] { return sent.IsFinished(); });
        return GetMetaGame().GetSecretsEvent();
    };
    const std::shared_ptr<meta::SecretsEvent> week = sync();
    ASSERT_TRUE(week);
    // Taken before the clock moves. Real time goes on as well, so the difference is at least seven
    // days and not exactly that.
    const DateTime before = FrameTime::UtcNow();
    standins::StandIns::Start().MoveClock(TimeSpan::FromDays(7));
    EXPECT_GE((FrameTime::UtcNow() - before).TotalHours(), 7 * 24);
    const std::shared_ptr<meta::SecretsEvent> next = sync();
    ASSERT_TRUE(next);
    EXPECT_NE(next->Id(), week->Id());
    // The weeks run from 1 to 4 and begin again: week 1 is followed by 2, and week 4 by 1, since 4
    // % 4 + 1 is 1.
    EXPECT_EQ(next->Week(), week->Week() % 4 + 1);
    EXPECT_TRUE(next->IsRunning()) << "the game's view of the server's time moved with it";
}

TEST_F(FlowTest, WithNoEventTheEventFlowIsAnEmptyHostThatNeverBlocksNorWaits) {
    BootToSplash();
    // A host is returned even when it has no event to hold, so callers can use the event flow
    // without a test for null.
    const std::shared_ptr<IEventFlow> events = LevelFlows::GetEventFlow();
    ASSERT_TRUE(std::dynamic_pointer_cast<EventFlowHost>(events));
    EXPECT_FALSE(events->IsActive());
    EXPECT_FALSE(events->ShouldBlockUIFlow());
    EXPECT_TRUE(events->GetAdditionalPreGameBoosters().empty());
    // The routine is finished as it is returned, so a walk that waits for the events loses no
    // frame on an empty host.
    EXPECT_TRUE(events->TryStartUIFlow(MakeGameFlow()).IsFinished());
}

TEST_F(FlowTest, AWinStreakAloneIsItsOwnFlowWhoseIntroductionJoinsItOnce) {
    BootToSplash({.cheats = true});
    // Without the league, and so without the double tokens that run only within one.
    ClientConfiguration& client = GetPlayer().MasterConfiguration()->clientConfig;
    // Both are switched off before the sync in ReachTheEvents, so the server's answer is taken in
    // without them and the win streak is the one event left.
    client.isZudezIzadEnabled = client.isDoubleTokenEnabled = false;
    ReachTheEvents();
    const std::shared_ptr<IEventFlow> events = LevelFlows::GetEventFlow();
    // With a single event its own flow is returned, and not a host around it.
    ASSERT_TRUE(std::dynamic_pointer_cast<WinStreakEventFlow>(events));
    const std::shared_ptr<meta::WinStreakEvent> streak = GetMetaGame().GetWinStreakEvent();
    ASSERT_TRUE(streak);
    EXPECT_TRUE(events->ShouldBlockUIFlow());

    const Ref<TestGameFlow> host = MakeGameFlow();
    // The introduction is running from here and ends when its popup is closed. Until then it
    // blocks, and joining the streak is part of it.
    const Routine introduction = events->TryStartUIFlow(host);
    Wait(0.5);
    const Ref<WinStreakEventPopup> popup = PopupHost::Get<WinStreakEventPopup>();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(streak->IsJoined());
    // Each label needs a key that the texts know, and no opening brace may be left in what it
    // shows, which would mean a placeholder without its value.
    for (const Ref<LocalizedText>& label : popup->GetComponentsInChildren<LocalizedText>()) {
        EXPECT_TRUE(Localizer::HasLocalization(label->LocalizationKey())) << label->HierarchyPath();
        EXPECT_EQ(label->GetText().find('{'), std::string::npos) << label->GetText();
    }
    Press(Key::Escape);
    Reach("the introduction's end", [introduction] { return introduction.IsFinished(); });
    // The reference turns false once the popup is destroyed, so the popup has gone by the time the
    // introduction ends.
    EXPECT_FALSE(popup);

    // Now that the streak is joined, a second call finishes at once and opens nothing: the
    // introduction comes once.
    EXPECT_FALSE(events->ShouldBlockUIFlow());
    EXPECT_TRUE(events->TryStartUIFlow(host).IsFinished());
    EXPECT_FALSE(PopupHost::IsOpen<WinStreakEventPopup>());

    // Opened again from its badge, it closes by its button too.
    bool confirmed = false;
    // Opened without the flow, so the callback passed in is the one sign that the button was
    // taken, beside the popup's closing.
    PopupHost::Show<WinStreakEventPopup>({{"OnConfirm", Callback<>([&confirmed] { confirmed = true; })}});
    Wait(0.5);
    Click("Confirm");
    Wait(0.5);
    EXPECT_TRUE(confirmed);
    EXPECT_FALSE(PopupHost::IsOpen<WinStreakEventPopup>());
}

// What a level's end books goes to the server in the order in which it happened: on a win the energy comes back, the
// live events count it, and then the level's own operation gives its rewards; on a loss the events count it alone.
TEST_F(FlowTest, ALevelsEndQueuesItsOperationsInTheOrderTheyHappen) {
    BootToSplash({.cheats = true});
    ReachTheEvents();
    const Quest* listed = nullptr;
    for (const QuestState& state : GetMetaGame().State().activeQuests) {
        const Quest* active = GetPlayer().MasterConfiguration()->progressionConfig.TryFindQuest(state.id);
        if (active && active->type == QuestType::Level && !listed) listed = active;
    }
    ASSERT_TRUE(listed) << "a level quest under way";
    const Ref<TestGameFlow> gameFlow = MakeGameFlow();
    // Lists the types of the operations queued from a given index on. The index holds as long as
    // the queue is not sent and emptied in between.
    const auto queued = [](size_t from) {
        std::vector<std::string> types;
        const std::vector<Json>& operations = GetPlayer().Data().clientOperations.operations;
        for (size_t at = from; at < operations.size(); ++at) types.push_back(operations[at].Find("type")->AsString());
        return types;
    };
    // Plays one whole level with a flow of its own. The queue's length is read after the refill
    // and the build, so the result holds what the level's start and end add and nothing earlier.
    const auto play = [&](const meta::LevelOutcome& outcome) {
        GetMetaGame().Cheats().RefillEnergy();
        const std::shared_ptr<ILevelFlow> flow =
            gameFlow->QuestFlowBuilder().Build(*listed, LevelFlows::GetEventFlow());
        const size_t before = GetPlayer().Data().clientOperations.operations.size();
        flow->EnterLevelSession({});
        flow->OnLevelStarted();
        flow->CompleteLevelSession(outcome);
        return queued(before);
    };

    const meta::LevelOutcome won{
        .isCompleted = true, .score = 1000, .levelCompleteBoosters = {{TileType::BoosterBomb, 2}}};
    // The first start also joins the streak, hence JoinEvent at the head; the third play finds it
    // joined and lacks that entry. SagaLevel comes last on a win, behind the events' progress, and
    // is missing on the loss between the two.
    EXPECT_EQ(play(won),
              (std::vector<std::string>{"JoinEvent", "GameEventLevelStart", "WinStreakProgress", "SagaLevel"}));
    // Left before its first move, the level costs the streak nothing, and ends it all the same.
    EXPECT_EQ(play({.isCompleted = false}), (std::vector<std::string>{"GameEventLevelStart", "WinStreakProgress"}));
    EXPECT_EQ(play(won), (std::vector<std::string>{"GameEventLevelStart", "WinStreakProgress", "SagaLevel"}));
}

// The boosters that a flow gives free go into the level though the player holds none, as the developer's boosters and
// the legacy gameplay's booster on its unlock level do; others that the player cannot pay for are dropped.
TEST_F(FlowTest, ALevelTakesTheBoostersItsFlowGivesFree) {
    BootToSplash();
    struct Giving final : CheatLevelFlow {
        // A cheat's level whose flow names one booster as free, so the rule can be tried without
        // the developer's settings or an unlock level.
        Giving() : CheatLevelFlow(LevelId::Make(LevelPackOrderId::Saga, 12), nullptr, true) {}
        bool IsFreePreGameBooster(const PreGameBooster& booster) const override {
            return booster.id == "PreGameBoosterLightning";
        }
    };
    // Both stocks are emptied, so a booster that goes into the level does so on the flow's word
    // and not because the player could pay for it.
    GetMetaGame().Cheats().SetConsumables("BST_Disco", 0);
    GetMetaGame().Cheats().SetConsumables("BST_RocketBomb", 0);
    const std::vector<PreGameBooster> chosen{{"PreGameBoosterLightning"}, {"PreGameBoosterRocketBomb"}};
    const auto flow = std::make_shared<Giving>();
    // Two are chosen and one is left: the free one goes in, the other is dropped without stopping
    // the level from being entered.
    EXPECT_EQ(flow->EnterLevelSession(chosen).sessionConfig.preGameBoosters,
              (std::vector<PreGameBooster>{{"PreGameBoosterLightning"}}));
}

TEST_F(FlowTest, AWinStreakCountsWinsAndNotALevelLeftBeforeItsFirstMove) {
    BootToSplash({.cheats = true});
    ReachTheEvents();
    const std::shared_ptr<IEventFlow> events = LevelFlows::GetEventFlow();
    const std::shared_ptr<meta::WinStreakEvent> streak = GetMetaGame().GetWinStreakEvent();
    ASSERT_TRUE(streak);
    // The events' calls need a level flow to refer to, and a fake one without any rewards or state
    // will do.
    FakeFlow level({.name = "level"}, m_journal);
    // The streak goes from 0 to 1 and then 2. Each win needs its own start, as the streak keeps
    // note of a level under way.
    for (int win = 1; win <= 2; ++win) {
        events->OnLevelStarted(level);
        events->OnLevelCompleted(level, {.isCompleted = true});
        EXPECT_EQ(streak->Streak(), win);
    }
    EXPECT_FALSE(events->GetAdditionalPreGameBoosters().empty()) << "two wins complete the ladder's first tier";

    events->OnLevelStarted(level);
    // The outcome is left at its defaults, without a move made. The streak stays at 2, and the
    // note of a level under way is cleared all the same.
    events->OnLevelFailed(level, {});
    EXPECT_EQ(streak->Streak(), 2);
    EXPECT_FALSE(streak->State()->playing) << "the next start would take the level for one abandoned, and a loss";
    // Nor does a give-up before the first move warn of what it costs.
    EXPECT_FALSE(events->InterruptLeavingLevel({}));
}

}  // namespace
}  // namespace quillby::game

namespace quillby::game {
namespace {

// The tap that closes the case: the case file plays the case's end and closes by itself, and the click ends after it.
TEST_F(FlowTest, TheClickThatClosesTheCaseEndsItInTheCaseFile) {
    BootToSplash();
    // The first full case; the prologue before it ends without a case file.
    GetMetaGame().Cheats().SetChapterProgress(2);
    const Chapter& chapter = *GetMetaGame().CurrentChapter();
    const Quest& last = chapter.Quests().back();
    // The test needs a case that ends with a tap; with another type at the end the flow made below
    // would be of the wrong class.
    ASSERT_EQ(last.type, QuestType::Click);
    // All quests but the last are written down as completed, so the tap on the last one is what
    // completes the chapter.
    for (const Quest& quest : chapter.Quests().first(chapter.Quests().size() - 1))
        GetMetaGame().State().completedQuests.push_back(quest.id);
    GetMetaGame().Cheats().ActivateQuest(last.id);
    bool loaded = false;
    ContentDatabase::LoadBundle("case2", false, [&loaded](bool) { loaded = true; });
    Reach("the case's pictures", [&loaded] { return loaded; });

    const Ref<TestGameFlow> gameFlow = MakeGameFlow();
    const auto click = std::make_shared<ClickQuestFlow>(Player::Instance(), last, nullptr);
    // The tap itself completes the quest and with it the chapter, which is asserted before the
    // completion is started, since the case file is shown for a chapter that is complete.
    click->EntryPointClicked(*gameFlow, Analytics::LevelStartPopupOrigin::Quest, false);
    ASSERT_TRUE(GetMetaGame().IsChapterCompleted(chapter.id));
    const Routine completion = click->TryCompleteFlow(*gameFlow);

    // The case's end is told first; nobody reads it here.
    Reach(
        "the case file",
        [] {
            // Tried in each frame, as the telling may come up at any point of the wait and would
            // hold back the case file until it is skipped.
            if (FTUE::IsBlocking()) FTUE::Instance()->Skip();
            return static_cast<bool>(PopupHost::Get<CasePopup>());
        },
        30);
    const Ref<CasePopup> file = PopupHost::Get<CasePopup>();
    // Both values fall back to false, so a case file that was opened in the ordinary way, without
    // them, fails.
    EXPECT_TRUE(file->GetContentValue<bool>("caseEnd", false));
    EXPECT_TRUE(file->GetContentValue<bool>("isAutomated", false));
    // No key is pressed and nothing is closed by the test, so the reference turning false shows
    // that the file closed by itself. The click's routine is waited for after that, as it ends
    // behind the file.
    Reach("the case's end", [&] { return !file; }, 15);
    Reach("the end of the click", [&] { return completion.IsFinished(); }, 15);
}

}  // namespace
}  // namespace quillby::game
