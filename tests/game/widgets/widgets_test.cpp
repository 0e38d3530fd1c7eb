/*
 * Checks a list that binds entries to row views, and a tooltip that shows one at a time. The list
 * tests set entries, let a frame pass so that the layout catches up, then compare three things:
 * the view bound to an index, the text it shows, and how many views exist in all. The tooltip
 * tests share one state object per test and check what replaces, ends or moves a tooltip.
 */
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/text.h"
#include "game/widgets/data_list.h"
#include "game/widgets/tooltip_state.h"
#include "tests/support/engine/engine_test.h"

namespace quillby::game {
namespace {

// Four lists cover the ways of keeping views: Scroller reuses them under a scroll view, Short has
// no scroll view, Whole has one but does not recycle, and Shelf recycles lines of three cells.
class DataListTest : public test::EngineTest {
protected:
    DataListTest() : EngineTest(Content::Built) {
        Spawn(R"(
ListCell:
  size: [200, 100]
  UIView:
  /Name: {anchor: Stretch, Text: {size: 30}, LabelTag: name}
ListRow:
  size: [300, 100]
  UIView:
  /Name: {anchor: Stretch, Text: {size: 30}, LabelTag: name}
Screen:
  /Camera: {Camera: }
  /Canvas:
    Canvas:
    /Scroller:
      size: [320, 300]
      Image:
      RectMask:
      ScrollView: {content: Content}
      DataList: {rowTemplate: ListRow, spacing: 10, padding: 5}
      /Content: {anchor: StretchTop}
    /Short:
      position: [400, 0]
      size: [320, 300]
      DataList: {rowTemplate: ListRow}
    /Whole:
      position: [400, -200]
      size: [320, 300]
      Image:
      RectMask:
      ScrollView: {content: Rows}
      DataList: {rowTemplate: ListRow, recycle: false}
      /Rows: {anchor: StretchTop}
    /Shelf:
      position: [0, -200]
      size: [700, 300]
      Image:
      RectMask:
      ScrollView: {content: Goods}
      DataList: {rowTemplate: ListCell, columns: 3, spacing: 10}
      /Goods: {anchor: StretchTop}
)");
        Step();
    }

    static std::vector<ContentTable> Entries(int count) {
        std::vector<ContentTable> entries;
        // The key matches the LabelTag of both row templates, and the number in the text tells
        // which entry a view is bound to.
        for (int index = 0; index < count; ++index) entries.push_back({{"name", fmt::format("Suspect {}", index)}});
        return entries;
    }

    // A missing row gives a text of its own, so a failed check prints it instead of reading
    // through null.
    static std::string Shown(Ref<UIView> row) {
        return row ? row->GetComponentInChildren<Text>()->GetText() : "(no row)";
    }

    static Ref<DataList> List() { return Find<DataList>("Scroller"); }
    // Counts the spare views as well as the bound ones, so views that pile up are noticed even
    // when RowView no longer returns them.
    static int Views() { return Find("Content")->GetTransform()->ChildCount(); }
};

TEST_F(DataListTest, KeepsViewsOnlyForTheRowsInSightOfALongList) {
    List()->SetItems(Entries(1000));
    Step();
    // Three rows of 110 fill the 300 of the viewport, and one beyond it is kept ready.
    EXPECT_EQ(Views(), 4);
    EXPECT_EQ(Shown(List()->RowView(0)), "Suspect 0");
    EXPECT_EQ(Shown(List()->RowView(3)), "Suspect 3");
    EXPECT_FALSE(List()->RowView(4));
    // Padding, 1000 rows of 100 with a gap of 10 after each, less the gap after the last, and
    // padding again: 110000. The height covers all entries although only four have views.
    EXPECT_FLOAT_EQ(RectTransform::Of(Find("Content"))->Height(), 5 + 1000 * 110 - 10 + 5);

    List()->ScrollTo(500);
    Step();
    EXPECT_EQ(Shown(List()->RowView(500)), "Suspect 500");
    EXPECT_FALSE(List()->RowView(0));
    EXPECT_LE(Views(), 5) << "scrolled-out rows are reused, not piled up";
    // The row's top is at the viewport's top.
    const Rect row = RectTransform::Of(List()->RowView(500))->WorldRect();
    const Rect view = RectTransform::Of(Find("Scroller"))->WorldRect();
    EXPECT_NEAR(row.Max().y, view.Max().y, 0.5f);

    // Row 999 starts at 5 + 999 * 110 = 109895, only 105 above the end of the content, so it
    // cannot reach the top of a full viewport of 300. Only its presence is checked, not its place.
    List()->ScrollTo(999);
    Step();
    EXPECT_EQ(Shown(List()->RowView(999)), "Suspect 999");
    EXPECT_LE(Views(), 5);
}

TEST_F(DataListTest, FollowsADragAndHandsScrolledOutRowsOn) {
    List()->SetItems(Entries(50));
    Step();
    const Ref<UIView> first = List()->RowView(0);
    // The first row ends 105 below the top of the content, so a drag of 400 upwards takes it out
    // of sight.
    Drag(ScreenPositionOf(Find("Scroller")), ScreenPositionOf(Find("Scroller")) + Vec2(0, 400));
    Wait(1);
    EXPECT_FALSE(List()->RowView(0));
    const std::vector<Ref<UIView>> rows = List()->RowViews();
    ASSERT_FALSE(rows.empty());
    EXPECT_TRUE(std::ranges::count(rows, first) == 1) << "the first row's view shows another entry now";
    // Goes through all the indices, since a reused view that kept its old text would show up only
    // against the index it is bound to now. Rows without a view are skipped.
    for (int index = 0; index < List()->Count(); ++index) {
        if (const Ref<UIView> row = List()->RowView(index)) EXPECT_EQ(Shown(row), fmt::format("Suspect {}", index));
    }
}

TEST_F(DataListTest, ShowsEveryRowWithoutAScrollViewAndChangesOneInPlace) {
    const Ref<DataList> list = Find<DataList>("Short");
    std::vector<int> bound;
    list->RowBound.Add([&](int index, Ref<UIView>) { bound.push_back(index); });
    list->SetItems(Entries(6));
    EXPECT_EQ(list->RowViews().size(), 6u);
    // No frame has passed since SetItems, so the rows are bound within that call, once each and in
    // order.
    EXPECT_EQ(bound, (std::vector<int>{0, 1, 2, 3, 4, 5}));

    list->SetItem(4, {{"name", "The baker"}});
    EXPECT_EQ(Shown(list->RowView(4)), "The baker");
    EXPECT_EQ(Shown(list->RowView(5)), "Suspect 5");

    list->SetItems(Entries(2));
    // The frame comes before the count so that views whose removal was put off until then would be
    // missing from it.
    Step();
    EXPECT_EQ(list->RowViews().size(), 2u);
    EXPECT_EQ(Find("Short")->GetTransform()->ChildCount(), 6) << "the spare views wait to be used again";

    // A scroll view whose rows all have views still scrolls to one.
    const Ref<DataList> whole = Find<DataList>("Whole");
    whole->SetItems(Entries(20));
    Step();
    EXPECT_EQ(whole->RowViews().size(), 20u);
    // Row 10 has 1000 of content from its top to the end, more than the viewport's 300, so it can
    // be brought right to the top.
    whole->ScrollTo(10);
    Step();
    const Rect row = RectTransform::Of(whole->RowView(10))->WorldRect();
    EXPECT_NEAR(row.Max().y, RectTransform::Of(Find("Whole"))->WorldRect().Max().y, 0.5f);
}

TEST_F(DataListTest, FillsEachLineAcrossBeforeTheNext) {
    const Ref<DataList> shelf = Find<DataList>("Shelf");
    shelf->SetItems(Entries(100));
    Step();
    // Three lines of 110 fill the 300 of the viewport, and one beyond it is kept ready: four lines of three.
    EXPECT_EQ(Find("Goods")->GetTransform()->ChildCount(), 12);
    const auto centre = [&](int index) { return RectTransform::Of(shelf->RowView(index))->WorldRect().Center(); };
    // Three cells of 200 and two gaps of 10 take 620 of the 700. A line packed to the left would
    // have its middle cell at 310 instead of 350, so this shows that the line is centred.
    EXPECT_NEAR(centre(1).x, RectTransform::Of(Find("Shelf"))->WorldRect().Center().x, 0.01f);
    EXPECT_NEAR(centre(2).x - centre(1).x, centre(1).x - centre(0).x, 0.01f);
    EXPECT_GT(centre(2).x, centre(0).x);
    EXPECT_NEAR(centre(3).y, centre(4).y, 0.01f);
    // World y grows upwards, so a smaller y is a lower line: entry 3 starts the second line, under
    // entry 0.
    EXPECT_LT(centre(3).y, centre(0).y);
    EXPECT_NEAR(centre(3).x, centre(0).x, 0.01f);

    shelf->ScrollTo(98);
    Step();
    EXPECT_EQ(Shown(shelf->RowView(98)), "Suspect 98");
    EXPECT_EQ(Shown(shelf->RowView(99)), "Suspect 99");
    // Five lines of three, the same allowance of one extra line that the single-column list has
    // after scrolling.
    EXPECT_LE(Find("Goods")->GetTransform()->ChildCount(), 15);
}

class TooltipTest : public test::EngineTest {
protected:
    TooltipTest() : EngineTest(Content::Built) {
        Spawn(R"(
Tip:
  size: [300, 120]
  UIView:
  /Words: {anchor: Stretch, Text: {size: 24}, LabelTag: words}
Screen:
  /Camera: {Camera: }
  /Canvas:
    Canvas:
    /Middle: {size: [60, 60]}
    /Edge: {anchor: TopRight, position: [-10, -10], size: [20, 20]}
)");
        Step();
    }

    // The Tip entry of the spawned text is fetched as a template, from which ShowTooltip makes
    // what it shows.
    static Ref<SceneObject> Tip() { return Assets::Require<SceneObject>("Tip"); }

    TooltipState m_tooltip;
};

TEST_F(TooltipTest, ShowsItsContentOneAtATimeAndGoesAfterThreeSecondsOrATouch) {
    const Ref<SceneObject> first = m_tooltip.ShowTooltip(Tip(), Find("Middle"), {{"words", "A muddy boot"}});
    EXPECT_EQ(first->GetComponentInChildren<Text>()->GetText(), "A muddy boot");
    const Ref<SceneObject> second = m_tooltip.ShowTooltip(Tip(), Find("Middle"), {{"words", "A torn glove"}});
    Step();
    // Holds whether the second call reuses the first object or puts it away; it fails only if the
    // first still stands beside another.
    EXPECT_FALSE(first->IsActiveInHierarchy() && first != second);
    EXPECT_EQ(m_tooltip.Tooltip(), second);

    // The time runs from the second tooltip. The two waits look half a second before its end and
    // half a second after.
    Wait(TooltipState::SECONDS - 0.5);
    EXPECT_TRUE(m_tooltip.Tooltip());
    Wait(1);
    EXPECT_FALSE(m_tooltip.Tooltip());

    m_tooltip.ShowTooltip(Tip(), Find("Middle"));
    // The point is in a corner, far from Middle, so a touch need not hit the tooltip or its target
    // to close it.
    Click(Vec2(20, 20));
    EXPECT_FALSE(m_tooltip.Tooltip());
}

TEST_F(TooltipTest, StaysWholeOnTheScreenAtAnEdge) {
    // Edge lies by the top right corner and the tip is 300 by 120, so a tip centred on it would
    // cross both borders. The check on the left border catches one that is pushed back too far.
    const Ref<SceneObject> tip = m_tooltip.ShowTooltip(Tip(), Find("Edge"));
    const Rect bounds = RectTransform::Of(tip)->WorldRect();
    const Rect screen = RectTransform::Of(Find("Canvas"))->WorldRect();
    EXPECT_LE(bounds.Max().x, screen.Max().x + 0.01f);
    EXPECT_LE(bounds.Max().y, screen.Max().y + 0.01f);
    EXPECT_GE(bounds.Min().x, screen.Min().x - 0.01f);
}

}  // namespace
}  // namespace quillby::game
