/*
 * Applies values from a view to the object itself: whether it is active or takes input, its size,
 * its scale and which children it holds. Two tags depend on what happened earlier: the progress
 * bar measures its full size at waking, and the visibility tag remembers whether a value has come
 * before it starts.
 */
#include "framework/ui/tags/object_tags.h"

#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"

namespace quillby::korvel {

COMPONENT(VisibilityTag);
COMPONENT(InteractableTag);
COMPONENT(ProgressBarTag);
COMPONENT(ScaleTag);
COMPONENT(ParentTag);

void VisibilityTag::Describe(Fields<VisibilityTag>& fields) {
    fields.Base<ContentTag>();
    FIELD(m_isInverted);
    FIELD(m_isHiddenUntilSet);
}

void VisibilityTag::SetContent(const ContentValue& value) {
    m_wasSet = true;
    // Inversion flips the result, so an inverted tag deactivates its object on true.
    SetActive(value.ToBoolean() != m_isInverted);
}

void VisibilityTag::OnStart() {
    ContentTag::OnStart();
    // Without the check on m_wasSet, a value that arrived before the start would be undone here.
    if (m_isHiddenUntilSet && !m_wasSet) SetActive(false);
}

void InteractableTag::Describe(Fields<InteractableTag>& fields) {
    fields.Base<ContentTag>();
    FIELD(m_isInverted);
}

void InteractableTag::SetContent(const ContentValue& value) {
    const bool interactable = value.ToBoolean() != m_isInverted;
    if (const auto button = GetComponent<Button>()) button->SetInteractable(interactable);
    if (const auto group = GetComponent<CanvasGroup>()) group->SetInteractable(interactable);
}

void ProgressBarTag::Describe(Fields<ProgressBarTag>& fields) {
    fields.Base<ContentTag>();
    FIELD(m_direction);
}

void ProgressBarTag::OnAwake() {
    // The direction's number serves as the index here and as the Axis in SetContent, so the order
    // of the Direction enumerators must match both.
    m_size = RectTransform::Of(this)->Size()[static_cast<int>(m_direction)];
}

void ProgressBarTag::SetContent(const ContentValue& value) {
    // Scaling the size from waking, not the current one, keeps updates from compounding. For a
    // size of 200, 0.25 gives 50 and 1.5 is clamped to 200.
    RectTransform::Of(this)->SetSize(static_cast<Axis>(m_direction), Clamp01(value.As<float>()) * m_size);
}

void ScaleTag::SetContent(const ContentValue& value) {
    GetTransform()->SetLocalScale(value.As<Vec3>());
}

void ParentTag::Describe(Fields<ParentTag>& fields) {
    fields.Base<ContentTag>();
    FIELD(m_worldPositionStays);
}

void ParentTag::SetContent(const ContentValue& value) {
    using Objects = std::vector<Ref<SceneObject>>;
    const auto adopt = [this](Ref<SceneElement> child) {
        // Empty references are skipped, so a list may contain gaps.
        if (child) child->GetTransform()->SetParent(this, m_worldPositionStays ? Keep::World : Keep::Local);
    };
    if (value.Is<Ref<SceneElement>>()) adopt(value.As<Ref<SceneElement>>());
    if (value.Is<Objects>()) std::ranges::for_each(value.As<Objects>(), adopt);
}

}  // namespace quillby::korvel
