/*
 * Routes named values from a view to the content tags below it. Waking builds an index from tag
 * name to tags, and a value set under a name goes to each tag indexed there. A whole content table
 * is stored first and then handed out entry by entry along the same path.
 */
#include "framework/ui/ui_view.h"

namespace quillby::korvel {

COMPONENT(ContentTagViewer);
COMPONENT(UIView);

void ContentTag::Describe(Fields<ContentTag>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_tag);
}

void UIView::ContentState::Pair::Describe(Fields<Pair>& fields) {
    FIELD(tag);
    FIELD(value);
}

void UIView::ContentState::Describe(Fields<ContentState>& fields) {
    FIELD(name);
    FIELD(data);
}

void UIView::ContentState::Apply(UIView& view) const {
    for (const auto& [tag, value] : data) view.SetTagContent(tag, value);
}

void UIView::Describe(Fields<UIView>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_states);
}

void UIView::OnAwake() {
    ReloadTags();
}

void UIView::ReloadTags() {
    m_tags.clear();
    for (const Ref<ContentTag>& tag : GetComponentsInChildren<ContentTag>()) {
        // Tags are indexed by the name they have now, so one renamed through SetTag is still found
        // under its old name until the next reload.
        if (!tag->Tag().empty()) m_tags[tag->Tag()].push_back(tag);
    }
}

Ref<ContentTag> UIView::FindTag(std::string_view name) const {
    const auto* tags = FindValue(m_tags, name);
    // A list in the index is created only together with its first tag, so it has a front element.
    return tags ? tags->front() : Ref<ContentTag>();
}

std::vector<Ref<ContentTag>> UIView::FindTags(std::string_view name) const {
    const auto* tags = FindValue(m_tags, name);
    return tags ? *tags : std::vector<Ref<ContentTag>>();
}

void UIView::SetTagContent(std::string_view name, const ContentValue& value) {
    // FindTags returns a copy, so a tag that causes a reload does not disturb this loop. The
    // reference is tested again before the message because SetContent may have destroyed the tag.
    for (const Ref<ContentTag>& tag : FindTags(name)) {
        if (tag) tag->SetContent(value);
        if (tag) tag->SendMessage("OnTagContentChanged");
    }
}

void UIView::SetContent(ContentTable content) {
    // Stored before the tags are told, so that code they set off already reads the new table.
    m_content = content;
    // A copy, since what a tag sets off may add to the table.
    for (const auto& [key, value] : ContentTable::Entries(content.All())) SetTagContent(key, value);
}

void UIView::AddContent(const std::string& key, ContentValue value) {
    m_content[key] = std::move(value);
}

}  // namespace quillby::korvel
