// The level as the tutorial sees it: what it is doing, where its bars are, and how its board is lit.

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/controls/button.h"
#include "game/board_view/areas/expansion_area_view.h"
#include "game/board_view/grid_view.h"
#include "game/board_view/views/cell_view.h"
#include "game/board_view/views/layer_view.h"
#include "game/board_view/views/tile_view.h"
#include "game/level/game_scene.h"
#include "game/level/game_state_manager.h"
#include "game/level_ui/hud_objective_list.h"
#include "game/level_ui/ingame_left_bar.h"
#include "game/level_ui/ingame_ui_manager.h"
#include "game/level_ui/moves_bar.h"
#include "game/level_ui/running_level.h"
#include "game/level_ui/score_label.h"
#include "game/tutorial/tutorial_level.h"

namespace quillby::game {
namespace {

using Target = ITutorialLevel::Target;

// Lift gives a tile this local z, and Lower puts it back to 0.
constexpr float LIFTED_TILE_DEPTH = -3;

// The view that is on top of a cell's layers, as far as the player is concerned.
Ref<LayerView> FindLayerView(const GridView& grid, const GameStateManager& session, Point position) {
    // The session's own layer for the cell comes first. Only when that has no view is the top
    // layer of any kind tried, and the result is null if there is none either.
    if (const auto view = grid.GetGridObjectView<LayerView>(session.GetLayerId(position))) return view;
    const std::optional<int> top = session.GetAnyTopLayerId(position);
    return top ? grid.GetGridObjectView<LayerView>(*top) : nullptr;
}

// A layer under the matchable stays under the lifted matchable.
SortingLayerId LayerSorting(Ref<TileView> tile, const LayerView& layer) {
    // Without a tile the layer counts as below. Otherwise the sorting layers are compared
    // strictly: with the tile on 5, a layer on 4 goes to Dimming, while one on 5 or 6 goes to
    // DimmingForegroundLayer.
    const bool isBelowTile = !tile || layer.Sorting().layer < tile->Sorting().layer;
    return isBelowTile ? SortingLayerId::Dimming : SortingLayerId::DimmingForegroundLayer;
}

// Moves a tile between sorting layers together with its sorted children, which would otherwise
// stay behind in the old layer. Only z changes, so the tile keeps its place on the board. The view
// must have a TileView.
void SortTile(SceneElement& view, SortingLayerId layer, float depth) {
    view.GetComponent<TileView>()->SetSortingLayer(layer);
    view.GetTransform()->SetLocalPosition(view.GetTransform()->LocalPosition().WithZ(depth));
    for (const Ref<SortedNode>& node : view.GetComponentsInChildren<SortedNode>()) node->SetSortingLayer(layer);
}

// A cell of the board, from the game's camera into the interface's world.
Rect CellOnInterface(const GridView& grid, Point position) {
    // The two cameras see different worlds, so a point goes from the grid's local space to the
    // board's world, then to the screen, and from there into the interface's world. Both cameras
    // must exist; BoardOnScreen checks that before calling.
    const Ref<Camera> board = Camera::Main();
    const Ref<Camera> interface = Camera::ForInterface();
    const Vec3 middle = grid.PointToPosition(position);
    // Half a cell to each side of the middle gives two opposite corners: a cell of size 2 centred
    // on (3, 3) spans (2, 2) to (4, 4).
    const Vec3 half = Vec3(0.5f, 0.5f) * grid.CellSize();
    const auto onInterface = [&](Vec3 local) {
        return interface->ScreenToWorldPoint(board->WorldToScreenPoint(grid.GetTransform()->TransformPoint(local)))
            .XY();
    };
    const Vec2 first = onInterface(middle - half);
    const Vec2 second = onInterface(middle + half);
    // The conversion may swap the corners on an axis, so they are sorted per axis: (5, 1) and (3,
    // 4) become a minimum of (3, 1) and a maximum of (5, 4).
    return Rect::FromMinMax({std::min(first.x, second.x), std::min(first.y, second.y)},
                            {std::max(first.x, second.x), std::max(first.y, second.y)});
}

// The smallest rectangle around both, including any gap between them: (0, 0)-(2, 2) and (3, 1)-(4,
// 5) give (0, 0)-(4, 5).
Rect Union(const Rect& a, const Rect& b) {
    return Rect::FromMinMax({std::min(a.x, b.x), std::min(a.y, b.y)},
                            {std::max(a.Max().x, b.Max().x), std::max(a.Max().y, b.Max().y)});
}

// Null when no level scene is open, so callers check the result before using it.
Ref<GameStateManager> SceneSession() {
    const Ref<GameScene> scene = GameScene::Instance();
    return scene ? scene->GameStateManager() : nullptr;
}

// Answers the tutorial's questions about the level. It holds no state and looks the scene up on
// each call, because the single instance outlives the scenes and a kept reference could point to
// one that has gone. A query that doesn't find what it needs answers false, null or empty.
class LevelTutorialTargets final : public ITutorialLevel {
public:
    bool IsRunning() const override { return static_cast<bool>(GameScene::Instance()); }

    bool IsPlayingActions() const override {
        const Ref<GameStateManager> session = SceneSession();
        return session && session->IsPlayingActions();
    }

    bool IsBotPlaying() const override {
        const Ref<GameStateManager> session = SceneSession();
        return session && session->IsTobbinEnabled();
    }

    bool IsLevelEditor() const override {
        const Ref<GameStateManager> session = RunningSession();
        return session && session->IsLevelEditor();
    }

    bool HasForcedMoves() const override {
        const Ref<GameStateManager> session = SceneSession();
        return session && session->HasForcedMoves();
    }

    std::optional<FTUEAlignment> MetaCollectibleAlignment(const std::string& type) const override {
        const Ref<GameStateManager> session = SceneSession();
        if (!session) return std::nullopt;
        return session->GetMetaCollectibleTutorialAlignment(type);
    }

    void HighlightMetaCollectibles(const std::string& type) override {
        if (const Ref<GameStateManager> session = SceneSession()) session->HighlightMetaCollectibles(type);
    }

    // A target that is not one of these bars, or a bar that is not in the scene, gives null.
    Ref<RectTransform> BarRect(IndicationTarget target) const override {
        switch (target) {
            case IndicationTarget::MovesBar: {
                const Ref<MovesBar> bar = FindObjectOfType<MovesBar>();
                return bar ? bar->TweenTarget() : nullptr;
            }
            case IndicationTarget::LevelObjectives: {
                const Ref<HudObjectiveList> list = FindObjectOfType<HudObjectiveList>();
                return list ? list->HighlightRect() : nullptr;
            }
            case IndicationTarget::IngameLeftBar: {
                const Ref<IngameLeftBar> bar = FindObjectOfType<IngameLeftBar>();
                return bar ? bar->HighlightRect() : nullptr;
            }
            default: return nullptr;
        }
    }

    std::optional<BoardArea> BoardOnScreen() const override {
        const Ref<GameScene> scene = GameScene::Instance();
        // All that the loops and CellOnInterface dereference is checked here once, the cameras
        // included.
        if (!scene || !scene->GridView() || !RunningSession() || !Camera::Main() || !Camera::ForInterface()) {
            return std::nullopt;
        }
        const GridView& grid = *scene->GridView();
        std::optional<BoardArea> area;
        for (int y = 0; y < grid.GridHeight(); ++y) {
            for (int x = 0; x < grid.GridWidth(); ++x) {
                const Ref<CellView> cell = grid.GetCellView({x, y});
                // Hidden cells don't widen the area, though one lying between visible cells is
                // still covered, as the result is a single rectangle.
                if (!cell || !cell->Visible()) continue;
                const Rect rect = CellOnInterface(grid, {x, y});
                // The first visible cell becomes the area itself. Starting from an empty rectangle
                // instead would stretch the union to the origin. Each pass builds a new BoardArea
                // with an empty spokenOf, which is why the lesson cells are added only after the
                // loops.
                area = BoardArea{area ? Union(area->board, rect) : rect, {}};
            }
        }
        if (!area) return std::nullopt;
        for (const Point cell : RunningSession()->GetLessonCells()) {
            area->spokenOf.push_back(CellOnInterface(grid, cell));
        }
        return area;
    }

    std::vector<Point> GoalCells() const override {
        const Ref<GameStateManager> session = SceneSession();
        return session ? session->GetGoalCells() : std::vector<Point>();
    }

    std::vector<Rect> HudButtons() const override {
        const Ref<IngameUIManager> hud = GameScene::Instance() ? FindObjectOfType<IngameUIManager>() : nullptr;
        if (!hud) return {};
        std::vector<Rect> buttons;
        // Selectable takes in every control of the HUD that can be selected, not just Button; one
        // without a RectTransform is left out.
        for (const Ref<Selectable>& button : hud->GetComponentsInChildren<Selectable>()) {
            if (const Ref<RectTransform> rect = RectTransform::Of(button)) buttons.push_back(rect->WorldRect());
        }
        // And the score on its plaque beside them.
        for (const Ref<ScoreLabel>& score : hud->GetComponentsInChildren<ScoreLabel>()) {
            // The rectangle wanted is that of the label's parent, so a label without a parent adds
            // nothing.
            const Ref<Transform> plaque = score->GetTransform()->Parent();
            if (const Ref<RectTransform> rect = plaque ? RectTransform::Of(plaque) : nullptr) {
                buttons.push_back(rect->WorldRect());
            }
        }
        return buttons;
    }

    std::vector<Target> CellTargets(Point position, bool wallHz, bool wallVt) const override {
        const Ref<GameScene> scene = GameScene::Instance();
        if (!scene || !scene->GridView() || !scene->GameStateManager()) return {};
        const GridView& grid = *scene->GridView();
        const GameStateManager& session = *scene->GameStateManager();
        // The tile is looked up even when walls are asked for, because LayerSorting compares each
        // layer with it.
        const auto tile = grid.GetGridObjectView<TileView>(session.GetTileId(position));
        std::vector<Target> targets;
        const auto addLayer = [&](Ref<LayerView> layer) {
            if (layer) targets.push_back({layer, HighlightKind::Layer, LayerSorting(tile, *layer)});
        };

        // Asking for walls replaces the cell's contents: with wallHz set, the list holds the wall
        // layers and the cell, but no tile, expansion area or layer of the cell itself.
        if (wallHz || wallVt) {
            for (const int id : session.GetWallIds(position, wallHz, wallVt)) {
                addLayer(grid.GetGridObjectView<LayerView>(id));
            }
        } else {
            for (const Ref<ExpansionAreaView>& area : grid.GetExpansionAreaViews(position.x, position.y)) {
                targets.push_back({area, HighlightKind::ExpansionArea, SortingLayerId::DimmingForeground});
            }
            targets.push_back({tile, HighlightKind::Matchable, SortingLayerId::DimmingForeground});
            addLayer(FindLayerView(grid, session, position));
        }
        // The cell itself is in the list in both cases, one sorting layer apart from the tile's.
        targets.push_back({grid.GetCellView(position), HighlightKind::Cell, SortingLayerId::Dimming});
        return targets;
    }

    // Finds the tile by its id and takes the cell from the tile's own position. An id without a
    // view gives an empty list, and layers on the cell are not included.
    std::vector<Target> MatchableTargets(int tileId) const override {
        const Ref<GameScene> scene = GameScene::Instance();
        if (!scene || !scene->GridView()) return {};
        const GridView& grid = *scene->GridView();
        const auto tile = grid.GetGridObjectView<TileView>(tileId);
        if (!tile) return {};
        return {{tile, HighlightKind::Matchable, SortingLayerId::DimmingForeground},
                {grid.GetCellView(tile->Position()), HighlightKind::Cell, SortingLayerId::Dimming}};
    }

    // The kind must match the view, since the component it names is used without a check. Only a
    // matchable also moves in depth; an expansion area falls to the default and is left as it is.
    void Lift(SceneElement& view, HighlightKind kind, SortingLayerId layer) override {
        switch (kind) {
            case HighlightKind::Matchable: SortTile(view, layer, LIFTED_TILE_DEPTH); break;
            case HighlightKind::Layer: view.GetComponent<LayerView>()->SetSortingLayer(layer); break;
            case HighlightKind::Cell: view.GetComponent<CellView>()->SetSelectionSortingLayer(layer); break;
            default: break;
        }
    }

    // Undoes Lift without anything having been saved: tiles and layers are sent to the layer that
    // their own Sorting() names, and the cell resets itself.
    void Lower(SceneElement& view, HighlightKind kind) override {
        switch (kind) {
            case HighlightKind::Matchable: SortTile(view, view.GetComponent<TileView>()->Sorting().layer, 0); break;
            case HighlightKind::Layer: {
                const Ref<LayerView> layer = view.GetComponent<LayerView>();
                layer->SetSortingLayer(layer->Sorting().layer);
                break;
            }
            case HighlightKind::Cell: view.GetComponent<CellView>()->ResetSelectionSortingLayer(); break;
            default: break;
        }
    }
};

// The initializer runs during static initialization and registers the targets without anyone
// having to call it. The function-local static keeps the object alive after the lambda returns, so
// the pointer given to Set stays valid. Set must therefore work before main starts, and must not
// rely on statics of other source files, whose order is not fixed.
[[maybe_unused]] const bool BOARD_TARGETS_REGISTERED = [] {
    static LevelTutorialTargets targets;
    ITutorialLevel::Set(&targets);
    return true;
}();

}  // namespace
}  // namespace quillby::game
