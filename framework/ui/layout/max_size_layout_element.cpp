/*
 * Caps the preferred size that a layout reads for this element, with a separate limit for each
 * axis.
 */
#include "framework/ui/layout/max_size_layout_element.h"

namespace quillby::korvel {

COMPONENT(MaxSizeLayoutElement);

void MaxSizeLayoutElement::Describe(Fields<MaxSizeLayoutElement>& fields) {
    fields.Base<LayoutElement>();
    FIELD(m_maxWidth);
    FIELD(m_maxHeight);
}

LayoutSize MaxSizeLayoutElement::Measure(Axis axis) const {
    const float limit = axis == Axis::Horizontal ? m_maxWidth : m_maxHeight;
    LayoutSize size = LayoutElement::Measure(axis);
    // A limit of 200 turns a measured 350 into 200 and leaves 120 alone; a negative limit gives -1
    // whatever the content.
    size.preferred =
        limit < 0 ? -1 : std::min(limit, Layout::Measure(*RectTransform::Of(GetTransform()), axis, this).preferred);
    return size;
}

}  // namespace quillby::korvel
