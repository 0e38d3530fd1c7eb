/*
 * Picks the sprite for one quarter of a cell: the quarter's open sides are reduced to a single
 * edge value, which is then looked up in the slot's mappings.
 */
#include "game/board_view/visuals/layers/corner_slots.h"

#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace quillby::game {

void SlotRef::SpriteMapping::Describe(Fields<SpriteMapping>& fields) {
    FIELD(edgesClockWise);
    FIELD(sprite);
}

void SlotRef::Describe(Fields<SlotRef>& fields) {
    FIELD(slot);
    FIELD(spriteRenderer);
    FIELD(spriteMappings);
}

Ref<Sprite> SlotRef::GetSprite(std::span<const SpriteMapping> spriteMappings, EdgesClockWise edges) {
    // If two mappings share a value, the first in the list wins.
    const auto found = std::ranges::find(spriteMappings, edges, &SpriteMapping::edgesClockWise);
    return found != spriteMappings.end() ? found->sprite : nullptr;
}

void SlotRef::Show(const OpenSides& open) const {
    spriteRenderer->SetSprite(GetSprite(spriteMappings, EdgesOf(slot, open)));
}

}  // namespace quillby::game
