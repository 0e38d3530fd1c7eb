/*
 * Lays out a list of content tables in lines along one scroll direction and keeps views only for
 * the entries near the viewport. SetItems sizes the content and binds the rows; afterwards
 * OnLateUpdate compares the scroll position and calls Refresh when it has changed. Refresh works
 * out the range of entries, returns views that left it to a spare pool and lets Bind place and
 * fill those that came in. Without a scroll view or recycling, every entry is in range. OnAwake
 * must run before SetItems if the content is not assigned, since it finds it.
 */
#include "game/widgets/data_list.h"

#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/layout/layout.h"

namespace quillby::game {
namespace {

// Rows this far beyond either end of the viewport keep their views, so a short fling makes none.
constexpr int ROWS_BEYOND_SIGHT = 1;

}  // namespace

COMPONENT(DataList);

void DataList::Describe(Fields<DataList>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_scrollView);
    FIELD(m_content);
    FIELD(m_rowTemplate);
    FIELD(m_rowSize);
    FIELD(m_spacing);
    FIELD(m_padding);
    FIELD(m_recycle);
    FIELD(m_columns);
}

void DataList::OnAwake() {
    if (!m_scrollView) m_scrollView = GetComponent<ScrollView>();
    if (!m_content && m_scrollView) m_content = m_scrollView->Content();
    if (!m_content) m_content = GetTransform().As<RectTransform>();
    RegisterLateUpdate();
}

bool DataList::IsHorizontal() const {
    return m_scrollView && m_scrollView->IsHorizontal();
}

float DataList::RowExtent() const {
    // A configured size wins over the template's. With neither the result is 0, and if the spacing
    // is 0 as well Refresh cannot tell lines apart and takes every entry.
    if (m_rowSize > 0) return m_rowSize;
    const Ref<RectTransform> row = m_rowTemplate ? RectTransform::Of(m_rowTemplate) : nullptr;
    return row ? (IsHorizontal() ? row->SizeDelta().x : row->SizeDelta().y) : 0;
}

float DataList::CrossExtent() const {
    const Ref<RectTransform> row = m_rowTemplate ? RectTransform::Of(m_rowTemplate) : nullptr;
    return row ? (IsHorizontal() ? row->SizeDelta().y : row->SizeDelta().x) : 0;
}

float DataList::OffsetOf(int line) const {
    return m_padding + float(line) * (RowExtent() + m_spacing);
}

// How far the content has moved from its start: up for a list that runs down, left for one that runs right.
float DataList::Scrolled() const {
    return IsHorizontal() ? -m_content->AnchoredPosition().x : m_content->AnchoredPosition().y;
}

float DataList::ViewExtent() const {
    // Infinity tells Refresh to leave the range uncut.
    if (!m_scrollView || !m_recycle) return std::numeric_limits<float>::infinity();
    const Ref<RectTransform> viewport = m_scrollView->Viewport();
    return IsHorizontal() ? viewport->Width() : viewport->Height();
}

// The content starts at the viewport's top or left edge and is as long as its rows.
void DataList::ShapeContent() {
    // OffsetOf counts a gap after the last line, which is taken off again before the end padding
    // is added: three lines of 100 with spacing 5 and padding 10 give 325 - 5 + 10 = 330.
    const float length = Count() == 0 ? 0 : OffsetOf(Lines()) - m_spacing + m_padding;
    if (IsHorizontal()) {
        m_content->SetAnchors({0, m_content->AnchorMin().y}, {0, m_content->AnchorMax().y});
        m_content->SetPivot({0, m_content->Pivot().y});
        m_content->SetSize(Axis::Horizontal, length);
    } else {
        m_content->SetAnchors({m_content->AnchorMin().x, 1}, {m_content->AnchorMax().x, 1});
        m_content->SetPivot({m_content->Pivot().x, 1});
        m_content->SetSize(Axis::Vertical, length);
    }
}

void DataList::SetItems(std::vector<ContentTable> items) {
    m_items = std::move(items);
    ShapeContent();
    // The same index may now hold another entry, so rows that stay in range are bound again too.
    Refresh(true);
}

void DataList::SetItem(int index, ContentTable item) {
    // An index out of range throws. An entry without a row is only stored, and is shown when
    // scrolling brings it into range.
    m_items.at(index) = std::move(item);
    for (Row& row : m_rows) {
        if (row.index == index) Bind(row, index);
    }
}

Ref<UIView> DataList::RowView(int index) const {
    for (const Row& row : m_rows) {
        if (row.index == index && row.view) return row.view;
    }
    // Null also for a valid entry that is outside the range.
    return nullptr;
}

std::vector<Ref<UIView>> DataList::RowViews() const {
    std::vector<Ref<UIView>> views;
    for (const Row& row : m_rows) {
        if (row.view) views.push_back(row.view);
    }
    return views;
}

void DataList::ScrollTo(int index) {
    if (!m_scrollView || Count() == 0) return;
    // Pending layout changes are applied first, so that the viewport is measured at its current
    // size.
    Layout::RebuildDirty();
    // The viewport's own length: a list that keeps every row's view scrolls as far as one that recycles them.
    const Ref<RectTransform> viewport = m_scrollView->Viewport();
    const float shown = IsHorizontal() ? viewport->Width() : viewport->Height();
    const float hidden = OffsetOf(Lines()) - m_spacing + m_padding - shown;
    if (hidden <= 0) return;
    const int line = std::clamp(index, 0, Count() - 1) / std::max(m_columns, 1);
    // The share is of the hidden length, not of the whole. With 1000 of content in a viewport of
    // 400, a line at 300 gives 300 / 600 = 0.5, and one at 800 is held at 1, the end.
    const float share = std::clamp(OffsetOf(line) / hidden, 0.0f, 1.0f);
    // A vertical list's normalised position counts from its bottom.
    if (IsHorizontal()) {
        m_scrollView->SetHorizontalNormalizedPosition(share);
    } else {
        m_scrollView->SetVerticalNormalizedPosition(1 - share);
    }
    // Otherwise a fling still under way would carry the list off the target.
    m_scrollView->StopMovement();
    // The target's row is bound before this returns, not at the next late update.
    Refresh(false);
}

void DataList::OnLateUpdate() {
    if (Count() == 0 || !m_scrollView || !m_recycle) return;
    // Refresh stores both values, so a list at rest costs only this comparison.
    if (Scrolled() == m_lastScrolled && ViewExtent() == m_lastViewExtent) return;
    Refresh(false);
}

void DataList::Refresh(bool rebindAll) {
    m_lastScrolled = Scrolled();
    m_lastViewExtent = ViewExtent();
    const float step = RowExtent() + m_spacing;
    const int columns = std::max(m_columns, 1);
    int first = 0, last = Count() - 1;
    if (std::isfinite(m_lastViewExtent) && step > 0) {
        const int firstLine = int(std::floor((m_lastScrolled - m_padding) / step)) - ROWS_BEYOND_SIGHT;
        const int lastLine =
            int(std::floor((m_lastScrolled + m_lastViewExtent - m_padding) / step)) + ROWS_BEYOND_SIGHT;
        first = std::max(0, firstLine * columns);
        last = std::min(Count() - 1, (lastLine + 1) * columns - 1);
    }

    // Rows that left the range give their views back first, so that those coming in reuse them.
    std::vector<Row> kept;
    for (Row& row : m_rows) {
        // A row whose view has been destroyed is dropped here and bound anew below. For an empty
        // list last is -1, so every row is released.
        if (row.index >= first && row.index <= last && row.view) {
            kept.push_back(row);
        } else if (row.view) {
            row.view->SetActive(false);
            m_spare.push_back(row.view);
        }
    }
    std::vector<Row> rows;
    for (int index = first; index <= last; ++index) {
        const auto found = std::ranges::find(kept, index, &Row::index);
        Row row = found != kept.end() ? *found : Row{};
        if (found == kept.end() || rebindAll) Bind(row, index);
        rows.push_back(row);
    }
    m_rows = std::move(rows);
}

void DataList::Bind(Row& row, int index) {
    if (!row.view) row.view = TakeView();
    if (!row.view) return;
    row.index = index;
    const int columns = std::max(m_columns, 1);
    const float along = OffsetOf(index / columns);
    // The line's entries are centred across the list.
    const float across = (float(index % columns) - float(columns - 1) / 2) * (CrossExtent() + m_spacing);
    const Ref<RectTransform> rect = RectTransform::Of(row.view);
    if (IsHorizontal()) {
        rect->SetAnchors({0, 0.5f}, {0, 0.5f});
        rect->SetPivot({0, 0.5f});
        // The y axis points up, so the sign is turned to put the first column at the top; below,
        // it makes later lines run downwards.
        rect->SetAnchoredPosition({along, -across});
    } else {
        rect->SetAnchors({0.5f, 1}, {0.5f, 1});
        rect->SetPivot({0.5f, 1});
        rect->SetAnchoredPosition({across, -along});
    }
    // A view from the spare pool was switched off when its old row left the range.
    row.view->SetActive(true);
    row.view->SetContent(m_items[index]);
    RowBound(index, row.view);
}

Ref<UIView> DataList::TakeView() {
    while (!m_spare.empty()) {
        const Ref<UIView> view = m_spare.back();
        m_spare.pop_back();
        // Spare views can be destroyed while they wait, so dead references are skipped before a
        // new view is made.
        if (view) return view;
    }
    if (!m_rowTemplate) {
        Log::Error("A list on {} has no row to show its entries in", GetSceneObject()->Name());
        return nullptr;
    }
    return Instantiate(m_rowTemplate, m_content);
}

}  // namespace quillby::game
