#pragma once

#include <vector>

#include "engine/ui/layout/layout.h"

namespace quillby::engine {

// Places its active children, and asks for the room that they need. It anchors them to its top left corner.
class LayoutGroup : public LayoutController, public ILayoutElement {
public:
    static void Describe(Fields<LayoutGroup>& fields);

    const Border& Padding() const { return m_padding; }
    void SetPadding(const Border& padding);
    Align Alignment() const { return m_align; }
    void SetAlignment(Align align);

protected:
    std::vector<RectTransform*> Members() const;
    float InnerSize(Axis axis) const;
    // From the left or the top edge to where something of that size starts.
    float AlignedStart(Axis axis, float size) const;
    static void Place(RectTransform& child, Axis axis, float start, float size);

private:
    Border m_padding;
    Align m_align = Align::Center;
};

// A row from left to right or a column from top to bottom. Along an axis that it controls it gives each child what the
// child asks for; along the others the children keep their sizes.
class LinearLayout : public LayoutGroup {
public:
    static void Describe(Fields<LinearLayout>& fields);

    float Spacing() const { return m_spacing; }
    void SetSpacing(float spacing);

    LayoutSize Measure(Axis axis) const override;
    void Arrange(Axis axis) override;

protected:
    explicit LinearLayout(Axis direction) : m_direction(direction) {}

private:
    bool Controls(Axis axis) const { return axis == Axis::Horizontal ? m_controlWidth : m_controlHeight; }
    LayoutSize WishOf(const RectTransform& child, Axis axis) const;
    void ArrangeAlong();
    void ArrangeAcross(Axis axis);

    Axis m_direction;
    float m_spacing = 0;
    bool m_controlWidth = false;
    bool m_controlHeight = false;
    bool m_expandWidth = false;
    bool m_expandHeight = false;
    bool m_reverse = false;
};

class RowLayout : public LinearLayout {
public:
    RowLayout() : LinearLayout(Axis::Horizontal) {}
};

class ColumnLayout : public LinearLayout {
public:
    ColumnLayout() : LinearLayout(Axis::Vertical) {}
};

// Equal cells in rows from the top left. A last row that is not full is aligned on its own.
class GridLayout : public LayoutGroup {
public:
    static void Describe(Fields<GridLayout>& fields);

    Vec2 CellSize() const { return m_cell; }
    void SetCellSize(Vec2 size);
    Vec2 Spacing() const { return m_spacing; }
    void SetSpacing(Vec2 spacing);
    // 0 for as many as fit.
    int Columns() const { return m_columns; }
    void SetColumns(int columns);

    LayoutSize Measure(Axis axis) const override;
    void Arrange(Axis axis) override;

private:
    int ColumnsFor(int count) const;
    float Span(Axis axis, int cells) const;

    Vec2 m_cell{100, 100};
    Vec2 m_spacing;
    int m_columns = 0;
};

}  // namespace quillby::engine
