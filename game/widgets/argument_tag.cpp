/*
 * Passes a content value on to the LocalizedText on the same object, under m_argumentName or, when
 * that is empty, under the tag's own name.
 */
#include "game/widgets/argument_tag.h"

#include "game/content/localization/localized_text.h"

namespace quillby::game {

COMPONENT(ArgumentTag);

void ArgumentTag::Describe(Fields<ArgumentTag>& fields) {
    fields.Base<ContentTag>();
    FIELD(m_argumentName);
}

void ArgumentTag::SetContent(const ContentValue& value) {
    if (const Ref<LocalizedText> label = GetComponent<LocalizedText>()) {
        label->SetArgument(m_argumentName.empty() ? Tag() : m_argumentName, value);
    }
}

}  // namespace quillby::game
