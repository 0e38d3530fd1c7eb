/*
 * Stacks the added children end to end along one axis and shifts the whole run by the alignment's
 * share of the spare room. A change of alignment lays them out again at once, but Add leaves
 * positions alone until LayoutChildren is called.
 */
#include "framework/ui/layout/layout_flow_panel.h"

#include "framework/util/transform_extensions.h"

namespace quillby::korvel {
namespace {

using enum LayoutFlowPanel::AlignmentType;

// How much of the spare room comes before the first child.
float LeadingShare(LayoutFlowPanel::AlignmentType alignment) {
    if (alignment == VerticalCenter || alignment == HorizontalCenter) return 0.5f;
    return alignment == VerticalBottom || alignment == HorizontalRight ? 1 : 0;
}

}  // namespace

COMPONENT(LayoutFlowPanel);

void LayoutFlowPanel::Describe(Fields<LayoutFlowPanel>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_alignment);
    FIELD(m_expandSelf);
}

void LayoutFlowPanel::Add(Ref<SceneElement> child) {
    SetUIParent(child, this);
    m_children.push_back(RectTransform::Of(child));
}

void LayoutFlowPanel::LayoutChildren() {
    // Children destroyed elsewhere leave empty references, which the loops below would follow.
    std::erase(m_children, nullptr);
    // Relies on the enumeration's order, with the vertical values before the horizontal ones.
    const bool isRow = m_alignment >= HorizontalLeft;
    const auto extent = [isRow](Ref<RectTransform> rect) { return isRow ? rect->Width() : rect->Height(); };
    float total = 0;
    for (const Ref<RectTransform>& child : m_children) total += extent(child);

    const auto panel = RectTransform::Of(this);
    // Centred children of 30 and 20 in a row panel of 100 leave 50 spare, so they start at 25 and
    // 55; when they need more than the panel has, the offset is negative.
    float offset = (extent(panel) - total) * LeadingShare(m_alignment);
    for (const Ref<RectTransform>& child : m_children) {
        child->SetAnchoredPosition((isRow ? Vec2::RIGHT : Vec2::DOWN) * offset);
        offset += extent(child);
    }
    if (m_expandSelf) panel->SetSize(isRow ? Axis::Horizontal : Axis::Vertical, total);
}

void LayoutFlowPanel::SetAlignment(AlignmentType alignment) {
    if (std::exchange(m_alignment, alignment) != alignment) LayoutChildren();
}

void LayoutFlowPanel::Clear() {
    for (const Ref<RectTransform>& child : std::exchange(m_children, {})) {
        if (child) Destroy(child->GetSceneObject());
    }
}

}  // namespace quillby::korvel
