/*
 * Holds the board view's setup: the field lists its settings come from, its event subscriptions
 * and its access to the HUD. Waking subscribes the handlers, through which the game's events then
 * drive the board. One of them drops the tile locks when a run of actions ends, and another keeps
 * the list of booster blockers current. The moves bar and score label are searched for on first
 * use and kept, while the objective list and the plane visuals are asked for anew each time.
 */
#include "game/board_view/grid_view.h"

#include "engine/render/material.h"
#include "game/board_view/boosters/booster_view.h"
#include "game/board_view/boosters/pre_game_booster_activation.h"
#include "game/board_view/effects/board_fx.h"
#include "game/board_view/grid_template_mapping.h"
#include "game/level/game_scene.h"
#include "game/level_ui/hud_objective_list.h"
#include "game/level_ui/moves_bar.h"
#include "game/level_ui/score_label.h"
#include "game/services/game_events.h"
#include "game/tutorial/tutorial_finger.h"

namespace quillby::game {

COMPONENT(GridView);

// Both are defined here because the header only declares LightningHit: the preload queue holds
// vectors of it, and destroying those needs the complete type.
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

// Lists the configured members only. What the board builds up while it runs, from
// m_gameStateManager onwards in the class, is left out, so a new setting must be added here as
// well as declared.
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
    FIELD(m_preloadedPictures);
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
    // Before the two colons only types and namespaces are looked up, so this finds the class
    // although the method has the same name. As a template argument the plain name would mean the
    // method, hence the game:: in the two methods below.
    return HudObjectiveList::Instance();
}

Ref<MovesBar> GridView::MovesBar() {
    // Inactive objects count, so the bar is found while it is hidden. A search that finds nothing
    // is repeated at the next call.
    if (!m_movesBar) m_movesBar = FindObjectOfType<game::MovesBar>(Inactive::Include);
    return m_movesBar;
}

Ref<ScoreLabel> GridView::ScoreLabel() {
    if (!m_scoreLabel) m_scoreLabel = FindObjectOfType<game::ScoreLabel>(Inactive::Include);
    return m_scoreLabel;
}

Ref<PlaneVisualsController> GridView::PlaneVisuals() const {
    // Needs a game scene to exist, as the instance is used unchecked.
    return GameScene::Instance()->PlaneVisuals();
}

void GridView::RunActionsEnded() {
    // All locks go at once, and a tile locked twice needs no second release, since the set holds
    // an id once.
    m_lockedTiles.clear();
    StopFx(m_levelCompletedFx);
}

// Keeps each view once, in the order of enabling: enabling A, B and A again gives A, B, and
// disabling A then leaves B. BoosterBlockerViews hands out this very list, so a loop over it must
// not set off this event.
void GridView::BoosterBlockerViewUpdated(Ref<BoosterBlockerView> view, bool enabled) {
    if (!enabled) {
        std::erase(m_boosterBlockerViews, view);
    } else if (std::ranges::find(m_boosterBlockerViews, view) == m_boosterBlockerViews.end()) {
        m_boosterBlockerViews.push_back(view);
    }
}

}  // namespace quillby::game
