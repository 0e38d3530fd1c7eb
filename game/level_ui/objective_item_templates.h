#pragma once

#include "base/ordered_map.h"
#include "engine/assets/asset.h"
#include "game/level_ui/hud_objective_item.h"
#include "game/prelude.h"
#include "shared/config/board/board_enums.h"

namespace quillby::game {

class ObjectiveSprites;

// Makes the widget that shows one objective.
class ObjectiveItemTemplates : public Asset {
public:
    static void Describe(Fields<ObjectiveItemTemplates>& fields);

    // It has its mode and its icon, and belongs to the caller.
    Ref<HudObjectiveItem> Create(ObjectiveType type, HudObjectiveItem::ModeType mode) const;

private:
    Ref<ObjectiveSprites> m_sprites;
    Ref<ObjectiveSprites> m_spritesLegacy;
    Ref<HudObjectiveItem> m_defaultTemplate;
    OrderedMap<ObjectiveType, Ref<HudObjectiveItem>> m_templates;
};

}  // namespace quillby::game
