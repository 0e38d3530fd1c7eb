// What the board shows of events on its layers, on its structure and on the bookkeeping of its objects, reported as
// the rules report them: each plays in its time and order, and gives the board back ready for the next move.

#include <map>

#include "base/log.h"
#include "engine/ui/image.h"
#include "framework/ui/visual/graphic_material_copy.h"
#include "game/board_view/board_time.h"
#include "game/board_view/views/layer_view.h"
#include "tests/game/level/playback_fixture.h"

namespace quillby::game {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class BoardPlayback : public Playback {
protected:
    using Playback::Playback;

    // Plays what has been reported, and asks after each frame.
    void PlayWatching(const std::function<void()>& eachFrame, double seconds = 10) {
        Reports().RunActions();
        Reach(
            "the end of the playback",
            [&] {
                eachFrame();
                return !Handler().IsBusy();
            },
            seconds);
    }

    void ExpectNothingLeftOver() {
        EXPECT_THAT(Handler().Leftovers(), IsEmpty());
        ReachTurn();
        EXPECT_THAT(Board().LockedTiles(), IsEmpty());
    }

    static void ReportLayerCreated(int id, LayerType type, Point cell, int hitPoints, bool fromSpawner) {
        Report([&] { Reports().LayerCreated(id, type, type, hitPoints, cell, 1, 1, fromSpawner); });
    }
    static void ReportLayerDamaged(int id, int hitPointsLeft) {
        Report([&] { Reports().LayerDamaged(id, hitPointsLeft, MatchGroup::None, 0, 0); });
    }
};

// A cell of water starts (distance - 1) / 6 seconds after the first at speed 1, when the water goes further than five
// cells, and takes twice as long for each cell otherwise.
TEST_F(BoardPlayback, WaterThatGoesFarSpreadsTwiceAsFast) {
    const struct {
        int reach;
        double secondsPerCell;
    } cases[] = {{6, 1.0 / 6}, {5, 1.0 / 3}};
    int id = NO_VIEW;
    for (const auto& [reach, secondsPerCell] : cases) {
        std::vector<int> ids;
        Report([] { Reports().WaterSpreadStarted(); },
               [&] {
                   for (int distance = 1; distance <= reach; ++distance) {
                       const Point to{distance, 1};
                       ids.push_back(++id);
                       Report([&] { Reports().WaterSpread({distance - 1, 1}, to, distance); },
                              [&] { ReportLayerCreated(id, LayerType::Water, to, 1, false); });
                   }
               });
        std::map<int, float> appeared;
        PlayWatching([&] {
            for (const int water : ids) {
                if (Board().GridObjectExists(water)) appeared.try_emplace(water, GridClock()->Time());
            }
        });
        ASSERT_EQ(appeared.size(), ids.size()) << reach;
        for (size_t cell = 0; cell < ids.size(); ++cell) {
            EXPECT_NEAR(appeared[ids[cell]] - appeared[ids[0]], cell * secondsPerCell, 1.0 / 30)
                << "cell " << cell + 1 << " of " << reach;
        }
        for (const int water : ids) Board().DestroyGridObjectView(water);
        ExpectNothingLeftOver();
    }
}

// The first hit is reported inside a spread that takes half a second to reach it, the second right after it: the
// second still shows only after the first.
TEST_F(BoardPlayback, HitsOnALayerShowInTheOrderTheyWereReportedWhereverTheyStandInTheTree) {
    const Ref<LayerView> net =
        Board().CreateLayerView(NO_VIEW, LayerType::Net3HP, LayerType::Net3HP, {3, 1}, 3, 1, 1, true);
    ASSERT_TRUE(net);
    Report([] { Reports().GroupActions(); },
           [&] {
               Report([] { Reports().WaterSpread({2, 1}, {3, 1}, 4); }, [] { ReportLayerDamaged(NO_VIEW, 2); });
               ReportLayerDamaged(NO_VIEW, 1);
           });
    std::vector<int> shown{net->HitPoints()};
    PlayWatching([&] {
        if (net->HitPoints() != shown.back()) shown.push_back(net->HitPoints());
    });
    EXPECT_THAT(shown, ElementsAre(3, 2, 1));
    ExpectNothingLeftOver();
}

// A layer that comes out of a spawner gets its view only when its creation plays. A hit on it waits for that view for
// a second, and then gives up.
TEST_F(BoardPlayback, AHitOnALayerOnItsWayOutOfASpawnerWaitsASecondForItsView) {
    const struct {
        int distance;  // which sets how late the creation plays
        int hitPointsShown;
        bool isMissed;
    } cases[] = {{4, 1, false}, {11, 3, true}};
    int id = NO_VIEW;
    for (const auto& [distance, hitPointsShown, isMissed] : cases) {
        const int layer = ++id;
        Report([] { Reports().GroupActions(); },
               [&] {
                   Report([&] { Reports().WaterSpread({2, 1}, {3, 1}, distance); },
                          [&] { ReportLayerCreated(layer, LayerType::Net3HP, {3, 1}, 3, true); });
                   ReportLayerDamaged(layer, 1);
               });
        Play();
        const Ref<LayerView> view = Board().GetGridObjectView<LayerView>(layer);
        ASSERT_TRUE(view) << distance;
        EXPECT_EQ(view->HitPoints(), hitPointsShown) << distance;
        if (isMissed) {
            EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(fmt::format("Missing layer view: {}", layer))));
        } else {
            EXPECT_THAT(TakeErrors(), IsEmpty());
        }
        Board().DestroyGridObjectView(layer);
        ExpectNothingLeftOver();
    }
}

// A flipped piece shrinks in its old cell and grows in its new one. Visuals that were left off their place are told of,
// and flip all the same; a difference too small to see is not told of.
TEST_F(BoardPlayback, AFlippedPieceWhoseVisualsAreOffTheirPlaceIsToldOfAndFlipsAllTheSame) {
    const struct {
        float offset;
        bool isToldOf;
    } cases[] = {{0.5f, true}, {1e-6f, false}, {0, false}};
    for (const auto& [offset, isToldOf] : cases) {
        const Ref<TileView> piece = TileAt({3, 3});
        ASSERT_TRUE(piece);
        piece->VisualsRoot()->SetLocalPosition(Vec3(offset, 0, 0));
        std::vector<std::string> warnings;
        const LogListener listener([&](LogLevel level, std::string_view message) {
            if (level == LogLevel::Warning) warnings.emplace_back(message);
        });

        Report([&] { Reports().Flip(piece->id, {4, 3}); });
        Play();
        if (isToldOf) {
            EXPECT_THAT(warnings, ElementsAre(HasSubstr("not at 0-position."))) << offset;
        } else {
            EXPECT_THAT(warnings, IsEmpty()) << offset;
        }
        EXPECT_EQ(piece->VisualsRoot()->LocalPosition(), Vec3::ZERO) << offset;
        EXPECT_EQ(piece->VisualsRoot()->LocalScale(), Vec3::ONE) << offset;
        EXPECT_EQ(piece->Position(), Point(3, 3)) << offset;
        ExpectNothingLeftOver();
    }
}

// The belt carries the piece out of its exit and in at its entry in one update: a copy of it leaves by the exit and
// vanishes, while the piece itself comes in at the entry and goes on to its cell.
TEST_F(BoardPlayback, APieceThatABeltCarriesRoundLeavesAsACopyAndComesInAtTheEntry) {
    const Ref<TileView> piece = TileAt({6, 3});
    ASSERT_TRUE(piece);
    const int id = piece->id;
    Report([] { Reports().ConveyorBeltUpdated(1); },
           [&] {
               Report([&] { Reports().ConveyorBeltGridObjectMoved(id, {7, 3}, std::nullopt); });
               Report([&] { Reports().ConveyorBeltGridObjectMoved(id, {1, 3}, Point(0, 3)); });
           });
    bool isCopyShown = false;
    float leftmost = piece->GetTransform()->LocalPosition().x;
    PlayWatching([&] {
        isCopyShown |= Board().GridObjectExists(-id);
        leftmost = std::min(leftmost, piece->GetTransform()->LocalPosition().x);
    });
    EXPECT_TRUE(isCopyShown);
    EXPECT_FALSE(Board().GridObjectExists(-id));
    EXPECT_LT(leftmost, Board().PointToPosition({1, 3}).x) << "the piece comes in from the entry";
    EXPECT_EQ(piece->Position(), Point(1, 3));
    EXPECT_EQ(piece->GetTransform()->LocalPosition(), Board().PointToPosition({1, 3}));
    EXPECT_EQ(piece->GetTransform()->LocalScale(), Vec3::ONE);
    EXPECT_THAT(Handler().Leftovers(), IsEmpty());
}

// The pieces fly into the middle of the board and are dealt out to their new cells from there. One that is in the
// middle already has no way to go; one whose view is gone is passed over.
TEST_F(BoardPlayback, AReshuffleDealsEachPieceToItsNewCell) {
    const Ref<TileView> first = TileAt({2, 2});
    const Ref<TileView> second = TileAt({5, 5});
    ASSERT_TRUE(first && second);
    first->GetTransform()->SetLocalPosition(Board().VisibleCenter());
    Report([] { Reports().Reshuffle(); },
           [&] {
               Report([&] { Reports().TileCascaded(first->id, {5, 5}); });
               Report([&] { Reports().TileCascaded(second->id, {2, 2}); });
               Report([&] { Reports().TileCascaded(NO_VIEW, {3, 3}); });
           });
    Play();
    for (const auto& [piece, cell] : {std::pair{first, Point(5, 5)}, std::pair{second, Point(2, 2)}}) {
        EXPECT_EQ(piece->Position(), cell);
        EXPECT_EQ(piece->GetTransform()->LocalPosition(), Board().PointToPosition(cell));
    }
    ExpectNothingLeftOver();
}

// A value of an object made in the same step waits for the object's view, wherever it stands among the creation's
// siblings; one of an object made before is set where it stands.
TEST_F(BoardPlayback, AnObjectiveValueOfAnObjectMadeInTheSameStepWaitsForItsView) {
    const Ref<TileView> earlier = TileAt({2, 2});
    ASSERT_TRUE(earlier);
    const GroupedTileType tile(TileType::MatchableRed);
    Report([] { Reports().GroupActions(); },
           [&] {
               Report([] { Reports().GridObjectObjectiveValueChanged(NO_VIEW, 9); });
               Report([&] {
                   Reports().TileCreated(NO_VIEW, tile, tile.type, tile.Color(), tile.hp, {3, 3}, 1, 1, false);
               });
               Report([&] { Reports().GridObjectObjectiveValueChanged(earlier->id, 4); });
           });
    Play();
    const Ref<TileView> made = Board().GetGridObjectView<TileView>(NO_VIEW);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->ObjectiveValue(), 9);
    EXPECT_EQ(earlier->ObjectiveValue(), 4);
    Board().DestroyGridObjectView(NO_VIEW);
    ExpectNothingLeftOver();
}

TEST_F(BoardPlayback, ADamageSourceOffTheBoardLeavesTheViewWithout) {
    const Ref<TileView> piece = TileAt({3, 3});
    ASSERT_TRUE(piece);
    const struct {
        Point source;
        std::optional<Point> shown;
    } cases[] = {{{2, 4}, Point(2, 4)}, {{-1, -1}, std::nullopt}, {{0, 0}, Point(0, 0)}, {{3, -1}, std::nullopt}};
    for (const auto& [source, shown] : cases) {
        Report([&] { Reports().SetDamageSource(piece->id, source); });
        Play();
        EXPECT_EQ(piece->DamageSourcePosition(), shown) << source.ToString();
    }
    ExpectNothingLeftOver();
}

// Objects that the rules made together, like the mud around a destroyed bush, grow in together: from nothing, after a
// fifth of a second, for half a second.
TEST_F(BoardPlayback, ObjectsSpawnedTogetherGrowInTogether) {
    std::vector<int> ids;
    std::vector<Ref<Transform>> roots;
    for (int x = 1; x <= 4; ++x) {
        const Ref<TileView> piece = TileAt({x, 1});
        ASSERT_TRUE(piece);
        ids.push_back(piece->id);
        roots.push_back(piece->VisualsRoot());
    }
    Report([&] { Reports().GridObjectSpawnedSequence(0, ids); });
    Reports().RunActions();
    Reach("the start of the growth", [&] { return roots[0]->LocalScale() == Vec3::ZERO; });

    const auto scales = [&] {
        std::vector<float> all;
        for (const Ref<Transform>& root : roots) all.push_back(root->LocalScale().x);
        return all;
    };
    Wait(0.15);
    EXPECT_THAT(scales(), testing::Each(0.0f));
    Wait(0.3);
    const float growing = roots[0]->LocalScale().x;
    EXPECT_GT(growing, 0.0f);
    EXPECT_THAT(scales(), testing::Each(growing));
    Wait(0.3);
    EXPECT_THAT(scales(), testing::Each(1.0f));
    ExpectNothingLeftOver();
}

// A board taller than the screen, whose upper rows are out of sight.
class SlidingBoardActions : public BoardPlayback {
protected:
    SlidingBoardActions() : BoardPlayback(19) {}

    // How much the background fades out the rows beyond each end of the window.
    static std::pair<float, float> Fades() {
        const Ref<RawImage> image =
            GameScene::Instance()->LevelBackgroundView()->FindTag("fadeTop")->GetComponent<RawImage>();
        const Ref<GraphicMaterialCopy> copy = image->GetComponent<GraphicMaterialCopy>();
        const Ref<Material> material = copy ? copy->GetMaterial() : image->SharedMaterial();
        return {material->GetFloat("_FadeTop"), material->GetFloat("_FadeBottom")};
    }
};

// While the window slides, both ends fade; once it stands, an end of the board shows plainly.
TEST_F(SlidingBoardActions, ASlideLeavesOnlyTheEndsBeyondWhichRowsAreLeftFaded) {
    const struct {
        bool isLevelTop;
        bool isLevelBottom;
        std::pair<float, float> fades;
    } cases[] = {{true, false, {0, 1}}, {false, true, {1, 0}}, {false, false, {1, 1}}};
    for (const auto& [isLevelTop, isLevelBottom, fades] : cases) {
        Report([&] { Reports().GridSlide(0, isLevelTop, isLevelBottom); });
        bool isFadedWhileSliding = false;
        PlayWatching([&] { isFadedWhileSliding |= Fades() == std::pair(1.0f, 1.0f); });
        EXPECT_TRUE(isFadedWhileSliding) << isLevelTop << isLevelBottom;
        EXPECT_EQ(Fades(), fades) << isLevelTop << isLevelBottom;
        ExpectNothingLeftOver();
    }
}

}  // namespace
}  // namespace quillby::game
