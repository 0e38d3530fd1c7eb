#pragma once

#include <span>
#include <vector>

#include "game/board_view/visuals/layers/open_sides.h"
#include "game/prelude.h"

namespace quillby::game {

// One quarter of a cell of a sliced region, and its sprite for each way in which the region can end there.
struct SlotRef {
    struct SpriteMapping {
        static void Describe(Fields<SpriteMapping>& fields);

        EdgesClockWise edgesClockWise = EdgesClockWise::None;
        Ref<Sprite> sprite;
    };

    static void Describe(Fields<SlotRef>& fields);
    // Null where there is no mapping.
    static Ref<Sprite> GetSprite(std::span<const SpriteMapping> spriteMappings, EdgesClockWise edges);

    void Show(const OpenSides& open) const;

    CornerSlot slot = CornerSlot::TR;
    Ref<SpriteRenderer> spriteRenderer;
    std::vector<SpriteMapping> spriteMappings;
};

}  // namespace quillby::game
