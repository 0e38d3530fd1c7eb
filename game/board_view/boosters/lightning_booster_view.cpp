/*
 * Plays the activation of a lightning booster from start to end. CoActivated takes the hits and
 * cells that SetAffectedObjects stored, starts the explode hits and the booster's animation beside
 * itself, waits, and has FireBolts send the bolts. A hit that goes along with its bolt leaves the
 * shared list, and CoActivated plays those that remain once the activation time is over. Delays
 * and durations come from the entry of the combination, or from general values if none fits. The
 * subclasses at the end change the step counts, the start point and the wait before firing.
 */
#include "game/board_view/boosters/lightning_booster_view.h"

#include "game/board_view/grid_view.h"
#include "game/board_view/views/cell_view.h"
#include "game/board_view/visuals/boosters/consumer_booster_visuals.h"
#include "game/content/game_data.h"

namespace quillby::game {

namespace {

// Taking a hit removes it from the list, so it cannot be played twice. If two hits share a cell,
// the first is taken and the second stays.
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
    // A limit of zero keeps the flag down from the start.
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
    // The colour is read from the tile at the second hit, so a shorter list has none.
    if (m_lightningHits.size() < 2) return MatchGroup::None;
    const Ref<TileView> tile = m_gridView->GetGridObjectView<TileView>(m_lightningHits[1].point);
    return tile ? tile->Group() : MatchGroup::None;
}

auto LightningBoosterView::GetTimingConfig(BoosterCombinations combination) const -> const ComboActivationDelay* {
    const ComboActivationDelay* chosen = nullptr;
    for (const ComboActivationDelay& entry : m_timings.comboActivationDelay) {
        // The first None entry is kept as a fallback until an exact match replaces it, wherever
        // that stands in the list. Of several exact matches the last wins.
        if (entry.comboType == combination || (!chosen && entry.comboType == BoosterCombinations::None))
            chosen = &entry;
    }
    return chosen;
}

float LightningBoosterView::GetDelayForCombo(BoosterCombinations combination) const {
    const ComboActivationDelay* timing = GetTimingConfig(combination);
    // The delay of an entry counts even when it is 0; the general one serves only if no entry was
    // found.
    return timing ? timing->delay : m_timings.activationDelay;
}

float LightningBoosterView::GetActivationDurationForCombo(BoosterCombinations combination) const {
    const ComboActivationDelay* timing = GetTimingConfig(combination);
    return timing ? timing->overrideActivationDuration : ActivationDuration();
}

int LightningBoosterView::GetActivationBundleCount(BoosterCombinations combination, int targetCount) const {
    const ComboActivationDelay* timing = GetTimingConfig(combination);
    const int groups = timing ? timing->bundleRaysCount : 1;
    // The division rounds down: 10 targets in 3 groups give bundles of 3, and the tenth bolt goes
    // alone. With 2 targets in 5 groups it gives 0, which is raised to 1 because FireBolts divides
    // by the result.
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
    // Copied, while the other two lists are moved out, so GetMatchGroup can still read the member
    // during the activation.
    std::vector<LightningHit> hits = m_lightningHits;
    std::vector<Ref<CellView>> cells = std::exchange(m_affectedCells, {});
    // Position is called on each cell below, so null ones must go first.
    std::erase(cells, nullptr);

    const Routine explosion = RunGameGridRoutine(m_gridView, CoExplode(std::exchange(m_explodeHits, {})));
    SetSortingLayer(CollectSorting().layer);
    const Routine animation = RunGameGridRoutine(m_gridView, BoosterView::CoActivated(combination, willActivateAgain));
    // Either the whole animation is waited for or the delay of the combination, not both.
    if (m_waitActivationAnimationBeforeLightning) {
        co_yield animation;
    } else if (const float delay = GetDelayForCombo(combination); delay > 0) {
        // The speed shortens the wait: a delay of 0.6 at speed 2 takes 0.3.
        co_yield Co::Wait(delay / m_animationSpeed);
    }

    m_canStartPreload = false;
    m_fxPreloadCo.Stop();
    // The order matters, as FireBolts times the bolts by index and the hits below start in the
    // same sequence.
    OrderTargets(cells);
    std::vector<Routine> routines = FireBolts(cells, hits, combination);
    co_yield Co::Wait(GetActivationDurationForCombo(combination));

    // By now the view may serve another use, whose preloaded tiles must be left alone.
    if (use) FreePreloadedTiles();
    // Hits at the targets start first, without those that FireBolts gave to its bolts.
    for (const Ref<CellView>& cell : cells) {
        if (const auto hit = TakeHitAt(hits, cell->Position())) routines.push_back(hit->Run());
    }
    // What is left has no target cell, or shares one with a hit already taken.
    for (const LightningHit& hit : hits) routines.push_back(hit.Run());
    co_yield CoWaitAll(std::move(routines));
    if (m_timings.delayBeforeCollect > 0) co_yield Co::Wait(m_timings.delayBeforeCollect);
    // Both may outlast the bolts, and the activation must not end before them.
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

std::vector<Routine> LightningBoosterView::FireBolts(const std::vector<Ref<CellView>>& cells,
                                                     std::vector<LightningHit>& hits, BoosterCombinations combination) {
    const ComboActivationDelay* timing = GetTimingConfig(combination);
    // With no bolts the hits all stay in the list, and CoActivated plays them after the activation
    // time.
    if (cells.empty() || (timing && timing->skipRays)) return {};

    const int count = static_cast<int>(cells.size());
    const int bundle = GetActivationBundleCount(combination, count);
    // Leaves the last bolt time to land. For an activation of 3, bolts of 1 and 4 cells it is 0.5,
    // so single bolts leave at 0, 0.5, 1 and 1.5, and the last lands at 2.5.
    const float interval = (GetActivationDurationForCombo(combination) - BoltDuration()) / static_cast<float>(count);
    const bool hitsOnLanding = CreatesBoosters(combination) && !GameData::Get()->IsLegacy();

    std::vector<Routine> bolts;
    for (int index = 0; index < count; ++index) {
        const Point target = cells[index]->Position();
        const float stagger = BoltStagger() * static_cast<float>(index);
        // Rounds the index down to the first of its bundle, so that a bundle leaves together: in
        // bundles of 3, index 5 counts as 3.
        const float delay = interval * static_cast<float>(index / bundle * bundle) + stagger;
        // The stagger taken off here was added to the delay, so staggered bolts of one bundle land
        // together. With bolts of 1 and a stagger of 0.3, the third leaves 0.6 later and flies for
        // 0.4. The floor keeps the time from going negative.
        const Bolt bolt{target, std::max(BoltDuration() - stagger, 0.0f), combination};
        std::optional<LightningHit> hit = hitsOnLanding ? TakeHitAt(hits, target) : std::nullopt;
        bolts.push_back(RunGameGridRoutine(m_gridView, CoHit(cells[index], delay, bolt, std::move(hit))));
    }
    return bolts;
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
    // Half-way between the first cell and the opposite one is the middle of the piece. At 2 by 2
    // the opposite cell is one column on and one row of -1 away. The trail offset of the base
    // class is not added.
    const Vec3 farCorner = m_gridView->PointToPosition(Position() + Point{Width() - 1, 1 - Height()});
    return (GetTransform()->LocalPosition() + farCorner) / 2;
}

Steps DamageRandomView::CoActivated(BoosterCombinations combination, bool willActivateAgain) {
    const Use use = CurrentUse();
    // Checked again each frame until the consumer wants no more pieces. The use check ends the
    // wait if the view is disposed of meanwhile.
    const Ref<ConsumerBoosterVisuals> consumer = GetVisual<ConsumerBoosterVisuals>();
    while (use && consumer && consumer->PiecesWanted() > 0) co_yield {};
    co_yield LightningBoosterView::CoActivated(combination, willActivateAgain);
    // Undoes the sorting layer that the base class set for the activation.
    if (use) RestoreSorting();
}

}  // namespace quillby::game
