/*
 * Draws an area as one piece by setting each cell's border from its neighbours, and gives the
 * cells lamps that answer one another. CreatePathVisuals runs on the owner, which becomes the
 * root: it lists the visuals found in the area and links them back to itself. When a hit breaks a
 * lamp, its cell goes through that link to make the others flicker. Init clears both the list and
 * the link.
 */
#include "game/board_view/visuals/paths/sliced_area_path_visuals.h"

#include "engine/render/sprite_renderer.h"
#include "game/board_view/views/element_view.h"
#include "game/board_view/visuals/common/quillby_skeleton_animation.h"
#include "game/board_view/visuals/common/small_moves.h"

namespace quillby::game {

COMPONENT(SlicedAreaPathVisuals);

void SlicedAreaPathVisuals::Describe(Fields<SlicedAreaPathVisuals>& fields) {
    fields.Base<TilePathVisuals>();
    FIELD(m_slots);
    FIELD(m_lampRef);
    FIELD(m_lampBreakParticles);
    FIELD(m_LightbulbBreakAudioEvent);
    FIELD(m_lampSkeletonRef);
    FIELD(m_flickers);
}

void SlicedAreaPathVisuals::Init(Ref<ElementView> view, Ref<Transform> visualsRoot, bool isOverlay) {
    TilePathVisuals::Init(view, visualsRoot, isOverlay);
    // A visual set up again must not reach the cells of its former area through the old list or
    // root.
    m_pathVisuals.clear();
    m_root = nullptr;
}

void SlicedAreaPathVisuals::CreatePathVisuals(std::span<const Point> path, float zOffset) {
    TilePathVisuals::CreatePathVisuals(path, zOffset);
    std::vector<Point> area = m_path;
    // The owner's cell is part of the area, so the loop finds this visual too, and it becomes its
    // own root.
    area.push_back(m_view->Position());
    m_pathVisuals.clear();
    for (const Point cell : area) {
        const Ref<SlicedAreaPathVisuals> visuals = VisualAt<SlicedAreaPathVisuals>(cell);
        // A cell without this visual is not listed, but its neighbours still take it as part of
        // the area.
        if (!visuals) continue;
        m_pathVisuals.push_back(visuals);
        visuals->SetRoot(this);
        visuals->UpdateBorders(area);
    }
}

void SlicedAreaPathVisuals::CreateEditorVisuals(int /*id*/, Point position, std::span<const Point> path,
                                                Ref<TilePathViewConfig> /*config*/, Ref<SceneObject> /*endPiece*/,
                                                Ref<Transform> /*parent*/, std::vector<Ref<SceneObject>>& /*objects*/,
                                                const std::function<Vec3(Point)>& /*pointToPosition*/) {
    // Works on visuals that already stand on the board, and adds nothing to the caller's objects.
    if (path.empty() || !m_view) return;
    std::vector<Point> area(path.begin(), path.end());
    area.push_back(position);
    for (const Point cell : area) {
        const Ref<SlicedAreaPathVisuals> visuals = VisualAt<SlicedAreaPathVisuals>(cell);
        if (!visuals) continue;
        visuals->UpdateBorders(area);
        // The editor shows the plain lamp in place of the animated one, and links no root, so no
        // idle loop starts.
        SetShown(visuals->m_lampSkeletonRef, false);
        if (visuals->m_lampRef) SetShown(visuals->m_lampRef, true);
    }
}

void SlicedAreaPathVisuals::SetRoot(Ref<SlicedAreaPathVisuals> rootVisual) {
    m_root = rootVisual;
    m_lampSkeletonRef->SetAnimation(0, "idle", true);
}

void SlicedAreaPathVisuals::UpdateBorders(std::span<const Point> area) const {
    // The sides are worked out once for the cell, and the slots then pick from the same result.
    const OpenSides open = OpenSides::OfArea(m_view->Position(), area);
    for (const SlotRef& slot : m_slots) slot.Show(open);
}

Steps SlicedAreaPathVisuals::CoDamaged(int hitPointsLeft, MatchGroup damageGroup) {
    // Takes both a loss of hit points and a lamp still active. Going from 3 to 2 breaks it; a hit
    // that leaves 3 at 3 does not, nor does one on a lamp already inactive.
    if (hitPointsLeft < m_hitPointsLeft && m_lampSkeletonRef->IsActiveSelf()) BreakLamp();
    co_yield SpriteVisuals::CoDamaged(hitPointsLeft, damageGroup);
}

void SlicedAreaPathVisuals::BreakLamp() {
    if (m_lampRef) m_lampRef->SetEnabled(false);
    // Hidden before the flicker is passed on, because the root's list includes this cell, and
    // Flicker passes over a skeleton that is not active.
    SetShown(m_lampSkeletonRef, false);
    CreditObjective(Credit::Always, 1);
    FlickerOthers();
    EmitFx(m_lampBreakParticles, m_visualsRoot->Position());
    PostSound(m_LightbulbBreakAudioEvent);
}

void SlicedAreaPathVisuals::FlickerOthers() const {
    // There is no root until an area has been laid out over this cell.
    if (!m_root) return;
    // A cell of the area may have lost its visuals since the area was laid out.
    for (const Ref<SlicedAreaPathVisuals>& visuals : m_root->m_pathVisuals) {
        if (visuals) visuals->Flicker();
    }
}

void SlicedAreaPathVisuals::Flicker() const {
    // The pick needs at least one name to choose from, and a broken or hidden lamp must stay dark.
    if (m_flickers.empty() || !m_lampSkeletonRef->IsActiveInHierarchy()) return;
    // Plays once, on the same track as the idle loop, and so takes its place.
    m_lampSkeletonRef->SetAnimation(0, Random::Pick(m_flickers), false);
}

Steps SlicedAreaPathVisuals::CoCollected() {
    // The borders vanish at once, before the base collection starts to play.
    for (const SlotRef& slot : m_slots) slot.spriteRenderer->SetSprite(nullptr);
    co_yield TilePathVisuals::CoCollected();
}

}  // namespace quillby::game
