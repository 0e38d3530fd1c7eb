/*
 * Checks the drawings that the level editor lays over flipboards and line blockers, the number
 * label of a tile group, and the wrapper that supplies their settings. An Add method stores the
 * fields of the next view in m_fields and then creates the view; the board announces it, and the
 * handler from MakeEditorBoard attaches a wrapper holding those fields. SetOverrides later changes
 * them through the same wrapper, which makes the visuals redraw. Tests compare the cells that the
 * visuals report with the cells where their marker objects really stand.
 */
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "game/board_view/visuals/editor/editor_tile_group.h"
#include "game/board_view/visuals/editor/flipboard_editor_visuals.h"
#include "game/board_view/visuals/editor/level_editor_config_wrapper.h"
#include "game/board_view/visuals/editor/line_blocker_editor_visuals.h"
#include "tests/game/board_view/board_fixture.h"

namespace quillby::game {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

// The real flipboard and line blocker views, each with the editor's wrapper of its settings unless the test is the
// game's; the wrapper holds the settings given.
class EditorVisualsTest : public BoardViewTest {
protected:
    // Call this before adding views: the handler hears of views made after it is attached, and
    // pieces written as digits in the layout would already exist by then.
    void MakeEditorBoard(std::string_view layout) {
        MakeBoard(layout);
        board->OnGridObjectViewMade.Add(board, [this](Ref<GridObjectView> view) {
            // Without a wrapper a view is in the state it has in the game, which is what the last
            // flipboard test needs.
            if (!m_inEditor) return;
            const Ref<LevelEditorConfigWrapper> wrapper = view->GetOrAddComponent<LevelEditorConfigWrapper>();
            wrapper->SetBaseConfig(view->Config().components);
            // The fields are moved out, so they serve a single view; each Add method fills them
            // again.
            wrapper->SetComponentOverrides(Override{.fields = std::move(m_fields)});
        });
    }

    Ref<FlipboardEditorVisuals> AddFlipboard(Point cell, std::vector<OverrideField> fields, bool isMirror = false) {
        // Must come before the view is created, since the handler reads the fields while the
        // creation is announced.
        m_fields = std::move(fields);
        const Ref<LayerView> view = AddLayer(isMirror ? LayerType::FlipboardMirror : LayerType::Flipboard, cell);
        // Inactive children are searched too, so the visuals are found even when their object is
        // hidden.
        return view->GetComponentInChildren<FlipboardEditorVisuals>(Inactive::Include);
    }
    // The key "origin" carries the number of the group, and "isOrigin" the flag. Group(1, true)
    // gives origin "1" and isOrigin "true".
    static std::vector<OverrideField> Group(int group, bool isOrigin = false) {
        std::vector<OverrideField> fields{{ComponentType::Flipboard, "origin", std::to_string(group)}};
        if (isOrigin) fields.push_back({ComponentType::Flipboard, "isOrigin", "true"});
        return fields;
    }

    Ref<LineBlockerEditorVisuals> AddLineBlocker(Point cell, std::string direction, int priority) {
        m_fields = {{ComponentType::LineBlocker, "direction", std::move(direction)},
                    {ComponentType::LineBlocker, "priority", std::to_string(priority)}};
        const Ref<TileView> view = AddTile(GroupedTileType(TileType::LineBlocker), cell);
        return view->GetComponentInChildren<LineBlockerEditorVisuals>(Inactive::Include);
    }

    static void SetOverrides(Ref<Visuals> visuals, std::vector<OverrideField> fields) {
        // The wrapper sits on the view above the visuals, so this works for editor boards and not
        // where m_inEditor is false.
        visuals->GetComponentInParent<LevelEditorConfigWrapper>()->SetComponentOverrides(Override{.fields = fields});
    }

    // The cells that the markers stand on.
    std::vector<Point> MarkedCells(std::span<const Ref<SceneObject>> markers) const {
        std::vector<Point> cells;
        for (const Ref<SceneObject>& marker : markers) {
            const Vec3 local = board->GetTransform()->InverseTransformPoint(marker->GetTransform()->Position());
            // Cell (0, 0) lies at the board's local origin and cells are square, so the x of cell
            // (1, 1) is the width of one cell. Dividing by it turns a local position into cell
            // units.
            const Vec3 cell = local / board->PointToPosition(1, 1).x;
            // Rounding, not truncation, because a marker at 2.9999 stands on cell 3.
            cells.push_back({static_cast<int>(std::lround(cell.x)), static_cast<int>(std::lround(cell.y))});
        }
        return cells;
    }

    // Read when a view is made, so a test has to clear it before it adds any.
    bool m_inEditor = true;

private:
    std::vector<OverrideField> m_fields;
};

// Ranks come from the distinct group numbers in rising order: with 3, 3 and 7 on the board, 3
// takes the first colour and 7 the second, although 7 was added first. Group 0 means no group, and
// 9 is on no flipboard, so both are white.
TEST_F(EditorVisualsTest, GroupsTakeTheColoursByRankAndOthersAreWhite) {
    MakeEditorBoard("_____/_____");
    const Ref<FlipboardEditorVisuals> seven = AddFlipboard({0, 0}, Group(7));
    AddFlipboard({1, 0}, Group(3));
    AddFlipboard({2, 0}, Group(3));
    const Ref<FlipboardEditorVisuals> none = AddFlipboard({3, 0}, Group(0));
    const std::vector<Color> two{Color{1, 0, 0, 1}, Color{0, 0, 1, 1}};
    EXPECT_EQ(seven->GetGroupColor(3, two), two[0]);
    EXPECT_EQ(seven->GetGroupColor(7, two), two[1]);
    EXPECT_EQ(seven->GetGroupColor(0, two), (Color{1, 1, 1, 1}));
    EXPECT_EQ(seven->GetGroupColor(9, two), (Color{1, 1, 1, 1}));
    // A third group shares the last colour.
    AddFlipboard({4, 0}, Group(12));
    // Group 12 has the third rank, which is held at the last of the two colours.
    EXPECT_EQ(seven->GetGroupColor(12, two), two[1]);
    EXPECT_TRUE(seven->IsInUse() && none->IsInUse());
}

// The member lies at (1, 2) from the origin. Flipping x makes that (-1, 2), and flipping both axes
// (-1, -2). Added to the mirror at (4, 1), the first gives the marker on (3, 3). The origin itself
// gets no marker.
TEST_F(EditorVisualsTest, TheMirrorShowsItsGroupReflectedAroundItself) {
    MakeEditorBoard("______/______/______/______/______/______");
    const Ref<FlipboardEditorVisuals> origin = AddFlipboard({2, 2}, Group(1, true));
    const Ref<FlipboardEditorVisuals> member = AddFlipboard({3, 4}, Group(1));
    std::vector<OverrideField> mirrorFields = Group(1);
    // The capital letter is deliberate: "True" has to be read as true just like "true".
    mirrorFields.push_back({ComponentType::Flipboard, "flipX", "True"});
    const Ref<FlipboardEditorVisuals> mirror = AddFlipboard({4, 1}, mirrorFields, true);
    EXPECT_TRUE(origin->IsOrigin() && !origin->IsMirror());
    EXPECT_TRUE(mirror->IsMirror() && mirror->GroupId() == 1);
    EXPECT_THAT(mirror->GetGroupPositionsOffsets(1, true, false), ElementsAre(Point{-1, 2}));
    EXPECT_THAT(mirror->GetGroupPositionsOffsets(1, true, true), ElementsAre(Point{-1, -2}));
    EXPECT_THAT(mirror->GetGroupPositionsOffsets(0, true, true), IsEmpty());
    EXPECT_THAT(MarkedCells(mirror->MirrorExtents()), ElementsAre(Point{3, 3}));
    EXPECT_THAT(member->MirrorExtents(), IsEmpty());

    // Unreadable flags count as false.
    mirrorFields.back().value = "yes";
    SetOverrides(mirror, mirrorFields);
    EXPECT_THAT(MarkedCells(mirror->MirrorExtents()), ElementsAre(Point{5, 3}));
}

TEST_F(EditorVisualsTest, ChangingAMemberRedrawsOnlyItsGroupsMirror) {
    MakeEditorBoard("______/______/______/______/______/______");
    AddFlipboard({0, 0}, Group(1, true));
    const Ref<FlipboardEditorVisuals> member = AddFlipboard({1, 0}, Group(1));
    const Ref<FlipboardEditorVisuals> mirror = AddFlipboard({3, 3}, Group(1), true);
    AddFlipboard({0, 5}, Group(2, true));
    AddFlipboard({1, 5}, Group(2));
    const Ref<FlipboardEditorVisuals> otherMirror = AddFlipboard({4, 5}, Group(2), true);
    // Asserted, not merely expected, because the first element is read right below.
    ASSERT_EQ(mirror->MirrorExtents().size(), 1);
    ASSERT_EQ(otherMirror->MirrorExtents().size(), 1);
    // Holding the marker objects tells a redraw from no redraw: a redraw destroys the old markers
    // even when the new ones stand on the same cells.
    const Ref<SceneObject> before = mirror->MirrorExtents()[0];
    const Ref<SceneObject> otherBefore = otherMirror->MirrorExtents()[0];

    EXPECT_THAT(MarkedCells(mirror->MirrorExtents()), ElementsAre(Point{4, 3}));

    // The same fields are set again, so the cells stay equal while the old marker goes.
    SetOverrides(member, Group(1));
    EXPECT_FALSE(before);
    EXPECT_THAT(MarkedCells(mirror->MirrorExtents()), ElementsAre(Point{4, 3}));
    EXPECT_TRUE(otherBefore);

    // Joining group 2 redraws that group's mirror, in the board's order of its members.
    SetOverrides(member, Group(2));
    EXPECT_FALSE(otherBefore);
    // Seen from group 2's origin at (0, 5), the newcomer at (1, 0) lies at (1, -5), which the
    // mirror at (4, 5) shows on (5, 0). It comes first because it was added to the board before
    // the member at (1, 5).
    EXPECT_THAT(MarkedCells(otherMirror->MirrorExtents()), ElementsAre(Point{5, 0}, Point{5, 5}));
}

// Group 1 ends up with an origin but no mirror to draw on. Group 2 has a mirror and a member but
// no origin, so there is no point to measure offsets from.
TEST_F(EditorVisualsTest, AGroupWithoutAMirrorOrAnOriginDrawsNothing) {
    MakeEditorBoard("____/____");
    const Ref<FlipboardEditorVisuals> member = AddFlipboard({0, 0}, Group(1));
    const Ref<FlipboardEditorVisuals> mirror = AddFlipboard({2, 1}, Group(2), true);
    AddFlipboard({3, 0}, Group(2));
    SetOverrides(member, Group(1, true));
    EXPECT_THAT(member->MirrorExtents(), IsEmpty());
    EXPECT_THAT(mirror->MirrorExtents(), IsEmpty());
    EXPECT_THAT(mirror->GetGroupPositionsOffsets(2, false, false), IsEmpty());
}

TEST_F(EditorVisualsTest, LinesStopAtBlockersAndAtCellsClaimedByLowerPriorities) {
    // Entry i of the lines belongs to entry i of the blockers, and its cells run outwards from the
    // blocker.
    struct Case {
        std::vector<std::tuple<Point, std::string, int>> blockers;
        std::vector<std::vector<Point>> lines;
    };
    // In the first case the blocker on cell 2 ends the line of the one on cell 0 after cell 1, and
    // its own line covers cells 3 and 4. The two cases with equal priorities hold the same
    // blockers and differ just in the order of adding them.
    const std::vector<Case> cases{
        {{{{0, 0}, "right", 0}, {{2, 0}, "right", 1}}, {{{1, 0}}, {{3, 0}, {4, 0}}}},
        // The lower priority claims the cells first, whatever the order on the board.
        {{{{4, 0}, "left", 1}, {{0, 0}, "right", 0}}, {{}, {{1, 0}, {2, 0}, {3, 0}}}},
        // Among equals, the board's order decides.
        {{{{0, 0}, "right", 0}, {{4, 0}, "left", 0}}, {{{1, 0}, {2, 0}, {3, 0}}, {}}},
        {{{{4, 0}, "left", 0}, {{0, 0}, "right", 0}}, {{{3, 0}, {2, 0}, {1, 0}}, {}}},
        // Off the board at its edge, and any text that is not a direction means right.
        {{{{0, 0}, "up", 0}, {{4, 0}, "sideways", 0}}, {{}, {}}},
    };
    for (const Case& test : cases) {
        MakeEditorBoard("_____");
        std::vector<Ref<LineBlockerEditorVisuals>> visuals;
        for (const auto& [cell, direction, priority] : test.blockers) {
            visuals.push_back(AddLineBlocker(cell, direction, priority));
        }
        // Lines are read after all blockers stand, since a later one can shorten or take over the
        // line of an earlier one.
        for (std::size_t i = 0; i < visuals.size(); ++i) {
            EXPECT_THAT(visuals[i]->Line(), ElementsAreArray(test.lines[i]))
                << i << " " << std::get<1>(test.blockers[i]);
            EXPECT_THAT(MarkedCells(visuals[i]->Markers()), ElementsAreArray(test.lines[i]));
        }
        // Each case makes a new board, so the old one is switched off to keep it from staying
        // active beside it.
        board->GetSceneObject()->SetActive(false);
    }
}

TEST_F(EditorVisualsTest, AChangedPriorityRedrawsEveryLine) {
    MakeEditorBoard("_____");
    const Ref<LineBlockerEditorVisuals> left = AddLineBlocker({0, 0}, "right", 0);
    const Ref<LineBlockerEditorVisuals> right = AddLineBlocker({4, 0}, "left", 1);
    EXPECT_THAT(left->Line(), ElementsAre(Point{1, 0}, Point{2, 0}, Point{3, 0}));
    // Raising the left blocker from 0 to 5 puts it behind the right one at 1. The three cells
    // between them change hands, so the right blocker must be redrawn although its own settings
    // did not change.
    SetOverrides(left, {{ComponentType::LineBlocker, "priority", "5"}});
    EXPECT_EQ(left->Priority(), 5);
    EXPECT_THAT(right->Line(), ElementsAre(Point{3, 0}, Point{2, 0}, Point{1, 0}));
    EXPECT_THAT(left->Line(), IsEmpty());
    EXPECT_THAT(left->Markers(), IsEmpty());
    EXPECT_EQ(right->Markers().size(), 3);
}

TEST_F(EditorVisualsTest, TheGameShowsNoneOfIt) {
    // Comes first because the handler checks the flag for each view. The blocker still has free
    // cells to its right, so an empty result is not due to a lack of room.
    m_inEditor = false;
    MakeEditorBoard("_____");
    const Ref<FlipboardEditorVisuals> origin = AddFlipboard({0, 0}, {});
    const Ref<FlipboardEditorVisuals> mirror = AddFlipboard({3, 0}, {}, true);
    const Ref<LineBlockerEditorVisuals> blocker = AddLineBlocker({1, 0}, "right", 0);
    for (const Ref<FlipboardEditorVisuals>& flipboard : {origin, mirror}) {
        EXPECT_EQ(flipboard->GetComponentInChildren<SpriteRenderer>(), nullptr);
        EXPECT_THAT(flipboard->MirrorExtents(), IsEmpty());
    }
    EXPECT_THAT(blocker->Markers(), IsEmpty());
    EXPECT_EQ(blocker->GetComponentInChildren<SpriteRenderer>(), nullptr);
}

TEST_F(EditorVisualsTest, ATileGroupIsShownCountedFromOne) {
    const Ref<EditorTileGroup> group =
        Spawn("Group: {size: [100, 100], EditorTileGroup: {label: Label}, /Label: {size: [100, 100], Text: ''}}")
            ->GetComponent<EditorTileGroup>();
    // The label is hidden until a group is set, so a search among active objects alone would miss
    // it.
    const Ref<Text> label = group->GetComponentInChildren<Text>(Inactive::Include);
    EXPECT_FALSE(label->GetSceneObject()->IsActiveSelf());
    group->SetTileGroup(0);
    // Group numbers start at zero inside and are shown one higher: 0 reads "1" and 4 reads "5".
    EXPECT_EQ(label->GetText(), "1");
    EXPECT_TRUE(label->GetSceneObject()->IsActiveSelf());
    group->SetTileGroup(4);
    EXPECT_EQ(label->GetText(), "5");
}

class ConfigWrapper : public test::EngineTest {};

// A value is looked up in the overrides, then in the base settings, and the caller's fallback
// comes last. Both sources are matched by component type as well as by key.
TEST_F(ConfigWrapper, ReadsTheCellsOverrideBeforeTheTypesSetting) {
    const Ref<LevelEditorConfigWrapper> wrapper = SceneObject::Create("View")->AddComponent<LevelEditorConfigWrapper>();
    const auto read = [&](std::string_view key) {
        // The word "absent" would reveal an empty result, which must stay distinct from getting
        // the fallback.
        return wrapper->GetValue(ComponentType::LineBlocker, key, "fallback").value_or("absent");
    };
    EXPECT_EQ(read("direction"), "fallback");
    wrapper->SetBaseConfig(std::vector<ComponentConfig>{
        {.type = ComponentType::Flipboard, .config = {{"direction", "flip"}}},
        {.type = ComponentType::LineBlocker, .config = {{"direction", "up"}, {"priority", "2"}}}});
    // The flipboard's "flip" has the same key but another type, so it must not be returned.
    EXPECT_EQ(read("direction"), "up");
    EXPECT_EQ(read("speed"), "fallback");

    int raised = 0;
    wrapper->OnComponentOverrideUpdate.Add(wrapper,
                                           [&](Ref<LevelEditorConfigWrapper> sender) { raised += sender == wrapper; });
    wrapper->SetComponentOverrides(Override{
        .fields = {{ComponentType::Flipboard, "priority", "9"}, {ComponentType::LineBlocker, "direction", "left"}}});
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(read("direction"), "left");
    // The override of 9 belongs to the flipboard, so the line blocker keeps the 2 from its base
    // settings.
    EXPECT_EQ(read("priority"), "2");
}

}  // namespace
}  // namespace quillby::game
