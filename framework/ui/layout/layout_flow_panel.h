#pragma once

#include <vector>

#include "engine/ui/rect_transform.h"
#include "framework/runtime/behaviour.h"

namespace quillby::korvel {

// Puts the elements it was given in a row or a column, when it is told to. Their anchors and pivots belong at the
// left, or at the top.
class LayoutFlowPanel : public Behaviour {
public:
    NESTED_ENUMERATION(AlignmentType, VerticalTop, VerticalCenter, VerticalBottom, HorizontalLeft, HorizontalCenter,
                       HorizontalRight);

    static void Describe(Fields<LayoutFlowPanel>& fields);

    void Add(Ref<SceneElement> child);
    void LayoutChildren();

    AlignmentType Alignment() const { return m_alignment; }
    void SetAlignment(AlignmentType alignment);

    // Destroys what was added.
    void Clear();
    void DetachChildren() { m_children.clear(); }

private:
    AlignmentType m_alignment = AlignmentType::VerticalTop;
    bool m_expandSelf = false;
    std::vector<Ref<RectTransform>> m_children;
};

}  // namespace quillby::korvel
