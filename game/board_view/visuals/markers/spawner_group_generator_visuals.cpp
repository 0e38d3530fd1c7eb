/*
 * Fills a spawner's sprite with small tile views of what its spawner group can drop. PostInit asks
 * PreviewedTiles for the list, picks the anchor layout that fits its length and creates a view for
 * each anchor it can fill. The views are held in m_views, and Dispose destroys them through the
 * board.
 */
#include "game/board_view/visuals/markers/spawner_group_generator_visuals.h"

#include "game/board_view/boosters/booster_view.h"
#include "game/board_view/grid_view.h"
#include "game/board_view/views/cell_view.h"
#include "game/board_view/views/tile_view.h"

namespace quillby::game {

COMPONENT(SpawnerGroupGeneratorVisuals);

void SpawnerGroupGeneratorVisuals::AnchorConfig::Describe(Fields<AnchorConfig>& fields) {
    FIELD(anchors);
}

void SpawnerGroupGeneratorVisuals::Describe(Fields<SpawnerGroupGeneratorVisuals>& fields) {
    fields.Base<SpriteVisuals>();
    FIELD(m_itemAnchors);
}

void SpawnerGroupGeneratorVisuals::PostInit(MatchGroup group) {
    SpriteVisuals::PostInit(group);
    const std::vector<GroupedTileType> tiles = PreviewedTiles(*Board(), m_view->Position());
    // Layouts are stored by count, so five tiles with three layouts give a count of 3 and use
    // m_itemAnchors[2]; the last two tiles are not shown. The test for zero keeps count - 1 from
    // wrapping round.
    if (const size_t count = std::min(tiles.size(), m_itemAnchors.size()); count > 0) {
        const std::vector<Ref<Transform>>& anchors = m_itemAnchors[count - 1].anchors;
        for (size_t index = 0; index < std::min(count, anchors.size()); ++index) {
            AddGeneratedTile(tiles[index], anchors[index]);
        }
    }
    SetSortingLayer(SortingLayerId::GridGenerators);
    SetSortingOrder(-10000);
}

std::vector<GroupedTileType> SpawnerGroupGeneratorVisuals::PreviewedTiles(const GridView& board, Point position) {
    const LevelConfiguration& level = board.LevelConfig();
    const Ref<CellView> cell = board.GetCellView(position);
    // A missing cell, a negative group or a level without spawner groups gives an empty list, and
    // so no miniatures.
    if (!cell || cell->SpawnerGroup() < 0 || !level.spawnerGroups) return {};

    std::vector<GroupedTileType> tiles;
    const auto preview = [&](const std::vector<AllowedNewTile>& candidates) {
        for (const AllowedNewTile& candidate : candidates) {
            if (!candidate.showInGenerator) continue;
            if (const std::optional<GroupedTileType> tile = candidate.tile.BuildHierarchy()) tiles.push_back(*tile);
        }
    };
    const TileSpawnerGroup& spawner = level.spawnerGroups->at(cell->SpawnerGroup());
    // Tiles listed directly come before those from referenced groups, so they get the anchors
    // first when there are too few. A tile found in both is listed twice.
    preview(spawner.tiles);
    for (const AllowedRandomTileGroup& reference : spawner.tileGroups) {
        preview(level.tileGroups.value().at(reference.group).tiles);
    }
    return tiles;
}

void SpawnerGroupGeneratorVisuals::AddGeneratedTile(const GroupedTileType& tile, Ref<Transform> anchor) {
    const Ref<TileView> view =
        Board()->CreateTileView(0, tile, TileType::None, tile.Color(), m_view->Position(), tile.hp, 1, 1, false, false);
    view->GetTransform()->SetParent(anchor, Keep::Local);
    // Clears the local pose the view was created with, so that it sits exactly on its anchor.
    view->GetTransform()->ResetLocalPose();
    if (const Ref<BoosterBlockerView> blocker = view->GetComponent<BoosterBlockerView>()) blocker->SetEnabled(false);
    m_views.push_back(view);
    view->SetSortingLayer(SortingLayerId::GridGenerators);
    // The size is read after the push, so the miniatures get orders 1, 2, 3 and so on, in the
    // order they were added.
    view->SetSortingOrder(static_cast<int>(m_views.size()));
}

void SpawnerGroupGeneratorVisuals::Dispose(bool immediate) {
    // The list is emptied before the loop, so a second Dispose finds nothing to destroy.
    for (const Ref<TileView>& view : std::exchange(m_views, {})) {
        if (view && Board()) Board()->DestroyView(view);
    }
    SpriteVisuals::Dispose(immediate);
}

}  // namespace quillby::game
