#pragma once

#include <vector>

#include "game/prelude.h"

namespace quillby::game {

// A list whose rows are made from data: each entry is a content table that one copy of the row template shows. The
// list lays the rows out one after the other along its scroll view's direction, and keeps views only for the rows in
// sight (and one either side), so that a list of a thousand entries costs the views of a screenful. A row scrolled
// out of sight is handed to the one scrolled in, so a row view shows whatever its last entry left unless that
// entry's table sets it.
//
//     list->SetItems(std::move(rows));               // each a ContentTable: {"name", ...}, {"OnTap", {this, ...}}
//     list->RowBound.Add(this, &Shop::Decorate);     // for what tags cannot do
//
// With `columns` above 1 the entries fill each line across before the next, as a calendar or a shop's shelf does.
// Without a scroll view, or with `recycle` off, every row has a view of its own.
class DataList : public Behaviour {
public:
    static void Describe(Fields<DataList>& fields);

    // After a row view has been given its entry's table: the entry's index and the view.
    Signal<int, Ref<UIView>> RowBound;

    void SetItems(std::vector<ContentTable> items);
    // Shows a changed entry at once if its row is in sight.
    void SetItem(int index, ContentTable item);
    int Count() const { return int(m_items.size()); }
    const ContentTable& Item(int index) const { return m_items.at(index); }

    // The view that shows the entry now, or null while it is out of sight.
    Ref<UIView> RowView(int index) const;
    // Every view that shows an entry, in the order of the entries.
    std::vector<Ref<UIView>> RowViews() const;
    // Scrolls so that the entry's row is at the start of the viewport, or as near as the content allows.
    void ScrollTo(int index);
    // The place along the list, from the content's start to the start of that line of rows.
    float OffsetOf(int line) const;

    void OnLateUpdate() override;

protected:
    void OnAwake() override;

private:
    struct Row {
        int index = -1;
        Ref<UIView> view;
    };

    bool IsHorizontal() const;
    int Lines() const { return (Count() + m_columns - 1) / std::max(m_columns, 1); }
    float RowExtent() const;
    float CrossExtent() const;
    float Scrolled() const;
    float ViewExtent() const;
    void ShapeContent();
    // Makes views for the rows in sight, and frees those out of it.
    void Refresh(bool rebindAll);
    void Bind(Row& row, int index);
    Ref<UIView> TakeView();

    Ref<ScrollView> m_scrollView;
    Ref<RectTransform> m_content;  // The scroll view's content by default.
    Ref<UIView> m_rowTemplate;
    float m_rowSize = 0;  // Along the list; the template's own when 0.
    float m_spacing = 0;
    float m_padding = 0;  // Before the first row and after the last.
    bool m_recycle = true;
    int m_columns = 1;  // Entries side by side on each line.

    std::vector<ContentTable> m_items;
    std::vector<Row> m_rows;  // In sight, by index.
    std::vector<Ref<UIView>> m_spare;
    float m_lastScrolled = 0;
    float m_lastViewExtent = -1;
};

}  // namespace quillby::game
