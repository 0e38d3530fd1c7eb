/*
 * Shows score popups, tracks the objects that fly to objectives, pushes tiles about and decides
 * which lightning effects may play. Score popups are pooled objects that one coroutine lays out,
 * animates and gives back. Lightning permissions are gathered first and settled as one batch when
 * the first of them is asked for its answer. Lightning preloads wait in a queue that a single
 * routine works through, so they run one after another.
 */
#include "game/board_view/grid_view.h"

#include <array>
#include "engine/ui/text.h"
#include "framework/util/formatting.h"
#include "game/board_view/areas/expansion_area_view.h"
#include "game/board_view/boosters/lightning_booster_view.h"
#include "game/board_view/visuals/common/objective_flight.h"
#include "game/level_ui/hud_objective_list.h"
#include "game/level_ui/score_label.h"

namespace quillby::game {

// The score reaches the listeners and the label even when the config hides popups; only a score of
// zero skips everything. The coroutine ends when the popup has shrunk away and is back in the
// pool.
Steps GridView::CoShowScore(Vec2 position, int64_t score, float durationMultiplier) {
    if (score == 0) co_return;
    Guarded([&] { OnScoreShown(score); });
    if (const Ref<game::ScoreLabel> label = ScoreLabel()) label->AddScore(score);
    const ScoreConfig& config = m_scoreConfig;
    if (!config.show) co_return;

    const Ref<SceneObject> popup = SceneObjectPool::New(config.scoreTemplate);
    const ObjectiveFlight flight(this, popup);
    popup->GetComponentInChildren<Text>()->SetText(Formatting::FormatNumber(score));
    popup->GetTransform()->SetParent(this, Keep::Local);
    popup->GetTransform()->SetLocalPosition(position);
    popup->GetTransform()->SetLocalScale(config.scale);

    // Places the score on a scale that drives both the popup's final size and its extra time. With
    // a scoreMinScaleMultiplier of 100 and a scoreMaxScaleMultiplier of 1000, a score of 600 gives
    // 0.5, which the easing keeps at 0.5: half of the way to scoreMaxScale and half of
    // scoreMaxExtraDuration.
    const float size = (static_cast<float>(score) - config.scoreMinScaleMultiplier) / config.scoreMaxScaleMultiplier;
    const float growth = ApplyEase(Ease::InOutSine, size);
    const float duration = durationMultiplier * (config.riseDuration + growth * config.scoreMaxExtraDuration);
    Tween::Scale(popup, Lerp(config.scale, config.scoreMaxScale, growth), duration)
        .Ease(Ease::OutCubic)
        .Clock(UIClock());

    // Two popups in a row never rise equally far, so that they do not hide each other.
    const int offset = Random::Range(-5, 5);
    // If 3 is drawn twice running, the second popup takes 4 and rises by riseAmount plus 4/5 of
    // the variance.
    m_lastScoreOffset = offset == m_lastScoreOffset ? offset + 1 : offset;
    const float rise = config.riseAmount + static_cast<float>(m_lastScoreOffset) / 5 * config.riseAmountVariance;
    // Growing and rising last equally long, so waiting for the rise covers both before the
    // shrinking starts.
    co_yield Co::Wait(Tween::MoveLocalY(popup, position.y + rise, duration).Ease(Ease::OutCubic).Clock(UIClock()));

    co_yield Co::Wait(Tween::Scale(popup, 0, config.disappearDuration).Ease(Ease::OutQuad).Clock(GridClock()));
    SceneObjectPool::Dispose(popup);
}

void GridView::StartObjectiveTween(Ref<SceneElement> flying) {
    m_objectiveTweens.push_back(flying->GetSceneObject());
}

void GridView::EndObjectiveTween(Ref<SceneElement> flying) {
    // Entries whose object is gone are dropped before the null check, so a call with a flying
    // object that has died still tidies the list.
    std::erase_if(m_objectiveTweens, [](const Ref<SceneObject>& object) { return !object; });
    if (!flying) return;
    const auto found = std::ranges::find(m_objectiveTweens, flying->GetSceneObject());
    // Takes out one entry, so an object that was started twice must also be ended twice.
    if (found != m_objectiveTweens.end()) m_objectiveTweens.erase(found);
}

// Dead entries stay listed until the next EndObjectiveTween, so they are passed over here rather
// than counted.
bool GridView::IsTweeningObjectives() const {
    return std::ranges::any_of(m_objectiveTweens, [](const Ref<SceneObject>& object) { return bool(object); });
}

// The HUD's item wins; otherwise the expansion areas with such an objective are asked in turn. The
// search stops at the first item not reserved for completion. If there is none, the answer of the
// last area asked is returned, which may be a reserved item or null.
Ref<HudObjectiveItem> GridView::GetObjectiveItem(ObjectiveType type) const {
    if (const Ref<game::HudObjectiveList> list = HudObjectiveList()) {
        if (const Ref<HudObjectiveItem> item = list->GetObjectiveItem(type)) return item;
    }
    Ref<HudObjectiveItem> candidate;
    for (const auto& [area, views] : m_expansionAreaViews) {
        if (views.empty() || std::ranges::find(area.objectives, type, &Objective::type) == area.objectives.end())
            continue;
        candidate = views.front()->GetObjectiveItem(type);
        if (candidate && !candidate->IsReservedForCompletion()) break;
    }
    return candidate;
}

// Pushes tiles away from the position, weakening with the square of the distance. With force 8 and
// distance 2, a tile one cell away gets 8, a diagonal neighbour 4 and a tile two cells away 2. The
// square's corners are left out, so distance 1 reaches just the four straight neighbours.
void GridView::ApplyForce(Point position, float force, int distance, std::set<int>* ignoredForcePoints) {
    const int top = std::min(position.y + distance, LevelConfig().height - 1);
    const int right = std::min(position.x + distance, m_gridWidth - 1);
    for (int y = std::max(position.y - distance, 0); y <= top; ++y) {
        for (int x = std::max(position.x - distance, 0); x <= right; ++x) {
            // Cells are marked before the checks below, so the centre and the corners count as
            // visited too, and a later call with the same set leaves them alone.
            if (ignoredForcePoints && !ignoredForcePoints->insert(PointToCellIndex(x, y)).second) continue;
            const Point step = Point{x, y} - position;
            const bool isCorner = std::abs(step.x) == distance && std::abs(step.y) == distance;
            if (step == Point{} || isCorner || IsOffScreen(x, y)) continue;
            const Vec2 away(step.x, step.y);
            if (const auto tile = GetGridObjectView<TileView>(x, y)) {
                tile->AddForce(away.Normalized() * (force / away.LengthSquared()));
            }
        }
    }
}

// An answer that is worked out on demand: isAllowed stays empty until the batch that holds this
// permission is resolved.
class GridView::EffectPermission final : public IEffectPermission {
public:
    EffectPermission(Ref<GridView> gridView, Point position) : position(position), m_gridView(gridView) {}

    bool IsAllowed() override {
        // The first one asked settles its whole batch, so ask only after all effects that belong
        // together have made their requests. Without a grid view an undecided permission is
        // refused.
        if (!isAllowed && m_gridView) m_gridView->ResolveEffectPermissions();
        return isAllowed.value_or(false);
    }

    Point position;
    std::optional<bool> isAllowed;

private:
    Ref<GridView> m_gridView;
};

std::shared_ptr<GridView::IEffectPermission> GridView::RequestLightningEffectPermission(Point position) {
    return m_pendingEffectPermissions.emplace_back(std::make_shared<EffectPermission>(this, position));
}

// Of the four lattices of every other row and column, the fullest keeps its effects, and they put out their neighbours.
void GridView::ResolveEffectPermissions() {
    constexpr size_t ALWAYS_ALLOWED = 5;
    constexpr int EFFECT_FILTERING_RANGE = 1;

    // Emptying the list first makes later requests start a new batch, and each permission is
    // decided once.
    const auto pending = std::exchange(m_pendingEffectPermissions, {});
    // Numbers the lattices 0 to 3 by the parity of column and row, with rows counted from the
    // slide offset. Cell (3,4) with an offset of 1 gives 1 + 2 * 1 = 3.
    const auto latticeOf = [this](Point cell) { return (cell.x & 1) + 2 * ((cell.y - m_slideOffset) & 1); };
    // Cells are counted, not requests: effects that start on one cell count once.
    std::vector<Point> cells;
    for (const auto& permission : pending) {
        if (std::ranges::find(cells, permission->position) == cells.end()) cells.push_back(permission->position);
    }
    std::array<int, 4> counts{};
    for (const Point cell : cells) ++counts[latticeOf(cell)];
    // On a tie the lowest lattice number wins.
    const auto fullest = std::ranges::max_element(counts) - counts.begin();

    for (const auto& permission : pending) {
        // Cells of one lattice lie at least two apart, so the fullest lattice never puts out its
        // own, and requests on the same cell do not put out each other. Six requests at (0,0) to
        // (5,0) tie at three each; lattice 0 wins, so columns 0, 2 and 4 play and 1, 3 and 5 do
        // not.
        const auto putsItOut = [&](const std::shared_ptr<EffectPermission>& other) {
            const Point step = other->position - permission->position;
            return latticeOf(other->position) == fullest && step != Point{} &&
                   std::max(std::abs(step.x), std::abs(step.y)) <= EFFECT_FILTERING_RANGE;
        };
        permission->isAllowed = pending.size() <= ALWAYS_ALLOWED || std::ranges::none_of(pending, putsItOut);
    }
}

void GridView::QueueLightningActivationPreLoad(Ref<LightningBoosterView> view, std::vector<LightningHit> hits) {
    m_lightningActivationPreLoadQueue.push_back({view, std::move(hits)});
    // A running routine picks up the new entry by itself; a second one would preload two
    // activations at once.
    if (m_lightningPreLoadCo.IsFinished()) m_lightningPreLoadCo = RunRoutine(this, CoPreLoadLightningActivations());
}

Steps GridView::CoPreLoadLightningActivations() {
    while (!m_lightningActivationPreLoadQueue.empty()) {
        // The entry is taken off the queue before the wait, because the queue can grow or be
        // cleared by Clear while this coroutine is suspended.
        LightningBoosterActivationPreLoad next = std::move(m_lightningActivationPreLoadQueue.front());
        m_lightningActivationPreLoadQueue.pop_front();
        // The booster may have gone while its entry was waiting.
        if (next.view) co_yield CoWaitAll({next.view->PreLoadActivation(std::move(next.hits))});
    }
}

}  // namespace quillby::game
