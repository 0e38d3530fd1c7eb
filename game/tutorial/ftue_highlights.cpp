// Dimming the screen around what the player should look at.

#include "engine/ui/graphic.h"
#include "game/board_view/areas/expansion_area_view.h"
#include "game/board_view/grid_view.h"
#include "game/board_view/views/cell_view.h"
#include "game/board_view/views/layer_view.h"
#include "game/board_view/views/tile_view.h"
#include "game/level/game_scene.h"
#include "game/level/game_state_manager.h"
#include "game/tutorial/ftue.h"
#include "game/tutorial/ftue_highlighter.h"
#include "shared/board/cell.h"
#include "shared/board/grid.h"
#include "shared/board/layer_instance.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::game {
namespace {

using Kind = FTUEHighlighter::Kind;

constexpr float DIM_DELAY = 0.5f;
constexpr float DIM_SECONDS = 0.3f;
constexpr float UNDIM_SECONDS = 0.2f;

// The view that is on top of a cell's layers, as far as the player is concerned.
Ref<LayerView> FindLayerView(const GridView& grid, const rules::Gamelogic& gamelogic, Point position) {
    if (const auto view = grid.GetGridObjectView<LayerView>(gamelogic.GetLayerId(position.x, position.y))) return view;
    const rules::Cell* cell = gamelogic.GridControl().Grid().Get(position);
    return cell && cell->AnyTopLayer() ? grid.GetGridObjectView<LayerView>(cell->AnyTopLayer()->Id()) : nullptr;
}

}  // namespace

Ref<FTUEHighlighter> FTUE::AddHighlighter(Ref<SceneElement> view, Kind kind, SortingLayerId layer) {
    if (!view) return nullptr;
    const Ref<FTUEHighlighter> highlighter = view->GetOrAddComponent<FTUEHighlighter>();
    highlighter->SetKind(kind);
    highlighter->SetOverrideSortingLayer(layer);
    if (std::ranges::count(m_highlightedObjects, highlighter) == 0) m_highlightedObjects.push_back(highlighter);
    return highlighter;
}

void FTUE::RegisterIndicationHighlights(IndicationTarget indicationTarget) {
    const Ref<FTUE> director = Instance();
    if (!director) return;
    for (const Ref<FTUEHighlighter>& highlighter : FindObjectsOfType<FTUEHighlighter>()) {
        if (highlighter->IndicationTarget() == indicationTarget) director->m_highlightedObjects.push_back(highlighter);
    }
}

void FTUE::RegisterHighlightedCells(std::span<const Point> highlightedCells, const std::vector<bool>& wallsHz,
                                    const std::vector<bool>& wallsVt) {
    const Ref<FTUE> director = Instance();
    if (!director) return;
    for (size_t index = 0; index < highlightedCells.size(); ++index) {
        const bool hasFlags = index < wallsHz.size() && index < wallsVt.size();
        director->HighlightCell(highlightedCells[index], hasFlags && wallsHz[index], hasFlags && wallsVt[index]);
    }
}

void FTUE::HighlightCell(Point position, bool wallHz, bool wallVt) {
    const GridView& grid = *GameScene::Instance()->GetGridView();
    const rules::Gamelogic& gamelogic = *GameScene::Instance()->GetGameStateManager()->Gamelogic();
    const auto tile = grid.GetGridObjectView<TileView>(gamelogic.GetTileId(position.x, position.y));
    const auto addLayer = [&](Ref<LayerView> layer) {
        if (layer) AddHighlighter(layer, Kind::Layer, GetHighlightSortingLayerForLayer(tile, layer));
    };

    if (wallHz || wallVt) {
        for (const int id : gamelogic.GetWallIds(position.x, position.y, wallHz, wallVt)) {
            addLayer(grid.GetGridObjectView<LayerView>(id));
        }
    } else {
        for (const Ref<ExpansionAreaView>& area : grid.GetExpansionAreaViews(position.x, position.y)) {
            AddHighlighter(area, Kind::ExpansionArea, SortingLayerId::DimmingForeground);
        }
        AddHighlighter(tile, Kind::Matchable, SortingLayerId::DimmingForeground);
        addLayer(FindLayerView(grid, gamelogic, position));
    }
    AddHighlighter(grid.GetCellView(position), Kind::Cell, SortingLayerId::Dimming);
}

void FTUE::RegisterHiglightedMatchables(std::span<const int> highlightedTileIds, bool addCardForcedMoveHighlight) {
    const Ref<FTUE> director = Instance();
    if (!director) return;
    const GridView& grid = *GameScene::Instance()->GetGridView();
    for (const int id : highlightedTileIds) {
        const auto tile = grid.GetGridObjectView<TileView>(id);
        if (!tile) continue;
        const auto highlighter = director->AddHighlighter(tile, Kind::Matchable, SortingLayerId::DimmingForeground);
        if (addCardForcedMoveHighlight) {
            highlighter->AddHighlightFromTemplate(director->m_cardForcedMoveTargetIndication);
        }
        director->AddHighlighter(grid.GetCellView(tile->Position()), Kind::Cell, SortingLayerId::Dimming);
    }
}

SortingLayerId FTUE::GetHighlightSortingLayerForLayer(Ref<TileView> tile, Ref<LayerView> layer) {
    const bool isBelowTile = !tile || layer->GetSorting().layer < tile->GetSorting().layer;
    return isBelowTile ? SortingLayerId::Dimming : SortingLayerId::DimmingForegroundLayer;
}

void FTUE::ShowHighlights(IndicationTarget target) {
    const Ref<FTUE> director = ExistingInstance();
    if (!director || director->m_highlightedObjects.empty()) return;
    if (target != IndicationTarget::ActionAndStarBar) ShowDimmer();
    for (const Ref<FTUEHighlighter>& highlighter : director->m_highlightedObjects) {
        if (highlighter) highlighter->StartHiglight();
    }
}

void FTUE::RemoveHighlights() {
    const Ref<FTUE> director = ExistingInstance();
    if (!director) return;
    for (const Ref<FTUEHighlighter>& highlighter : std::exchange(director->m_highlightedObjects, {})) {
        if (!highlighter) continue;
        highlighter->StopHiglight();
        // At once: the same tile may be registered again in this very frame.
        if (highlighter->GetKind() == Kind::Matchable) DestroyImmediate(highlighter);
    }
}

void FTUE::ShowDimmer() {
    const Ref<FTUE> director = Instance();
    if (!director) return;
    director->m_dimmerTween.Cancel();
    director->m_isDimmerVisible = true;
    director->m_dimmer->SetActive(director->m_isVisible);
    director->m_dimmer->SetAlpha(0);
    director->m_dimmerTween = Tween::Alpha(director->m_dimmer, director->m_dimmerAlpha, DIM_SECONDS)
                                  .Delay(DIM_DELAY)
                                  .Ease(Ease::OutSine)
                                  .Clock(GameTimeManager::DefaultClock());
}

void FTUE::RemoveDimmer() {
    const Ref<FTUE> director = ExistingInstance();
    if (!director || !std::exchange(director->m_isDimmerVisible, false)) return;
    const Ref<Graphic> dimmer = director->m_dimmer;
    director->m_dimmerTween.Cancel();
    director->m_dimmerTween = Tween::Alpha(dimmer, 0, UNDIM_SECONDS)
                                  .Ease(Ease::InSine)
                                  .Clock(GameTimeManager::DefaultClock())
                                  .OnComplete([dimmer] { dimmer->SetActive(false); });
}

void FTUE::ResetHighlightSystem() {
    RemoveDimmer();
    RemoveHighlights();
}

}  // namespace quillby::game
