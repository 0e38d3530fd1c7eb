/*
 * Passes a tag's content on to an argument of the LocalizedText on the same object.
 */
#include "game/scenes/widgets/localized_argument_tag.h"

#include "game/content/localization/localized_text.h"

namespace quillby::game {

COMPONENT(LocalizedArgumentTag);

void LocalizedArgumentTag::Describe(Fields<LocalizedArgumentTag>& fields) {
    fields.Base<ContentTag>();
    FIELD(m_isKey);
    FIELD(m_argument);
}

void LocalizedArgumentTag::SetContent(const ContentValue& value) {
    // An empty m_argument falls back to the tag's own name; with m_isKey the value is localized
    // first.
    GetComponent<LocalizedText>()->SetArgument(m_argument.empty() ? Tag() : m_argument,
                                               m_isKey ? Localizer::Localize(value.ToText()) : value);
}

}  // namespace quillby::game
