/*
 * Swaps a placeholder for a copy of its template when it wakes. The copy is made under the same
 * parent, takes the name, is placed, and only then does the placeholder leave. The interface
 * version adds the rectangle's values to the base's placing and can leave at once.
 */
#include "framework/ui/layout/placeholders.h"

#include "engine/ui/rect_transform.h"

namespace quillby::korvel {

COMPONENT(TemplatePlaceholder);
COMPONENT(UITemplatePlaceholder);
COMPONENT(EditorOnly);

void TemplatePlaceholder::Describe(Fields<TemplatePlaceholder>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_template);
}

void TemplatePlaceholder::OnAwake() {
    const Ref<SceneObject> copy = Instantiate(m_template, GetTransform()->Parent());
    copy->SetName(Name());
    Place(*copy->GetTransform());
    Leave();
}

void TemplatePlaceholder::Place(Transform& copy) const {
    const Ref<Transform> own = GetTransform();
    copy.SetLocalPosition(own->LocalPosition());
    copy.SetLocalRotation(own->LocalRotation());
    copy.SetLocalScale(own->LocalScale());
    // Taking over the index keeps the order among the siblings, and with it what is drawn over
    // what.
    copy.SetSiblingIndex(own->SiblingIndex());
}

void UITemplatePlaceholder::Describe(Fields<UITemplatePlaceholder>& fields) {
    fields.Base<TemplatePlaceholder>();
    FIELD(m_replaceImmediate);
}

void UITemplatePlaceholder::Place(Transform& copy) const {
    TemplatePlaceholder::Place(copy);
    const auto own = RectTransform::Of(GetTransform());
    const auto rect = RectTransform::Of(&copy);
    rect->SetPivot(own->Pivot());
    rect->SetAnchors(own->AnchorMin(), own->AnchorMax());
    // The offsets are distances from the anchors, so they are set after them.
    rect->SetOffsets(own->OffsetMin(), own->OffsetMax());
}

void UITemplatePlaceholder::Leave() {
    if (m_replaceImmediate) {
        DestroyImmediate(GetSceneObject());
    } else {
        TemplatePlaceholder::Leave();
    }
}

}  // namespace quillby::korvel
