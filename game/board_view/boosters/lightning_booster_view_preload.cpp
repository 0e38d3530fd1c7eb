// A lightning booster's getting ready for its activation while the move plays: the trails of its bolts and the pieces
// that its hits will make, taken out of the pools beforehand a few a frame, and given back.

#include "game/board_view/boosters/lightning_booster_view.h"

#include "game/board_view/grid_view.h"

namespace quillby::game {

Routine LightningBoosterView::PreLoadActivation(std::vector<LightningHit> hits) {
    return m_canStartPreload ? RunRoutine(this, CoPreload(std::move(hits))) : Routine();
}

Steps LightningBoosterView::CoPreload(std::vector<LightningHit> hits) {
    m_fxPreloadCo = RunRoutine(this, CoPreloadTrailFx(hits));
    m_tilePreloadCo = RunRoutine(this, CoPreloadTiles(hits));
    co_yield m_tilePreloadCo;
}

Steps LightningBoosterView::CoPreloadTrailFx(std::vector<LightningHit> hits) {
    int made = 0;
    for (const LightningHit& hit : hits) {
        const Ref<TileView> tile = m_gridView->GetGridObjectView<TileView>(hit.point);
        const LightningFX* fx = tile ? GetLightningFx(tile->Group()) : nullptr;
        if (!fx || !fx->trailFx) continue;
        const bool isNew = !SceneObjectPool::HasInstances(fx->trailFx);
        m_preloadedFx[fx->trailFx].emplace_back(SceneObjectPool::New(fx->trailFx))->SetActive(false);
        if (isNew && ++made % m_maxPreloadsPerFrame == 0) co_yield {};
    }
}

Steps LightningBoosterView::CoPreloadTiles(std::vector<LightningHit> hits) {
    co_yield m_fxPreloadCo;
    int made = 0;
    for (const LightningHit& hit : hits) {
        if (!hit.createdTile) continue;
        const bool isNew = m_gridView->PreLoad(*hit.createdTile, m_preloadedTiles.emplace_back());
        if (isNew && ++made % m_maxPreloadsPerFrame == 0) co_yield {};
    }
}

void LightningBoosterView::FreePreloadedTiles() {
    m_tilePreloadCo.Stop();
    for (const Ref<TileView>& tile : std::exchange(m_preloadedTiles, {})) m_gridView->FreePreLoaded(tile);
}

void LightningBoosterView::FreePreloadedTrails() {
    for (const auto& [source, trails] : std::exchange(m_preloadedFx, {})) {
        for (const Ref<SceneObject>& trail : trails) SceneObjectPool::Dispose(trail, true);
    }
}

}  // namespace quillby::game
