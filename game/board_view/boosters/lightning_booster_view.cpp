#include "game/board_view/boosters/lightning_booster_view.h"

#include "game/board_view/grid_view.h"
#include "game/board_view/views/cell_view.h"
#include "game/board_view/visuals/boosters/consumer_booster_visuals.h"
#include "game/board_view/visuals/pieces/matchable_animation_visuals.h"
#include "game/content/game_data.h"

namespace quillby::game {

namespace {

// The trail of a bolt fades for this long before it goes back to the pool.
constexpr float TRAIL_LINGER = 1;

std::optional<LightningHit> TakeHitAt(std::vector<LightningHit>& hits, Point cell) {
    const auto found = std::ranges::find(hits, cell, &LightningHit::point);
    if (found == hits.end()) return std::nullopt;
    LightningHit hit = std::move(*found);
    hits.erase(found);
    return hit;
}

// Each bolt of these turns its piece into a booster as it lands.
bool CreatesBoosters(BoosterCombinations combination) {
    using enum BoosterCombinations;
    return combination == LightningLineClear || combination == LightningBomb || combination == LightningButterfly;
}

}  // namespace

COMPONENT(LightningBoosterView);
COMPONENT(LollipopBoosterView);
COMPONENT(DamageRandomView);

void LightningBoosterView::LightningFX::Describe(Fields<LightningFX>& fields) {
    FIELD(group);
    FIELD(trailFx);
    FIELD(hitFx);
}

void LightningBoosterView::ComboActivationDelay::Describe(Fields<ComboActivationDelay>& fields) {
    FIELD(comboType);
    FIELD(delay);
    FIELD(overrideActivationDuration);
    FIELD(bundleRaysCount);
    FIELD(skipRays);
}

void LightningBoosterView::TimingConfig::Describe(Fields<TimingConfig>& fields) {
    FIELD(activationDelay);
    FIELD(delayBeforeCollect);
    FIELD(comboActivationDelay);
}

void LightningBoosterView::Describe(Fields<LightningBoosterView>& fields) {
    fields.Base<BoosterView>();
    FIELD(m_timings);
    FIELD(m_lightningFx);
    FIELD(m_hitColors);
    FIELD(m_waitActivationAnimationBeforeLightning);
    FIELD(m_maxPreloadsPerFrame);
    FIELD(m_trailFxOffset);
    FIELD(m_animationSpeed);
}

void LightningBoosterView::Init(Ref<game::GridView> gridView) {
    BoosterView::Init(gridView);
    SetAffectedObjects({}, {}, {});
    m_canStartPreload = m_maxPreloadsPerFrame > 0;
}

void LightningBoosterView::Dispose(bool immediate) {
    m_canStartPreload = false;
    FreePreloadedTiles();
    FreePreloadedTrails();
    BoosterView::Dispose(immediate);
}

void LightningBoosterView::SetAffectedObjects(std::vector<LightningHit> hits, std::vector<Ref<CellView>> affectedCells,
                                              std::vector<LightningHit> explodeHits) {
    m_lightningHits = std::move(hits);
    m_affectedCells = std::move(affectedCells);
    m_explodeHits = std::move(explodeHits);
}

MatchGroup LightningBoosterView::GetMatchGroup() const {
    if (m_lightningHits.size() < 2) return MatchGroup::None;
    const Ref<TileView> tile = m_gridView->GetGridObjectView<TileView>(m_lightningHits[1].point);
    return tile ? tile->Group() : MatchGroup::None;
}

auto LightningBoosterView::GetTimingConfig(BoosterCombinations combination) const -> const ComboActivationDelay* {
    const ComboActivationDelay* chosen = nullptr;
    for (const ComboActivationDelay& entry : m_timings.comboActivationDelay) {
        if (entry.comboType == combination || (!chosen && entry.comboType == BoosterCombinations::None))
            chosen = &entry;
    }
    return chosen;
}

float LightningBoosterView::GetDelayForCombo(BoosterCombinations combination) const {
    const ComboActivationDelay* timing = GetTimingConfig(combination);
    return timing ? timing->delay : m_timings.activationDelay;
}

float LightningBoosterView::GetActivationDurationForCombo(BoosterCombinations combination) const {
    const ComboActivationDelay* timing = GetTimingConfig(combination);
    return timing ? timing->overrideActivationDuration : ActivationDuration();
}

int LightningBoosterView::GetActivationBundleCount(BoosterCombinations combination, int targetCount) const {
    const ComboActivationDelay* timing = GetTimingConfig(combination);
    const int groups = timing ? timing->bundleRaysCount : 1;
    return groups > 0 ? std::max(targetCount / groups, 1) : 1;
}

int LightningBoosterView::HitDelaySteps() const {
    return ComponentSetting(ComponentType::BoosterLightning, "hitDelaySteps");
}

float LightningBoosterView::ActivationDuration() const {
    return static_cast<float>(HitDelaySteps()) * m_gridView->BoosterStepDuration();
}

auto LightningBoosterView::GetLightningFx(MatchGroup group) const -> const LightningFX* {
    const auto found = std::ranges::find(m_lightningFx, group, &LightningFX::group);
    return found == m_lightningFx.end() ? nullptr : &*found;
}

Vec3 LightningBoosterView::LightningStartGridPosition() const {
    return GetTransform()->LocalPosition() + m_trailFxOffset;
}

// It works on lists of its own and runs on the board, because its hits may dispose of the view.
Steps LightningBoosterView::CoActivated(BoosterCombinations combination, bool willActivateAgain) {
    const Use use = CurrentUse();
    std::vector<LightningHit> hits = m_lightningHits;
    std::vector<Ref<CellView>> cells = std::exchange(m_affectedCells, {});
    std::erase(cells, nullptr);

    const Routine explosion = RunGameGridRoutine(m_gridView, CoExplode(std::exchange(m_explodeHits, {})));
    SetSortingLayer(CollectSorting().layer);
    const Routine animation = RunGameGridRoutine(m_gridView, BoosterView::CoActivated(combination, willActivateAgain));
    if (m_waitActivationAnimationBeforeLightning) {
        co_yield animation;
    } else if (const float delay = GetDelayForCombo(combination); delay > 0) {
        co_yield Co::Wait(delay / m_animationSpeed);
    }

    m_canStartPreload = false;
    m_fxPreloadCo.Stop();
    OrderTargets(cells);
    std::vector<Routine> routines = FireBolts(cells, hits, combination);
    co_yield Co::Wait(GetActivationDurationForCombo(combination));

    if (use) FreePreloadedTiles();
    for (const Ref<CellView>& cell : cells) {
        if (const auto hit = TakeHitAt(hits, cell->Position())) routines.push_back(hit->Run());
    }
    for (const LightningHit& hit : hits) routines.push_back(hit.Run());
    co_yield CoWaitAll(std::move(routines));
    if (m_timings.delayBeforeCollect > 0) co_yield Co::Wait(m_timings.delayBeforeCollect);
    co_yield CoWaitAll({animation, explosion});
    if (use) FreePreloadedTrails();
}

Steps LightningBoosterView::CoExplode(std::vector<LightningHit> hits) {
    if (hits.empty()) co_return;
    const float delay = static_cast<float>(ExplodeDelaySteps()) * m_gridView->BoosterStepDuration();
    if (delay > 0) co_yield Co::Wait(delay);
    std::vector<Routine> routines;
    for (const LightningHit& hit : hits) routines.push_back(hit.Run());
    co_yield CoWaitAll(std::move(routines));
}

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

std::vector<Routine> LightningBoosterView::FireBolts(const std::vector<Ref<CellView>>& cells,
                                                     std::vector<LightningHit>& hits, BoosterCombinations combination) {
    const ComboActivationDelay* timing = GetTimingConfig(combination);
    if (cells.empty() || (timing && timing->skipRays)) return {};

    const int count = static_cast<int>(cells.size());
    const int bundle = GetActivationBundleCount(combination, count);
    const float interval = (GetActivationDurationForCombo(combination) - BoltDuration()) / static_cast<float>(count);
    const bool hitsOnLanding = CreatesBoosters(combination) && !GameData::Get()->IsLegacy();

    std::vector<Routine> bolts;
    for (int index = 0; index < count; ++index) {
        const Point target = cells[index]->Position();
        const float stagger = BoltStagger() * static_cast<float>(index);
        const float delay = interval * static_cast<float>(index / bundle * bundle) + stagger;
        const Bolt bolt{target, std::max(BoltDuration() - stagger, 0.0f), combination};
        std::optional<LightningHit> hit = hitsOnLanding ? TakeHitAt(hits, target) : std::nullopt;
        bolts.push_back(RunGameGridRoutine(m_gridView, CoHit(cells[index], delay, bolt, std::move(hit))));
    }
    return bolts;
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

int LollipopBoosterView::HitDelaySteps() const {
    return ComponentSetting(ComponentType::BoosterLollipop, "hitDelaySteps");
}

int DamageRandomView::HitDelaySteps() const {
    return ComponentSetting(ComponentType::DamageRandom, "hitDelaySteps");
}

auto DamageRandomView::GetLightningFx(MatchGroup /*group*/) const -> const LightningFX* {
    return LightningBoosterView::GetLightningFx(MatchGroup::None);
}

Vec3 DamageRandomView::LightningStartGridPosition() const {
    const Vec3 farCorner = m_gridView->PointToPosition(Position() + Point{Width() - 1, 1 - Height()});
    return (GetTransform()->LocalPosition() + farCorner) / 2;
}

Steps DamageRandomView::CoActivated(BoosterCombinations combination, bool willActivateAgain) {
    const Use use = CurrentUse();
    const Ref<ConsumerBoosterVisuals> consumer = GetVisual<ConsumerBoosterVisuals>();
    while (use && consumer && consumer->PiecesWanted() > 0) co_yield {};
    co_yield LightningBoosterView::CoActivated(combination, willActivateAgain);
    if (use) RestoreSorting();
}

}  // namespace quillby::game
