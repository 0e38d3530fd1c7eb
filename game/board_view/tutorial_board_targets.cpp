// What the tutorial lights on the board, and how each of the board's views is lifted above its dimmer.

#include "engine/render/renderer.h"
#include "game/board_view/areas/expansion_area_view.h"
#include "game/board_view/grid_view.h"
#include "game/board_view/views/cell_view.h"
#include "game/board_view/views/layer_view.h"
#include "game/board_view/views/tile_view.h"
#include "game/level/game_scene.h"
#include "game/level/game_state_manager.h"
#include "game/tutorial/tutorial_board.h"
#include "shared/board/cell.h"
#include "shared/board/grid.h"
#include "shared/board/layer_instance.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::game {
namespace {

using Kind = FTUEHighlighter::Kind;
using Target = ITutorialBoard::Target;

// Local z of a lifted tile. Lower sets it back to 0 and not to a remembered value, so 0 has to be
// the depth at which tiles rest.
constexpr float LIFTED_TILE_DEPTH = -3;

// The view that is on top of a cell's layers, as far as the player is concerned.
Ref<LayerView> FindLayerView(const GridView& grid, const rules::Gamelogic& gamelogic, Point position) {
    // The id from the game logic comes first. If no view belongs to it, the cell's own top layer
    // is tried. The result is null for a position off the grid and for a cell without layers.
    if (const auto view = grid.GetGridObjectView<LayerView>(gamelogic.GetLayerId(position.x, position.y))) return view;
    const rules::Cell* cell = gamelogic.GridControl().Grid().Get(position);
    return cell && cell->AnyTopLayer() ? grid.GetGridObjectView<LayerView>(cell->AnyTopLayer()->Id()) : nullptr;
}

// A layer under the matchable stays under the lifted matchable.
SortingLayerId LayerSorting(Ref<TileView> tile, const LayerView& layer) {
    // Without a tile there is nothing to cover, and the layer counts as below. A layer that shares
    // the tile's sorting layer counts as above it, because the comparison is strict.
    const bool isBelowTile = !tile || layer.GetSorting().layer < tile->GetSorting().layer;
    return isBelowTile ? SortingLayerId::Dimming : SortingLayerId::DimmingForegroundLayer;
}

// The view must carry a TileView. Child nodes with a sorting of their own are set one by one, as
// they would otherwise stay behind under the dimmer.
void SortTile(SceneElement& view, SortingLayerId layer, float depth) {
    view.GetComponent<TileView>()->SetSortingLayer(layer);
    view.GetTransform()->SetLocalPosition(view.GetTransform()->LocalPosition().WithZ(depth));
    for (const Ref<SortedNode>& node : view.GetComponentsInChildren<SortedNode>()) node->SetSortingLayer(layer);
}

// Holds no state: the scene is looked up on each call, so one instance serves level after level.
class BoardTutorialTargets final : public ITutorialBoard {
public:
    // With either wall flag set, the targets are the walls asked for and the cell. Otherwise they
    // are the expansion areas, the matchable, the top layer and the cell. The list is empty while
    // no level is up.
    std::vector<Target> CellTargets(Point position, bool wallHz, bool wallVt) const override {
        const Ref<GameScene> scene = GameScene::Instance();
        if (!scene || !scene->GetGridView() || !scene->GetGameStateManager()) return {};
        const GridView& grid = *scene->GetGridView();
        const rules::Gamelogic& gamelogic = *scene->GetGameStateManager()->Gamelogic();
        const auto tile = grid.GetGridObjectView<TileView>(gamelogic.GetTileId(position.x, position.y));
        std::vector<Target> targets;
        const auto addLayer = [&](Ref<LayerView> layer) {
            // Ids without a view are dropped here. The sorting is chosen against the tile of this
            // cell, even for walls.
            if (layer) targets.push_back({layer, Kind::Layer, LayerSorting(tile, *layer)});
        };

        if (wallHz || wallVt) {
            for (const int id : gamelogic.GetWallIds(position.x, position.y, wallHz, wallVt)) {
                addLayer(grid.GetGridObjectView<LayerView>(id));
            }
        } else {
            for (const Ref<ExpansionAreaView>& area : grid.GetExpansionAreaViews(position.x, position.y)) {
                targets.push_back({area, Kind::ExpansionArea, SortingLayerId::DimmingForeground});
            }
            targets.push_back({tile, Kind::Matchable, SortingLayerId::DimmingForeground});
            addLayer(FindLayerView(grid, gamelogic, position));
        }
        targets.push_back({grid.GetCellView(position), Kind::Cell, SortingLayerId::Dimming});
        return targets;
    }

    // Goes by tile id and takes the cell from where the view says it is. An id without a view
    // gives an empty list, without even a cell.
    std::vector<Target> MatchableTargets(int tileId) const override {
        const Ref<GameScene> scene = GameScene::Instance();
        if (!scene || !scene->GetGridView()) return {};
        const GridView& grid = *scene->GetGridView();
        const auto tile = grid.GetGridObjectView<TileView>(tileId);
        if (!tile) return {};
        return {{tile, Kind::Matchable, SortingLayerId::DimmingForeground},
                {grid.GetCellView(tile->Position()), Kind::Cell, SortingLayerId::Dimming}};
    }

    void Lift(SceneElement& view, Kind kind, SortingLayerId layer) override {
        switch (kind) {
            case Kind::Matchable: SortTile(view, layer, LIFTED_TILE_DEPTH); break;
            case Kind::Layer: view.GetComponent<LayerView>()->SetSortingLayer(layer); break;
            case Kind::Cell: view.GetComponent<CellView>()->SetSelectionSortingLayer(layer); break;
            // An expansion area ends up here and keeps its sorting, although CellTargets lists it
            // with a layer.
            default: break;
        }
    }

    // Nothing is remembered by Lift. The resting layer is read from GetSorting, which therefore
    // has to keep giving the view's normal sorting while it is lifted.
    void Lower(SceneElement& view, Kind kind) override {
        switch (kind) {
            case Kind::Matchable: SortTile(view, view.GetComponent<TileView>()->GetSorting().layer, 0); break;
            case Kind::Layer: {
                const Ref<LayerView> layer = view.GetComponent<LayerView>();
                layer->SetSortingLayer(layer->GetSorting().layer);
                break;
            }
            case Kind::Cell: view.GetComponent<CellView>()->ResetSelectionSortingLayer(); break;
            default: break;
        }
    }
};

// The initialiser registers the targets as the program starts, and the flag itself is not read.
// The instance is a function static, so the pointer handed over stays valid after the lambda
// returns.
[[maybe_unused]] const bool BOARD_TARGETS_REGISTERED = [] {
    static BoardTutorialTargets targets;
    ITutorialBoard::Set(&targets);
    return true;
}();

}  // namespace
}  // namespace quillby::game
