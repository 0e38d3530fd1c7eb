/*
 * Drives the real board view through a test fixture: each board test lays out a small board, plays
 * events or lets time run, and then reads views, positions and counters back. Layouts are written
 * from the top row down while y counts up from the bottom, so in "1__/___" the piece stands at (0,
 * 1). Several tests destroy a view, wait for it to return to its pool and create another, to show
 * that nothing of the first use is left. RunRoutine starts an event and leaves it running, whereas
 * Play steps until it has ended.
 */
#include "engine/particles/particle_system.h"
#include "engine/platform/screen.h"
#include "engine/render/sprite_renderer.h"
#include "game/board_view/areas/expansion_area_blinder.h"
#include "game/board_view/areas/expansion_area_view.h"
#include "game/board_view/boosters/booster_view.h"
#include "game/board_view/effects/board_fx.h"
#include "game/board_view/effects/simple_screenshake.h"
#include "game/board_view/effects/suggestion_highlight.h"
#include "game/board_view/entry_clip.h"
#include "game/board_view/views/blinders_layer_view.h"
#include "game/board_view/views/cell_view.h"
#include "game/board_view/views/conveyor_view.h"
#include "game/board_view/visuals/boosters/booster_animation_visuals.h"
#include "game/widgets/shared_particle_system_cache.h"
#include "shared/rules/finders/suggestion.h"
#include "tests/game/board_view/board_fixture.h"

namespace quillby::game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

TEST_F(BoardViewTest, FindsViewsByIdAndByCellAsTheyMoveAndGo) {
    MakeBoard("1__/___");
    std::vector<std::pair<std::optional<Point>, std::optional<Point>>> moves;
    board->OnElementViewMoved.Add([&](Ref<ElementView>, auto from, auto to) { moves.emplace_back(from, to); });
    const Ref<TileView> piece = TileAt(0, 1);
    // Made outside the grid, so neither its id nor its cell leads to it, and its removal must not
    // be reported as a move.
    const Ref<TileView> copy = AddTile(GroupedTileType(TileType::MatchableRed), {1, 1}, false);
    EXPECT_FALSE(board->GridObjectExists(copy->id) || TileAt(1, 1));

    piece->SetPosition({2, 0});
    EXPECT_FALSE(TileAt(0, 1));
    EXPECT_EQ(TileAt(2, 0), piece);
    // The board is 3 wide, so a bare y * 3 + x gives 2 for both (-1, 1) and (5, -1). That is the
    // index of (2, 0), where the piece now stands, so a lookup without a range check would find
    // it.
    EXPECT_FALSE(TileAt(-1, 1) || TileAt(5, -1)) << "cells beside the board are not those of another row";

    board->DestroyGridObjectView(piece->id);
    // The piece is already gone here; destroying it twice must not report a second departure, as
    // the list of moves below shows.
    board->DestroyView(piece);
    board->DestroyView(copy);
    EXPECT_FALSE(TileAt(2, 0) || board->GridObjectExists(piece->id));
    EXPECT_THAT(moves, ElementsAre(std::pair(Point{0, 1}, Point{2, 0}), std::pair(Point{2, 0}, std::nullopt)));

    // Gives the destroyed views time to go back to the pool, so that the next two tiles can be
    // made from them.
    Wait(1);
    AddTile(GroupedTileType(TileType::MatchableRed), {0, 0});
    AddTile(GroupedTileType(TileType::MatchableRed), {1, 0});
    EXPECT_TRUE(TileAt(0, 0) && TileAt(1, 0)) << "a view that was once off the board is on it in its next use";
}

TEST_F(BoardViewTest, APieceThatDropsInShowsOnlyBelowTheEdgeOfItsCell) {
    MakeBoard("___/___");
    // The upper edge of what is drawn of the piece's face, if anything clips it.
    const auto clippedAt = [](Ref<TileView> piece) -> std::optional<float> {
        // Matching is done by the renderer of the piece's face, since the render queue holds items
        // for everything on the screen.
        const auto* face = piece->FindDescendant("Face")->GetComponent<SpriteRenderer>().Get();
        RenderQueue queue;
        for (const RenderQueue::Item* item : queue.Collect()) {
            if (item->node != face) continue;
            // An empty result means drawn in full; a face that is not in the queue at all is
            // reported as a failure below.
            if (!item->state.clip) return std::nullopt;
            return item->state.clip->bounds.Max().y;
        }
        ADD_FAILURE() << "the face is not drawn";
        return std::nullopt;
    };
    // Halfway between the centres of cells (1, 2) and (1, 1), which is the upper edge of the top
    // row. The board has rows 0 and 1, so (1, 2) lies above it.
    const float edge = (board->PointToWorldPosition({1, 2}).y + board->PointToWorldPosition({1, 1}).y) / 2;
    const Ref<TileView> piece = AddTile(GroupedTileType(TileType::MatchableRed), {1, 2});
    const Ref<TileView> below = AddTile(GroupedTileType(TileType::MatchableBlue), {1, 1});
    {
        // The block ends the life of both clips, and with it the clipping; the check after the
        // block relies on this.
        const EntryClip entering(board, piece, {1, 2}, {1, 1});
        const EntryClip onTheBoard(board, below, {1, 1}, {1, 0});
        EXPECT_FALSE(onTheBoard.IsClipping());
        ASSERT_TRUE(clippedAt(piece));
        EXPECT_NEAR(*clippedAt(piece), edge, 1e-3);
        EXPECT_FALSE(clippedAt(below));
    }
    EXPECT_FALSE(clippedAt(piece)) << "once it has landed";

    // A piece whose fall is cut short goes back to the pool clipped, and its next use starts unclipped.
    const GroupedTileType red(TileType::MatchableRed);
    const Ref<TileView> lost = AddTile(red, {0, 2});
    const Ref<SceneElement> lostFace = lost->FindDescendant("Face");
    // Kept on the heap to outlive the view: the clip object still exists when the piece is reused,
    // so its destructor cannot be what removed the clipping.
    const auto clip = std::make_unique<EntryClip>(board, lost, Point{0, 2}, Point{0, 1});
    board->DestroyView(lost);
    Wait(1);
    const Ref<TileView> reused = AddTile(red, {2, 0});
    // Unless the pool hands out the same face again, the check below would prove nothing.
    ASSERT_EQ(reused->FindDescendant("Face"), lostFace);
    EXPECT_FALSE(clippedAt(reused));
}

// The upright wall in (1, 1) separates it from (0, 1), and the level one from (1, 0). The cells
// may be named in either order; diagonal neighbours have no wall between them.
TEST_F(BoardViewTest, AWallBelongsToTheCellRightOfItOrAboveIt) {
    MakeBoard("__/__");
    const Ref<LayerView> upright = AddLayer(LayerType::ThreadWallVtLeft, {1, 1});
    const Ref<LayerView> level = AddLayer(LayerType::ThreadWallHzBottom, {1, 1}, 1);
    EXPECT_EQ(board->GetWallBetween({1, 1}, {0, 1}), upright);
    EXPECT_EQ(board->GetWallBetween({1, 0}, {1, 1}), level);
    EXPECT_FALSE(board->GetWallBetween({0, 0}, {1, 1}) || board->GetWallBetween({0, 0}, {1, 0}));
}

TEST_F(BoardViewTest, FramesThePlayingArea) {
    MakeBoard("._/__");
    const auto shown = [&](int x, int y) {
        std::vector<std::string> pieces;
        for (const Ref<Transform>& child : board->GetCellView(x, y)->GetTransform()->Children()) {
            const std::string& name = child->Name();
            // A cell has other children besides its frame, so the pieces are picked out by name.
            const bool isFrame = Contains(name, "Top") || Contains(name, "Bottom") || name == "Left" || name == "Right";
            if (isFrame && child->IsActiveSelf()) pieces.push_back(name);
        }
        return pieces;
    };
    // Even the hole carries a frame piece, for the corner where the playing area bends around it.
    EXPECT_THAT(shown(0, 1), ElementsAre("BottomRight"));
    EXPECT_THAT(shown(1, 1), ElementsAre("Top", "Right", "Left", "TopLeft", "TopRight"));
    EXPECT_THAT(shown(1, 0), ElementsAre("Right", "Bottom", "BottomRight"));

    const Ref<Transform> runsOnLeftwards = board->GetCellView(1, 0)->FindChild("Bottom")->GetTransform();
    const Vec3 position = runsOnLeftwards->LocalPosition();
    EXPECT_LT(position.x, 0);
    // The first flag leaves out the upper edge with its corners. Framing again must start from the
    // original positions, or a piece that was shifted to the left would move further each time.
    board->CreateGridFrame(true, false);
    EXPECT_THAT(shown(1, 1), ElementsAre("Right", "Left"));
    EXPECT_EQ(runsOnLeftwards->LocalPosition(), position);
}

TEST_F(BoardViewTest, FitsAndCentresBoardsOfAnySize) {
    MakeBoard("_");
    board->Resize(9, 9, false);
    const float base = board->GridScale();
    const float reference = Screen::Aspect();
    // Scales are relative to a 9 by 9 board. Ten rows give 9/10, but fewer rows do not simply grow
    // to fill the space: six give 7/6 and not 9/6, and eight on a wide screen stay at 1. A screen
    // three quarters as wide gives 0.75.
    const struct {
        int height;
        float aspect, scale;
    } cases[] = {{6, reference, 7.0f / 6}, {8, 3, 1}, {10, reference, 0.9f}, {9, reference * 0.75f, 0.75f}};
    for (const auto& [height, aspect, scale] : cases) {
        board->Resize(5, height, false, aspect);
        EXPECT_NEAR(board->GridScale() / base, scale, 1e-5) << height;
        EXPECT_NEAR(board->GridBounds().Center().Length(), 0, 1e-5) << height;
    }
}

TEST_F(BoardViewTest, SlidesItsWindowWithTheCamera) {
    MakeBoard("_/_/_/_/_", 3);
    // Three of the five rows fit the window. After the slide rows 2 to 4 are in view, so the
    // camera stands level with row 3.
    Play(board->CoSlide(-2));
    EXPECT_TRUE(board->IsOffScreen(0, 1));
    EXPECT_FALSE(board->IsOffScreen(0, 4));
    EXPECT_NEAR(Camera::Main()->GetTransform()->Position().y, board->PointToWorldPosition({0, 3}).y, 1e-4);
    // The camera does not belong to the board, so clearing the board has to put it back.
    board->Clear();
    EXPECT_EQ(Camera::Main()->GetTransform()->Position().y, 0);
}

TEST_F(BoardViewTest, ABlastPushesEachNeighbourOnceAndTheyComeToRest) {
    MakeBoard("111/111/111");
    // Reads the node above the visuals, which the push displaces while the piece keeps its cell.
    const auto offset = [&](int x, int y) { return TileAt(x, y)->VisualsRoot()->Parent()->LocalPosition(); };
    // The left neighbour is entered as pushed already, so the blast must skip it; a chain of
    // blasts can share such a set.
    std::set<int> pushed = {board->PointToCellIndex(0, 1)};
    board->ApplyForce({1, 1}, 3, 1, &pushed);
    Step(3);
    EXPECT_GT(offset(2, 1).x, 0.01f);
    EXPECT_LT(offset(1, 0).y, -0.01f);
    // The centre, a diagonal cell and the neighbour listed beforehand all stay exactly in place.
    for (const Point still : {Point{1, 1}, Point{2, 2}, Point{0, 1}}) EXPECT_EQ(offset(still.x, still.y), Vec3::ZERO);
    Wait(2);
    EXPECT_EQ(offset(2, 1), Vec3::ZERO);
}

TEST_F(BoardViewTest, ThinsOutACrowdOfLightningEffects) {
    MakeBoard("______");
    const auto allowed = [&](std::vector<int> columns) {
        std::vector<std::shared_ptr<GridView::IEffectPermission>> permissions;
        // Every request is made before the first answer is read, because whether there is a crowd
        // depends on all of them. The permissions are released when the lambda returns, so the
        // next call counts afresh.
        for (const int x : columns) permissions.push_back(board->RequestLightningEffectPermission({x, 0}));
        std::string answers;
        for (const auto& permission : permissions) answers += permission->IsAllowed() ? 'y' : 'n';
        return answers;
    };
    // Six starting cells are one too many and every second effect is refused, while five all pass.
    EXPECT_EQ(allowed({0, 1, 2, 3, 4, 5}), "ynynyn");
    EXPECT_EQ(allowed({0, 1, 2, 3, 4}), "yyyyy");
    EXPECT_EQ(allowed({0, 0, 0, 1, 3, 5}), "nnnyyy") << "effects that start on one cell count as one";
}

TEST_F(BoardViewTest, ListsABoosterBlockerOnceHoweverOftenItReports) {
    MakeBoard("1");
    const Ref<BoosterBlockerView> blocker = TileAt(0, 0)->AddComponent<BoosterBlockerView>();
    blocker->ReportActive(true);
    EXPECT_THAT(board->BoosterBlockerViews(), ElementsAre(blocker));
    board->DestroyView(TileAt(0, 0));
    // A blocker has to leave the list together with its piece, or effects would still stop at a
    // cell that is free.
    EXPECT_THAT(board->BoosterBlockerViews(), IsEmpty());
}

TEST_F(BoardViewTest, AnEffectTravelsUpToTheNearestBoosterBlockerOnEachSide) {
    MakeBoard("11111/11111/11111/11111/11111");
    // Seen from (2, 2), the row holds blockers at x 0, 1 and 4 and the column at y 0, 3 and 4. The
    // one at (4, 4) is on neither line and must not count.
    for (const Point cell :
         {Point{0, 2}, Point{1, 2}, Point{4, 2}, Point{2, 0}, Point{2, 3}, Point{2, 4}, Point{4, 4}}) {
        TileAt(cell.x, cell.y)->AddComponent<BoosterBlockerView>()->ReportActive(true);
    }
    const auto at = [&](int x, int y) { return board->PointToPosition(Point{x, y}); };
    const MoveBounds bounds = BoosterAnimationVisuals::GetActivationBounds(board, {2, 2});
    EXPECT_EQ(bounds.min.x, at(1, 2).x) << "the nearer of two blockers to the left";
    EXPECT_EQ(bounds.max.x, at(4, 2).x);
    EXPECT_EQ(bounds.min.y, at(2, 0).y);
    EXPECT_EQ(bounds.max.y, at(2, 3).y) << "the nearer of two blockers above";

    // Row 1 and column 3 hold no blockers, so each side falls back to a bound far outside the
    // board.
    const MoveBounds open = BoosterAnimationVisuals::GetActivationBounds(board, {3, 1});
    EXPECT_EQ(open.min, Vec2(-10'000'000, -10'000'000)) << "nothing in its row or column";
    EXPECT_EQ(open.max, Vec2(10'000'000, 10'000'000));
}

TEST_F(BoardViewTest, BlindersFindTheirOwnStripCountEachCellAndStartEachUseAfresh) {
    MakeBoard("_____");
    const auto add = [&](LayerType type, Point cell) { return AddLayer(type, cell).As<BlindersLayerView>(); };
    // Two strips touch between cells 2 and 3. The first runs right from its root on cell 0 and has
    // three cells; the inverted one runs left from its root on cell 4. Neither may take in cells
    // of the other.
    const auto root = add(LayerType::BlindersHzRoot, {0, 0});
    const auto middle = add(LayerType::BlindersHz, {1, 0});
    const auto tail = add(LayerType::BlindersHz, {2, 0});
    const auto otherTail = add(LayerType::BlindersHzInv, {3, 0});
    const auto otherRoot = add(LayerType::BlindersHzRoot, {4, 0});
    EXPECT_EQ(middle->GetBlinderLength(), 3);
    EXPECT_EQ(tail->GetBlinderIndex(), 2);
    EXPECT_EQ(otherRoot->NextView(), otherTail);
    EXPECT_TRUE(tail->IsTail() && !middle->IsTail() && !root->PreviousView());

    // Only the root is the goal's, yet every cell of the strip counts towards it once folded away.
    const Ref<HudObjectiveItem> goal = AddGoal(ObjectiveType::Blinders, 5);
    Play(tail->CoCollected());
    // With the last cell folded away, the strip is one shorter and the cell before it becomes the
    // tail.
    EXPECT_TRUE(middle->IsTail());
    EXPECT_EQ(goal->Status().current, 1);
    board->DestroyView(tail);
    Wait(1);
    // Asserts that the pool returned the same view, now in an upright strip, so the fold state and
    // direction checked below are really those of a second use.
    ASSERT_EQ(add(LayerType::BlindersVt, {2, 0}), tail);
    EXPECT_FALSE(tail->FoldRequested());
    EXPECT_EQ(tail->BlinderDirection(), rules::Blinders::Direction::Vertical);
}

TEST_F(BoardViewTest, ThePlaybackWaitsForAScorePopup) {
    MakeBoard("_");
    // A score of zero shows no popup, so there is nothing for the playback to wait for.
    RunRoutine(board, board->CoShowScore({}, 0));
    EXPECT_FALSE(board->IsTweeningObjectives());
    RunRoutine(board, board->CoShowScore({}, 120));
    EXPECT_TRUE(board->IsTweeningObjectives());
    EXPECT_TRUE(StepUntil([&] { return !board->IsTweeningObjectives(); }, 2));
}

TEST_F(BoardViewTest, HasABeltForEveryTurn) {
    MakeBoard("___/___/___");
    // The eight cells around the centre give four corners and four straight pieces.
    const std::vector<Point> ring = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}};
    // Seven steps forward in a ring of eight are one step back, so the second pass runs the belt
    // the other way round and needs the opposite turns.
    for (const int direction : {1, 7}) {
        ConveyorBelt belt;
        for (size_t index = 0; index < ring.size(); ++index) {
            // The size is added before subtracting so that the index cannot fall below zero. At
            // index 0 with direction 1 this is (0 + 8 - 1) % 8 = 7, the last cell of the ring.
            const Point from = ring[(index + ring.size() - direction) % ring.size()];
            const Point to = ring[(index + direction) % ring.size()];
            belt.flowTiles.push_back({ring[index].x, ring[index].y, from.x, from.y, to.x, to.y});
        }
        board->CreateConveyorBelts({&belt, 1});
        EXPECT_THAT(board->ConveyorBelts().at(0).views, SizeIs(8));
        // Still one view on the cell in the second pass, so the new belts replace the old ones and
        // are not stacked on them.
        EXPECT_THAT(board->GetGridObjectViews<ConveyorView>(1, 0), SizeIs(1));
    }
}

TEST_F(BoardViewTest, PiecesFlyToTheFirstHiddenAreaThatStillNeedsThem) {
    MakeBoard("___");
    const Ref<HudObjectiveItem> first = AddGoal(ObjectiveType::Red, 1);
    const ExpansionArea second{.area = {1, 2}, .objectives = {{.type = ObjectiveType::Red, .target = 5}}};
    board->CreateExpansionAreaView(second);
    EXPECT_EQ(board->GetObjectiveItem(ObjectiveType::Red), first);
    // A reservation counts before the piece has landed: the first area needed one, so further
    // pieces must go to the second, which still needs five.
    first->Reserve(1);
    EXPECT_EQ(board->GetObjectiveItem(ObjectiveType::Red)->ProgressLeft(), 5);
    EXPECT_FALSE(board->GetObjectiveItem(ObjectiveType::Blue));

    const Routine reveal = board->GetExpansionAreaViews(2, 0).front()->Reveal({});
    ASSERT_TRUE(reveal.IsRunning());
    EXPECT_TRUE(StepUntil([&] { return reveal.IsFinished(); }, 2));
    board->DestroyExpansionAreaView(second);
    // The first area has nothing left to ask for, but it is the one remaining with this goal, so
    // it is returned again.
    EXPECT_EQ(board->GetObjectiveItem(ObjectiveType::Red), first);
}

TEST(HiddenAreas, AreCutWhereTheirTopSteps) {
    using namespace ExpansionAreaBlinder;
    // The four cells of a square form one part, whatever order they are given in.
    EXPECT_THAT(PartitionAreas({{0, 0}, {1, 1}, {0, 1}, {1, 0}}), SizeIs(1));
    const std::vector<Partition> ell = PartitionAreas({{1, 0}, {0, 0}, {0, 1}, {2, 0}});
    // Column 0 reaches up to y 1, columns 1 and 2 just to y 0, so the cut falls between columns 0
    // and 1. Cells within a part are listed from the top down and from left to right.
    EXPECT_THAT(ell, ElementsAre(Partition{{0, 1}, {0, 0}}, Partition{{1, 0}, {2, 0}}));
    // Both parts have two cells; on a tie the first one wins.
    EXPECT_EQ(FindLargestPartition(ell), 0u);
}

TEST_F(BoardViewTest, OutlinesAHintedMatchWhereItWillBe) {
    MakeBoard("__1_/11_1");
    const Ref<SuggestionHighlight> highlight = Instantiate<SuggestionHighlight>("SuggestionHighlight");
    const auto linesShown = [&](std::vector<Point> cells) {
        // The piece at (2, 1) is to drop to (2, 0), and the outline is drawn around it there, not
        // where it stands now.
        rules::Suggestion hint{.source = {2, 1}, .target = {2, 0}};
        for (const Point cell : cells) hint.matchTileIds.push_back(TileAt(cell.x, cell.y)->id);
        highlight->DisplayHighlight(hint, board);
        return std::ranges::count_if(highlight->GetTransform()->Children(), [](const Ref<Transform>& line) {
            return line->GetComponent<ParticleSystem>()->IsEmitting();
        });
    };
    // A match of three gets no outline. Four cells in a row have 2 * 4 + 2 = 10 outer edges, and
    // two have 2 * 2 + 2 = 6.
    EXPECT_EQ(linesShown({{0, 0}, {1, 0}, {2, 1}}), 0);
    EXPECT_EQ(linesShown({{0, 0}, {1, 0}, {2, 1}, {3, 0}}), 10);
    // The same highlight is used again, so the four lines it no longer needs have to stop
    // emitting.
    EXPECT_EQ(linesShown({{0, 0}, {1, 0}}), 6);
}

TEST_F(BoardViewTest, OneCopyOfAnEffectServesEveryBurst) {
    AddTemplates("TestBurst: {ParticleSystem: {bursts: 0=2.2; .3=1, life: 5, endAction: Destroy}}");
    for (const int x : {1, 4}) EmitFx(Assets::Require<SceneObject>("TestBurst"), {x, 0});
    const auto copies = SharedParticleSystemCache::Instance()->GetComponentsInChildren<ParticleSystem>();
    ASSERT_THAT(copies, SizeIs(1));
    // The newest particle belongs to the second burst, so the shared copy emits at the place of
    // each request.
    EXPECT_EQ(copies[0]->Particles().back().position, Vec2(4, 0));

    GridClock()->SetPaused(true);
    // Far longer than the 0.3 s to the second burst, which must hold off while the board's clock
    // is paused.
    Wait(1);
    EXPECT_THAT(copies[0]->Particles(), SizeIs(6));
    GridClock()->SetPaused(false);
    Wait(0.4);
    // Each of the two requests adds its one later particle to the six already there.
    EXPECT_THAT(copies[0]->Particles(), SizeIs(8));
    Wait(6);
    // The template asks to be destroyed at its end, but the shared copy has to survive for later
    // requests.
    EXPECT_TRUE(copies[0]);
}

TEST_F(BoardViewTest, AShakeEndsWhereItBeganAndDropsThoseThatOverlapIt) {
    const Ref<Transform> mount = Spawn("Mount: {position: [1, 2], /Eye: {SimpleScreenshake: }}")->GetTransform();
    const Ref<SimpleScreenshake> shaker = mount->GetComponentInChildren<SimpleScreenshake>();
    shaker->SmallShake();
    // Arrives while the first shake is running and is dropped; two at once could take a displaced
    // position for the resting one.
    shaker->BigShake(0.1f);
    Step(3);
    EXPECT_NE(mount->LocalPosition(), Vec3(1, 2));
    Wait(0.25);
    // Exact equality: the mount is put back where it was, with no remainder that would add up over
    // many shakes.
    EXPECT_EQ(mount->LocalPosition(), Vec3(1, 2));
}

}  // namespace
}  // namespace quillby::game
