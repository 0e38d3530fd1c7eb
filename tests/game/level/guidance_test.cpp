// What the board shows the player of the move at hand: the cells of a scripted move, and the glow of a tapped piece.

#include "engine/ui/image.h"
#include "game/board_view/grid_view.h"
#include "game/board_view/views/cell_view.h"
#include "game/board_view/visuals/visuals.h"
#include "game/level/game_state_manager.h"
#include "game/level/grid_input.h"
#include "game/level_ui/running_level.h"
#include "game/scene_manager/scene_manager.h"
#include "game/tutorial/ftue.h"
#include "game/tutorial/ftue_highlighter.h"
#include "game/tutorial/tutorial_finger.h"
#include "shared/board/grid.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"
#include "tests/game/level/playback_fixture.h"

namespace quillby::game {
namespace {

// Its first move is scripted.
constexpr int SCRIPTED_LEVEL = 2;

class Guidance : public test::GameTest {};

// The cells of the rules' scripted move, once all of them are lit.
bool AreScriptedCellsLit() {
    const Ref<GameStateManager> session = RunningSession();
    const std::optional<ForcedMove> move = session ? session->Gamelogic()->GetForcedMove() : std::nullopt;
    if (!move || move->higlightedCells.empty()) return false;
    return std::ranges::all_of(move->higlightedCells, [](Point cell) {
        const Ref<CellView> view = GameScene::Instance()->GridView()->GetCellView(cell);
        const Ref<FTUEHighlighter> highlighter = view ? view->GetComponent<FTUEHighlighter>() : nullptr;
        return highlighter && highlighter->IsHighlighted();
    });
}

// The finger that shows a scripted move is offered once per level. On a later visit the player is free to move, yet the
// turn end still lights the cells that the move would use. (Here a lesson waits for the next move, so that the first
// turn does not place the boosters brought along, which would put the lights out again at once.)
TEST_F(Guidance, AScriptedMoveLightsItsCellsAlsoOnceItsFingerIsNoLongerOffered) {
    BootToLevel(SCRIPTED_LEVEL, {.skipTutorials = true});
    ASSERT_TRUE(RunningSession()->GetForcedMoveSuggestion());

    GameScene::Data again = GameScene::Instance()->SceneData();
    auto level = std::make_shared<LevelConfiguration>(*again.levelData.entryResponse.levelConfig);
    level->tutorialTag = "scripted";
    again.levelData.entryResponse.levelConfig = level;
    const FTUETrigger nextMove{.id = "next",
                               .placement = FTUETrigger::Placement::Level,
                               .levelTag = "scripted",
                               .grid = RunningSession()->Gamelogic()->CurrentGrid(),
                               .move = 1,
                               .tutorial = Tutorial{.name = "next", .items = {{.text = "next"}}}};
    FTUE::Instance()->LoadTriggers(std::span(&nextMove, 1));
    FTUE::ForcedMovesShown(level->name);

    const Ref<GameScene> first = GameScene::Instance();
    SceneManager::LoadScene<GameScene>(again);
    Reach("the level again", [&] { return GameScene::Instance() && GameScene::Instance() != first; });
    ReachTurn();
    EXPECT_FALSE(RunningSession()->GetForcedMoveSuggestion());
    EXPECT_TRUE(AreScriptedCellsLit());
}

// A swap that only the lesson holds back gets a small push, so that the player sees it refused; one that the board
// itself refuses does not.
TEST_F(Guidance, ASwapThatTheLessonHoldsBackIsNudged) {
    BootToLevel(SCRIPTED_LEVEL, {.skipTutorials = true});
    const Ref<GameStateManager> session = RunningSession();
    ASSERT_TRUE(session->GetForcedMoveSuggestion());
    const rules::Grid& grid = session->Gamelogic()->GridControl().Grid();

    int heldBack = 0;
    for (int x = 0; x + 1 < grid.Width(); ++x) {
        for (int y = 0; y < grid.Height(); ++y) {
            const Point from{x, y};
            const Point to{x + 1, y};
            if (session->CanMove(from, to) || !session->Gamelogic()->CanSwap(x, y, x + 1, y)) continue;
            EXPECT_TRUE(session->CanNudge(from, to)) << x << "," << y;
            ++heldBack;
        }
    }
    EXPECT_GT(heldBack, 0);
    EXPECT_FALSE(session->CanNudge({grid.Width() - 1, 0}, {grid.Width(), 0}));
}

// Level 4's scripted move takes a piece to the right. Its hand shows first on that piece, drawn behind it rather than
// over the piece that it swaps with, drags it the way the board takes the move, and rests on it between rounds.
TEST_F(Guidance, TheHandOfAScriptedMoveShowsOnThePieceThatItMovesAndDragsItTheWayTheBoardTakes) {
    BootToLevel(4, {.skipTutorials = true});
    const Ref<GameStateManager> session = RunningSession();
    const std::optional<rules::Suggestion> move = session->GetForcedMoveSuggestion();
    ASSERT_TRUE(move);
    ASSERT_GT(move->target.x, move->source.x);
    EXPECT_TRUE(session->CanMove(move->source, move->target));
    const GridView& grid = *GameScene::Instance()->GridView();
    const Vec3 from = grid.PointToWorldPosition(move->source);
    const Vec3 way = grid.PointToWorldPosition(move->target) - from;

    Ref<TutorialFinger> finger;
    Reach("the hand", [&] { return (finger = FindObjectOfType<TutorialFinger>()) != nullptr; });
    std::vector<Vec3> rests;
    finger->OnFinish([&] { rests.push_back(finger->GetTransform()->Position()); });
    const Ref<Image> hand = finger->GetSceneObject()->FindDescendant("Hand")->GetComponent<Image>();
    const Ref<RectTransform> drawn = RectTransform::Of(hand);
    std::optional<Vec3> firstSeen, handFirstSeen;
    float furthest = 0;
    Reach("two rounds", [&] {
        const Vec3 tip = finger->GetTransform()->Position();
        if (!firstSeen && hand->GetColor().a > 0) {
            firstSeen = tip;
            handFirstSeen = drawn->GetTransform()->TransformPoint(drawn->GetRect().Center());
        }
        if (firstSeen) furthest = std::max(furthest, Dot(tip - from, way) / Dot(way, way));
        return rests.size() == 2;
    });
    ASSERT_TRUE(firstSeen);
    EXPECT_NEAR(firstSeen->x, from.x, 0.001);
    EXPECT_NEAR(firstSeen->y, from.y, 0.001);
    // The hand hangs from its fingertip on the piece, away from where the piece goes.
    EXPECT_LT(Dot(*handFirstSeen - from, way), 0);
    EXPECT_GE(furthest, 1);
    for (const Vec3& rest : rests) {
        EXPECT_NEAR(rest.x, from.x, 0.001);
        EXPECT_NEAR(rest.y, from.y, 0.001);
    }
}

// Notes each time its piece is told to stop glowing.
class GlowNotes final : public Visuals {
public:
    static void Describe(Fields<GlowNotes>& fields) { fields.Base<Behaviour>(); }

    Steps CoStopGlow() override {
        ++stops;
        return {};
    }

    int stops = 0;
};
COMPONENT(GlowNotes);

// With a tap to set boosters off, a tapped piece is selected, and the next tap elsewhere lets go of it. Only the
// boosters that a tap sets off keep glowing then; any other piece stops, even one that looks and flies like a booster.
TEST_F(Playback, ATappedPieceKeepsGlowingAfterItIsLetGoOfOnlyIfATapSetsItOff) {
    GameScene::Instance()->GridInput()->SetTapToActivate(true);
    AddTemplates("GlowNotes: {GlowNotes: {}}");
    const Point tapped{2, 2};
    const Point elsewhere{5, 5};

    const struct {
        TileType type;
        bool keepsGlowing;
    } cases[] = {
        {TileType::BoosterBomb, true},
        {TileType::BoosterLightning, true},
        {TileType::BoosterLineCleanerHorizontal, true},
        {TileType::BoosterButterfly, true},
        // It flies like a plane, but is set off by what it is stored in.
        {TileType::SuitcaseProjectile, false},
        {TileType::MatchableRed, false},
    };
    for (const auto& [type, keepsGlowing] : cases) {
        // The rules keep their plain piece in the cell, which a tap only selects; the board shows the piece at hand.
        const Ref<TileView> plain = TileAt(tapped);
        ASSERT_TRUE(plain && TileAt(elsewhere));
        const int id = plain->id;
        Board().DestroyGridObjectView(id);
        const GroupedTileType tile(type);
        const Ref<TileView> piece =
            Board().CreateTileView(id, tile, tile.type, tile.Color(), tapped, tile.hp, 1, 1, false, true);
        ASSERT_TRUE(piece) << NameOf(type);
        piece->GetTransform()->SetLocalPosition(Board().PointToPosition(tapped));
        // Visuals are pooled, and a reused one keeps its count.
        const Ref<GlowNotes> notes = piece->AddVisuals(Assets::Require<Visuals>("GlowNotes")).As<GlowNotes>();
        notes->stops = 0;
        Step();

        Click(piece);
        Step(3);
        Click(TileAt(elsewhere));
        Step(3);
        EXPECT_EQ(notes->stops, keepsGlowing ? 0 : 1) << NameOf(type);
    }
}

}  // namespace
}  // namespace quillby::game
