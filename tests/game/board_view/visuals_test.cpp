/*
 * Plays board views through short scenes, frame by frame, and checks what is left on show:
 * sprites, clips, effects, sorting order, objective counts and pool use. Tests build on one small
 * board, put extra tiles on its empty cells and swap in visuals from templates written in the test
 * where they need exact clips or sprites. Actions run either to their end through Play or
 * alongside the test as a started routine, after which Step, Wait or StepUntil moves time on. Many
 * checks depend on that difference: a collected piece may still be flying when Play returns, and a
 * pooled object is free only some time after its view is gone.
 */
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/board_view/boosters/lightning_booster_view.h"
#include "game/board_view/paths/tile_path_view.h"
#include "game/board_view/visuals/common/skeleton_visuals.h"
#include "game/board_view/visuals/common/sprite_visuals.h"
#include "game/board_view/visuals/common/tween_visuals.h"
#include "game/board_view/visuals/paths/sliced_area_path_visuals.h"
#include "game/board_view/visuals/pieces/matchable_animation_visuals.h"
#include "tests/game/board_view/board_fixture.h"

namespace quillby::game {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// With no clip set in the template, a value plays the clip of its own name in lower case: Wave
// plays "wave". Hit then has nothing to play, as the template below has only "hit1" and "hit2".
ENUMERATION(ScarecrowAnimations, None, Idle, Hit, Wave, Bow);

// Notes the clips that it starts.
class ScarecrowVisuals : public SkeletonVisuals<ScarecrowAnimations> {
public:
    // Clip names in the order in which they started. A queued clip that is dropped never gets
    // here, so tests can tell a clip that played from one that was only asked for.
    std::vector<std::string> played;

protected:
    // Ties the damage event to Hit, so that a plain CoDamaged on the tile sets off the clip
    // without the test naming it.
    void InitAnimations() override { PlayOn(BoardEvent::Damaged, ScarecrowAnimations::Hit); }
    // Notes the clip and not the enum value, so a pattern such as hit<hp> shows up as the name it
    // came to, for example "hit2".
    void OnPrePlayAnimation(const QueuedAnimation& request) override { played.push_back(request.animation.clip); }
};

COMPONENT(ScarecrowVisuals);

class VisualsTest : public BoardViewTest {
protected:
    // Five columns and two rows. The lower row of the text is y 0: three pieces of one kind at x 1
    // to 3 and one of another at x 4. Row 1 is empty, which leaves {4, 1}, {0, 1} and their
    // neighbours free for the tiles that tests add.
    VisualsTest() { MakeBoard("_____/_1112"); }

    // The bare view of a crate, with those visuals in place of its own.
    Ref<TileView> AddCrate(int hitPoints, std::initializer_list<std::string_view> visuals, Point cell = {4, 1}) {
        const Ref<TileView> view = AddTile(GroupedTileType(TileType::CascadingBox, MatchGroup::None, hitPoints), cell);
        // The predicate accepts every visual, so nothing of the crate's own look remains. With an
        // empty list of names the view stays bare, which is enough for a tile that only serves as
        // a consumer.
        view->DisposeVisuals([](const Visuals&) { return true; }, true);
        for (const std::string_view name : visuals) view->AddVisuals(Assets::Require<Visuals>(name));
        // Comes after the loop so that the visuals just added are there when the view finishes its
        // set-up.
        view->PostInit(MatchGroup::None);
        return view;
    }

    // The template goes through fmt, so its own braces are doubled and the single {} takes the
    // animations. Passing "{}" gives "animations: {}", which keeps the default clip names. The
    // clip lengths matter: tests time their waits by 0.2 s for idle, wave and bow and 0.5 s for a
    // hit.
    Ref<ScarecrowVisuals> AddScarecrow(const std::string& animations) {
        AddTemplates(fmt::format(R"(
Scarecrow:
  ScarecrowVisuals: {{animations: {}}}
  /Figure:
    QuillbySkeletonAnimation:
      clips: {{idle: {{loop: true, length: .2}}, hit1: {{length: .5}}, hit2: {{length: .5}}, wave: {{length: .2}}, bow: {{length: .2}}}})",
                                 animations));
        // Three hit points leave room for a hit down to 2 and another down to 1.
        return AddCrate(3, {"Scarecrow"})->GetVisual<ScarecrowVisuals>();
    }
};

TEST_F(VisualsTest, PiecesFlyToTheirGoalWhileItIsOpenAndPopAfterwards) {
    const Ref<HudObjectiveItem> goal = AddGoal(ObjectiveType::Red, 2);
    for (const int x : {1, 2}) {
        Play(TileAt(x, 0)->CoMatched(x));
        Play(TileAt(x, 0)->CoCollected());
        // Collects the same piece again while it is still flying. The view must be there for this
        // call, and the goal must still end at 2 for the two pieces.
        Play(TileAt(x, 0)->CoCollected());
    }
    // Play has returned but the pieces are in the air: the goal is reserved by them, yet not
    // completed until they land.
    EXPECT_TRUE(board->IsTweeningObjectives() && goal->IsReservedForCompletion() && !goal->IsCompleted());
    ASSERT_TRUE(StepUntil([&] { return !board->IsTweeningObjectives(); }, 2));
    EXPECT_EQ(goal->Status().current, 2);
    EXPECT_FALSE(TileAt(1, 0) || TileAt(2, 0));

    // The goal is full now, and piece 4 is of the other kind, so neither has anywhere to fly. Both
    // views are gone as soon as Play returns, with no stepping.
    for (const int x : {3, 4}) Play(TileAt(x, 0)->CoCollected());
    EXPECT_FALSE(TileAt(3, 0) || TileAt(4, 0) || board->IsTweeningObjectives());
    EXPECT_EQ(goal->Status().current, 2);
}

TEST_F(VisualsTest, FlightsToTheHudTakeMuchTheSameTimeWhateverTheirLength) {
    using enum CollectTweenType;
    // Sixteen times the distance only doubles the time, from 0.2 s to 0.4 s, and twice the speed
    // brings it back to 0.2 s. Peak is the greatest height on the way: both ends lie at y 0, so
    // 0.5 or 2.5 is the arc of the path and 0 a straight line. Reveal takes a full second even
    // over one unit and leaves the flyer at 1.3 times its size.
    const struct {
        float distance;
        float speed;
        CollectTweenType path;
        float seconds;
        float peak;
        float endScale;
    } cases[] = {
        {1, 1, Normal, 0.2f, 0.5f, 1}, {16, 1, Normal, 0.4f, 0.5f, 1},  {16, 2, Normal, 0.2f, 0.5f, 1},
        {16, 1, Jump, 0.4f, 2.5f, 1},  {16, 1, LinearPath, 0.4f, 0, 1}, {1, 1, Reveal, 1.0f, 0.5f, 1.3f},
    };
    for (const auto& [distance, speed, path, seconds, peak, endScale] : cases) {
        const Ref<SceneObject> flyer = SceneObject::Create("Flyer");
        const Ref<SceneObject> goal = SceneObject::Create("Goal");
        goal->GetTransform()->SetPosition({distance, 0, 0});
        const Routine flight = RunGameUIRoutine(board, TweenVisuals::CoTweenToUI(board, flyer, goal, speed, path, 1));
        // Checked before the first Step: the board must count the flight from the moment it
        // starts, or something waiting on it could slip through in between.
        EXPECT_TRUE(board->IsTweeningObjectives());
        float highest = 0;
        int frames = 0;
        // The limit of 200 frames keeps a flight that never ends from hanging the whole run.
        for (; !flight.IsFinished() && frames < 200; ++frames) {
            Step();
            highest = std::max(highest, flyer->GetTransform()->Position().y);
        }
        const std::string row = fmt::format("{} over {} at speed {}", NameOf(path), distance, speed);
        EXPECT_NEAR(static_cast<float>(frames) * FRAME, seconds, 5 * FRAME) << row;
        EXPECT_NEAR(highest, peak, 0.05f) << row;
        EXPECT_NEAR(flyer->GetTransform()->Position().x, distance, 1e-3) << row;
        EXPECT_NEAR(flyer->GetTransform()->LocalScale().x, endScale, 1e-3) << row;
        EXPECT_FALSE(board->IsTweeningObjectives()) << row;
    }

    // However far the consumer is, a piece is in it within half a second.
    const Ref<TileView> consumer = AddCrate(1, {});
    const Ref<SceneObject> piece = SceneObject::Create("Piece");
    // More than a hundred units away from the consumer, so a time that grew with distance would
    // overrun the limit below.
    piece->GetTransform()->SetPosition({-100, 0, 0});
    const Routine feeding = RunGameUIRoutine(board, TweenVisuals::CoTweenToConsumer(piece, consumer));
    EXPECT_TRUE(StepUntil([&] { return feeding.IsFinished(); }, 0.5 + 2 * FRAME));
    // The piece goes to the root of the consumer's visuals, so that is the position to compare
    // with.
    EXPECT_NEAR(Distance(piece->GetTransform()->Position(), consumer->VisualsRoot()->Position()), 0, 1e-3);
}

// The board's record of a flight must end with the view as well as on arrival. If only arrival
// cleared it, destroying a piece in the air would leave IsTweeningObjectives true for good.
TEST_F(VisualsTest, AFlightThatIsCutShortHoldsNothingUp) {
    AddGoal(ObjectiveType::Red, 2);
    Play(TileAt(3, 0)->CoCollected());
    ASSERT_TRUE(board->IsTweeningObjectives());
    // No frame passes between this and the check, so the flight has to be struck off at once.
    board->DestroyView(TileAt(3, 0));
    EXPECT_FALSE(board->IsTweeningObjectives());
}

TEST_F(VisualsTest, APieceFliesIntoItsConsumersAndTellsEach) {
    const Ref<TileView> consumer = AddCrate(1, {});
    int fed = 0;
    // The same consumer is entered twice, each entry with its own call to the counter. A count of
    // 2 shows that entries are told one by one, even when they share a view.
    TileAt(1, 0)->Consumers().assign(2, {consumer, [&] { ++fed; }});
    Play(TileAt(1, 0)->CoCollected());
    // Both callbacks have run by the time Play returns; the piece's view may take up to a second
    // more to go.
    EXPECT_EQ(fed, 2);
    EXPECT_TRUE(StepUntil([&] { return !TileAt(1, 0); }, 1));
}

// Spoils a visual in several ways, sends it through the pool and checks that the next tile gets it
// back clean.
TEST_F(VisualsTest, APooledVisualStartsAsItsTemplateHasIt) {
    const Ref<Visuals> used = TileAt(4, 0)->GetVisual<MatchableAnimationVisuals>();
    const Ref<SpriteRenderer> face = used->FindDescendant("Face")->GetComponent<SpriteRenderer>();
    face->SetColor(Color::RED);
    face->GetTransform()->SetLocalAngle(30);
    face->SetActive(false);
    // The match and collect animations add changes of their own, such as to the scale of the body,
    // which the test does not touch itself.
    Play(TileAt(4, 0)->CoMatched(0));
    Play(TileAt(4, 0)->CoCollected());
    // Gives the visual time to get back into the pool before a new tile asks for one.
    Wait(1);

    // Must be the very same object. A newly made one would have the template's values anyway, and
    // the checks below would prove nothing.
    ASSERT_EQ(AddTile(GroupedTileType(TileType::MatchableGreen), {0, 0})->GetVisual<MatchableAnimationVisuals>(), used);
    EXPECT_TRUE(face->IsActiveInHierarchy());
    EXPECT_EQ(face->GetColor(), Color::WHITE);
    EXPECT_EQ(face->GetTransform()->LocalAngle(), 0);
    EXPECT_EQ(used->FindDescendant("Body")->GetTransform()->LocalScale(), Vec3::ONE);
    EXPECT_EQ(face->GetSortingLayerId(), SortingLayerId::GridMatchables);
    // The order must follow the new cell {0, 0} and not {4, 0}, where the visual was used before.
    // The margin of 5 leaves room for the face's own place among the layers of the piece.
    EXPECT_NEAR(face->SortingOrder(), GridView::GetSortingOrder(0, 0), 5);
}

TEST_F(VisualsTest, AWithdrawnHintLeavesThePieceAtRest) {
    const Ref<TileView> piece = TileAt(1, 0);
    // Started without waiting for its end, so that the hint can be caught halfway.
    RunGameGridRoutine(piece, piece->CoSuggest(Point{1, 1}));
    Wait(0.15);
    // Proves that the hint has really moved the piece up towards {1, 1}; otherwise the return to
    // zero below would pass without any movement.
    EXPECT_GT(piece->VisualsRoot()->LocalPosition().y, 0.1f);
    piece->StopSuggest();
    Step(2);
    // Position and scale sit on different objects, the root and the body, so each is checked for
    // itself.
    EXPECT_EQ(piece->VisualsRoot()->LocalPosition(), Vec3::ZERO);
    EXPECT_EQ(piece->FindDescendant("Body")->GetTransform()->LocalScale(), Vec3::ONE);
}

TEST_F(VisualsTest, ASpriteObstacleShowsItsHitPointsAndIsCreditedOnArrival) {
    AddTemplates("TestCrate: {SpriteVisuals: {pattern: blockers/crate_<hp>}, /Body: {SpriteRenderer: }}");
    const Ref<HudObjectiveItem> goal = AddGoal(ObjectiveType::CascadingBox, 9);
    const Ref<TileView> crate = AddCrate(3, {"TestCrate", "FlyToHud"});
    const Ref<SpriteRenderer> body = crate->GetVisual<SpriteVisuals>()->MainRenderer();
    // <hp> in the pattern stands for the hit points, so 3 gives crate_3. The hit below goes
    // straight to 1 and shows crate_1 without passing through crate_2.
    EXPECT_EQ(body->GetSprite()->Name(), "blockers/crate_3");
    Play(crate->CoDamaged(1, MatchGroup::Red));
    EXPECT_EQ(body->GetSprite()->Name(), "blockers/crate_1");
    // No sprite exists for 9, which has to be reported as an error naming the number. Taking the
    // error here also accounts for it.
    crate->SetHitPoints(9);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Missing state for 9 hit points")));

    // One crate is worth two towards the goal, so the count left goes from 9 to 7 in one step.
    crate->SetObjectiveValue(2);
    Play(crate->CoCollected());
    EXPECT_TRUE(crate->DisposedManually());
    // Nothing is credited yet: the view outlives its collection, and the count changes when the
    // flight ends.
    EXPECT_EQ(goal->ProgressLeft(), 9);
    EXPECT_TRUE(StepUntil([&] { return !TileAt(4, 1); }, 2));
    EXPECT_EQ(goal->ProgressLeft(), 7);
}

// The hp of an entry is what the crate had before the hit. At 3 no entry fits and hitFx plays; the
// entry for 2 has no fx of its own and falls back to hitFx; the entry for 1 has one, which plays
// instead of hitFx and not on top of it.
TEST_F(VisualsTest, AHitShowsTheEffectsOfTheHitPointsThatItIsTakenAt) {
    AddTemplates(R"(
HitCrate:
  SpriteVisuals: {pattern: blockers/crate_<hp>, hitFx: [PieceFlash], hpHitFx: [{hp: 2}, {hp: 1, fx: [PiecePopRed]}]}
  /Body: {SpriteRenderer: })");
    const Ref<TileView> crate = AddCrate(3, {"HitCrate"});
    // Compares only the start of the name, so anything that follows it on a spawned effect does
    // not matter. The system must also be alive, as a finished one may still exist.
    const auto isShowing = [](std::string_view effect) {
        return std::ranges::any_of(FindObjectsOfType<ParticleSystem>(), [&](const Ref<ParticleSystem>& system) {
            return system->IsAlive() && system->GetSceneObject()->Name().starts_with(effect);
        });
    };
    const struct {
        int hitPoints;
        bool flash, pop;
    } cases[] = {{3, true, false}, {2, true, false}, {1, false, true}};
    for (const auto& [hitPoints, flash, pop] : cases) {
        // CoDamaged takes the hit points that are left, not the damage, so a hit at 3 passes 2.
        Play(crate->CoDamaged(hitPoints - 1, MatchGroup::Red));
        EXPECT_EQ(isShowing("PieceFlash"), flash) << "a hit at " << hitPoints;
        EXPECT_EQ(isShowing("PiecePopRed"), pop) << "a hit at " << hitPoints;
        // Lets the effect die out. The flash from the hit at 2 would otherwise still be found when
        // the hit at 1 expects none.
        Wait(1);
    }
}

TEST_F(VisualsTest, EveryTileTypeCanBeShownAtEachOfItsHitPoints) {
    const auto rules = GameData::Get()->GetStaticConfiguration();
    for (const TileObjectConfig& config : rules->tiles) {
        // Types without a group of their own are shown as Red. The floor of 1 in the loop below
        // gives types with no hit points one showing too.
        const MatchGroup group = config.matchGroup != MatchGroup::None ? config.matchGroup : MatchGroup::Red;
        for (int hitPoints = 1; hitPoints <= std::max(config.hitPoints, 1); ++hitPoints) {
            const Ref<TileView> view = AddTile(GroupedTileType(config.type, group, hitPoints), {0, 1});
            // Runs one frame before the view goes, so errors raised in the first update are caught
            // as well as those from set-up.
            Step();
            board->DestroyView(view);
            // Errors are taken on every pass, so that a message is put down to the type and hit
            // points that caused it.
            EXPECT_THAT(TakeErrors(), testing::IsEmpty()) << NameOf(config.type) << " at " << hitPoints;
        }
    }
}

// The pictures that show, in no particular order.
std::vector<std::string> Look(const TileView& view) {
    // Sorted because views that look alike may hold their renderers in a different order. Repeats
    // are kept: two views showing the same sprite a different number of times do not match.
    std::vector<std::string> sprites;
    for (const Ref<SpriteRenderer>& renderer : view.GetComponentsInChildren<SpriteRenderer>()) {
        if (renderer->IsActiveAndEnabled() && renderer->GetSprite()) sprites.push_back(renderer->GetSprite()->Name());
    }
    std::ranges::sort(sprites);
    return sprites;
}

// Wears one view down a point at a time and compares it at each stage with a new view made at that
// count. With 3 hit points at most, the same worn view is compared at 2 and then at 1, so
// leftovers from an earlier stage would show.
TEST_F(VisualsTest, APieceWornDownLooksLikeOneThatStartsThere) {
    const auto rules = GameData::Get()->GetStaticConfiguration();
    for (const TileObjectConfig& config : rules->tiles) {
        const MatchGroup group = config.matchGroup != MatchGroup::None ? config.matchGroup : MatchGroup::Red;
        const int most = std::max(config.hitPoints, config.maxHitPoints);
        // With a single hit point there is no lower stage to compare.
        if (most < 2) continue;
        const Ref<TileView> worn = AddTile(GroupedTileType(config.type, group, most), {0, 1});
        for (int hitPoints = most - 1; hitPoints >= 1; --hitPoints) {
            // A hedgehog stays curled up after a hit until the board settles.
            Play(worn->CoDamaged(hitPoints, MatchGroup::None));
            Play(worn->CoCascaded());
            Wait(2);
            // Stands at {3, 1}, away from the worn one at {0, 1}, so both are on the board at
            // once. It is destroyed after each comparison to free the cell for the next.
            const Ref<TileView> fresh = AddTile(GroupedTileType(config.type, group, hitPoints), {3, 1});
            Wait(2);
            EXPECT_EQ(Look(*worn), Look(*fresh)) << NameOf(config.type) << " at " << hitPoints;
            board->DestroyView(fresh);
        }
        board->DestroyView(worn);
    }
}

TEST_F(VisualsTest, ALocketWhoseColourIsYetToBeDrawnShowsAPlainOne) {
    // So a generator shows the lockets that it drops in a colour picked when they fall.
    const Ref<TileView> locket = AddTile(GroupedTileType(TileType::Locket), {0, 1});
    EXPECT_EQ(locket->GetVisual<SpriteVisuals>()->MainRenderer()->GetSprite()->Name(), "blockers/locket_none");
    board->DestroyView(locket);
    EXPECT_EQ(AddTile(GroupedTileType(TileType::Locket, MatchGroup::Blue), {0, 1})
                  ->GetVisual<SpriteVisuals>()
                  ->MainRenderer()
                  ->GetSprite()
                  ->Name(),
              "blockers/locket_blue");
}

TEST_F(VisualsTest, ALightningBoosterPlaysEveryHitOnceAndGivesBackWhatItPreloaded) {
    const auto lens = AddTile(GroupedTileType(TileType::BoosterLightning), {0, 1}).As<LightningBoosterView>();
    std::vector<int> played;
    std::vector<LightningHit> hits;
    std::vector<Ref<CellView>> cells;
    for (const int x : {1, 2, 3, 4}) {
        // Holds x by value, as the loop variable is gone when the hit is played, and the list by
        // reference so that all hits write to the same one.
        const auto run = [&played, x] {
            played.push_back(x);
            return Routine();
        };
        hits.push_back({{x, 0}, run, GroupedTileType(TileType::BoosterBomb)});
        // The hit at x 4 gets no cell, which makes it the one without a bolt. Its place in the
        // order is checked below.
        if (x < 4) cells.push_back(board->GetCellView(x, 0));
    }
    // The pool has a view for one of the hits, and the others have to be made.
    board->DestroyView(AddTile(GroupedTileType(TileType::BoosterBomb), {1, 1}));
    Wait(1);
    // Inactive views are included because a preloaded one need not be showing yet. IsInUse then
    // leaves out those that lie in the pool.
    const auto bombsInUse = [] {
        return std::ranges::count_if(FindObjectsOfType<BombBoosterView>(Inactive::Include),
                                     [](const auto& bomb) { return bomb->IsInUse(); });
    };

    // Queued before the activation and given ten frames, after which each of the four hits has a
    // bomb ready.
    board->QueueLightningActivationPreLoad(lens, hits);
    Step(10);
    EXPECT_EQ(bombsInUse(), 4);
    lens->SetAffectedObjects(hits, cells, {});
    Play(lens->CoActivated(BoosterCombinations::LightningBomb, false));
    // The order of the hits that have bolts is left open; each has to be played exactly once.
    EXPECT_THAT(played, testing::UnorderedElementsAre(1, 2, 3, 4));
    EXPECT_EQ(played.back(), 4) << "a hit without a bolt comes last";
    // All the preloaded bombs must be given back, or each activation would keep four more in use.
    EXPECT_EQ(bombsInUse(), 0);
}

// A plane looks the same whatever it flies at; a lens has a ray of each colour and names the one it lacks.
TEST_F(VisualsTest, APlaneFliesTheSameAtEveryColour) {
    const auto plane =
        AddTile(GroupedTileType(TileType::BoosterButterfly, MatchGroup::Red), {0, 1}).As<LightningBoosterView>();
    // The target is blue and the plane red, so a ray missing for either colour would show up among
    // the errors checked at the end.
    AddTile(GroupedTileType(TileType::MatchableRandom, MatchGroup::Blue), {2, 0});
    int played = 0;
    const LightningHit hit{{2, 0}, [&played] {
                               ++played;
                               return Routine();
                           }};
    plane->SetAffectedObjects({hit}, {board->GetCellView(2, 0)}, {});
    Play(plane->CoActivated(BoosterCombinations::None, false));
    EXPECT_EQ(played, 1);
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

TEST_F(VisualsTest, AFrameShowsItsPieceBehindItUntilItBreaks) {
    GroupedTileType chain(TileType::Chain);
    // The child is the piece held by the frame. It has no place of its own on the board: the cell
    // answers with the frame.
    chain.child = std::make_shared<GroupedTileType>(TileType::MatchableBlue);
    const Ref<TileView> frame = AddTile(chain, {0, 1});
    const Ref<MatchableAnimationVisuals> piece = frame->GetComponentInChildren<MatchableAnimationVisuals>();
    ASSERT_TRUE(piece);
    EXPECT_EQ(TileAt(0, 1), frame);
    EXPECT_LT(piece->GetComponentInChildren<SpriteRenderer>()->SortingOrder(),
              frame->GetVisual<SpriteVisuals>()->MainRenderer()->SortingOrder());

    Play(frame->CoCollected());
    // The piece was never collected by itself, so breaking the frame has to release it too.
    EXPECT_FALSE(piece->IsInUse() || piece->IsActiveInHierarchy());
}

TEST_F(VisualsTest, APathPieceTakesTheShapeOfItsBend) {
    // The template makes three children from one entry, named Straight, Right and Left, of which
    // one is to be shown at a time.
    const Ref<SceneObject> object = Spawn(R"(
TestPath:
  TilePathViewConfig:
  ShrinkingTilePathView: {straight: Straight, curveClockwise: Right, curveCounterClockwise: Left}
  /$Shape: {each: {Shape: [Straight, Right, Left]}, SpriteRenderer: })");
    // The piece is at {3, 3} and comes from {2, 3}, so it heads towards greater x. Going on to {4,
    // 3} is straight, to {3, 4} a left turn and to {3, 2} a right turn. A next cell equal to its
    // own marks the end of the path and counts as straight.
    const struct {
        Point next;
        const char* shape;
        float angle;
    } cases[] = {{{4, 3}, "Straight", -90}, {{3, 4}, "Left", 270}, {{3, 2}, "Right", -90}, {{3, 3}, "Straight", -90}};
    for (const auto& [next, shape, angle] : cases) {
        // The same object is set up again for each case, so Init also has to hide the shape of the
        // case before.
        object->GetComponent<TilePathView>()->Init(1, {3, 3}, {2, 3}, next, object->GetComponent<TilePathViewConfig>(),
                                                   0);
        const auto shown = object->GetComponentsInChildren<SpriteRenderer>();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]->Name(), shape);
        // Compares around the circle, where 270 and -90 are the same angle.
        EXPECT_NEAR(DeltaAngle(shown[0]->GetTransform()->LocalAngle(), angle), 0, 1e-3) << shape;
    }
}

TEST_F(VisualsTest, SkeletonClipsWaitTheirTurnUnlessTheyAreDropped) {
    using enum ScarecrowAnimations;
    const Ref<ScarecrowVisuals> scarecrow = AddScarecrow("{}");
    scarecrow->SetAnimation(Wave, true);
    const Routine bow = scarecrow->QueueAnimation(Bow);
    // The refused clip must leave the rest alone: wave plays on and bow keeps its place in the
    // queue.
    EXPECT_FALSE(scarecrow->SetAnimation(Hit, true)) << "it has no such clip";
    ASSERT_TRUE(StepUntil([&] { return bow.IsFinished(); }, 1));
    EXPECT_THAT(scarecrow->played, ElementsAre("idle", "wave", "bow"));

    scarecrow->SetAnimation(Wave, true);
    // Replacing wave throws out the queued bow. Its routine must finish all the same, or a caller
    // waiting for it would never go on; "bow" is not noted a second time.
    const Routine dropped = scarecrow->QueueAnimation(Bow);
    scarecrow->SetAnimation(Idle, true);
    Wait(1);
    EXPECT_TRUE(dropped.IsFinished());
    // Idle loops through the whole second, yet it is noted once, as repeats of a loop are not new
    // starts.
    EXPECT_THAT(scarecrow->played, ElementsAre("idle", "wave", "bow", "wave", "idle"));
}

TEST_F(VisualsTest, NeitherAPendingIdleNorAnEarlierHitCutsAHitShort) {
    // Equal limits fix the idle delay at 0.3 s, so nothing has played when the first hit comes.
    // That hit runs from 0 to 0.5 s and the second takes over at 0.1 s and lasts until 0.6 s. Both
    // the idle due at 0.3 s and the end of the first hit fall inside it, and neither may cut it
    // off.
    const Ref<ScarecrowVisuals> scarecrow = AddScarecrow("{Idle: {minDelay: .3, maxDelay: .3}, Hit: {clip: hit<hp>}}");
    RunGameGridRoutine(board, TileAt(4, 1)->CoDamaged(2, MatchGroup::None));
    Wait(0.1);
    Play(TileAt(4, 1)->CoDamaged(1, MatchGroup::None));
    EXPECT_THAT(scarecrow->played, ElementsAre("hit2", "hit1"));
    Wait(1);
    // An idle takes 0.3 s of delay and 0.2 s of clip, so two of them fit into the second that
    // follows.
    EXPECT_THAT(scarecrow->played, ElementsAre("hit2", "hit1", "idle", "idle"));
}

TEST_F(VisualsTest, WithoutACounterNothingFliesAndNothingWaits) {
    // A level played for score shows no counter for the notes of a washer or for a freed cat.
    for (const TileType type : {TileType::LaundryMachine, TileType::RescueItem}) {
        const Ref<TileView> view = AddTile(GroupedTileType(type, MatchGroup::None, 3), {4, 1});
        Play(view->CoDamaged(2, MatchGroup::None));
        Play(view->CoCollected());
        EXPECT_FALSE(board->IsTweeningObjectives()) << NameOf(type);
        // The cat leaves the board by itself; the washer's view is removed by the playback.
        if (type == TileType::RescueItem) EXPECT_TRUE(StepUntil([&] { return !TileAt(4, 1); }, 3));
        if (TileAt(4, 1)) board->DestroyView(TileAt(4, 1));
        Wait(1);
    }
}

TEST_F(VisualsTest, ACabinetKeepsItsPlaceInTheRowsAndGivesBackItsBrokenBottles) {
    const Ref<TileView> cabinet = AddTile(GroupedTileType(TileType::DonutBox, MatchGroup::None, 9), {2, 1});
    // The bottles in use anywhere, in the cabinet or on their way back to the pool.
    const auto bottles = [] {
        // Only active renderers are looked for here, so bottles already back in the pool drop out
        // of the count.
        return std::ranges::count_if(FindObjectsOfType<SpriteRenderer>(), [](const Ref<SpriteRenderer>& renderer) {
            return renderer->GetSprite() && renderer->GetSprite()->Name() == "large/bottle";
        });
    };
    const auto orderOfFirstBottle = [&] {
        return cabinet->FindDescendant("Slot1")->GetComponentInChildren<SpriteRenderer>()->SortingOrder();
    };
    ASSERT_EQ(bottles(), 8);
    const int order = orderOfFirstBottle();
    // Setting hit points again must not shift the sorting order a little further each time, which
    // would move the cabinet out of its row.
    for (const int hitPoints : {9, 8, 9}) cabinet->SetHitPoints(hitPoints);
    EXPECT_EQ(orderOfFirstBottle(), order);

    cabinet->SetHitPoints(9);
    Play(cabinet->CoDamaged(8, MatchGroup::None));
    Play(cabinet->CoDamaged(7, MatchGroup::None));
    // A bottle broken by the hits must have left the count, not merely be hidden in its slot.
    EXPECT_EQ(bottles(), 7);
    board->DestroyView(cabinet);
    Wait(1);
    EXPECT_EQ(bottles(), 0);
}

// Three cells share one area, laid out from the first. Each lamp that breaks sets the unbroken
// others flickering and takes one off the goal.
TEST_F(VisualsTest, ABrokenLampMakesTheOtherLampsOfItsAreaFlicker) {
    const Ref<HudObjectiveItem> goal = AddGoal(ObjectiveType::CascadingBox, 9);
    std::vector<Ref<TileView>> cells;
    std::vector<Ref<QuillbySkeletonAnimation>> lamps;
    for (const int x : {0, 1, 2}) {
        cells.push_back(AddCrate(2, {"LampBoard"}, {x, 1}));
        lamps.push_back(cells.back()->FindDescendant("Lamp")->GetComponent<QuillbySkeletonAnimation>());
    }
    // Lists the cells after the first, which lays out the path and is its root.
    const std::vector<Point> path{{1, 1}, {2, 1}};
    cells[0]->GetVisual<SlicedAreaPathVisuals>()->CreatePathVisuals(path, 0);
    // Gives an empty name when nothing plays on the track, so a comparison fails with a message
    // instead of reading a missing clip.
    const auto playing = [&](int x) { return lamps[x]->Current(0) ? lamps[x]->Current(0).Name() : ""; };
    // Puts every lamp back to idle between hits, so that a flicker seen later can only come from
    // the hit just played.
    const auto restAll = [&] {
        for (const auto& lamp : lamps) lamp->SetAnimation(0, "idle", true);
    };
    // Either clip counts as a flicker, so the test does not depend on which one a lamp gets.
    const auto isFlicker = testing::AnyOf("flicker", "stutter");
    for (const int x : {0, 1, 2}) EXPECT_EQ(playing(x), "idle");

    Play(cells[1]->CoDamaged(1, MatchGroup::Red));
    EXPECT_FALSE(lamps[1]->IsActiveInHierarchy());
    EXPECT_THAT(playing(0), isFlicker);
    EXPECT_THAT(playing(2), isFlicker) << "the root's list reaches past the cell that laid it out";
    // The goal counts the broken lamp, although its cell still has a hit point left.
    EXPECT_EQ(goal->ProgressLeft(), 8);

    // A cell whose hit points do not drop has no lamp left to break.
    restAll();
    // The cell already has 1 hit point, so this hit changes nothing: the others stay idle and the
    // goal stays at 8.
    Play(cells[1]->CoDamaged(1, MatchGroup::Red));
    EXPECT_EQ(playing(0), "idle");
    EXPECT_EQ(playing(2), "idle");
    EXPECT_EQ(goal->ProgressLeft(), 8);

    restAll();
    Play(cells[2]->CoDamaged(1, MatchGroup::Red));
    EXPECT_THAT(playing(0), isFlicker);
    EXPECT_EQ(playing(1), "idle") << "a broken lamp does not flicker";
    EXPECT_EQ(goal->ProgressLeft(), 7);
}

}  // namespace
}  // namespace quillby::game
