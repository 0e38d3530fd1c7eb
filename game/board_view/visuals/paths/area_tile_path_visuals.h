#pragma once

#include <vector>

#include "game/board_view/visuals/layers/open_sides.h"
#include "game/board_view/visuals/paths/tile_path_visuals.h"

namespace quillby::game {

class BlockCustomShapeTilesViewController;
class BlockCustomShapeTileView;

// A cell of a billboard of any shape. The one that owns the path is the root: it makes the controller, and gives each
// cell the panel that fits its neighbours.
class AreaTilePathVisuals : public TilePathVisuals {
public:
    struct Templates {
        static void Describe(Fields<Templates>& fields);
        Ref<BlockCustomShapeTileView> Of(PanelShape shape) const;

        Ref<BlockCustomShapeTileView> one, clockwise, counterClockwise, straight, straightCrossRight, straightCrossLeft,
            cap, center;
    };

    static void Describe(Fields<AreaTilePathVisuals>& fields);

    void Dispose(bool immediate) override;
    void SetSortingLayer(SortingLayerId layer) override;
    void SetSortingOrder(int order) override;
    Steps CoDamaged(int hitPointsLeft, MatchGroup damageGroup) override;
    Steps CoCollected() override;
    void CreatePathVisuals(std::span<const Point> path, float zOffset) override;
    // The path's pieces, and a panel on every cell of the area, without the billboard's controller.
    void CreateEditorVisuals(int id, Point position, std::span<const Point> path, Ref<TilePathViewConfig> config,
                             Ref<SceneObject> endPiece, Ref<Transform> parent, std::vector<Ref<SceneObject>>& objects,
                             const std::function<Vec3(Point)>& pointToPosition) override;

protected:
    std::vector<PlacedPiece> TransitionPieces() const override { return m_items; }

private:
    void InitPathTile(AreaTilePathVisuals& visuals, std::span<const Point> area);
    void InitEditorPathTile(Point cell, std::span<const Point> area, Ref<Transform> parent,
                            std::vector<Ref<SceneObject>>& objects,
                            const std::function<Vec3(Point)>& pointToPosition) const;
    void SortItems() const;
    void DisposeItems();

    Templates m_templates;
    Ref<BlockCustomShapeTilesViewController> m_pathControllerTemplate;

    std::vector<PlacedPiece> m_items;  // These two only on the root.
    Ref<BlockCustomShapeTilesViewController> m_pathController;
    SortingLayerId m_sortingLayer = SortingLayerId::Default;
    int m_sortingOrder = 0;
    Ref<BlockCustomShapeTileView> m_blockView;
    Ref<BlockCustomShapeTilesViewController> m_parentController;
};

}  // namespace quillby::game
