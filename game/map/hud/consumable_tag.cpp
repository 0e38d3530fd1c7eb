/*
 * Writes a consumable balance to the Text on the same object, with two serialized switches
 * choosing among four formats.
 */
#include "game/map/hud/consumable_tag.h"

#include "engine/ui/text.h"
#include "framework/util/formatting.h"
#include "shared/config/economy/consumable.h"

namespace quillby::game {

COMPONENT(ConsumableTag);

void ConsumableTag::Describe(Fields<ConsumableTag>& fields) {
    fields.Base<ContentTag>();
    FIELD(m_showIcon);
    FIELD(m_abbreviate);
}

void ConsumableTag::SetContent(const ContentValue& value) {
    const Ref<Text> label = GetComponent<Text>();
    if (!label) return;
    // A value of another kind replaces the old text with a visible word, so a stale amount does
    // not linger.
    if (!value.Is<ConsumableBalance>()) {
        label->SetText("null");
        return;
    }
    const auto balance = value.As<ConsumableBalance>();
    if (m_showIcon) {
        label->SetText(m_abbreviate ? Formatting::AbbreviateConsumableWithIcon(balance.type, balance.amount, 2)
                                    : Formatting::FormatConsumableWithIcon(balance.type, balance.amount, 0));
    } else {
        // Without the icon the type is dropped, so equal amounts of two consumables read alike.
        label->SetText(m_abbreviate ? Formatting::AbbreviateNumber(balance.amount, 2, false)
                                    : Formatting::FormatNumber(balance.amount));
    }
}

}  // namespace quillby::game
