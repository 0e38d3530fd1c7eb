/*
 * Flies planes towards targets, redirects them when the board changes, and applies their hits and
 * cargo on landing. Planes sit in groups that are targeted together. Each Step first searches
 * again if an event has marked the board dirty, then advances the planes, and lands those that
 * arrived. The landings usually change the board, which marks it dirty for the following Step. The
 * plane count decides when the control listens for events, so it must stay equal to the planes
 * held in the groups.
 */
#include "shared/board/boosters/plane_control.h"

#include <algorithm>
#include <cmath>

#include "shared/board/boosters/booster_hit.h"
#include "shared/board/boosters/drop_booster.h"
#include "shared/board/grid.h"
#include "shared/config/board/lists.h"
#include "shared/rules/finders/target_finder.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_action_handler.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {
namespace {

// What may make another cell the better target. Heard only while there are planes.
constexpr EventType BOARD_CHANGES[] = {EventType::TileDamaged,  EventType::LayerCollected, EventType::TileCreated,
                                       EventType::LayerCreated, EventType::CascadeEnded,   EventType::CascadeStarted};

// Newton's method with a fixed number of rounds, so that every machine arrives at the same value.
float Length(Point vector) {
    const auto square = static_cast<float>(Point::SquareDistance({}, vector));
    // The same or an empty vector would make root zero and the division below meaningless.
    if (square < 1) return 0;
    float root = square * 0.5f;
    // Five rounds are close but not exact for longer vectors: a true length of 20 comes out as
    // about 20.07.
    for (int round = 0; round < 5; ++round) root = (root + square / root) * 0.5f;
    return root;
}

// A new leg for a lightning's plane gets the steps that the old one had left: 8 of 20 flown leaves
// 12. For other planes a length of 10 gives the preferred duration, and 0 gives five sixths of it.
int GetTravelStepDuration(const PlaneData& plane, Point vector) {
    const int preferred = plane.preferredTravelStepDuration;
    // The planes of one lightning keep to their schedule, and land together.
    if (plane.spawnedByLightning)
        return plane.travelStepDuration < 1 ? preferred : plane.travelStepDuration - plane.stepCurrent;
    return static_cast<int>((Length(vector) - 10) / 60 * static_cast<float>(preferred) + static_cast<float>(preferred));
}

Point CurrentPoint(const PlaneData& plane) {
    // A leg of no steps leaves a ratio that is not finite and cannot be cast to int, so the start
    // of the leg is used.
    if (!plane.target || !std::isfinite(plane.travelRatio)) return plane.virtualOrigin;
    const Point leg = *plane.target - plane.virtualOrigin;
    return plane.virtualOrigin + Point{static_cast<int>(plane.travelRatio * static_cast<float>(leg.x)),
                                       static_cast<int>(plane.travelRatio * static_cast<float>(leg.y))};
}

void RetargetPlane(PlaneData& plane, std::optional<Point> target) {
    if (target) {
        // The position and the duration are read from the old leg, so both must be taken before
        // the fields below change.
        const Point start = CurrentPoint(plane);
        plane.travelStepDuration = GetTravelStepDuration(plane, *target - start);
        // A plane that had no target is still at its virtualOrigin, so it needs no new start and
        // keeps its step count.
        if (plane.target) {
            plane.virtualOrigin = start;
            plane.travelRatio = 0;
            plane.stepCurrent = 0;
        }
    }
    plane.target = target;
}

// A plane without a target hovers short of the end of its leg. A leg may have no steps, which divides by zero.
void StepPlane(PlaneData& plane) {
    const auto duration = static_cast<float>(plane.travelStepDuration);
    const float flown = static_cast<float>(plane.stepCurrent) / duration;
    const float hoverLimit = (duration - 1) / duration;
    // With a duration of 20 the hover stops at 0.95. For a leg of no steps the first call gives
    // NaN, and the next, after the step is counted, gives infinity, which counts as arrived.
    plane.travelRatio = plane.target || hoverLimit > flown ? flown : hoverLimit;
    if (plane.target) ++plane.stepCurrent;
}

bool HasArrived(const PlaneData& plane) {
    return plane.target && plane.travelRatio >= 1;
}

TileType CargoOf(const PlaneData& plane) {
    switch (plane.areaTargetType) {
        case AreaTargetType::Bomb: return TileType::BoosterBomb;
        case AreaTargetType::LineCleanerHz: return TileType::BoosterLineCleanerHorizontal;
        case AreaTargetType::LineCleanerVt: return TileType::BoosterLineCleanerVertical;
        case AreaTargetType::None: break;
    }
    return TileType::None;
}

}  // namespace

PlaneControl::PlaneControl(Gamelogic& gamelogic, TargetFinder& targetFinder)
    : m_gamelogic(gamelogic), m_targetFinder(targetFinder) {}

void PlaneControl::Dispose() {
    m_gamelogic.EventManager().UnregisterEventCallbacks(BOARD_CHANGES, this);
}

void PlaneControl::OnEvent(const Event&) {
    // Only a flag is set, so many changes between two steps cost a single search.
    m_gridDirty = true;
}

void PlaneControl::RegisterPlanes(const BoosterButterflyComponent& butterfly, int count) {
    for (int i = 0; i < count; ++i) {
        const PlaneData plane = PlaneData::From(butterfly, ++m_idCounter, count);
        const int key = PlaneData::TargetingGroupFor(plane);
        auto group = std::ranges::find(m_groups, key, &Group::key);
        // Groups stay in the list after their planes are gone, so later planes with the same key
        // join the old group.
        if (group == m_groups.end()) group = m_groups.insert(group, {key, {}});
        Report(plane);
        group->planes.push_back(plane);
        // Listening starts with the first plane. Step ends it when the count is back at zero.
        if (m_planeCount++ == 0) m_gamelogic.EventManager().RegisterEventCallbacks(BOARD_CHANGES, this);
    }
    // New planes need a search even if the board has not changed, and their arrival restarts the
    // wait before stranded planes are dropped.
    m_gridDirty = true;
    m_strandedAtLastUpdate = false;
}

bool PlaneControl::Step() {
    if (!PlanesLeft()) return false;
    // The flag is cleared before the search, so a change reported while it runs leads to another
    // one.
    if (std::exchange(m_gridDirty, false)) UpdateTargets();
    if (m_gamelogic.State() == GameState::Updating) DropStrandedPlanes();
    AdvancePlanes();

    m_gamelogic.GridActionHandler().GroupActions();
    // The landings work on copies, because the planes have already left their groups.
    for (const PlaneData& plane : m_landPlanes) LandPlane(plane);
    m_gamelogic.GridActionHandler().EndAction();

    if (!PlanesLeft()) m_gamelogic.EventManager().UnregisterEventCallbacks(BOARD_CHANGES, this);
    // The step in which the last plane lands still reports activity, and the one after it returns
    // false.
    return PlanesLeft() || !m_landPlanes.empty();
}

void PlaneControl::UpdateTargets() {
    // Cleared once for the whole pass, so the same list is handed on from one group's search to
    // the next.
    m_excludedTargets.clear();
    for (Group& group : m_groups) {
        if (!group.planes.empty()) UpdateTargets(group);
    }
}

void PlaneControl::UpdateTargets(Group& group) {
    std::vector<std::optional<Point>>& currentTargets = m_currentTargets;
    currentTargets.clear();
    for (const PlaneData& plane : group.planes) currentTargets.push_back(plane.target);

    // The seed is the group's key, so each search of a group starts from the same random sequence.
    GameRandom random(group.key);
    // The first plane speaks for its whole group, which the caller has checked is not empty.
    m_targetFinder.StartSearch(random, {.spreadsCarpetType = group.planes.front().carriesCarpetType,
                                        .allowMultihits = true,
                                        .checkOpenness = true,
                                        .areaTargetType = group.planes.front().areaTargetType});
    std::vector<std::optional<Point>>& targets = m_targets;
    targets.clear();
    for (int i = 0; i < Count(group.planes); ++i) {
        const Cell* cell = m_targetFinder.GetNextTarget(m_excludedTargets, currentTargets);
        // A search that finds no cell still adds an entry, so there are as many targets as planes.
        targets.push_back(cell ? std::optional(cell->Position()) : std::nullopt);
    }
    m_targetFinder.ResetSearch();

    // A plane whose target was chosen again flies on; the others share out what is left, in order.
    // The diverted planes are listed from the last, and take what is left from the first.
    std::vector<PlaneData*>& diverted = m_diverted;
    diverted.clear();
    for (auto plane = group.planes.rbegin(); plane != group.planes.rend(); ++plane) {
        // Each match uses up one target, so as many are left as there are diverted planes. If
        // planes bound for A, B and C get C, D and A, only B is diverted, and it takes D. A plane
        // without a target can likewise match an empty entry.
        if (!RemoveLast(targets, plane->target)) diverted.push_back(&*plane);
    }
    for (int i = 0; i < Count(diverted); ++i) RetargetPlane(*diverted[Count(diverted) - 1 - i], targets[i]);
}

// Updates come when nothing falls or matches. The first that finds no plane with a target still lets belts and hidden
// areas change the board; by the second, nothing will.
void PlaneControl::DropStrandedPlanes() {
    const bool areStranded = std::ranges::all_of(m_groups, [](const Group& group) {
        return std::ranges::none_of(group.planes, [](const PlaneData& plane) { return plane.target.has_value(); });
    });
    // The new state is stored whatever happens, so planes are dropped only when two updates in a
    // row find them stranded.
    if (!std::exchange(m_strandedAtLastUpdate, areStranded) || !areStranded) return;

    for (Group& group : m_groups) {
        for (PlaneData& plane : group.planes) {
            // Shown as a landing on the spot, with no hit.
            plane.target = plane.virtualOrigin;
            plane.travelRatio = 1;
            Report(plane);
        }
        group.planes.clear();
    }
    // Step sees this zero later in the same call and stops listening.
    m_planeCount = 0;
}

void PlaneControl::AdvancePlanes() {
    m_landPlanes.clear();
    m_gamelogic.GridActionHandler().GroupActions();
    for (Group& group : m_groups) {
        for (PlaneData& plane : group.planes) {
            StepPlane(plane);
            Report(plane);
            // Copied before the erase below removes it from its group.
            if (HasArrived(plane)) m_landPlanes.push_back(plane);
        }
        std::erase_if(group.planes, HasArrived);
    }
    m_planeCount -= Count(m_landPlanes);
    m_gamelogic.GridActionHandler().EndAction();
}

void PlaneControl::LandPlane(const PlaneData& plane) {
    GridControl& gridControl = m_gamelogic.GridControl();
    // Planes get here only through HasArrived, which requires a target.
    Cell* cell = gridControl.Grid().Get(*plane.target);
    const BoosterHitMetaData hit = Damage::Booster::ResolveHit(gridControl, plane.metaData, cell, {}, nullptr);
    Damage::Booster::ApplyDamage(m_gamelogic, plane.metaData, hit, true, BoosterActivationDirection::None, nullptr);
    // The cargo comes after the hit, so it is dropped into the cell as the hit left it. A plane
    // without cargo passes None, which creates nothing.
    DropBooster(gridControl, cell, CargoOf(plane), MatchGroup::None, plane.carriesCarpetType);
}

void PlaneControl::Report(const PlaneData& plane) {
    m_gamelogic.GridActionHandler().PlaneStep(plane);
    m_gamelogic.GridActionHandler().EndAction();
}

}  // namespace quillby::rules
