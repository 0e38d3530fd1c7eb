/*
 * Places the children of rows, columns and grids, and works out from those same children how much
 * room the group asks for itself. Measure derives the wish for one axis from Members; Arrange
 * turns the group's present size into a start and a size for each child, which Place writes to it.
 * Starts are counted from the group's left or top edge with the padding included, and Place alone
 * turns them into positions whose y grows upwards. The setters move nothing themselves but mark
 * the group dirty.
 */
#include "engine/ui/layout/layout_group.h"

#include <algorithm>

namespace quillby::engine {

void LayoutGroup::Describe(Fields<LayoutGroup>& fields) {
    fields.Base<Component>();
    FIELD(m_padding);
    FIELD(m_align);
}

void LayoutGroup::SetPadding(const Border& padding) {
    m_padding = padding;
    MarkDirty();
}

void LayoutGroup::SetAlignment(Align align) {
    m_align = align;
    MarkDirty();
}

// A child stays out if it is inactive, has a plain transform, or has an enabled LayoutElement that
// ignores layout. Measuring and arranging both use this list, so room is asked for exactly the
// children that get placed.
std::vector<RectTransform*> LayoutGroup::Members() const {
    std::vector<RectTransform*> members;
    for (Transform* child : GetTransform()->ChildSpan()) {
        auto* rect = dynamic_cast<RectTransform*>(child);
        if (!rect || !rect->IsActiveSelf()) continue;
        const Ref<LayoutElement> element = rect->GetComponent<LayoutElement>();
        if (!element || !element->IsEnabled() || !element->IgnoresLayout()) members.push_back(rect);
    }
    return members;
}

float LayoutGroup::InnerSize(Axis axis) const {
    return (OwnRect().Size() - m_padding.Total())[int(axis)];
}

// The slack is split by the alignment: with 200 units inside, a size of 80 and a centred
// alignment, the start is 60 past the padding. Alignment fractions count from the bottom, hence
// the inversion for the vertical axis. Content that is too large gives a negative slack and sticks
// out on the sides the alignment leaves open.
float LayoutGroup::AlignedStart(Axis axis, float size) const {
    const float slack = InnerSize(axis) - size;
    const Vec2 fraction = FractionOf(m_align);
    return axis == Axis::Horizontal ? m_padding.left + slack * fraction.x : m_padding.top + slack * (1 - fraction.y);
}

// Joining the anchors in one corner makes the size delta equal to the size and the position
// relative to that corner. Only the given axis of size and position is written, so a pass over
// heights keeps the widths. A start of 10, a size of 40 and a pivot of 0.25 give x = 20, but y =
// -40, since 0.75 of the height lies above the pivot.
void LayoutGroup::Place(RectTransform& child, Axis axis, float start, float size) {
    child.SetAnchors(Vec2::UP, Vec2::UP);
    child.SetSize(axis, size);
    Vec2 position = child.AnchoredPosition();
    position[int(axis)] =
        axis == Axis::Horizontal ? start + size * child.Pivot().x : -start - size * (1 - child.Pivot().y);
    child.SetAnchoredPosition(position);
}

COMPONENT(RowLayout);
COMPONENT(ColumnLayout);

void LinearLayout::Describe(Fields<LinearLayout>& fields) {
    fields.Base<LayoutGroup>();
    FIELD(m_spacing);
    FIELD(m_controlWidth);
    FIELD(m_controlHeight);
    FIELD(m_expandWidth);
    FIELD(m_expandHeight);
    FIELD(m_reverse);
}

void LinearLayout::SetSpacing(float spacing) {
    m_spacing = spacing;
    MarkDirty();
}

LayoutSize LinearLayout::WishOf(const RectTransform& child, Axis axis) const {
    // Expanding goes before controlling. It takes the bare wishes, so a child without any starts
    // from zero rather than from its present size, and it gets a share of at least 1.
    if (axis == Axis::Horizontal ? m_expandWidth : m_expandHeight) {
        LayoutSize wish = Layout::Wishes(child, axis).Settled();
        wish.flexible = std::max(wish.flexible, 1.0f);
        return wish;
    }
    if (Controls(axis)) return Layout::Measure(child, axis);

    // A fitted child is counted at the size its fitter gives it, as its present one may be out of
    // date. For others the delta is the size they have once Place has joined their anchors; the
    // present size might still include a stretched span. Equal minimum and preferred sizes keep
    // the child from being shrunk.
    const Ref<SizeFitter> fitter = child.GetComponent<SizeFitter>();
    const bool isFitted = fitter && fitter->IsEnabled() && fitter->Fits(axis);
    const float size = isFitted ? Layout::Measure(child, axis).preferred : child.SizeDelta()[int(axis)];
    return {size, size, 0};
}

LayoutSize LinearLayout::Measure(Axis axis) const {
    const std::vector<RectTransform*> members = Members();
    const bool isAlong = axis == m_direction;
    // In a row with a spacing of 10 and 10 of padding in total, children 50 and 70 wide ask for
    // 140; in a column the wider one counts and they ask for 80.
    const auto combine = [isAlong](float total, float part) { return isAlong ? total + part : std::max(total, part); };
    LayoutSize total{0, 0, 0};
    for (const RectTransform* child : members) {
        const LayoutSize wish = WishOf(*child, axis);
        total = {combine(total.min, wish.min), combine(total.preferred, wish.preferred),
                 combine(total.flexible, wish.flexible)};
    }
    // The test for an empty list also keeps the unsigned size() - 1 from wrapping round.
    const float gaps = isAlong && !members.empty() ? m_spacing * (members.size() - 1) : 0;
    const float extra = gaps + Padding().Total()[int(axis)];
    return {total.min + extra, total.preferred + extra, total.flexible};
}

void LinearLayout::Arrange(Axis axis) {
    axis == m_direction ? ArrangeAlong() : ArrangeAcross(axis);
}

// With too little room all shrink alike towards their minimum; room to spare goes to the flexible ones.
void LinearLayout::ArrangeAlong() {
    const LayoutSize total = LinearLayout::Measure(m_direction);
    const float room = OwnRect().Size()[int(m_direction)];
    // Padding and gaps are in both totals, so only the children give way. With a minimum of 100, a
    // preferred size of 200 and room for 150, each child gets the midpoint of its own two sizes.
    const float satisfaction = InverseLerp(total.min, total.preferred, room);
    // Without flexible children the spare room stays zero here and becomes slack for the
    // alignment. Otherwise 100 to spare with shares of 1 and 3 is split into 25 and 75.
    const float spare = total.flexible > 0 ? std::max(room - total.preferred, 0.0f) : 0;
    const float used = Lerp(total.min, total.preferred, satisfaction) + spare - Padding().Total()[int(m_direction)];

    std::vector<RectTransform*> members = Members();
    if (m_reverse) std::ranges::reverse(members);
    float start = AlignedStart(m_direction, used);
    for (RectTransform* child : members) {
        const LayoutSize wish = WishOf(*child, m_direction);
        const float share = spare > 0 ? spare * wish.flexible / total.flexible : 0;
        const float size = Lerp(wish.min, wish.preferred, satisfaction) + share;
        Place(*child, m_direction, start, size);
        start += size + m_spacing;
    }
}

void LinearLayout::ArrangeAcross(Axis axis) {
    for (RectTransform* child : Members()) {
        // A flexible child fills the group, and any other is cut to the inner size but not below
        // its minimum. Inside 100, a preferred 150 becomes 100, or 120 if that is its minimum.
        const LayoutSize wish = WishOf(*child, axis);
        const float size =
            std::max(wish.min, wish.flexible > 0 ? InnerSize(axis) : std::min(InnerSize(axis), wish.preferred));
        Place(*child, axis, AlignedStart(axis, size), size);
    }
}

COMPONENT(GridLayout);

void GridLayout::Describe(Fields<GridLayout>& fields) {
    fields.Base<LayoutGroup>();
    FIELD(m_cell);
    FIELD(m_spacing);
    FIELD(m_columns);
}

void GridLayout::SetCellSize(Vec2 size) {
    m_cell = size;
    MarkDirty();
}

void GridLayout::SetSpacing(Vec2 spacing) {
    m_spacing = spacing;
    MarkDirty();
}

void GridLayout::SetColumns(int columns) {
    m_columns = columns;
    MarkDirty();
}

int GridLayout::ColumnsFor(int count) const {
    // A row has one gap fewer than cells, so one spacing is added to the width: 320 with cells of
    // 100 and gaps of 10 gives 330 / 110 = 3. The lower bound avoids dividing by zero, and the
    // small addition keeps a rounding error from costing a column.
    const float pitch = std::max(m_cell.x + m_spacing.x, 1.0f);
    const int fitting = FloorToInt((InnerSize(Axis::Horizontal) + m_spacing.x) / pitch + 0.001f);
    // At least one column, even for an empty grid, since the callers divide by the result.
    return std::clamp(m_columns > 0 ? m_columns : fitting, 1, std::max(count, 1));
}

float GridLayout::Span(Axis axis, int cells) const {
    return cells > 0 ? cells * m_cell[int(axis)] + (cells - 1) * m_spacing[int(axis)] : 0;
}

LayoutSize GridLayout::Measure(Axis axis) const {
    const int count = int(Members().size());
    const int columns = ColumnsFor(count);
    const float padding = Padding().Total()[int(axis)];
    // With free columns the count depends on the width being asked for, so the wish runs from one
    // cell to all cells in one row. Heights may use ColumnsFor, as the width is set by then.
    if (axis == Axis::Horizontal && m_columns <= 0) return {Span(axis, 1) + padding, Span(axis, count) + padding};
    const float size = Span(axis, axis == Axis::Horizontal ? columns : (count + columns - 1) / columns) + padding;
    return {size, size};
}

void GridLayout::Arrange(Axis axis) {
    const std::vector<RectTransform*> members = Members();
    const int count = int(members.size());
    const int columns = ColumnsFor(count), rows = (count + columns - 1) / columns;
    const bool isHorizontal = axis == Axis::Horizontal;
    for (int i = 0; i < count; ++i) {
        const int row = i / columns;
        // Across, each row is aligned by the cells it really has: 7 members in 3 columns leave a
        // last row of one. Down, all rows are aligned as one block.
        const float first =
            AlignedStart(axis, Span(axis, isHorizontal ? std::min(columns, count - row * columns) : rows));
        const float offset = (isHorizontal ? i % columns : row) * (m_cell + m_spacing)[int(axis)];
        Place(*members[i], axis, first + offset, m_cell[int(axis)]);
    }
}

}  // namespace quillby::engine
