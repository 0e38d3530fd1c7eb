// The league race's screens and the leaderboard that the ranked events share: the rows and their dividers, the
// floater of a place's rewards, the standings that the badge builds, the first-try track, the promotion, and the
// badge's hand-out of the final reward.

#include "engine/platform/screen.h"
#include "engine/render/render_queue.h"
#include "engine/render/sprite.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/input/input_manager.h"
#include "game/backend/player.h"
#include "game/backend/server/client_operation_manager.h"
#include "game/events/leaderboard_rank_up.h"
#include "game/events/leaderboard_view.h"
#include "game/events/profile_popup.h"
#include "game/events/zudez_izad/zudez_izad_badge.h"
#include "game/events/zudez_izad/zudez_izad_event_flow.h"
#include "game/events/zudez_izad/zudez_izad_event_intro_popup.h"
#include "game/events/zudez_izad/zudez_izad_league_popups.h"
#include "game/events/zudez_izad/zudez_izad_personal_goal_view.h"
#include "game/events/zudez_izad/zudez_izad_popup.h"
#include "game/events/zudez_izad/zudez_izad_reward_icon.h"
#include "game/flow_api/game_flow.h"
#include "game/flow_api/level_flow.h"
#include "game/map/hud/main_hud_top_bar.h"
#include "game/scene_manager/scene_manager.h"
#include "game/scenes/world_scene.h"
#include "game/tutorial/ftue.h"
#include "game/tutorial/tutorial_finger.h"
#include "game/widgets/boxed_reward_popup.h"
#include "game/widgets/message_popup.h"
#include "shared/config/master_configuration.h"
#include "shared/meta/meta_game.h"
#include "shared/meta/operations/event_operations.h"
#include "standins/stand_ins.h"
#include "tests/support/game/game_test.h"
#include "tests/support/meta/mock_events.h"

namespace quillby::game {
namespace {

using Item = LeaderboardView::Item;

Item Player(std::string tag, int rank, int score) {
    Item item;
    item.tag = std::move(tag);
    item.name = item.tag;
    item.avatar = "1";
    item.rank = rank;
    item.score = score;
    return item;
}

Item Empty(int rank) {
    Item item;
    item.rank = rank;
    item.score = -1;
    return item;
}

ItemBundle Coins(int amount) {
    ItemBundle bundle;
    bundle.source = ItemBundle::SourceType::ZudezIzadLeaderboard;
    bundle.consumables = {{ConsumableType::Coins, amount}};
    return bundle;
}

std::string SpriteOf(Ref<SceneObject> object) {
    const Ref<Image> image = object ? object->GetComponent<Image>() : nullptr;
    return image && image->GetSprite() ? image->GetSprite()->Name() : std::string("none");
}

class LeagueScreens : public test::GameTest {
protected:
    LeagueScreens() {
        BootToSplash();
        const Ref<SceneObject> screen = Spawn(R"(
Screen:
  /Camera: {Camera: }
  /Canvas: {Canvas: }
)");
        const Ref<SceneObject> canvas = screen->FindDescendant("Canvas");
        m_board = Instantiate<LeaderboardView>("Leaderboard", canvas);
        m_track = Instantiate<ZudezIzadPersonalGoalView>("ZudezIzadPersonalGoalTrack", canvas);
        m_track->GetTransform().As<RectTransform>()->SetAnchoredPosition({0, -300});
        Step();
    }

    Ref<LeaderboardView> Board() const { return m_board; }
    static std::string LocalTag() {
        const auto* player = Player::GetPlayer();
        return player && !player->tag.empty() ? player->tag : "player";
    }

    // The list as it stands: each row by its rank text ("_" for an empty slot), "^" and "v" for the dividers.
    std::string Layout() const {
        std::string layout;
        for (const Ref<Transform>& child :
             m_board->GetSceneObject()->FindDescendant("List")->GetTransform()->Children()) {
            const std::string name = child->GetSceneObject()->Name();
            if (!layout.empty()) layout += ' ';
            if (name.starts_with("LeaderboardPromotionDivider")) {
                layout += '^';
            } else if (name.starts_with("LeaderboardDemotionDivider")) {
                layout += 'v';
            } else if (name.starts_with("LeaderboardRow_empty")) {
                layout += '_';
            } else {
                layout += child->GetComponent<UIView>()->GetContentValue<std::string>("rank");
            }
        }
        return layout;
    }

    Ref<LeaderboardView> m_board;
    Ref<ZudezIzadPersonalGoalView> m_track;
};

// A divider stands above the first row whose rank, or an empty slot's place, passes the zone; equal ranks stay
// together, and a zone of 0 or -1 has no divider.
TEST_F(LeagueScreens, DividersStandWhereTheZonesEnd) {
    const auto rows = [](std::initializer_list<int> ranks) {
        std::vector<Item> list;
        for (const int rank : ranks)
            list.push_back(rank > 0 ? Player("p" + std::to_string(list.size()), rank, 10) : Empty(rank));
        return list;
    };
    const struct {
        std::vector<Item> rows;
        int promoted, demoted;
        const char* layout;
    } cases[] = {
        {rows({1, 2, 3, 4, 5}), 3, -1, "1 2 3 ^ 4 5"},
        {rows({1, 1, 3, 3, 5}), 3, 0, "1 1 3 3 ^ 5"},
        {rows({1, 2, 3, 4, 0, 0}), 1, 2, "1 ^ 2 3 4 v _ _"},
        {rows({1, 2, 3}), 0, -1, "1 2 3"},
        {{}, 3, 3, ""},
    };
    for (const auto& [list, promoted, demoted, layout] : cases) {
        Board()->CreateLeaderboard(list, std::nullopt, nullptr, promoted, demoted, std::nullopt);
        EXPECT_EQ(Layout(), layout) << promoted << " up, " << demoted << " down";
    }
}

// The local player's row is picked out and named "You"; only a scoring row gets its place's box; a rank below 1 shows
// no rank and no medal.
TEST_F(LeagueScreens, RowsShowTheirPlayerTheirRewardAndTheirRank) {
    const std::vector<Item> list = {Player("a", 1, 30), Player(LocalTag(), 2, 20), Player("b", 0, 0), Empty(4)};
    Board()->CreateLeaderboard(list, std::vector{Coins(100), Coins(50), Coins(10), Coins(5)}, nullptr, -1, -1,
                               std::nullopt);
    ASSERT_EQ(Board()->Views().size(), 4u);
    EXPECT_EQ(Board()->NumActualPlayers(), 3);
    EXPECT_EQ(Board()->PlayerView(), Board()->Views()[1]);
    EXPECT_EQ(Board()->PlayerView()->GetContentValue<std::string>("name"), "You");
    const auto hasReward = [&](int row) { return Board()->Views()[row]->GetContentValue<bool>("hasReward"); };
    EXPECT_TRUE(hasReward(0));
    EXPECT_TRUE(hasReward(1));
    EXPECT_FALSE(hasReward(2)) << "no points, no box";
    const Ref<UIView> unranked = Board()->Views()[2];
    EXPECT_EQ(unranked->GetContentValue<std::string>("rank"), "");
    EXPECT_EQ(unranked->GetContentValue<int>("rankInt"), 0);
    EXPECT_FALSE(unranked->GetSceneObject()->FindDescendant("Medal")->IsActiveSelf());
    EXPECT_TRUE(Board()->Views()[0]->GetSceneObject()->FindDescendant("Medal")->IsActiveSelf());

    Board()->CreateLeaderboard({Player("a", 1, 30)}, std::nullopt, nullptr, -1, -1, std::nullopt);
    EXPECT_FALSE(Board()->PlayerView()) << "a board without the player has no row of theirs";
}

// The list opens on the local player's row, whole within its view, wherever the player stands.
TEST_F(LeagueScreens, ThePlayersRowIsShownWholeWhereverItStands) {
    for (const int place : {1, 7, 21, 30}) {
        std::vector<Item> list;
        for (int rank = 1; rank <= 30; ++rank)
            list.push_back(Player(rank == place ? LocalTag() : "p" + std::to_string(rank), rank, 100 - rank));
        Board()->CreateLeaderboard(list, std::nullopt, nullptr, -1, -1, std::nullopt);
        Board()->FocusPlayer();
        Step();
        const Rect view = RectTransform::Of(Board()->GetSceneObject()->FindDescendant("Scroll"))->WorldRect();
        const Rect row = RectTransform::Of(Board()->PlayerView())->WorldRect();
        EXPECT_GE(row.Min().y, view.Min().y - 0.5f) << "place " << place;
        EXPECT_LE(row.Max().y, view.Max().y + 0.5f) << "place " << place;
    }
}

// A player who rose since they last looked climbs: their row first stands one place lower with the rank below theirs,
// then moves up into its own place with its own rank. One who did not rise, or has nobody below, stays put.
TEST_F(LeagueScreens, APlayerWhoRoseClimbsIntoTheirPlace) {
    const std::vector<Item> list = {Player("a", 1, 30), Player(LocalTag(), 2, 20), Player("b", 3, 10),
                                    Player("c", 4, 5)};
    Board()->CreateLeaderboard(list, std::nullopt, nullptr, -1, -1, std::nullopt);
    Step();
    const Ref<UIView> row = Board()->PlayerView();
    ASSERT_EQ(row, Board()->Views()[1]);
    const auto y = [](const Ref<UIView>& view) { return view->GetTransform()->LocalPosition().y; };
    const auto shownRank = [](const Ref<UIView>& view) {
        return view->FindTag("rank")->GetSceneObject()->GetComponent<Text>()->GetText();
    };
    const float ownY = y(row);
    const float belowY = y(Board()->Views()[2]);

    LeaderboardRankUp unmoved;
    EXPECT_FALSE(unmoved.PrepareClimb(Board(), list, LocalTag(), row, 2)) << "the same place as before";
    const std::vector<Item> last = {Player("a", 1, 30), Player(LocalTag(), 2, 20)};
    Board()->CreateLeaderboard(last, std::nullopt, nullptr, -1, -1, std::nullopt);
    EXPECT_FALSE(unmoved.PrepareClimb(Board(), last, LocalTag(), Board()->PlayerView(), 5))
        << "nobody below to climb past";

    Board()->CreateLeaderboard(list, std::nullopt, nullptr, -1, -1, std::nullopt);
    Step();
    const Ref<UIView> climber = Board()->PlayerView();
    LeaderboardRankUp rankUp;
    ASSERT_TRUE(rankUp.PrepareClimb(Board(), list, LocalTag(), climber, 4));
    EXPECT_FLOAT_EQ(y(climber), belowY);
    EXPECT_EQ(shownRank(climber), "3");
    const Routine climb = RunRoutine(Board(), rankUp.CoAnimate(Board(), nullptr, 0.4f, 0.2f));
    ASSERT_TRUE(StepUntil([&] { return !climb.IsRunning(); }, 3));
    EXPECT_FLOAT_EQ(y(climber), ownY);
    EXPECT_EQ(shownRank(climber), "2");
    EXPECT_EQ(shownRank(Board()->Views()[2]), "3");
}

// The floater of a place's rewards opens at its box and closes at any touch; a view destroyed with it open takes its
// touch handler with it.
TEST_F(LeagueScreens, TheRewardFloaterClosesAtAnyTouchAndLeavesNoHandlerBehind) {
    const Ref<InputManager> input = InputManager::Instance();
    const int handlers = input->TouchHandlerCount();
    Board()->CreateLeaderboard({Player("a", 1, 30), Player("b", 2, 20)}, std::vector{Coins(100), Coins(50)}, nullptr,
                               -1, -1, std::nullopt);
    Step();
    Board()->ToggleRewardFloater(1, Board()->GetTransform()->Position());
    ASSERT_TRUE(Board()->IsRewardFloaterOpen());
    EXPECT_EQ(input->TouchHandlerCount(), handlers + 1);
    Click(m_track);
    EXPECT_FALSE(Board()->IsRewardFloaterOpen()) << "a touch anywhere closes it";
    EXPECT_EQ(input->TouchHandlerCount(), handlers);

    Board()->ToggleRewardFloater(0, Board()->GetTransform()->Position());
    ASSERT_TRUE(Board()->IsRewardFloaterOpen());
    Destroy(m_board->GetSceneObject());
    Step();
    EXPECT_EQ(input->TouchHandlerCount(), handlers);
}

// A place's rewards open in a bubble beside the box that was tapped, on a wide and on a narrow screen: within the
// standings, clear of the box, and above every row, the row at the bottom of the view as much as the first.
TEST_F(LeagueScreens, TheRewardFloaterStandsBesideItsBoxWithinTheStandings) {
    std::vector<Item> list;
    std::vector<ItemBundle> rewards;
    for (int rank = 1; rank <= 12; ++rank) {
        list.push_back(Player("p" + std::to_string(rank), rank, 100 - rank));
        rewards.push_back(Coins(10 * rank));
    }
    Board()->CreateLeaderboard(list, rewards, nullptr, -1, -1, std::nullopt);
    Board()->FocusPlayer();
    for (const auto& [width, height] : {std::pair{1334, 750}, {1024, 768}}) {
        Screen::SetSize(width, height);
        Step();
        const Rect standings = RectTransform::Of(Board())->WorldRect();
        const Rect view = RectTransform::Of(Board()->GetSceneObject()->FindDescendant("Scroll"))->WorldRect();
        int opened = 0;
        for (const Ref<UIView>& row : Board()->Views()) {
            const Ref<SceneObject> box = row->GetSceneObject()->FindDescendant("Reward");
            const Rect boxRect = RectTransform::Of(box)->WorldRect();
            // The rows in sight, whole or in part.
            if (!view.Overlaps(boxRect)) continue;
            const std::string what =
                fmt::format("{} at {}x{}", row->GetContentValue<std::string>("rank"), width, height);
            Click(box);
            Step();
            const Ref<UIView> floater = Board()->RewardFloater();
            ASSERT_TRUE(floater) << what;
            test::ExpectWholeOnTop(floater->GetSceneObject(), Board()->GetSceneObject(), what, {box});
            const Rect shown = RectTransform::Of(floater)->WorldRect();
            EXPECT_GE(shown.Min().x, standings.Min().x - 0.5f) << what;
            EXPECT_LE(shown.Max().x, standings.Max().x + 0.5f) << what << ": past the standings' right edge";
            EXPECT_GT(shown.Max().y, boxRect.Center().y) << what << ": not beside its box";
            EXPECT_LT(shown.Min().y, boxRect.Center().y) << what << ": not beside its box";
            Click(Vec2(5, 5));
            ASSERT_FALSE(Board()->IsRewardFloaterOpen()) << what;
            ++opened;
        }
        EXPECT_GE(opened, 5) << "rows in sight";
    }
}

// The standings kept after a race: equal scores share a rank and the next one skips, empty slots pad the league, and
// every rewarded place gets a bundle of the race's results; a single range rewards nobody.
TEST_F(LeagueScreens, TheKeptStandingsRankTiesAndRewardEveryPlace) {
    CompetitiveEventData last;
    last.id = "league-7";
    for (const int score : {50, 40, 40, 10}) last.leaderboard.push_back({"n", 1, score, "t" + std::to_string(score)});
    last.leaderboardSize = 6;
    last.positionRewards = {{1, {{ConsumableType::Coins, 100}}},
                            {2, {{ConsumableType::Coins, 50}}},
                            {4, {{ConsumableType::Coins, 10}}},
                            {7, {}}};
    ContentTable content = ZudezIzadBadge::GetLeaderboardContent(last);
    std::vector<int> ranks;
    for (const Item& row : content.Get<std::vector<Item>>(ZudezIzadPopup::LEADERBOARD)) ranks.push_back(row.rank);
    EXPECT_EQ(ranks, (std::vector{1, 2, 2, 4, 5, 6}));
    const auto rewards = content.Get<std::vector<ItemBundle>>(ZudezIzadPopup::REWARDS);
    ASSERT_EQ(rewards.size(), 6u);
    EXPECT_EQ(rewards[2].consumables, rewards[1].consumables);
    EXPECT_EQ(rewards[3].consumables.front().amount, 10);
    EXPECT_EQ(rewards[0].sourceId, "league-7");
    EXPECT_EQ(rewards[0].source, ItemBundle::SourceType::ZudezIzadLeaderboard);

    last.positionRewards.resize(1);
    EXPECT_TRUE(
        ZudezIzadBadge::GetLeaderboardContent(last).Get<std::vector<ItemBundle>>(ZudezIzadPopup::REWARDS).empty());
}

// The last race's kept standings wear the crest of the league they were raced in, not of the one the player has moved
// to since.
TEST_F(LeagueScreens, TheKeptStandingsTellOfTheLeagueTheyWereRacedIn) {
    GetMetaGame().State().leagueSaveData = {.currentLeague = 3, .previousLeague = 2};
    GetPlayer().Data().localData.hasSetProfile = true;
    CompetitiveEventData last;
    last.id = "league-7";
    last.league = 2;
    last.leaderboard.push_back({"me", 1, 40, LocalTag()});
    const Ref<ZudezIzadPopup> popup = PopupHost::Show<ZudezIzadPopup>(ZudezIzadBadge::GetLeaderboardContent(last));
    ASSERT_TRUE(popup);
    Step();
    popup->ShowLeagueInfo();
    const Ref<ZudezIzadLeagueInfoPopup> info = PopupHost::Get<ZudezIzadLeagueInfoPopup>();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->GetContentValue<int>("league"), 2);
    PopupHost::CloseAll();
    Step();
}

// Once every goal is claimed the track says so, within its bar rather than spilling over its frame.
TEST_F(LeagueScreens, TheCompletedTrackSaysSoWithinItsBar) {
    std::vector<LevelBasedConsumableBalance> goals;
    for (const int wins : {2, 4, 6, 8}) goals.push_back({wins, {.consumables = {{ConsumableType::Coins, wins}}}});
    EXPECT_FALSE(m_track->SetPersonalGoalViewPopupState(8, 8, goals, 0));
    Step(30);
    const Ref<SceneObject> done = m_track->GetSceneObject()->FindDescendant("Done");
    ASSERT_TRUE(done && done->IsActiveInHierarchy());
    const Rect said = RectTransform::Of(done)->WorldRect();
    const Rect bar = RectTransform::Of(m_track->GetSceneObject()->FindDescendant("Bar"))->WorldRect();
    const float slack = bar.height / 100;
    EXPECT_GE(said.Min().y, bar.Min().y - slack);
    EXPECT_LE(said.Max().y, bar.Max().y + slack);
    EXPECT_LE(said.width, bar.width + slack);
}

// In the popup, goals reached before are hidden, and a box still ahead tells its rewards and the wins it wants; a tap
// on a box that has nothing to tell does nothing. A tooltip widens past four rewards.
TEST_F(LeagueScreens, OnlyABoxStillAheadShowsItsTooltip) {
    const Ref<ZudezIzadPersonalGoalView> track = m_track;
    std::vector<LevelBasedConsumableBalance> goals;
    for (const int wins : {2, 4, 6, 8}) goals.push_back({wins, {.consumables = {{ConsumableType::Coins, wins}}}});
    EXPECT_FALSE(track->SetPersonalGoalViewPopupState(3, 8, goals, 0));
    const auto box = [&](int index) {
        return track->GetSceneObject()
            ->FindDescendant("Box" + std::to_string(index))
            ->GetComponent<ZudezIzadRewardItemView>();
    };
    EXPECT_FALSE(box(1)->IsActiveSelf()) << "claimed before";
    box(1)->Clicked();
    EXPECT_FALSE(box(1)->Tooltip());

    box(2)->Clicked();
    ASSERT_TRUE(box(2)->Tooltip());
    const Ref<ZudezIzadItemTooltip> tooltip = box(2)->Tooltip()->GetComponent<ZudezIzadItemTooltip>();
    EXPECT_EQ(tooltip->GetSceneObject()->FindDescendant("Tiles")->GetTransform()->ChildCount(), 1);
    Step();
    const ConsumableBalances six(6, {ConsumableType::Coins, 1});
    tooltip->ShowRewards(six, 5);
    EXPECT_FLOAT_EQ(RectTransform::Of(tooltip->GetSceneObject())->GetRect().width, 620);
}

// A goal's box flies from the track into the popup that opens it, and a tap on the box, where a player taps, opens
// it and then hands out what was in it.
TEST_F(LeagueScreens, AGoalsBoxOpensWhenTappedInItsPopup) {
    std::vector<LevelBasedConsumableBalance> goals;
    for (const int wins : {1, 3, 6, 10}) goals.push_back({wins, {.consumables = {{ConsumableType::Coins, wins}}}});
    m_track->SetPersonalGoalViewPopupState(0, 10, goals, 0);
    const Ref<SceneObject> box = m_track->GetSceneObject()->FindDescendant("Box1");
    const Ref<BoxedRewardPopup> popup = PopupHost::Show<BoxedRewardPopup>();
    ASSERT_TRUE(popup);
    popup->SetContentType(BoxedRewardPopup::ContentType::ZudezIzadPersonalGoal)
        .SetRewards(goals.front().rewards.consumables, nullptr)
        .SetOverrideRewardBox(box->GetTransform(), false);
    Wait(2);
    for (int tap = 0; tap < 2 && PopupHost::Get<BoxedRewardPopup>(); ++tap) {
        Click(EventSystem::ScreenPositionOf(box));
        Wait(2);
    }
    EXPECT_FALSE(PopupHost::Get<BoxedRewardPopup>()) << "the box kept the taps to itself";
}

// The old league's crest gives way to the new one's: into the second league from the first, and the first league for
// both when nothing lies below.
TEST_F(LeagueScreens, ThePromotionShowsTheOldAndTheNewCrest) {
    const struct {
        int newLeague;
        const char* old;
        const char* now;
    } cases[] = {
        {1, "leaderboard/league_1", "leaderboard/league_2"},
        {0, "leaderboard/league_1", "leaderboard/league_1"},
        {5, "leaderboard/league_5", "leaderboard/league_6"},
    };
    for (const auto& [newLeague, old, now] : cases) {
        const Ref<Popup> popup = PopupHost::Show<ZudezIzadPromotionPopup>({{"newLeague", newLeague}});
        ASSERT_TRUE(popup);
        EXPECT_EQ(SpriteOf(popup->GetSceneObject()->FindDescendant("Old")), old) << newLeague;
        EXPECT_EQ(SpriteOf(popup->GetSceneObject()->FindDescendant("New")), now) << newLeague;
        EXPECT_FALSE(popup->GetSceneObject()->FindDescendant("Confirm")->IsActiveSelf());
        Wait(1.6);
        EXPECT_TRUE(popup->GetSceneObject()->FindDescendant("Confirm")->IsActiveSelf());
        PopupHost::CloseAll();
        Step();
    }
}

// The mark of the player's league stands within its row, clear of the row's frame and its rounded corners.
TEST_F(LeagueScreens, TheMarkOfThePlayersLeagueStandsClearOfItsRowsFrame) {
    const Ref<Popup> popup = PopupHost::Show<ZudezIzadLeagueInfoPopup>(ContentTable{{ZudezIzadPopup::LEAGUE, 2}});
    ASSERT_TRUE(popup);
    Wait(1);
    const Ref<SceneObject> row = popup->GetSceneObject()->FindDescendant("League2");
    const Ref<SceneObject> mark = row->FindDescendant("Yours");
    ASSERT_TRUE(mark->IsActiveInHierarchy());
    const Ref<Text> words = mark->GetComponent<Text>();
    const Rect frame = RectTransform::Of(row)->GetRect();
    // The paper's edge lies a little inside the row, and its corners are rounded.
    constexpr float CLEAR = 24;
    for (const int character : {0, words->CharacterCount()}) {
        const Vec2 caret = words->CaretPosition(character);
        const Vec3 inRow =
            row->GetTransform()->InverseTransformPoint(mark->GetTransform()->TransformPoint({caret.x, caret.y, 0}));
        EXPECT_GE(inRow.x, frame.Min().x + CLEAR) << character;
        EXPECT_LE(inRow.x, frame.Max().x - CLEAR) << character;
        EXPECT_GE(inRow.y - words->FontSize() / 4, frame.Min().y + CLEAR / 2) << character;
    }
}

// The player's league, the lowest, a middle and the highest, is lit plainly: it alone wears the player's row, and the
// ring around it is drawn over the popup and the rows beside it rather than beneath the popup.
TEST_F(LeagueScreens, ThePlayersLeagueIsLitOverItsPopup) {
    for (const int league : {1, 3, 6}) {
        const Ref<Popup> popup =
            PopupHost::Show<ZudezIzadLeagueInfoPopup>(ContentTable{{ZudezIzadPopup::LEAGUE, league}});
        ASSERT_TRUE(popup) << league;
        Wait(1);
        const std::string own = "League" + std::to_string(league);
        const Ref<SceneObject> glow = popup->GetSceneObject()->FindDescendant("Glow");
        ASSERT_TRUE(glow) << league;
        EXPECT_EQ(glow->GetTransform()->Parent()->GetSceneObject()->Name(), own);
        RenderQueue queue;
        int lastOfPopup = -1, glowAt = -1, index = 0;
        for (const RenderQueue::Item* item : queue.Collect()) {
            const Ref<Transform> drawn = item->node->GetTransform();
            if (drawn->IsChildOf(glow->GetTransform())) {
                glowAt = index;
            } else if (drawn->IsChildOf(popup->GetTransform())) {
                lastOfPopup = index;
            }
            ++index;
        }
        EXPECT_GT(glowAt, lastOfPopup) << league << ": the ring is drawn beneath its popup";
        for (int other = 1; other <= 6; ++other) {
            const Ref<SceneObject> row = popup->GetSceneObject()->FindDescendant("League" + std::to_string(other));
            const Ref<SceneObject> lit = row ? row->FindChild("Lit") : nullptr;
            ASSERT_TRUE(lit) << other;
            EXPECT_EQ(lit->IsActiveInHierarchy(), other == league) << league << " " << other;
        }
        PopupHost::CloseAll();
        Step();
    }
}

class LeagueBadge : public test::GameTest {
protected:
    LeagueBadge() {
        BootToWorld();
        const Ref<SceneObject> screen = Spawn(R"(
Badge:
  /Camera: {Camera: }
  /Canvas: {Canvas: }
)");
        m_icon = Instantiate<ZudezIzadRewardIcon>("ZudezIzadRewardIcon", screen->FindDescendant("Canvas"));
        Step();
    }
    Ref<ZudezIzadRewardIcon> Icon() const { return m_icon; }
    Ref<ZudezIzadRewardIcon> m_icon;
};

// The box for a place: that of the first places, or the badge's own.
TEST_F(LeagueBadge, PicksTheBoxOfThePlace) {
    const struct {
        int position;
        const char* sprite;
    } cases[] = {
        {0, "rewards/box_league_participation"},
        {1, "leaderboard/box_place_1"},
        {3, "leaderboard/box_place_3"},
        {4, "rewards/box_league_participation"},
    };
    for (const auto& [position, sprite] : cases)
        EXPECT_EQ(Icon()->GetRewardBoxSprite(position)->Name(), sprite) << position;
}

// While a popup stands in the way, the badge keeps waiting to hand out a race's final reward; once it is gone the
// reward comes once, not once for every frame of the wait.
TEST_F(LeagueBadge, TheFinalRewardIsHandedOutOnceAfterAWait) {
    ItemBundle bundle = Coins(40);
    bundle.id = "ZudezIzadLeaderboard-gone";
    bundle.sourceId = "gone";
    GetMetaGame().State().bundles.push_back(bundle);
    const Ref<Popup> blocker = PopupHost::Show<MessagePopup>("wait");
    Icon()->SetActive(true);
    Icon()->CheckState();
    ASSERT_EQ(Icon()->State(), ZudezIzadRewardIcon::EventState::WaitingRewards);
    Icon()->AllowActions();
    Step(30);
    EXPECT_FALSE(PopupHost::Get<BoxedRewardPopup>());

    Icon()->BlockActions();
    blocker->Close();
    Step(60);
    EXPECT_FALSE(PopupHost::Get<BoxedRewardPopup>()) << "another widget is still showing something";
    Icon()->ResumeActions();
    // Each box is opened and emptied by taps, as the player would.
    int boxes = 0;
    Ref<BoxedRewardPopup> last;
    for (int frame = 0; frame < 900; ++frame) {
        Step();
        const Ref<BoxedRewardPopup> box = PopupHost::Get<BoxedRewardPopup>();
        if (box && box != last) ++boxes;
        last = box;
        if (box && frame % 30 == 0) box->Clicked();
    }
    EXPECT_EQ(boxes, 1);
    EXPECT_FALSE(GetMetaGame().GetBundle(ItemBundle::SourceType::ZudezIzadLeaderboard)) << "claimed";
}

// A race that paid nothing, as the standings promise a player who scored nothing, is settled without a prize box or
// standings handing out an empty one; a race that paid something shows its box.
TEST_F(LeagueBadge, ARaceThatPaidNothingOpensNoBox) {
    for (const bool isPaid : {false, true}) {
        SCOPED_TRACE(isPaid ? "paid" : "paid nothing");
        ItemBundle bundle = isPaid ? Coins(40) : ItemBundle();
        bundle.source = ItemBundle::SourceType::ZudezIzadLeaderboard;
        bundle.id = isPaid ? "ZudezIzadLeaderboard-paid" : "ZudezIzadLeaderboard-unpaid";
        bundle.sourceId = isPaid ? "paid" : "unpaid";
        GetMetaGame().State().bundles.push_back(bundle);
        Icon()->SetActive(true);
        Icon()->CheckState();
        ASSERT_EQ(Icon()->State(), ZudezIzadRewardIcon::EventState::WaitingRewards);
        Icon()->AllowActions();
        int boxes = 0;
        for (int frame = 0; frame < 300; ++frame) {
            Step();
            if (const Ref<BoxedRewardPopup> box = PopupHost::Get<BoxedRewardPopup>()) {
                ++boxes;
                box->Close();
            }
        }
        EXPECT_EQ(boxes > 0, isPaid);
        EXPECT_FALSE(PopupHost::Get<ZudezIzadPopup>());
        EXPECT_FALSE(GetMetaGame().GetBundle(ItemBundle::SourceType::ZudezIzadLeaderboard)) << "settled";
        PopupHost::CloseAll();
        Step();
    }
}

// The badge's place follows the standings that each sync brings, as the standings' own rows do: a racer who passed
// the player since the level ended moves the badge down a place without another level.
TEST_F(LeagueBadge, ThePlaceFollowsTheStandingsThatASyncBrings) {
    meta::MetaGame& metaGame = GetMetaGame();
    GetPlayer().MasterConfiguration()->clientConfig.isZudezIzadEnabled = true;
    metaGame.Cheats().SetChapterProgress(2);
    metaGame.Cheats().SetLevelProgress(6);
    metaGame.State().gameEventStates.push_back({.id = "race", .progress = 930, .type = meta::ZudezIzadEvent::TYPE_STR});
    meta::MetaGameEventManager::Configuration events;
    events.playerTag = "player";
    // The racers score 1000, 980, 960, 940, 920 and so on: four stand above the player.
    events.zudezIzadEvents = {meta::MockZudezIzadEvent(metaGame.Now(), "player", "race", 930, 1)};
    metaGame.SetupEvents(&events, true);
    const auto race = metaGame.GetZudezIzadEvent();
    ASSERT_TRUE(race && race->Progress() == 930);
    const auto shownPlace = [this] {
        const Ref<ContentTag> tag = Icon()->FindTag("rank");
        return tag ? tag->GetSceneObject()->GetComponent<Text>()->GetText() : std::string("no place");
    };
    Icon()->ShowIcon(LevelEndReason::Exited, false);
    Step(90);
    ASSERT_EQ(Icon()->State(), ZudezIzadRewardIcon::EventState::Running);
    EXPECT_EQ(shownPlace(), "#5");

    meta::Leaderboards& board = *events.zudezIzadEvents.front().leaderboard;
    ASSERT_EQ(board.players[5].score, 920);
    board.players[5].score = 950;
    metaGame.SetupEvents(&events, true);
    Step(2);
    EXPECT_EQ(shownPlace(), "#6");
}

// The badge shows the last race's kept place until the next race begins; from then on it is the new race's, with its
// place and time left, without waiting for another level.
TEST_F(LeagueBadge, TheKeptPlaceGivesWayToTheNextRace) {
    meta::MetaGame& metaGame = GetMetaGame();
    GetPlayer().MasterConfiguration()->clientConfig.isZudezIzadEnabled = true;
    metaGame.Cheats().SetChapterProgress(2);
    metaGame.Cheats().SetLevelProgress(6);
    CompetitiveEventData last;
    last.id = "last-race";
    last.type = CompetitiveEventData::TYPE_ZUDEZ_IZAD;
    for (const int score : {90, 80, 70, 60, 50})
        last.leaderboard.push_back({"n", 1, score, "t" + std::to_string(score)});
    const auto* me = Player::GetPlayer();
    last.leaderboard.push_back({"me", 1, 40, me && !me->tag.empty() ? me->tag : "player"});
    Player::Instance()->Data().localData.lastCompetitiveEventData = last;
    meta::MetaGameEventManager::Configuration events;
    events.playerTag = "player";
    metaGame.SetupEvents(&events, true);
    const auto shown = [this](const char* name) {
        const Ref<ContentTag> tag = Icon()->FindTag(name);
        return tag && tag->GetSceneObject()->IsActiveInHierarchy()
                   ? tag->GetSceneObject()->GetComponent<Text>()->GetText()
                   : std::string("hidden");
    };
    Icon()->ShowIcon(LevelEndReason::Exited, false);
    Step(90);
    ASSERT_EQ(Icon()->State(), ZudezIzadRewardIcon::EventState::CachedResults);
    EXPECT_EQ(shown("rank"), "#6");
    EXPECT_EQ(shown(ZudezIzadBadge::EVENT_TIMER), "hidden");

    metaGame.State().gameEventStates.push_back({.id = "race", .progress = 930, .type = meta::ZudezIzadEvent::TYPE_STR});
    events.zudezIzadEvents = {meta::MockZudezIzadEvent(metaGame.Now(), "player", "race", 930, 1)};
    metaGame.SetupEvents(&events, true);
    Step(2);
    EXPECT_EQ(Icon()->State(), ZudezIzadRewardIcon::EventState::Running);
    EXPECT_EQ(shown("rank"), "#5") << "the racers 1000 to 940 stand above the player";
    EXPECT_NE(shown(ZudezIzadBadge::EVENT_TIMER), "hidden");
}

// The standings that hand out an ended race's prize are those of the league the race was run in, its rewards, its
// zones and its crest, though the result has already moved the player up a league.
TEST_F(LeagueBadge, AnEndedRacesStandingsAreThoseOfTheLeagueItWasRunIn) {
    meta::MetaGame& metaGame = GetMetaGame();
    GetPlayer().MasterConfiguration()->clientConfig.isZudezIzadEnabled = true;
    GetPlayer().Data().localData.hasSetProfile = true;
    metaGame.Cheats().SetChapterProgress(2);
    metaGame.Cheats().SetLevelProgress(6);
    metaGame.State().gameEventStates.push_back({.id = "race", .progress = 990, .type = meta::ZudezIzadEvent::TYPE_STR});
    const auto* me = Player::GetPlayer();
    const std::string tag = me && !me->tag.empty() ? me->tag : "player";
    meta::MetaGameEventManager::Configuration events;
    events.playerTag = tag;
    events.zudezIzadEvents = {meta::MockZudezIzadEvent(metaGame.Now() - TimeSpan::FromHours(6), tag, "race", 990, 1)};
    metaGame.SetupEvents(&events, true);
    const auto race =
        metaGame.GetEvent<meta::ZudezIzadEvent>([](const meta::ZudezIzadEvent& each) { return each.Id() == "race"; });
    ASSERT_TRUE(race && race->IsEnded());
    // Second place in the first league, which promotes its first 30: the result puts the player in the second.
    metaGame.State().leagueSaveData = {.currentLeague = 2, .previousLeague = 1};
    ItemBundle bundle = Coins(40);
    bundle.id = "ZudezIzadLeaderboard-race";
    bundle.sourceId = "race";
    metaGame.State().bundles.push_back(bundle);

    Icon()->SetActive(true);
    Icon()->CheckState();
    ASSERT_EQ(Icon()->State(), ZudezIzadRewardIcon::EventState::WaitingRewards);
    Icon()->AllowActions();
    Ref<ZudezIzadPopup> standings;
    for (int frame = 0; frame < 300 && !standings; ++frame) {
        Step();
        standings = PopupHost::Get<ZudezIzadPopup>();
    }
    ASSERT_TRUE(standings);
    const CompetitiveLeagueConfig& runIn = race->LeagueConfigs()[0];
    ASSERT_NE(runIn.promoted, race->LeagueConfigs()[1].promoted);
    EXPECT_EQ(standings->GetContentValue<int>(ZudezIzadPopup::LEAGUE), 1);
    EXPECT_EQ(standings->GetContentValue<int>(ZudezIzadPopup::PROMOTED), runIn.promoted);
    EXPECT_EQ(standings->GetContentValue<int>(ZudezIzadPopup::DEMOTED), runIn.demoted);
    standings->ShowLeagueInfo();
    const Ref<ZudezIzadLeagueInfoPopup> info = PopupHost::Get<ZudezIzadLeagueInfoPopup>();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->GetContentValue<int>("league"), 1) << "the league that the standings tell of";
    PopupHost::CloseAll();
}

// A player who has not chosen a look yet and closes the standings during the profile lesson, before they hand out a
// goal's box, is handed the box on its own: nothing is left waiting, so the map does not bring the standings back.
// So it goes both for the standings that a goal brings and for those that follow the race's start reward and
// introduction, when the first win also reached the first goal.
TEST_F(LeagueBadge, StandingsClosedBeforeTheirBoxStillHandItOutOnce) {
    for (const bool startRewardWaits : {false, true}) {
        SCOPED_TRACE(startRewardWaits ? "after the start reward" : "for a goal");
        meta::MetaGame& metaGame = GetMetaGame();
        GetPlayer().MasterConfiguration()->clientConfig.isZudezIzadEnabled = true;
        metaGame.Cheats().SetChapterProgress(2);
        metaGame.Cheats().SetLevelProgress(6);
        meta::MetaGameEventManager::Configuration events;
        events.playerTag = "player";
        const std::string id = startRewardWaits ? "race-joined" : "race";
        events.zudezIzadEvents = {
            meta::MockZudezIzadEvent(metaGame.Now() - TimeSpan::FromMinutes(1), "player", id, 0, 1)};
        metaGame.SetupEvents(&events, true);
        const auto race = metaGame.GetZudezIzadEvent();
        ASSERT_TRUE(race);
        race->OnLevelPreStarted();
        race->OnLevelStarted();
        race->OnLevelCompleted(std::nullopt);
        // Without its box waiting, the start reward has had its own box already; the first goal's waits.
        const auto isStartReward = [](const ItemBundle& bundle) {
            return meta::ZudezIzadProgressOperation::IsStartReward(bundle);
        };
        for (const ItemBundle& bundle : metaGame.GetBundles(ItemBundle::SourceType::ZudezIzadPersonalGoal)) {
            if (isStartReward(bundle) && !startRewardWaits) metaGame.ClaimBundle(bundle.id);
        }
        ASSERT_TRUE(ZudezIzadPersonalGoalView::PendingGoalReward());
        GetPlayer().Data().localData.hasSetProfile = false;

        Icon()->SetActive(true);
        // As the map does: the race's end is handed out once the badge's own sequence is over.
        const Routine shown = Icon()->ShowIcon(LevelEndReason::None, false);
        int standings = 0;
        int boxes = 0;
        Ref<Popup> last;
        for (int frame = 0; frame < 1200; ++frame) {
            Step();
            if (!Icon()->ActionsAllowed() && shown.IsFinished()) Icon()->AllowActions();
            const Ref<Popup> top = PopupHost::TopmostPopup();
            if (top && top != last) {
                if (top.As<ZudezIzadPopup>()) ++standings;
                if (top.As<BoxedRewardPopup>()) ++boxes;
            }
            last = top;
            if (!top || top->IsAppearing() || top->IsDisappearing()) continue;
            if (const Ref<ZudezIzadPopup> popup = top.As<ZudezIzadPopup>()) {
                if (popup->GetSceneObject()->FindDescendant("Next")->IsActiveInHierarchy()) popup->Close();
            } else if (top.As<ZudezIzadEventIntroPopup>()) {
                top->Close();
            } else if (const Ref<BoxedRewardPopup> box = top.As<BoxedRewardPopup>(); box && frame % 30 == 0) {
                box->Clicked();
            }
        }
        EXPECT_EQ(standings, 1);
        EXPECT_EQ(boxes, startRewardWaits ? 2 : 1) << "the start reward's box, and the goal's, once";
        EXPECT_TRUE(metaGame.GetBundles(ItemBundle::SourceType::ZudezIzadPersonalGoal).empty()) << "claimed";
        EXPECT_FALSE(Icon()->ShouldBlockUIFlow()) << "nothing left to bring the standings back";
        PopupHost::CloseAll();
    }
}

// A first win at the first try brings the race's start reward and its first goal's at once, under one source: the
// start reward is told apart by its id, and the league's track hands out only the goal's, under "Goal reached!".
TEST_F(LeagueScreens, AFirstWinsStartRewardIsNotHandedOutAsAGoalsReward) {
    meta::MetaGame& metaGame = GetMetaGame();
    GetPlayer().MasterConfiguration()->clientConfig.isZudezIzadEnabled = true;
    // Past the level where the leagues begin.
    metaGame.Cheats().SetChapterProgress(2);
    metaGame.Cheats().SetLevelProgress(6);
    meta::MetaGameEventManager::Configuration events;
    events.playerTag = "player";
    events.zudezIzadEvents = {
        meta::MockZudezIzadEvent(metaGame.Now() - TimeSpan::FromMinutes(1), "player", "race", 0, 1)};
    metaGame.SetupEvents(&events, true);
    const auto race = metaGame.GetZudezIzadEvent();
    ASSERT_TRUE(race);
    race->OnLevelPreStarted();
    race->OnLevelStarted();
    race->OnLevelCompleted(std::nullopt);
    const auto& goals = metaGame.MasterConfig().economyConfig.zudezIzadConfig.ZudezIzadPersonalGoals;
    ASSERT_FALSE(goals.empty());
    ASSERT_EQ(race->FirstWins(), goals.front().level) << "the first goal is reached with the first win";

    const auto bundles = metaGame.GetBundles(ItemBundle::SourceType::ZudezIzadPersonalGoal);
    ASSERT_EQ(bundles.size(), 2u);
    EXPECT_TRUE(meta::ZudezIzadProgressOperation::IsStartReward(bundles[0]));
    EXPECT_FALSE(meta::ZudezIzadProgressOperation::IsStartReward(bundles[1]));
    const auto handedOut = ZudezIzadPersonalGoalView::PendingGoalReward();
    ASSERT_TRUE(handedOut);
    EXPECT_EQ(handedOut->consumables, goals.front().rewards.consumables);
    metaGame.ClaimBundle(handedOut->id);
    EXPECT_FALSE(ZudezIzadPersonalGoalView::PendingGoalReward()) << "the start reward is left to its own box";
}

// A player past the level where the league begins meets its badge on the map, which brings in the race's
// introduction; a tap on the badge opens the race again, and the badge stays, at its full size.
class LeagueOnTheMap : public test::GameTest {
protected:
    // Past the level where the leagues begin, while one runs.
    void ReachARace() {
        BootToSplash({.cheats = true});
        GetMetaGame().Cheats().SetChapterProgress(2);
        GetMetaGame().Cheats().SetLevelProgress(6);
        const auto sync = [this] {
            const Routine sent = ClientOperationManager::Instance()->Flush();
            Reach("a sync", [sent] { return sent.IsFinished(); });
        };
        sync();
        // The leagues run three days in four.
        for (int hours = 0; hours < 48 && !GetMetaGame().GetZudezIzadEvent(); hours += 12) {
            standins::StandIns::Start().MoveClock(TimeSpan::FromHours(12));
            sync();
        }
        ASSERT_TRUE(GetMetaGame().GetZudezIzadEvent());
    }

    // Lets the map's lessons and popups go by until nothing stands over the map and `atRest` holds too.
    void ReachTheMapClear(std::string_view what, const std::function<bool()>& atRest) {
        Reach(what, [&atRest] {
            if (FTUE::IsRunning()) FTUE::Instance()->Skip();
            const Ref<Popup> top = PopupHost::TopmostPopup();
            if (top && !top->IsAppearing() && !top->IsDisappearing()) top->Close();
            return PopupHost::Empty() && !WorldScene::Instance()->IsEntryFlow() && atRest();
        });
    }
};

// While the double tokens run, as they do through most of a race, every first-try win counts twice towards the goals:
// the goals stand far enough apart that a goal's box does not come after every other level all the same.
TEST_F(LeagueOnTheMap, AtDoubleTokensTheGoalsStillComeFewLevelsApart) {
    ReachARace();
    meta::MetaGame& metaGame = GetMetaGame();
    // The double tokens begin a while after the race.
    for (int hours = 0; hours < 48 && !metaGame.TokenMultiplier(); hours += 6) {
        standins::StandIns::Start().MoveClock(TimeSpan::FromHours(6));
        const Routine sent = ClientOperationManager::Instance()->Flush();
        Reach("a sync", [sent] { return sent.IsFinished(); });
    }
    const auto multiplier = metaGame.TokenMultiplier();
    ASSERT_TRUE(multiplier) << "the double tokens run with the race";
    ASSERT_EQ(multiplier->multiplier, 2);
    const auto race = metaGame.GetZudezIzadEvent();
    const auto& goals = metaGame.MasterConfig().economyConfig.zudezIzadConfig.ZudezIzadPersonalGoals;
    std::vector<int> levelsWithAGoal;
    for (int level = 1; race->FirstWins() < goals.back().level; ++level) {
        ASSERT_LE(level, goals.back().level) << "every first-try win counts";
        race->OnLevelPreStarted();
        race->OnLevelStarted();
        metaGame.GetDoubleTokenEvent()->OnLevelStarted();
        race->OnLevelCompleted(metaGame.TokenMultiplier());
        for (const ItemBundle& bundle : metaGame.GetBundles(ItemBundle::SourceType::ZudezIzadPersonalGoal)) {
            if (!meta::ZudezIzadProgressOperation::IsStartReward(bundle)) levelsWithAGoal.push_back(level);
            metaGame.ClaimBundle(bundle.id);
        }
    }
    ASSERT_EQ(levelsWithAGoal.size(), goals.size()) << "each goal's box, once";
    EXPECT_EQ(levelsWithAGoal.front(), 1) << "the first win reaches the first goal";
    for (size_t i = 1; i < levelsWithAGoal.size(); ++i) {
        EXPECT_GE(levelsWithAGoal[i] - levelsWithAGoal[i - 1], 2) << "goal " << i + 1;
    }
}

TEST_F(LeagueOnTheMap, TheMapsBadgeIntroducesTheRaceAndOpensItWhenTapped) {
    ReachARace();
    BootToWorld();
    Reach("the race's introduction", [] {
        if (FTUE::IsRunning()) FTUE::Instance()->Skip();
        const Ref<Popup> top = PopupHost::TopmostPopup();
        if (top && !top.As<ZudezIzadEventIntroPopup>() && !top->IsAppearing()) top->Close();
        return PopupHost::IsOpen<ZudezIzadEventIntroPopup>();
    });
    const Ref<ZudezIzadRewardIcon> badge = IGameFlow::Current()->EventButton<ZudezIzadRewardIcon>();
    ASSERT_TRUE(badge);
    // The other events bring in their own popups after it.
    Reach("the badge at rest", [badge] {
        const Ref<Popup> top = PopupHost::TopmostPopup();
        if (top && !top->IsAppearing() && !top->IsDisappearing()) top->Close();
        return PopupHost::Empty() && !WorldScene::Instance()->IsEntryFlow() && badge->IsActiveInHierarchy() &&
               badge->ActionsAllowed() && badge->GetTransform()->LocalScale().x > 0.99f;
    });
    Wait(1);
    ASSERT_TRUE(PopupHost::Empty());
    Click(badge->GetSceneObject());
    Reach("the race's popup", [] { return PopupHost::IsOpen<ZudezIzadEventIntroPopup>(); });
    Wait(0.5);
    EXPECT_TRUE(badge->IsActiveInHierarchy());
    EXPECT_GT(badge->GetTransform()->LocalScale().x, 0.99f) << "the tap left the badge at its size";
}

// A goal reached after a win brings the race's popups by itself; a tap under way when they would come up was meant
// for the map, and they wait for it to land there.
TEST_F(LeagueOnTheMap, AGoalsPopupWaitsForATapUnderWayToLand) {
    ReachARace();
    GetPlayer().Data().localData.lastZudezIzadEventId = GetMetaGame().GetZudezIzadEvent()->Id();
    BootToWorld();
    const Ref<ZudezIzadRewardIcon> badge = IGameFlow::Current()->EventButton<ZudezIzadRewardIcon>();
    ASSERT_TRUE(badge);
    ReachTheMapClear("the badge shown", [badge] { return badge->ActionsAllowed(); });
    const auto race = GetMetaGame().GetZudezIzadEvent();
    race->OnLevelPreStarted();
    race->OnLevelStarted();
    race->OnLevelCompleted(std::nullopt);
    ASSERT_TRUE(ZudezIzadPersonalGoalView::PendingGoalReward());

    const Vec2 finger = Screen::Size() / 2;
    Input::FeedTouch(Touch::MOUSE_ID, TouchPhase::Began, finger);
    Step();
    badge->ShowIcon(LevelEndReason::None, false);
    Wait(1.5);
    EXPECT_TRUE(PopupHost::Empty()) << "nothing opens under the finger";
    Input::FeedTouch(Touch::MOUSE_ID, TouchPhase::Ended, finger);
    Reach("the race's popups", [] { return !PopupHost::Empty(); }, 3);
}

// The map's badge, the level popup's and the race's introduction wear the crest of the league the player races in,
// and a move between leagues changes it.
TEST_F(LeagueOnTheMap, TheBadgesAndTheIntroductionWearThePlayersLeaguesCrest) {
    ReachARace();
    GetPlayer().Data().localData.lastZudezIzadEventId = GetMetaGame().GetZudezIzadEvent()->Id();
    BootToWorld();
    const Ref<ZudezIzadRewardIcon> badge = IGameFlow::Current()->EventButton<ZudezIzadRewardIcon>();
    ASSERT_TRUE(badge);
    ReachTheMapClear("the badge shown", [badge] { return badge->ActionsAllowed(); });
    const auto crests = [badge] {
        const Ref<Popup> intro = PopupHost::Show<ZudezIzadEventIntroPopup>();
        const std::string both = SpriteOf(badge->GetSceneObject()->FindChild("Icon")) + " " +
                                 SpriteOf(intro->GetSceneObject()->FindDescendant("Crest"));
        intro->Close();
        return both;
    };
    ASSERT_LE(GetMetaGame().State().leagueSaveData.currentLeague, 1);
    EXPECT_EQ(crests(), "leaderboard/league_1 leaderboard/league_1");
    for (const int league : {3, 2}) {
        GetMetaGame().Cheats().SetLeagueTier(league);
        badge->ShowIcon(LevelEndReason::None, false);
        const std::string crest = fmt::format("leaderboard/league_{}", league);
        EXPECT_EQ(crests(), crest + " " + crest);
    }
    Reach("the popups gone", [] { return PopupHost::Empty(); });
}

// The race's popups come one at a time, each after the one before has closed: its introduction at the first map
// after the league begins, and not again at the next; then, after the first win in the race, its start box, the
// introduction again with the word that the player has joined, and the standings.
TEST_F(LeagueOnTheMap, TheRacesPopupsComeOneAtATimeAndItsIntroductionOnceBeforeJoining) {
    ReachARace();
    BootToWorld();
    std::vector<std::string> shown;
    int mostAtOnce = 0;
    // Reads each popup for a second and closes it, as a player does, and notes every popup that comes on top.
    const auto readThrough = [&](std::string_view what, const std::function<bool()>& done) {
        Ref<Popup> noted;
        double readFor = 0;
        Reach(what, [&] {
            if (FTUE::IsRunning()) FTUE::Instance()->Skip();
            mostAtOnce = std::max(mostAtOnce, PopupHost::PopupCount());
            const Ref<Popup> top = PopupHost::TopmostPopup();
            if (top && top != noted) {
                const Ref<SceneObject> joined = top->GetSceneObject()->FindDescendant("Joined");
                shown.push_back(top.As<ZudezIzadEventIntroPopup>() && joined && joined->IsActiveInHierarchy()
                                    ? "joined"
                                    : top->GetSceneObject()->Name());
                noted = top;
                readFor = 0;
            }
            readFor += FRAME;
            if (top && readFor > 1 && !top->IsAppearing() && !top->IsDisappearing()) top->Close();
            return done();
        });
    };
    const auto atRest = [] { return PopupHost::Empty() && !WorldScene::Instance()->IsEntryFlow(); };
    readThrough("the map at rest", atRest);
    EXPECT_EQ(std::ranges::count(shown, "ZudezIzadEventIntroPopup(Clone)"), 1) << testing::PrintToString(shown);
    SceneManager::LoadScene<WorldScene>({});
    Reach("a new map", [] { return SceneManager::Instance()->IsChangingScene(); });
    readThrough("the map at rest again",
                [&] { return !SceneManager::Instance()->IsChangingScene() && WorldScene::Instance() && atRest(); });
    EXPECT_EQ(std::ranges::count(shown, "ZudezIzadEventIntroPopup(Clone)"), 1) << "not again on the next map";

    const auto race = GetMetaGame().GetZudezIzadEvent();
    race->OnLevelPreStarted();
    race->OnLevelStarted();
    race->OnLevelCompleted(std::nullopt);
    ASSERT_TRUE(race->IsJoined());
    shown.clear();
    const Routine afterTheWin =
        IGameFlow::Current()->EventButton<ZudezIzadRewardIcon>()->ShowIcon(LevelEndReason::Completed, true);
    readThrough("the race's popups after the win", [&] { return afterTheWin.IsFinished() && PopupHost::Empty(); });
    ASSERT_GE(shown.size(), 3u);
    EXPECT_THAT(std::vector(shown.begin(), shown.begin() + 3),
                testing::ElementsAre("BoxedRewardPopup(Clone)", "joined", "ZudezIzadPopup(Clone)"));
    EXPECT_EQ(mostAtOnce, 1) << "never one popup over another";
}

struct NeverJoinedCase {
    const char* name;
    bool keptStandings;    // Standings kept from an earlier race.
    bool intoTheNextRace;  // The clock moves on into the next race, else to between the two.
    ZudezIzadRewardIcon::EventState state;
};

void PrintTo(const NeverJoinedCase& given, std::ostream* out) {
    *out << given.name;
}

class LeagueRaceNeverJoined : public LeagueOnTheMap, public ::testing::WithParamInterface<NeverJoinedCase> {};

// A race that the player was shown but never joined pays nothing when it ends. Once the servers have answered, the
// map's badge shows what there is now, rather than standing at "0s" with nothing to wait for: the next race with its
// time left, else the standings kept from an earlier race, else nothing at all.
TEST_P(LeagueRaceNeverJoined, TheBadgeMovesOnWhenItEnds) {
    using State = ZudezIzadRewardIcon::EventState;
    const NeverJoinedCase& given = GetParam();
    ReachARace();
    meta::MetaGame& metaGame = GetMetaGame();
    const auto race = metaGame.GetZudezIzadEvent();
    ASSERT_FALSE(race->IsJoined());
    const std::string raceId = race->Id();
    LocalData& local = GetPlayer().Data().localData;
    local.lastZudezIzadEventId = raceId;
    local.lastCompetitiveEventData.reset();
    if (given.keptStandings) {
        const auto* me = Player::GetPlayer();
        CompetitiveEventData kept;
        kept.id = "an-earlier-race";
        kept.type = CompetitiveEventData::TYPE_ZUDEZ_IZAD;
        kept.leaderboard = {{"them", 1, 90, "them"}, {"me", 1, 40, me && !me->tag.empty() ? me->tag : "player"}};
        local.lastCompetitiveEventData = kept;
    }
    BootToWorld();
    const Ref<ZudezIzadRewardIcon> badge = IGameFlow::Current()->EventButton<ZudezIzadRewardIcon>();
    ASSERT_TRUE(badge);
    ReachTheMapClear("the badge shown",
                     [badge] { return badge->ActionsAllowed() && badge->GetTransform()->LocalScale().x > 0.99f; });
    ASSERT_EQ(badge->State(), State::Running);

    // The races run three days in four: an hour past the end is between two races, a day and an hour past it is
    // within the next.
    const double past = TimeSpan::FromHours(given.intoTheNextRace ? 25 : 1).TotalSeconds();
    standins::StandIns::Start().MoveClock(TimeSpan::FromSeconds(race->GetSecondsLeft() + past));
    Wait(5);
    EXPECT_FALSE(metaGame.GetBundle(ItemBundle::SourceType::ZudezIzadLeaderboard)) << "nothing was raced";
    EXPECT_EQ(badge->State(), given.state) << NameOf(badge->State());
    const bool isShown = badge->IsActiveInHierarchy() && badge->GetTransform()->LocalScale().x > 0.01f;
    EXPECT_EQ(isShown, given.state != State::Undefined)
        << "the badge of a race that is over and paid nothing, with nothing after it, is not left on the map";
    const Ref<ContentTag> timer = badge->FindTag(ZudezIzadBadge::EVENT_TIMER);
    ASSERT_TRUE(timer);
    const bool timerShown = timer->GetSceneObject()->IsActiveInHierarchy();
    if (given.state == State::Running) {
        const auto next = metaGame.GetZudezIzadEvent();
        ASSERT_TRUE(next);
        EXPECT_NE(next->Id(), raceId);
        EXPECT_TRUE(timerShown);
        EXPECT_NE(timer->GetSceneObject()->GetComponent<Text>()->GetText(), "0s") << "the next race's time left";
    } else if (given.state == State::CachedResults) {
        EXPECT_FALSE(timerShown) << "the kept standings have no time left";
        const Ref<ContentTag> rank = badge->FindTag("rank");
        ASSERT_TRUE(rank && rank->GetSceneObject()->IsActiveInHierarchy());
        EXPECT_EQ(rank->GetSceneObject()->GetComponent<Text>()->GetText(), "#2");
    }
}

INSTANTIATE_TEST_SUITE_P(
    AfterTheRace, LeagueRaceNeverJoined,
    ::testing::Values(NeverJoinedCase{"NothingAfterIt", false, false, ZudezIzadRewardIcon::EventState::Undefined},
                      NeverJoinedCase{"StandingsKept", true, false, ZudezIzadRewardIcon::EventState::CachedResults},
                      NeverJoinedCase{"TheNextRace", false, true, ZudezIzadRewardIcon::EventState::Running},
                      NeverJoinedCase{"TheNextRaceWithStandingsKept", true, true,
                                      ZudezIzadRewardIcon::EventState::Running}),
    [](const ::testing::TestParamInfo<NeverJoinedCase>& info) { return std::string(info.param.name); });

// Double tokens that begin while the map is up reach the levels it offers: its flows are made anew with the multiplier.
TEST_F(LeagueOnTheMap, DoubleTokensThatBeginOnTheMapReachItsLevels) {
    ReachARace();
    BootToWorld();
    ReachTheMapClear("the map at rest", [] { return !IGameFlow::Current()->IsBusy(); });
    const auto flowsCarry = [](const std::optional<meta::EventTokenMultiplier>& multiplier) {
        const auto flows = IGameFlow::Current()->CurrentLevelFlows();
        return !flows->empty() && std::ranges::all_of(*flows, [&multiplier](const auto& flow) {
            return flow->TokenMultiplier() == multiplier;
        });
    };
    const bool atStart = GetMetaGame().TokenMultiplier().has_value();
    for (int hours = 0; hours < 8 * 24 && GetMetaGame().TokenMultiplier().has_value() == atStart; hours += 6) {
        standins::StandIns::Start().MoveClock(TimeSpan::FromHours(6));
        const Routine sent = ClientOperationManager::Instance()->Flush();
        Reach("a sync", [sent] { return sent.IsFinished(); });
    }
    const std::optional<meta::EventTokenMultiplier> now = GetMetaGame().TokenMultiplier();
    ASSERT_NE(now.has_value(), atStart) << "double tokens began or ended on the servers' clock";
    Reach("the map's flows at the new multiplier", [&] {
        const Ref<Popup> top = PopupHost::TopmostPopup();
        if (top && !top->IsAppearing() && !top->IsDisappearing()) top->Close();
        return flowsCarry(now);
    });
}

// A race counts the levels begun once the map has shown its introduction. When the clock moves on under the map from
// one race into the next, a level begun before the map brings the new race in joins nobody and earns nothing; the
// introduction comes with the map after it or at a tap on the badge, and once it has been read every win counts, on
// the servers as in the game.
TEST_F(LeagueOnTheMap, ANewRaceCountsTheLevelsBegunAfterItsIntroduction) {
    ReachARace();
    meta::MetaGame& metaGame = GetMetaGame();
    const std::string first = metaGame.GetZudezIzadEvent()->Id();
    GetPlayer().Data().localData.lastZudezIzadEventId = first;
    BootToWorld();
    const auto sync = [this] {
        const Routine sent = ClientOperationManager::Instance()->Flush();
        Reach("a sync", [sent] { return sent.IsFinished(); });
    };
    for (int hours = 0; hours < 8 * 24 && metaGame.GetZudezIzadEvent() && metaGame.GetZudezIzadEvent()->Id() == first;
         hours += 12) {
        standins::StandIns::Start().MoveClock(TimeSpan::FromHours(12));
        sync();
    }
    for (int hours = 0; hours < 8 * 24 && !metaGame.GetZudezIzadEvent(); hours += 12) {
        standins::StandIns::Start().MoveClock(TimeSpan::FromHours(12));
        sync();
    }
    const auto race = metaGame.GetZudezIzadEvent();
    ASSERT_TRUE(race && race->IsRunning() && race->Id() != first) << "the next race runs";
    Reach("the map's flows of the new race", [] {
        const auto flows = IGameFlow::Current()->CurrentLevelFlows();
        return !flows->empty() && flows->front()->EventFlow();
    });
    const auto win = [] {
        const std::shared_ptr<ILevelFlow> level = IGameFlow::Current()->CurrentLevelFlows()->front();
        const std::shared_ptr<IEventFlow> events = level->EventFlow();
        events->OnLevelPreStarted();
        events->OnLevelStarted(*level);
        events->OnLevelCompleted(*level, meta::LevelOutcome{.isCompleted = true});
    };
    const auto serversScore = [&] {
        sync();
        const meta::GameEventState* state = metaGame.State().GetGameEventState(race->Id());
        return state ? state->progress : 0;
    };

    ASSERT_TRUE(ZudezIzadEventFlow::ShouldShowIntroPopup(race.get()));
    win();
    EXPECT_FALSE(race->IsJoined()) << "a level begun before the introduction joins nobody";
    EXPECT_EQ(race->Progress(), 0);
    EXPECT_EQ(serversScore(), 0);

    // The map shows the introduction only at its next entry; a tap on the badge shows it at once, and once it has
    // closed the race counts.
    const Ref<ZudezIzadRewardIcon> badge = IGameFlow::Current()->EventButton<ZudezIzadRewardIcon>();
    ASSERT_TRUE(badge);
    badge->OnClick();
    const Ref<ZudezIzadEventIntroPopup> intro = PopupHost::Get<ZudezIzadEventIntroPopup>();
    ASSERT_TRUE(intro) << "a tap before joining shows the introduction";
    Reach("the introduction at rest", [intro] { return !intro->IsAppearing(); });
    EXPECT_TRUE(ZudezIzadEventFlow::ShouldShowIntroPopup(race.get())) << "seen only once it has closed";
    intro->OnConfirm();
    Reach("the introduction closed", [] { return !PopupHost::IsOpen<ZudezIzadEventIntroPopup>(); });
    EXPECT_FALSE(ZudezIzadEventFlow::ShouldShowIntroPopup(race.get()));
    win();
    EXPECT_TRUE(race->IsJoined());
    const int score = race->Progress();
    EXPECT_GT(score, 0);
    EXPECT_EQ(race->LastGivenScore(), score);
    EXPECT_EQ(serversScore(), score);
}

// A level begun in the last minute of a race and won just after its end counts to that race, within the grace that
// the servers allow, and only there: the race's result is paid on it, and the next race starts from nothing.
TEST_F(LeagueOnTheMap, ALevelWonJustAsARaceEndsCountsToThatRaceOnce) {
    ReachARace();
    meta::MetaGame& metaGame = GetMetaGame();
    const auto race = metaGame.GetZudezIzadEvent();
    GetPlayer().Data().localData.lastZudezIzadEventId = race->Id();
    BootToWorld();
    const auto sync = [this] {
        const Routine sent = ClientOperationManager::Instance()->Flush();
        Reach("a sync", [sent] { return sent.IsFinished(); });
    };
    Reach("the map's flows", [] {
        const auto flows = IGameFlow::Current()->CurrentLevelFlows();
        return !flows->empty() && flows->front()->EventFlow();
    });
    const std::shared_ptr<ILevelFlow> level = IGameFlow::Current()->CurrentLevelFlows()->front();
    const std::shared_ptr<IEventFlow> events = level->EventFlow();
    events->OnLevelPreStarted();
    events->OnLevelStarted(*level);
    events->OnLevelCompleted(*level, meta::LevelOutcome{.isCompleted = true});
    const int before = race->Progress();
    ASSERT_GT(before, 0) << "joined, with a score";
    sync();

    standins::StandIns::Start().MoveClock(TimeSpan::FromSeconds(race->GetSecondsLeft() - 60));
    ASSERT_TRUE(race->IsRunning());
    events->OnLevelPreStarted();
    events->OnLevelStarted(*level);
    standins::StandIns::Start().MoveClock(TimeSpan::FromMinutes(3));
    ASSERT_TRUE(race->IsEnded());
    ASSERT_EQ(metaGame.GetZudezIzadEvent(), race) << "the ended race waits for its result";
    events->OnLevelCompleted(*level, meta::LevelOutcome{.isCompleted = true});
    const int after = race->Progress();
    EXPECT_GT(after, before) << "the win within the grace counts";
    sync();

    const auto results = metaGame.GetBundles(ItemBundle::SourceType::ZudezIzadLeaderboard);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results.front().sourceId, race->Id());
    const meta::GameEventState* state = metaGame.State().GetGameEventState(race->Id());
    ASSERT_TRUE(state);
    EXPECT_EQ(state->progress, after) << "the servers settle the race on the same score";
    for (const meta::GameEventState& other : metaGame.State().gameEventStates) {
        if (other.type == meta::ZudezIzadEvent::TYPE_STR && other.id != race->Id()) {
            EXPECT_EQ(other.progress, 0) << other.id;
        }
    }
}

// A player who never chose a look is shown the profile button on the race's popup, and a tap on it gets through.
// Meanwhile the first-try track already stands where the player is, with its boxes at their goals.
TEST_F(LeagueOnTheMap, TheProfileLessonLetsThePlayerTapTheProfileButton) {
    ReachARace();
    GetPlayer().Data().localData.hasSetProfile = false;
    ContentTable content = ZudezIzadBadge::GetLeaderboardContent(*GetMetaGame().GetZudezIzadEvent());
    content[ZudezIzadPopup::FIRST_WINS] = 1;
    const Ref<ZudezIzadPopup> popup = PopupHost::Show<ZudezIzadPopup>(content);
    ASSERT_TRUE(popup);
    const Ref<SceneObject> next = popup->GetSceneObject()->FindDescendant("Next");
    ASSERT_TRUE(next);
    Reach("the lesson's first word", [next] { return next->IsActiveInHierarchy(); });
    Wait(0.5);
    const Ref<SceneObject> track = popup->GetSceneObject()->FindDescendant("Goals");
    const auto& goals = GetMetaGame().MasterConfig().economyConfig.zudezIzadConfig.ZudezIzadPersonalGoals;
    ASSERT_GE(goals.size(), 2u);
    EXPECT_FLOAT_EQ(track->FindDescendant("Fill")->GetComponent<Image>()->FillAmount(),
                    1.0f / static_cast<float>(goals.back().level));
    const auto anchorOf = [&](const char* box) {
        return track->FindDescendant(box)->GetTransform().As<RectTransform>()->AnchorMin().x;
    };
    EXPECT_FLOAT_EQ(anchorOf("Box2"), static_cast<float>(goals[1].level) / static_cast<float>(goals.back().level));
    Click(next);
    const Ref<SceneObject> tapHere = popup->GetSceneObject()->FindDescendant("Bubble2");
    Reach("the lesson's second word", [tapHere] { return tapHere->IsActiveInHierarchy(); });
    // The word leaves the button that it speaks of and every goal's box in sight, on a wide and on a narrow screen.
    const Ref<SceneObject> profile = popup->GetSceneObject()->FindDescendant("Profile");
    const auto rectOf = [](const Ref<SceneObject>& object) { return RectTransform::Of(object)->WorldRect(); };
    for (const auto& [width, height] : {std::pair{1334, 750}, {1024, 768}}) {
        Screen::SetSize(width, height);
        Step();
        const std::string size = fmt::format("{}x{}", width, height);
        EXPECT_FALSE(rectOf(tapHere).Overlaps(rectOf(profile))) << size;
        for (size_t box = 1; box <= goals.size(); ++box) {
            const Ref<SceneObject> shown = track->FindDescendant(fmt::format("Box{}", box));
            ASSERT_TRUE(shown) << box;
            EXPECT_FALSE(rectOf(tapHere).Overlaps(rectOf(shown))) << size << ": the word covers box " << box;
        }
        test::ExpectWholeOnTop(tapHere, popup->GetSceneObject(), "the lesson's word at " + size);
        // A finger taps on the button that the word speaks of.
        const Ref<SceneObject> finger = popup->GetSceneObject()->FindDescendant("FingerRoot");
        const Ref<TutorialFinger> tapping = finger ? finger->GetComponentInChildren<TutorialFinger>() : nullptr;
        ASSERT_TRUE(tapping) << "the lesson shows no finger at " << size;
        EXPECT_TRUE(rectOf(profile).Contains(RectTransform::Of(tapping->GetSceneObject())->WorldRect().Center()))
            << size;
    }
    Click(profile);
    Reach("the profile", [] { return PopupHost::IsOpen<ProfilePopup>(); }, 5);
    EXPECT_FALSE(tapHere->IsActiveInHierarchy());
}

// The lesson ends in the profile, which the place's reward at the end of a race waits for: it comes once the player
// is back on the standings, not over the profile.
TEST_F(LeagueOnTheMap, TheEndOfARacesRewardWaitsForTheProfileThatTheLessonOpened) {
    ReachARace();
    GetPlayer().Data().localData.hasSetProfile = false;
    const Ref<ZudezIzadPopup> popup =
        PopupHost::Show<ZudezIzadPopup>(ZudezIzadBadge::GetLeaderboardContent(*GetMetaGame().GetZudezIzadEvent()));
    ASSERT_TRUE(popup);
    // Shown from here, it has opened by itself, and takes a tap only after a moment.
    Wait(Popup::OPENING_GUARD_SECONDS);
    popup->StartRewardsFlow(Coins(30), nullptr);
    const Ref<SceneObject> next = popup->GetSceneObject()->FindDescendant("Next");
    Reach("the lesson's first word", [next] { return next->IsActiveInHierarchy(); });
    Click(next);
    const Ref<SceneObject> tapHere = popup->GetSceneObject()->FindDescendant("Bubble2");
    Reach("the lesson's second word", [tapHere] { return tapHere->IsActiveInHierarchy(); });
    Click(popup->GetSceneObject()->FindDescendant("Profile"));
    Reach("the profile", [] { return PopupHost::IsOpen<ProfilePopup>(); }, 5);
    Wait(4);
    EXPECT_FALSE(PopupHost::IsOpen<BoxedRewardPopup>()) << "no reward over the profile";
    const Ref<Popup> profile = PopupHost::Get<ProfilePopup>();
    ASSERT_TRUE(profile);
    profile->Close();
    Reach("the place's reward", [] { return PopupHost::IsOpen<BoxedRewardPopup>(); }, 8);
    EXPECT_FALSE(PopupHost::IsOpen<ProfilePopup>());
}

// A tap on a first-try box still ahead, in the league's popup, shows what it holds and the wins it wants below the
// box: whole on every shape of screen and within the popup, the last box's as much as the first's, with nothing of the
// popup, not the other boxes nor the time left, drawn over it, and the time left still to be read beside it.
TEST_F(LeagueOnTheMap, AGoalBoxsTooltipStandsWholeOverTheLeaguesPopup) {
    ReachARace();
    GetPlayer().Data().localData.hasSetProfile = true;
    for (const auto& [width, height] : {std::pair{1334, 750}, {1024, 768}, {2560, 1080}}) {
        Screen::SetSize(width, height);
        const Ref<ZudezIzadPopup> popup =
            PopupHost::Show<ZudezIzadPopup>(ZudezIzadBadge::GetLeaderboardContent(*GetMetaGame().GetZudezIzadEvent()));
        ASSERT_TRUE(popup) << width;
        ASSERT_TRUE(StepUntil([&] { return !popup->IsAppearing(); }, 5)) << width;
        // Once the track has filled, and the tap that closed the last size's tooltip is a reading time past.
        Wait(Popup::READING_SECONDS);
        const Rect panel = RectTransform::Of(popup->GetSceneObject()->FindChild("Panel"))->WorldRect();
        const Ref<SceneObject> timeLeft = popup->GetSceneObject()->FindDescendant("Board")->FindChild("Timer");
        for (const char* name : {"Box2", "Box4"}) {
            const std::string what = fmt::format("{}'s tooltip at {}x{}", name, width, height);
            const Ref<SceneObject> box = popup->GetSceneObject()->FindDescendant(name);
            ASSERT_TRUE(box) << what;
            Click(box);
            Step();
            const Ref<SceneObject> tooltip = box->GetComponent<ZudezIzadRewardItemView>()->Tooltip();
            test::ExpectWholeOnTop(tooltip, popup->GetSceneObject(), what, {timeLeft});
            if (!tooltip) continue;
            const Rect shown = RectTransform::Of(tooltip)->WorldRect();
            EXPECT_GE(shown.Min().x, panel.Min().x - 0.5f) << what << ": past the popup's left edge";
            EXPECT_LE(shown.Max().x, panel.Max().x + 0.5f) << what << ": past the popup's right edge";
            // Below the box, so that the track stays in sight.
            EXPECT_LT(shown.Max().y, RectTransform::Of(box)->WorldRect().Max().y) << what;
            const Ref<Text> missing = tooltip->FindDescendant("Missing")->GetComponentInChildren<Text>();
            ASSERT_TRUE(missing) << what;
            EXPECT_EQ(missing->FittedSize(), missing->FontSize()) << what << ": " << missing->GetText();
            Click(Vec2(5, 5));
            Step();
        }
        popup->Close();
        ASSERT_TRUE(StepUntil([&] { return !popup; }, 5)) << width;
    }
}

}  // namespace
}  // namespace quillby::game
