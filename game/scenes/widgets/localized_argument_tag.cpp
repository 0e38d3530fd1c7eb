#include "game/scenes/widgets/localized_argument_tag.h"

#include "game/content/localization/localized_text.h"

namespace quillby::game {

COMPONENT(LocalizedArgumentTag);

void LocalizedArgumentTag::Describe(Fields<LocalizedArgumentTag>& fields) {
    fields.Base<ContentTag>();
    FIELD(m_isKey);
}

void LocalizedArgumentTag::SetContent(const ContentValue& value) {
    GetComponent<LocalizedText>()->SetArgument(Tag(), m_isKey ? Localizer::Localize(value.ToText()) : value);
}

}  // namespace quillby::game
