/*
 * Passes drags and the wheel on to the base scroll view only while scrolling is allowed. What
 * arrives in the meantime is dropped, not kept for later.
 */
#include "framework/ui/scroll/blockable_scroll_rect.h"

namespace quillby::korvel {

COMPONENT(BlockableScrollRect);

void BlockableScrollRect::Describe(Fields<BlockableScrollRect>& fields) {
    fields.Base<ScrollView>();
    FIELD(m_allowScroll);
}

void BlockableScrollRect::SetAllowScroll(bool allow) {
    m_allowScroll = allow;
    // Content still gliding from an earlier drag would otherwise move on after the block.
    if (!allow) StopMovement();
}

void BlockableScrollRect::OnPotentialDrag(PointerEvent& pointer) {
    if (m_allowScroll) ScrollView::OnPotentialDrag(pointer);
}

void BlockableScrollRect::OnBeginDrag(PointerEvent& pointer) {
    if (m_allowScroll) ScrollView::OnBeginDrag(pointer);
}

void BlockableScrollRect::OnDrag(PointerEvent& pointer) {
    if (m_allowScroll) ScrollView::OnDrag(pointer);
}

void BlockableScrollRect::OnScroll(PointerEvent& pointer) {
    if (m_allowScroll) ScrollView::OnScroll(pointer);
}

}  // namespace quillby::korvel
