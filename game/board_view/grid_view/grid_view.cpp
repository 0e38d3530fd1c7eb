#include "game/board_view/grid_view.h"

#include "engine/particles/particle_system.h"
#include "engine/render/material.h"
#include "game/board_view/areas/expansion_area_view.h"
#include "game/board_view/boosters/booster_view.h"
#include "game/board_view/boosters/pre_game_booster_activation.h"
#include "game/board_view/grid_template_mapping.h"
#include "game/board_view/views/cell_view.h"
#include "game/level/game_scene.h"
#include "game/level_ui/hud_objective_list.h"
#include "game/level_ui/moves_bar.h"
#include "game/level_ui/score_label.h"
#include "game/services/game_events.h"
#include "game/tutorial/tutorial_finger.h"

namespace quillby::game {

COMPONENT(GridView);

GridView::GridView() = default;
GridView::~GridView() = default;

void GridView::SpringConfig::Describe(Fields<SpringConfig>& fields) {
    FIELD(constant);
    FIELD(damping);
    FIELD(maxScaleDistance);
    FIELD(maxScale);
    FIELD(oppositeScaleFactor);
    FIELD(maxForce);
    FIELD(cascadeStopImpulse);
}

void GridView::ScoreConfig::Describe(Fields<ScoreConfig>& fields) {
    FIELD(show);
    FIELD(scoreTemplate);
    FIELD(scale);
    FIELD(riseDuration);
    FIELD(riseAmount);
    FIELD(riseAmountVariance);
    FIELD(disappearDuration);
    FIELD(scoreMaxScale);
    FIELD(scoreMinScaleMultiplier);
    FIELD(scoreMaxScaleMultiplier);
    FIELD(scoreMaxExtraDuration);
}

void GridView::GoalHighlightConfig::HighlightMaterial::Describe(Fields<HighlightMaterial>& fields) {
    FIELD(objective);
    FIELD(material);
}

void GridView::GoalHighlightConfig::Describe(Fields<GoalHighlightConfig>& fields) {
    FIELD(materials);
    FIELD(rotation);
    FIELD(duration);
}

void GridView::ScalingConfig::Describe(Fields<ScalingConfig>& fields) {
    FIELD(baseGridScale);
    FIELD(minUnscaledSize);
    FIELD(maxUnscaledSize);
}

void GridView::SlideDimmingSize::Describe(Fields<SlideDimmingSize>& fields) {
    FIELD(gridHeight);
    FIELD(dimmingSize);
}

void GridView::CrossoverEffectsConfig::Describe(Fields<CrossoverEffectsConfig>& fields) {
    FIELD(generic);
    FIELD(discoball);
}

void GridView::Describe(Fields<GridView>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_cellSize);
    FIELD(m_boosterStepDuration);
    FIELD(m_scoreConfig);
    FIELD(m_goalHighlightConfig);
    FIELD(m_scalingConfig);
    FIELD(m_springConfig);
    FIELD(m_gridSlideSpeed);
    FIELD(m_slideDimmingSizes);
    FIELD(m_crossoverEffects);
    FIELD(m_preloads);
    FIELD(m_preGameBoosterActivationTemplate);
    FIELD(m_rewardBoosterActivationTemplate);
    FIELD(m_templateMapping);
    FIELD(m_tutorialFinger);
    FIELD(m_levelCompletedBackgroundFx);
}

void GridView::OnAwake() {
    using namespace GameEvents;
    EventManager::Register<Ingame::GamelogicInitialized>(this, &GridView::GamelogicInitialized);
    EventManager::Register<Ingame::RunActionsEnded>(this, &GridView::RunActionsEnded);
    EventManager::Register<Ingame::LevelCompleted>(this, &GridView::LevelCompleted);
    EventManager::Register<Ingame::BoosterBlockerViewUpdated>(this, &GridView::BoosterBlockerViewUpdated);
    ResetGoalHighlights();
}

void GridView::OnDestroyed() {
    ResetGoalHighlights();
}

Ref<HudObjectiveList> GridView::HudObjectiveList() const {
    return HudObjectiveList::Instance();
}

Ref<MovesBar> GridView::MovesBar() {
    if (!m_movesBar) m_movesBar = FindObjectOfType<game::MovesBar>(Inactive::Include);
    return m_movesBar;
}

Ref<ScoreLabel> GridView::ScoreLabel() {
    if (!m_scoreLabel) m_scoreLabel = FindObjectOfType<game::ScoreLabel>(Inactive::Include);
    return m_scoreLabel;
}

Ref<PlaneVisualsController> GridView::PlaneVisuals() const {
    return GameScene::Instance()->PlaneVisuals();
}

void GridView::RunActionsEnded() {
    m_lockedTiles.clear();
    if (!m_levelCompletedFx) return;
    for (const Ref<ParticleSystem>& particles : m_levelCompletedFx->GetComponentsInChildren<ParticleSystem>()) {
        particles->Stop();
    }
}

void GridView::BoosterBlockerViewUpdated(Ref<BoosterBlockerView> view, bool enabled) {
    if (!enabled) {
        std::erase(m_boosterBlockerViews, view);
    } else if (std::ranges::find(m_boosterBlockerViews, view) == m_boosterBlockerViews.end()) {
        m_boosterBlockerViews.push_back(view);
    }
}

std::span<const Ref<ElementView>> GridView::ElementsAt(Point cell) const {
    const auto* elements = FindValue(m_elementsByCell, PointToCellIndex(cell));
    return elements ? std::span(*elements) : std::span<const Ref<ElementView>>();
}

void GridView::ElementMoved(Ref<ElementView> view, std::optional<Point> oldPosition, std::optional<Point> newPosition) {
    if (oldPosition && PointToCellIndex(*oldPosition) >= 0) {
        std::erase(m_elementsByCell[PointToCellIndex(*oldPosition)], view);
    }
    if (newPosition && PointToCellIndex(*newPosition) >= 0) {
        m_elementsByCell[PointToCellIndex(*newPosition)].push_back(view);
    }
    OnElementViewMoved(view, oldPosition, newPosition);
}

Ref<CellView> GridView::GetCellView(Point position) const {
    const Ref<CellView>* cell = FindValue(m_cells, PointToCellIndex(position));
    return cell ? *cell : nullptr;
}

std::vector<Ref<ExpansionAreaView>> GridView::GetExpansionAreaViews(const ExpansionArea& expansionArea) const {
    for (const auto& [area, views] : m_expansionAreaViews) {
        if (area.area == expansionArea.area) return views;
    }
    return {};
}

std::vector<Ref<ExpansionAreaView>> GridView::GetExpansionAreaViews(int x, int y) const {
    for (const auto& [area, views] : m_expansionAreaViews) {
        if (std::ranges::find(area.area, PointToCellIndex(x, y)) != area.area.end()) return views;
    }
    return {};
}

Ref<LayerView> GridView::GetWallBetween(Point first, Point second) const {
    if (!Point::AreAdjacent(first, second)) return nullptr;
    const LayerType wall = first.y == second.y ? LayerType::ThreadWallVtLeft : LayerType::ThreadWallHzBottom;
    const Point owner{std::max(first.x, second.x), std::max(first.y, second.y)};
    return GetGridObjectView<LayerView>(owner, [wall](const LayerView& layer) { return layer.LayerType() == wall; });
}

void GridView::LockTile(int id) {
    m_lockedTiles.insert(id);
    OnTileLocked(id);
}

void GridView::SetCellSelected(int x, int y, bool selected, CellViewLooks::SelectionSprite spriteType,
                               Ref<Material> material) {
    if (const Ref<CellView> cell = GetCellView(x, y)) cell->SetSelected(selected, spriteType, material);
}

void GridView::SetFrameState(CellViewLooks::FrameState state) {
    for (const auto& [index, cell] : m_cells) cell->SetFrameState(state);
}

void GridView::CreateGridFrame(bool openTop, bool openBottom) {
    for (const auto& [index, cell] : m_cells) {
        const auto isPresent = [&](int dx, int dy) {
            const Point point = CellIndexToPoint(index) + Point{dx, dy};
            if (point.y >= LevelConfig().height) return openTop;
            if (point.y < 0) return openBottom;
            const Ref<CellView> neighbour = GetCellView(point);
            return neighbour && neighbour->Visible();
        };
        cell->SetBorder({.topLeft = isPresent(-1, 1),
                         .top = isPresent(0, 1),
                         .topRight = isPresent(1, 1),
                         .left = isPresent(-1, 0),
                         .right = isPresent(1, 0),
                         .bottomLeft = isPresent(-1, -1),
                         .bottom = isPresent(0, -1),
                         .bottomRight = isPresent(1, -1)});
    }
}

}  // namespace quillby::game
