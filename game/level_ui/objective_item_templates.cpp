/*
 * Builds an objective widget by copying a template, then sets its mode and icon. Types without a
 * template of their own use the default one.
 */
#include "game/level_ui/objective_item_templates.h"

#include "game/content/data/catalogs.h"
#include "game/content/game_data.h"

namespace quillby::game {

ASSET(ObjectiveItemTemplates);

void ObjectiveItemTemplates::Describe(Fields<ObjectiveItemTemplates>& fields) {
    FIELD(m_sprites);
    FIELD(m_spritesLegacy);
    FIELD(m_defaultTemplate);
    FIELD(m_templates);
}

Ref<HudObjectiveItem> ObjectiveItemTemplates::Create(ObjectiveType type, HudObjectiveItem::ModeType mode) const {
    const Ref<HudObjectiveItem> own = FindRef(m_templates, type);
    const Ref<HudObjectiveItem> item = Instantiate(own ? own : m_defaultTemplate);
    item->SetMode(mode);
    // The legacy sprites are used only in a legacy game and only if they are linked; otherwise the
    // usual set serves.
    const bool isLegacy = m_spritesLegacy && GameData::Get()->IsLegacy();
    item->SetIcon((isLegacy ? m_spritesLegacy : m_sprites)->GetSprite(type));
    return item;
}

}  // namespace quillby::game
