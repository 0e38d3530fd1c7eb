#pragma once

#include <vector>

#include "game/board_view/visuals/common/sprite_visuals.h"
#include "shared/config/board/grouped_tile_type.h"

namespace quillby::game {

class TileView;

// A chute above the board, with miniatures of what it can drop.
class SpawnerGroupGeneratorVisuals : public SpriteVisuals {
public:
    struct AnchorConfig {
        static void Describe(Fields<AnchorConfig>& fields);

        std::vector<Ref<Transform>> anchors;
    };

    static void Describe(Fields<SpawnerGroupGeneratorVisuals>& fields);

    // What a generator on that cell would show.
    static std::vector<GroupedTileType> PreviewedTiles(const GridView& board, Point position);

    void PostInit(MatchGroup group) override;
    void Dispose(bool immediate) override;

private:
    void AddGeneratedTile(const GroupedTileType& tile, Ref<Transform> anchor);

    std::vector<AnchorConfig> m_itemAnchors;  // For one preview, for two, and so on.
    std::vector<Ref<TileView>> m_views;
};

}  // namespace quillby::game
