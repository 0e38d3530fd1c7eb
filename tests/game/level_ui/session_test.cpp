// A level played in the real game by the bot and by a careless player: the board's views keep up with the rules, the
// record of the game replays it, and nothing leaves the board locked.

#include <fmt/ranges.h>

#include <numeric>

#include "engine/ui/text.h"
#include "game/board_view/grid_view.h"
#include "game/board_view/views/layer_view.h"
#include "game/board_view/views/tile_view.h"
#include "game/board_view/visuals/common/visuals_interfaces.h"
#include "game/common/developer_hooks.h"
#include "game/level/actions/view_moves.h"
#include "game/level/game_action_handler.h"
#include "game/level/game_scene.h"
#include "game/level/game_state_manager.h"
#include "game/level/grid_input.h"
#include "game/level_ui/hud_objective_item.h"
#include "game/level_ui/hud_objective_list.h"
#include "game/level_ui/running_level.h"
#include "game/level_ui/score_label.h"
#include "game/tutorial/ftue.h"
#include "shared/board/elements/obstacles/consumer_component.h"
#include "shared/board/elements/paths/tile_path_block_component.h"
#include "shared/board/grid.h"
#include "shared/board/layer_instance.h"
#include "shared/board/tile_instance.h"
#include "shared/meta/meta_game.h"
#include "shared/rules/analysis/input_log_snapshot.h"
#include "shared/rules/bot/tobbin_configuration.h"
#include "shared/rules/economy/substitute_inventories.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/score_control.h"
#include "tests/support/game/game_test.h"
#include "tools/dev/input_chaos.h"

namespace quillby::game {
namespace {

// What a view or an object of the rules shows of itself.
struct Seen {
    std::string kind;
    int type = 0;
    int colour = 0;
    int hitPoints = 0;
    Point cell;

    bool operator==(const Seen&) const = default;
    std::string ToString() const {
        return fmt::format("{} {} of colour {} with {} hit points at {}", kind, type, colour, hitPoints,
                           cell.ToString());
    }
};

// A consumer shows as its strength how many pieces it still wants.
int ShownStrength(const rules::TileInstance& tile) {
    if (const auto* consumer = tile.GetComponent<rules::ConsumerComponent>(); consumer && consumer->Target()) {
        return std::max(consumer->Counter(), 0);
    }
    return tile.HitPoints();
}

// A piece of more than one cell is seen once, where it begins: its other cells point to it. The pieces of a path or
// of a blinder strip point to their owner too, yet are objects of their own.
bool IsFurtherCellOfAPiece(const rules::GridObjectInstance& object) {
    return object.Reference() >= 0 && (object.Width() > 1 || object.Height() > 1);
}

std::map<int, Seen> SeenByRules(const rules::Grid& grid) {
    std::map<int, Seen> seen;
    for (const rules::Cell* cell : grid.Cells()) {
        if (!cell) continue;
        if (const rules::TileInstance* tile = cell->Tile(); tile && !IsFurtherCellOfAPiece(*tile)) {
            seen[tile->Id()] = {"tile", static_cast<int>(tile->Type()), static_cast<int>(tile->Group()),
                                ShownStrength(*tile), tile->Position()};
        }
        for (const rules::LayerInstance* layer : cell->Layers()) {
            if (IsFurtherCellOfAPiece(*layer)) continue;
            seen[layer->Id()] = {"layer", static_cast<int>(layer->Type()), 0, layer->HitPoints(), layer->Position()};
        }
    }
    return seen;
}

// What the HUD counts of a goal before the rules do: a cabinet's bottles as they break and a custom shape's lamps as
// they go out, where the rules count them with the cabinet or the shape once it has gone.
int CountedAheadOfTheRules(const rules::Grid& grid, ObjectiveType goal, bool legacy) {
    int ahead = 0;
    for (const rules::Cell* cell : grid.Cells()) {
        const rules::TileInstance* tile = cell ? cell->Tile() : nullptr;
        if (!tile || IsFurtherCellOfAPiece(*tile)) continue;
        const rules::Tile& definition = *tile->Tile();
        if (goal == ObjectiveType::DonutBox && tile->Type() == TileType::DonutBox &&
            !definition.IsDamageIsObjectiveValue(legacy)) {
            const int bottles = definition.MaxHitPoints() - 1;
            ahead += std::max(bottles - tile->HitPoints(), 0);
        } else if (goal == ObjectiveType::CustomShapeBlocker &&
                   definition.ObjectiveAlias() == TileType::CustomShapeBlocker) {
            const auto* piece = tile->GetComponent<rules::TilePathBlockComponent>();
            if (piece && piece->BlocksDamage()) ++ahead;
        }
    }
    return ahead;
}

std::map<int, Seen> SeenOnScreen(const GridView& board) {
    std::map<int, Seen> seen;
    for (const Ref<GridObjectView>& view : board.GetGridObjectViews()) {
        const auto tile = view.As<TileView>();
        // A collected piece may still be on its way out, with a pop or a wave; a drain stays once the water has
        // reached it, as it does in the rules.
        if (view->IsCollected() && !(tile && tile->TileType() == TileType::WaterDrain)) continue;
        if (tile) {
            // A generator is only shown: the rules keep it in no cell.
            if (tile->TileType() == TileType::SpawnGroupGenerator) continue;
            const auto consumer = VisualsOf<IConsumerVisuals>(view);
            seen[view->id] = {"tile", static_cast<int>(tile->TileType()), static_cast<int>(tile->Group()),
                              consumer ? consumer->PiecesWanted() : tile->HitPoints(), tile->Position()};
        } else if (const auto layer = view.As<LayerView>()) {
            seen[view->id] = {"layer", static_cast<int>(layer->LayerType()), 0, layer->HitPoints(), layer->Position()};
        }
    }
    return seen;
}

// Holds the bot back while a test looks at the board.
class BotBrake final : public Component, public IAutomation {
public:
    static void Describe(Fields<BotBrake>&) {}

    bool IsFixedLevel() const override { return false; }
    bool BlockEvents() const override { return false; }
    bool IsPaused() const override { return isPaused; }

    bool isPaused = false;
};
COMPONENT(BotBrake);

class LevelSession : public test::GameTest {
protected:
    // One without a tutorial, which the bot wins in a few dozen moves.
    static constexpr int LEVEL = 13;

    explicit LevelSession(int level = LEVEL) { BootToLevel(level, {.skipTutorials = true}); }

    void ReachTurn() { GameTest::ReachTurn({.skipTutorials = true}); }

    // A level that brings in an element first shows how it works, which the bot cannot follow.
    static void SkipTutorial() {
        if (FTUE::IsBlocking()) FTUE::Instance()->Skip();
    }

    // Lets the bot play to the end of the level, and compares the screen with the rules after each of its moves.
    // Gives the number of moves compared.
    int PlayBotGameComparingEachTurn(int seed) {
        const Ref<BotBrake> brake = Spawn("BotBrake: {BotBrake: {}}")->GetComponent<BotBrake>();
        DeveloperHooks::Get().automation = brake;
        Session().SetTobbinSeed(seed);
        Session().SetTobbinEnabled(true);
        int checkedMoves = 0;
        Reach(
            "the end of the bot's game",
            [&] {
                SkipTutorial();
                const rules::Gamelogic& rules = *Session().Gamelogic();
                if (IsAtRest() && rules.MovesMade() > checkedMoves) {
                    brake->isPaused = true;
                    ReachIdlePlayback();
                    ExpectViewsAgreeWithRules(Session());
                    checkedMoves = rules.MovesMade();
                    brake->isPaused = false;
                }
                return Session().HasTurnEnded() && (rules.IsLevelCompleted() || rules.IsLevelFailed());
            },
            600);
        return checkedMoves;
    }

    static bool IsAtRest() {
        const Ref<GameStateManager> session = RunningSession();
        return session && session->HasTurnEnded() && !GameScene::Instance()->GameActionHandler()->IsBusy() &&
               PopupHost::Empty();
    }

    static GameStateManager& Session() { return *RunningSession(); }

    // The turn has ended and the pieces that it took have reached the HUD.
    void ReachIdlePlayback() {
        Reach("the end of the playback",
              [] { return IsAtRest() && !GameScene::Instance()->GridView()->IsTweeningObjectives(); });
    }

    // Once the playback has come to rest, the screen shows what the rules hold: the same pieces and layers by id, each
    // of the same kind, type, colour and strength in the same cell, nothing locked or left over, and the HUD's moves,
    // score and goals.
    static void ExpectViewsAgreeWithRules(const GameStateManager& session) {
        const GameScene& scene = *GameScene::Instance();
        GridView& board = *scene.GridView();
        const rules::Gamelogic& rules = *session.Gamelogic();
        const std::string when = fmt::format("after {} moves", rules.MovesMade());

        const std::map<int, Seen> expected = SeenByRules(*session.GetGridCopy());
        const std::map<int, Seen> shown = SeenOnScreen(board);
        for (const auto& [id, object] : expected) {
            const Seen* view = FindValue(shown, id);
            EXPECT_TRUE(view) << when << ": no view of " << id << ", a " << object.ToString();
            if (view) EXPECT_EQ(view->ToString(), object.ToString()) << when << ": the view of " << id;
        }
        for (const auto& [id, view] : shown) {
            EXPECT_TRUE(expected.contains(id))
                << when << ": a view of " << id << " that the rules lack, " << view.ToString();
        }

        EXPECT_THAT(scene.GameActionHandler()->Leftovers(), testing::IsEmpty()) << when;
        EXPECT_THAT(board.LockedTiles(), testing::IsEmpty()) << when;
        EXPECT_EQ(Find<Text>("Moves/Amount")->GetText(), std::to_string(session.GetTurnsLeft())) << when;
        if (const Ref<ScoreLabel> score = board.ScoreLabel()) {
            EXPECT_EQ(score->Score(), rules.ScoreControl().TotalScore()) << when;
        }
        const Ref<HudObjectiveList> goals = board.HudObjectiveList();
        for (const rules::ObjectiveStatus& goal : session.GetObjectiveStatus()) {
            const Ref<HudObjectiveItem> item = goals ? goals->GetObjectiveItem(goal.type) : nullptr;
            if (!item) continue;
            const std::int64_t counted =
                goal.current + CountedAheadOfTheRules(*session.GetGridCopy(), goal.type, rules.Legacy());
            EXPECT_EQ(std::min(item->Status().current, goal.target), std::min(counted, goal.target))
                << when << ": the goal " << NameOf(goal.type);
        }
    }

    // Drags a piece onto its neighbour where that makes a match.
    void SwapWithThePointer() {
        const GridView& board = *GameScene::Instance()->GridView();
        for (int y = 0; y < board.GridHeight(); ++y) {
            for (int x = 0; x < board.GridWidth(); ++x) {
                for (const Point to : {Point{x + 1, y}, Point{x, y + 1}}) {
                    if (!Session().IsValidMove({x, y}, to)) continue;
                    Drag(ScreenPositionOf(board.GetGridObjectView<TileView>(x, y)),
                         ScreenPositionOf(board.GetGridObjectView<TileView>(to)));
                    return;
                }
            }
        }
        FAIL() << "no move on the board";
    }
};

TEST_F(LevelSession, TheBotsGameIsShownTurnByTurnAndReplaysToTheSameEnd) {
    EXPECT_GT(PlayBotGameComparingEachTurn(3), 5);

    const rules::Gamelogic& played = *Session().Gamelogic();
    ASSERT_EQ(Session().InputLog().inputs.size(), played.InputLog().size()) << "the session records what the rules ran";
    rules::LevelAnalyzerMetaGameInventory inventory(*played.Configuration().economyConfiguration);
    rules::Gamelogic replay(played.Configuration(), {.inventory = &inventory});
    EXPECT_TRUE(rules::InputLogSnapshot::From(played).FastForward(replay));
    EXPECT_EQ(replay.GetCurrentStateHash(), played.GetCurrentStateHash());
    EXPECT_EQ(replay.MovesMade(), played.MovesMade());

    // The next game of the level shows the won game's score, as the HUD counted it, as the best.
    ASSERT_TRUE(played.IsLevelCompleted());
    const std::optional<int64_t> best = GetPlayer().GetHighscore(Session().LevelConfiguration().name);
    ASSERT_TRUE(best);
    EXPECT_EQ(*best, GameScene::Instance()->GridView()->ScoreLabel()->Score());
    EXPECT_GT(*best, played.GetScore());
}

TEST_F(LevelSession, TheBotHandsTheBoardBackWhenSwitchedOffOrUnableToStart) {
    Session().SetTobbinEnabled(true);
    Reach("the bot's second move", [&] { return Session().Gamelogic()->MovesMade() >= 2 && IsAtRest(); });
    Session().SetTobbinEnabled(false);
    Step();
    EXPECT_THAT(GameScene::Instance()->InputLocks(), testing::IsEmpty());

    GetPlayer().LoadTobbinConfigurations({});
    Session().SetTobbinEnabled(true);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Missing Tobbin configurations")));
    EXPECT_FALSE(Session().IsTobbinEnabled());

    // The player's move ends in a turn that takes input again.
    const int moves = Session().Gamelogic()->MovesMade();
    SwapWithThePointer();
    Reach("the player's move", [&] { return Session().Gamelogic()->MovesMade() > moves; });
    ReachTurn();
}

// A level opened again stands on the blurred picture of the first time, and the log says which.
TEST_F(LevelSession, TheLevelAgainReusesItsBlurredBackground) {
    const Ref<GameScene> first = GameScene::Instance();
    ASSERT_TRUE(first && first->GeneratedBackgroundTexture());
    const int blurred = first->GeneratedBackgroundTexture()->InstanceId();
    std::vector<std::string> lines;
    const LogListener listener([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    first->ReloadScene();
    Reach("the level again", [&] { return GameScene::Instance() && GameScene::Instance() != first; });
    EXPECT_EQ(GameScene::Instance()->GeneratedBackgroundTexture()->InstanceId(), blurred);
    EXPECT_THAT(lines, testing::Contains(fmt::format("Reusing generated background, id: {}", blurred)));
    EXPECT_THAT(lines, testing::Not(testing::Contains(testing::StartsWith("Created blurred background"))));
}

// The short form of a long run: `quillby-dev --level 13 --chaos --headless --frames 100000`.
TEST_F(LevelSession, ACarelessPlayerNeverLeavesTheBoardLocked) {
    const Ref<dev::InputChaos> chaos = dev::InputChaos::Start({.seed = 5});
    Step(3000);
    EXPECT_GT(chaos->Gestures(), 50);
    EXPECT_GT(chaos->Rests(), 3);
    EXPECT_GT(Session().Gamelogic()->MovesMade(), 0);
}

// A level and the bot's seed.
class SagaLevelSession : public LevelSession, public testing::WithParamInterface<std::tuple<int, int>> {
protected:
    SagaLevelSession() : LevelSession(std::get<0>(GetParam())) {}
};

TEST_P(SagaLevelSession, TheBotsGameIsShownTurnByTurn) {
    EXPECT_GT(PlayBotGameComparingEachTurn(std::get<1>(GetParam())), 0);
}

// The short form plays levels that hold the safe, the lockets, the washer, the taser and the pie, the fire hose, the
// blinders, the custom shape, the consumers, the cabinet and the drain, among others; the long form the whole saga on
// five seeds.
std::vector<int> LevelsToPlay() {
    if (test::Rounds(0, 1) == 0) return {22, 23, 26, 27, 29, 33, 37, 42, 43, 46, 50};
    std::vector<int> all(60);
    std::iota(all.begin(), all.end(), 1);
    return all;
}

INSTANTIATE_TEST_SUITE_P(Saga, SagaLevelSession,
                         testing::Combine(testing::ValuesIn(LevelsToPlay()),
                                          testing::Range(1, 1 + test::Rounds(1, 5))));

}  // namespace
}  // namespace quillby::game
