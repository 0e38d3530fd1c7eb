// A lightning booster's bolts: the order in which they leave, and each one's flight from the booster to its cell and
// its landing there.

#include "game/board_view/boosters/lightning_booster_view.h"

#include "game/board_view/grid_view.h"
#include "game/board_view/views/cell_view.h"
#include "game/board_view/visuals/pieces/matchable_animation_visuals.h"
#include "game/content/game_data.h"

namespace quillby::game {

namespace {

// The trail of a bolt fades for this long before it goes back to the pool.
constexpr float TRAIL_LINGER = 1;

}  // namespace

// At random, or in legacy gameplay as a sweep.
void LightningBoosterView::OrderTargets(std::vector<Ref<CellView>>& cells) const {
    if (GameData::Get()->IsLegacy()) {
        std::ranges::sort(
            cells, {}, [](const Ref<CellView>& cell) { return Vec2(-cell->Position().y, cell->Position().x).Angle(); });
        return;
    }
    for (int count = static_cast<int>(cells.size()); count > 1; --count) {
        std::swap(cells[Random::Range(0, count)], cells[count - 1]);
    }
}

Steps LightningBoosterView::CoHit(Ref<CellView> cell, float delay, Bolt bolt, std::optional<LightningHit> hit) {
    if (delay > 0) co_yield Co::Wait(delay);
    // A routine of its own, so that the hit is played even if the bolt fails.
    co_yield RunGameGridRoutine(m_gridView, CoFireLightning(bolt));
    if (const Ref<TileView> tile = m_gridView->GetGridObjectView<TileView>(bolt.target)) {
        if (const auto piece = tile->GetVisual<MatchableAnimationVisuals>()) piece->HitByLightning();
    }
    if (hit) hit->Run();
    cell->Glow();
}

Vec3 LightningBoosterView::TargetPosition(const Bolt& bolt) const {
    return m_gridView->PointToPosition(bolt.target).WithZ(GetTransform()->LocalPosition().z);
}

Steps LightningBoosterView::CoFireLightning(Bolt bolt) {
    const Ref<TileView> tile = m_gridView->GetGridObjectView<TileView>(bolt.target);
    const LightningFX* fx = GetLightningFx(tile ? tile->Group() : Group());
    if (!fx) {
        Log::Error("Missing lightning fx for group: {}", tile ? NameOf(tile->Group()) : "null");
        co_return;
    }
    const Ref<SceneObject> trail = LaunchTrail(*fx, LightningStartGridPosition());
    co_yield Co::Wait(Tween::MoveLocal(trail, TargetPosition(bolt), bolt.duration).Clock(GridClock()));
    Land(bolt, *fx, trail);
}

Ref<SceneObject> LightningBoosterView::LaunchTrail(const LightningFX& fx, Vec3 start) {
    if (std::vector<Ref<SceneObject>>& ready = m_preloadedFx[fx.trailFx]; !ready.empty()) {
        SceneObjectPool::Dispose(ready.back(), true);
        ready.pop_back();
    }
    return SpawnFx(fx.trailFx, m_gridView, m_gridView->GetTransform()->TransformPoint(start));
}

void LightningBoosterView::Land(const Bolt& bolt, const LightningFX& fx, Ref<SceneObject> trail) const {
    EmitFx(fx.hitFx, m_gridView->PointToWorldPosition(bolt.target));
    if (const Ref<CellView> cell = m_gridView->GetCellView(bolt.target)) {
        const bool isColoured = bolt.combination == BoosterCombinations::LightningDouble && !m_hitColors.empty();
        cell->Glow(isColoured ? m_hitColors[m_gridView->PointToCellIndex(bolt.target) % m_hitColors.size()]
                              : Color::WHITE);
    }
    SceneObjectPool::Dispose(trail, TRAIL_LINGER, GridClock());
}

}  // namespace quillby::game
