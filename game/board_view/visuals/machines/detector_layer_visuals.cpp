/*
 * Lights up a detector area cell by cell and draws its outline with pooled pillars at the corners.
 * SetEdgesActive stores which sides are outline; the sides that are not lead to neighbouring
 * cells, and a crossing is passed on through them by recursion. Two timestamps per cell, one for
 * alarms and one for ordinary tiles, both stop that recursion from running in circles and limit
 * how often a cell lights.
 */
#include "game/board_view/visuals/machines/detector_layer_visuals.h"

#include "engine/animation/animation.h"
#include "game/board_view/grid_view.h"
#include "game/board_view/views/layer_view.h"
#include "game/board_view/visuals/common/small_moves.h"

namespace quillby::game {

COMPONENT(DetectorPillarVisuals);
COMPONENT(DetectorLayerVisuals);

void DetectorAnimations::Describe(Fields<DetectorAnimations>& fields) {
    FIELD(idle);
    FIELD(lightValid);
    FIELD(lightAlarm);
}

void DetectorAnimations::PlayAlarm(Ref<Animation> animator) const {
    if (!animator || !animator->IsActiveInHierarchy()) return;
    if (PlayClip(animator, lightAlarm)) animator->PlayQueued(idle);
}

void DetectorAnimations::PlayValid(Ref<Animation> animator) const {
    if (!animator || !animator->IsActiveInHierarchy() || animator->IsPlaying(lightAlarm)) return;
    if (PlayClip(animator, lightValid)) animator->PlayQueued(idle);
}

void DetectorPillarVisuals::Describe(Fields<DetectorPillarVisuals>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_animator);
    FIELD(m_animations);
}

void DetectorPillarVisuals::Init() const {
    PlayClip(m_animator, m_animations.idle);
}

void DetectorPillarVisuals::DetectableCrossed() const {
    PostSound("sfx/gameplay/suitcasedetector_activate");
    m_animations.PlayAlarm(m_animator);
}

void DetectorLayerVisuals::Edges::Describe(Fields<Edges>& fields) {
    FIELD(left);
    FIELD(right);
    FIELD(top);
    FIELD(bottom);
}

void DetectorLayerVisuals::Corners::Describe(Fields<Corners>& fields) {
    FIELD(topLeft);
    FIELD(topRight);
    FIELD(bottomLeft);
    FIELD(bottomRight);
}

void DetectorLayerVisuals::Describe(Fields<DetectorLayerVisuals>& fields) {
    fields.Base<Visuals>();
    FIELD(m_animator);
    FIELD(m_edges);
    FIELD(m_corners);
    FIELD(m_animations);
    FIELD(m_pillarTemplate);
    FIELD(m_alarmCooldown);
}

void DetectorLayerVisuals::Init(Ref<ElementView> view, Ref<Transform> visualsRoot, bool isOverlay) {
    Visuals::Init(view, visualsRoot, isOverlay);
    m_logicEdges = {};
    // A time far in the past lets the first crossing through: at 0 s since the scene loaded, 0 -
    // (-1e9) is far above the default cooldown of 0.2 s.
    m_lastDetectableCrossTime = m_lastTileCrossTime = NEVER;
}

void DetectorLayerVisuals::Dispose(bool immediate) {
    // The list is emptied before its pillars go back to the pool, and a pillar that is already
    // gone is passed over.
    for (const Ref<DetectorPillarVisuals>& pillar : std::exchange(m_pillarVisuals, {})) {
        if (pillar) SceneObjectPool::Dispose(pillar, true);
    }
    Visuals::Dispose(immediate);
}

void DetectorLayerVisuals::SetEdgesActive(const rules::GridObjectEdges& edges) {
    m_logicEdges = edges;
    SetShown(m_edges.left, edges.left);
    SetShown(m_edges.right, edges.right);
    SetShown(m_edges.top, edges.top);
    SetShown(m_edges.bottom, edges.bottom);

    // Every pillar is switched off and the needed ones on again, so the outline may change
    // repeatedly while pillars already placed are used again.
    for (const Ref<DetectorPillarVisuals>& pillar : m_pillarVisuals) pillar->SetActive(false);
    if (edges.topLeftCorner) PlacePillar(m_corners.topLeft);
    if (edges.topRightCorner) PlacePillar(m_corners.topRight);
    if (edges.bottomLeftCorner) PlacePillar(m_corners.bottomLeft);
    if (edges.bottomRightCorner) PlacePillar(m_corners.bottomRight);
}

void DetectorLayerVisuals::PlacePillar(Ref<Transform> anchor) {
    // The first child of an anchor is taken to be its pillar, so nothing else may be parented
    // there.
    if (anchor->ChildCount() > 0) return anchor->GetChild(0)->SetActive(true);
    const Ref<DetectorPillarVisuals> pillar = SceneObjectPool::New(m_pillarTemplate);
    pillar->GetTransform()->SetParent(anchor, Keep::Local);
    pillar->GetTransform()->ResetLocalPose();
    pillar->Init();
    m_pillarVisuals.push_back(pillar);
}

std::vector<Ref<DetectorLayerVisuals>> DetectorLayerVisuals::Neighbours() const {
    const std::pair<bool, Point> sides[] = {{m_logicEdges.left, {-1, 0}},
                                            {m_logicEdges.right, {1, 0}},
                                            {m_logicEdges.top, {0, 1}},
                                            {m_logicEdges.bottom, {0, -1}}};
    std::vector<Ref<DetectorLayerVisuals>> neighbours;
    for (const auto& [isOutline, step] : sides) {
        // The area ends at an outlined side, so nothing beyond it is lit. With only left and top
        // outlined, the search covers the cells at (1, 0) and (0, -1).
        if (isOutline) continue;
        for (const Ref<LayerView>& layer : Board()->GetGridObjectViews<LayerView>(m_view->Position() + step)) {
            if (const auto detector = layer->GetVisual<DetectorLayerVisuals>()) neighbours.push_back(detector);
        }
    }
    return neighbours;
}

void DetectorLayerVisuals::DetectableCrossed() {
    if (IsCoolingDown(m_lastDetectableCrossTime)) return;
    // Stamped before the light spreads, because neighbours call back: this cell lights the next,
    // which calls this one again and is turned away by the cooldown. Stamped afterwards, the two
    // would call each other without end.
    m_lastDetectableCrossTime = FrameTime::SinceSceneLoad();
    m_animations.PlayAlarm(m_animator);
    for (const Ref<DetectorPillarVisuals>& pillar : m_pillarVisuals) {
        // The check is needed for the sound, which a switched-off pillar would still post; only
        // the light tests for activity itself.
        if (pillar->IsActiveSelf()) pillar->DetectableCrossed();
    }
    for (const Ref<DetectorLayerVisuals>& neighbour : Neighbours()) neighbour->DetectableCrossed();
}

void DetectorLayerVisuals::TileCrossed() {
    // A recent alarm holds back the tile light, but not the reverse. With a cooldown of 0.2 s, a
    // tile at 1.0 s does not stop an alarm at 1.1 s, while another tile at 1.2 s is refused.
    if (IsCoolingDown(m_lastDetectableCrossTime) || IsCoolingDown(m_lastTileCrossTime)) return;
    m_lastTileCrossTime = FrameTime::SinceSceneLoad();
    m_animations.PlayValid(m_animator);
    for (const Ref<DetectorPillarVisuals>& pillar : m_pillarVisuals) pillar->TileCrossed();
    for (const Ref<DetectorLayerVisuals>& neighbour : Neighbours()) neighbour->TileCrossed();
}

}  // namespace quillby::game
