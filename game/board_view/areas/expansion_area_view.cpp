/*
 * Covers a hidden part of the board and uncovers it, in one of two looks that the game data
 * selects. In the legacy look a view shows border pieces for its own cell, and the views dissolve
 * together through a shared material; otherwise blinds hang over the area and roll up.
 * SetExpansionArea comes first, since the other steps work from the area it stores. The view at
 * the area's first cell creates the counters or the blinds, and Dispose destroys them.
 */
#include "game/board_view/areas/expansion_area_view.h"

#include "engine/render/sprite_renderer.h"
#include "framework/ui/visual/shared_material_cache.h"
#include "game/board_view/areas/expansion_area_blinder.h"
#include "game/board_view/areas/expansion_area_blinder_view.h"
#include "game/board_view/effects/board_fx.h"
#include "game/board_view/grid_view.h"
#include "game/content/data/catalogs.h"
#include "game/content/game_data.h"
#include "game/level_ui/hud_objective_item.h"
#include "game/services/game_events.h"

namespace quillby::game {

COMPONENT(ExpansionAreaView);

void ExpansionAreaView::Describe(Fields<ExpansionAreaView>& fields) {
    fields.Base<ElementView>();
    FIELD(m_objectiveItemContainer);
    FIELD(m_objectiveItemTemplate);
    FIELD(m_objectiveSprites);
    FIELD(m_centerRenderer);
    FIELD(m_borders);
    FIELD(m_dissolveMaterial);
    FIELD(m_revealFx);
    FIELD(m_revealSpeed);
    FIELD(m_revealFxTimingOffset);
    FIELD(m_blinderTemplate);
    FIELD(m_legacyDisabledItem);
}

// SetExpansionArea and Reveal both ask this anew, so the answer must stay the same between them,
// or the reveal would not match what was set up.
bool ExpansionAreaView::UseLegacyVisuals() {
    return GameData::Get()->IsLegacy();
}

// The mean of the cells' positions, not the middle of their bounds, so an uneven shape pulls it
// towards its fuller side. The area must not be empty, as its size is the divisor.
Vec3 ExpansionAreaView::GetCenter(const game::GridView& gridView, std::span<const Point> area) {
    Vec3 sum;
    for (const Point cell : area) sum += gridView.PointToWorldPosition(cell);
    return sum / static_cast<float>(area.size());
}

// Reaches one cell past the area on all sides: columns 2 to 4 and rows 1 to 2 give the positions
// of (1, 0) and (5, 3). The area must have at least one cell.
auto ExpansionAreaView::GetRevealExtents(const game::GridView& gridView, std::span<const Point> area) -> Extents {
    const auto [left, right] = std::ranges::minmax(area, {}, &Point::x);
    const auto [bottom, top] = std::ranges::minmax(area, {}, &Point::y);
    return {gridView.PointToWorldPosition({left.x - 1, bottom.y - 1}).XY(),
            gridView.PointToWorldPosition({right.x + 1, top.y + 1}).XY()};
}

void ExpansionAreaView::SetExpansionArea(std::vector<Point> area, std::span<const Objective> objectives) {
    m_area = std::move(area);
    const bool isLegacy = UseLegacyVisuals();
    for (const Ref<SceneObject>& part : m_legacyDisabledItem) part->SetActive(isLegacy);
    m_objectiveItemContainer->SetActive(false);
    if (isLegacy) SetBorder();

    // A view at any other cell stops here, so the counters or blinds are made once for the area.
    if (Position() != m_area.front()) return;
    if (isLegacy) {
        InitObjectives(objectives, GetCenter(*m_gridView, m_area));
    } else {
        InitBlinders(objectives);
    }
}

void ExpansionAreaView::Dispose(bool immediate) {
    EventManager::Unregister<GameEvents::Ingame::ObjectiveUpdated>(this);
    // The lists are emptied before their objects are destroyed, so a second call finds nothing
    // left to destroy.
    for (const ObjectiveItem& item : std::exchange(m_items, {})) DestroyImmediate(item.view->GetSceneObject());
    for (const auto& blinder : std::exchange(m_blinders, {})) DestroyImmediate(blinder->GetSceneObject());
    ElementView::Dispose(immediate);
}

Ref<HudObjectiveItem> ExpansionAreaView::GetObjectiveItem(ObjectiveType type) const {
    // A blind shows just the first objective, so its counter is returned whatever type is asked
    // for. The legacy counters are matched by type, and null means that this view has none.
    if (m_blinderMain) return m_blinderMain->GetObjectiveItem();
    for (const auto& [view, status] : m_items) {
        if (status.type == type) return view;
    }
    return nullptr;
}

// In the legacy look, an empty routine makes this view move the front, and a given one makes it
// wait for that routine. The blinds ignore the argument, and a view without blinds returns an
// empty routine.
Routine ExpansionAreaView::Reveal(Routine mainViewCo) {
    return UseLegacyVisuals() ? RunGameGridRoutine(this, CoReveal(mainViewCo)) : RevealBlinders();
}

void ExpansionAreaView::InitBlinders(std::span<const Objective> objectives) {
    const auto partitions = ExpansionAreaBlinder::PartitionAreas(m_area);
    const size_t largest = ExpansionAreaBlinder::FindLargestPartition(partitions);
    for (const ExpansionAreaBlinder::Partition& partition : partitions) {
        const Ref<ExpansionAreaBlinderView> blinder = Instantiate(m_blinderTemplate, this);
        const Extents extents = GetRevealExtents(*m_gridView, partition);
        const Vec2 size = extents.Size() / m_gridView->GridScale();
        blinder->GetTransform()->SetPosition((extents.bottomLeft + extents.topRight) / 2);
        blinder->SetExtents(size.x, size.y, ExpansionAreaBlinder::GetWidthInCells(partition));
        // Before the blind is added, the list's size equals the partition's index, provided that
        // the list was empty at the start. This has to come before InitObjectives, which skips a
        // blind that is not main.
        blinder->SetMain(m_blinders.size() == largest);
        blinder->InitObjectives(objectives, m_objectiveSprites);
        blinder->SetSorting(m_sorting, GridView::GetSortingOrder(Position()));
        m_blinders.push_back(blinder);
    }
    // The area has a first cell whenever this runs, so there is at least one partition and the
    // index is valid.
    m_blinderMain = m_blinders[largest];
}

Routine ExpansionAreaView::RevealBlinders() {
    constexpr int ABOVE_NEW_PIECES = 5000;
    Routine main;
    for (const Ref<ExpansionAreaBlinderView>& blinder : m_blinders) {
        // Raised before the roll-up starts, so that the blinds are still drawn over what appears
        // beneath them.
        blinder->SetSorting(m_sorting, GridView::GetSortingOrder(m_area.front()) + ABOVE_NEW_PIECES);
        const Routine reveal = RunGameGridRoutine(this, blinder->CoReveal());
        // All the blinds roll at the same time, and the caller gets the main one's routine to wait
        // for.
        if (blinder == m_blinderMain) main = reveal;
    }
    return main;
}

void ExpansionAreaView::InitObjectives(std::span<const Objective> objectives, Vec3 position) {
    if (objectives.empty()) return;
    // A shrink begun by CoReveal may still be running and would pull the scale away from the 1 set
    // below.
    Tween::Cancel(m_objectiveItemContainer);
    m_objectiveItemContainer->SetActive(true);
    m_objectiveItemContainer->SetLocalScale(1);
    m_objectiveItemContainer->SetPosition(position);
    for (const Objective& objective : objectives) {
        const ObjectiveItem& item =
            m_items.emplace_back(Instantiate(m_objectiveItemTemplate, m_objectiveItemContainer),
                                 rules::ObjectiveStatus{{.target = objective.target}, objective.type});
        item.view->SetIcon(m_objectiveSprites->GetSprite(objective.type));
        item.view->SetStatus(item.status);
    }
    // Registered only when there are counters to update; Dispose unregisters in either case.
    EventManager::Register<GameEvents::Ingame::ObjectiveUpdated>(this, &ExpansionAreaView::ObjectiveUpdated);
}

void ExpansionAreaView::ObjectiveUpdated(ObjectiveType type, int64_t collected, int64_t maxValue) {
    for (auto& [view, status] : m_items) {
        if (status.type != type) continue;
        // The target is taken from the event as well, so a changed maximum shows up in the
        // counter.
        status.target = maxValue;
        status.current = collected;
        view->SetStatus(status);
    }
}

// Picks the border pieces for this cell by looking at its neighbours, one corner at a time. Pieces
// that do not apply are switched off too, so an earlier area leaves nothing behind.
void ExpansionAreaView::SetBorder() {
    struct Side {
        std::string_view piece;
        std::string_view name;
        Point step;
    };
    constexpr Side COLUMNS[] = {{"left", "Left", {-1, 0}}, {"right", "Right", {1, 0}}};
    constexpr Side ROWS[] = {{"top", "Top", {0, 1}}, {"bottom", "Bottom", {0, -1}}};

    const auto has = [this](Point step) { return std::ranges::find(m_area, Position() + step) != m_area.end(); };
    const auto show = [this](std::string_view name, bool isShown) {
        // A border set may lack a piece, and its name is then passed over.
        if (const Ref<SceneObject> piece = m_borders->FindChild(name)) piece->SetActive(isShown);
    };
    for (const Side& column : COLUMNS) {
        for (const Side& row : ROWS) {
            // For an area of (0, 0) and (1, 0), the view at (0, 0) ends on the left and at the
            // top. Its top left corner shows left, top and innerTopLeft. To the right the area
            // goes on and the diagonal is free, so the top right corner shows
            // straightTopRightRight.
            const bool columnEnds = !has(column.step);
            const bool rowEnds = !has(row.step);
            const bool hasDiagonal = has(column.step + row.step);
            const std::string corner = fmt::format("{}{}", row.name, column.name);
            show(column.piece, columnEnds);
            show(row.piece, rowEnds);
            show("inner" + corner, columnEnds && rowEnds);
            show(fmt::format("outer{}{}", corner, column.name), hasDiagonal && columnEnds);
            show(fmt::format("outer{}{}", corner, row.name), hasDiagonal && rowEnds);
            show(fmt::format("straight{}{}", corner, column.name), !hasDiagonal && rowEnds && !columnEnds);
            show(fmt::format("straight{}{}", corner, row.name), !hasDiagonal && columnEnds && !rowEnds);
        }
    }
}

// All the area's covers share one material, whose dissolving front the first view moves across them.
Steps ExpansionAreaView::CoReveal(Routine mainViewCo) {
    if (m_objectiveItemContainer->IsActiveSelf()) {
        Tween::Scale(m_objectiveItemContainer, 0, 0.3f).Ease(Ease::InSine).Clock(GridClock());
    }
    const Ref<Material> dissolve = SharedMaterialCache::Instance()->Get(m_dissolveMaterial);
    // The renderers' own materials are kept, so that they can be put back when the reveal is over.
    std::vector<std::pair<Ref<SpriteRenderer>, Ref<Material>>> materials;
    for (const Ref<SpriteRenderer>& renderer : GetComponentsInChildren<SpriteRenderer>()) {
        materials.emplace_back(renderer, renderer->SharedMaterial());
        renderer->SetMaterial(dissolve);
    }

    const Extents extents = GetRevealExtents(*m_gridView, m_area);
    // Extents of 4 by 3 have a diagonal of 5, which at a speed of 10 takes half a second.
    const float sweepTime = extents.Size().Length() / m_revealSpeed;
    ScheduleRevealFx(*dissolve, extents, sweepTime);
    EventManager::Fire<GameEvents::Ingame::ExpansionAreaRevealStarted>(this);
    if (mainViewCo) {
        co_yield mainViewCo;
    } else {
        const auto moveFront = [dissolve, extents](float t) {
            const Vec2 front = Lerp(extents.bottomLeft, extents.topRight, t);
            dissolve->SetFloat("_GradWorldPosX", front.x);
            dissolve->SetFloat("_GradWorldPosY", front.y);
        };
        // The material is shared and may still hold the front from an earlier reveal, so it is
        // reset before the tween's first step.
        moveFront(0);
        co_yield Co::Wait(Tween::Value(this, 0, 1, sweepTime, moveFront).Clock(GridClock()));
    }

    for (const auto& [renderer, material] : materials) renderer->SetMaterial(material);
    // With its own material back, the cover would be visible again, so it is hidden in the same
    // step, with no wait in between.
    for (const Ref<SceneObject>& part : m_legacyDisabledItem) part->SetActive(false);
    EventManager::Fire<GameEvents::Ingame::ExpansionAreaRevealEnded>(this);
}

// For the moment at which the front passes this cell.
void ExpansionAreaView::ScheduleRevealFx(const Material& dissolve, const Extents& extents, float sweepTime) {
    // The front is a slanted line, so the cell's place is measured along the direction in which it
    // moves. At 0 degrees, a cell 4 units from the left of extents 10 wide has a share of 0.4.
    // With a sweep of 2 seconds, the burst comes after 0.8 seconds plus the offset.
    const Vec2 direction = Vec2::RIGHT.Rotated(-dissolve.GetFloat("_Degrees"));
    const Vec3 position = m_visualsRoot->Position();
    const float share = Dot(direction, position.XY() - extents.bottomLeft) / Dot(direction, extents.Size());
    Invoke(
        this, [this, position] { EmitFx(m_revealFx, position); }, m_revealFxTimingOffset + sweepTime * share,
        GridClock());
}

}  // namespace quillby::game
