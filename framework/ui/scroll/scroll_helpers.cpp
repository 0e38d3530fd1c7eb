/*
 * Adds to scroll views a list that stacks its elements downwards, a tap reporter, and arrows that
 * show where more content lies. The arrows are updated at the start, when the scroll position
 * changes and when the content's children change. Each update compares the content with the
 * viewport along the axes that scroll, and can switch scrolling off if all of it fits.
 */
#include "framework/ui/scroll/scroll_helpers.h"

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace quillby::korvel {

COMPONENT(VerticalScrollList);
COMPONENT(ScrollRectTapOverride);
COMPONENT(TransformChildChangeDetector);
COMPONENT(ScrollViewArrows);

void VerticalScrollList::Add(Ref<SceneElement> element) {
    const auto rect = RectTransform::Of(element);
    const float height = rect->SizeDelta().y;
    // Puts the element's middle half its height below what is there: after 300 units, one 100 high
    // goes to -350 and the content grows to 400. This expects a pivot at mid-height. It is worked
    // out before the change of parent, which can alter the local position.
    const Vec3 position = rect->LocalPosition().WithY(-m_contentHeight - height / 2);
    rect->SetParent(Content());
    rect->SetLocalScale(1);
    rect->SetLocalPosition(position);
    m_contentHeight += height;
    Content()->SetSize(Axis::Vertical, m_contentHeight);
    // Zero is the lower end, so the view jumps to the element just added.
    SetVerticalNormalizedPosition(0);
}

void ScrollRectTapOverride::Describe(Fields<ScrollRectTapOverride>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_action);
}

void ScrollRectTapOverride::OnPointerUp(PointerEvent& pointer) {
    // The exchange uses up the press even when it became a drag, so one press gives at most one
    // tap.
    if (!std::exchange(m_eligibleForClick, false) || pointer.isDragging) return;
    if (!m_action.IsEmpty()) m_action.Invoke(*this);
    Tapped();
}

void ScrollViewArrows::Describe(Fields<ScrollViewArrows>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_upArrow);
    FIELD(m_downArrow);
    FIELD(m_leftArrow);
    FIELD(m_rightArrow);
    FIELD(m_disabledScrollingIfContentFits);
}

void ScrollViewArrows::OnStart() {
    m_scroller = GetComponent<ScrollView>();
    m_scroller->ValueChanged.Add(this, [this](Vec2) { UpdateArrows(); });
    // The detector sits on the content because the elements are children of that object, not of
    // the scroll view.
    const auto detector = m_scroller->Content()->GetOrAddComponent<TransformChildChangeDetector>();
    detector->ChildrenChanged.Add(this, &ScrollViewArrows::UpdateArrows);
    UpdateArrows();
}

void ScrollViewArrows::UpdateArrows() {
    if (!m_scroller) return;
    // Brings the layout up to date first, since sizes read right after a change of children could
    // be the old ones.
    Canvas::UpdateAll();
    const bool isTooHigh = m_scroller->IsVertical() && UpdateAxis(Axis::Vertical, m_upArrow, m_downArrow);
    const bool isTooWide = m_scroller->IsHorizontal() && UpdateAxis(Axis::Horizontal, m_leftArrow, m_rightArrow);
    if (m_disabledScrollingIfContentFits) SetScrollable(isTooHigh || isTooWide);
}

bool ScrollViewArrows::UpdateAxis(Axis axis, Ref<SceneObject> belowOneArrow, Ref<SceneObject> aboveZeroArrow) const {
    const int index = static_cast<int>(axis);
    const bool isTooLarge = m_scroller->Content()->Size()[index] > m_scroller->Viewport()->Size()[index];
    const float position = m_scroller->NormalizedPosition()[index];
    // Vertically, with content 500 high in a viewport of 300, position 1 shows only the down
    // arrow, 0 only the up arrow, and 0.4 both.
    if (belowOneArrow) belowOneArrow->SetActive(isTooLarge && position < 1);
    if (aboveZeroArrow) aboveZeroArrow->SetActive(isTooLarge && position > 0);
    return isTooLarge;
}

void ScrollViewArrows::SetScrollable(bool scrollable) const {
    if (const auto bar = m_scroller->Scrollbar(Axis::Vertical); bar && m_scroller->IsVertical())
        bar->SetActive(scrollable);
    if (const auto bar = m_scroller->Scrollbar(Axis::Horizontal); bar && m_scroller->IsHorizontal())
        bar->SetActive(scrollable);
    // The detector on the content is left running, so an added child can still switch scrolling on
    // again.
    m_scroller->SetEnabled(scrollable);
    if (const auto graphic = GetComponent<Graphic>()) graphic->SetEnabled(scrollable);
}

}  // namespace quillby::korvel
