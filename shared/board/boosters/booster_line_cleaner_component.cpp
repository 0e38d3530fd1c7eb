/*
 * Clears a row, a column or both by sending rays outwards from one origin, a step at a time.
 * Combined decides the shape and the origin before the activation starts; Step then waits out the
 * delay, loads the rays once and advances them until all that belong to the shape are done.
 * GetAffectedObjects works out the same lines at once, without touching the rays. Rays keep their
 * state between steps, so they must be loaded before they are blocked or fired.
 */
#include "shared/board/boosters/booster_line_cleaner_component.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "shared/board/boosters/blast_area.h"
#include "shared/board/boosters/booster_chain_resolver.h"
#include "shared/board/elements/element_support.h"
#include "shared/board/grid.h"
#include "shared/board/layer_instance.h"
#include "shared/board/tile_instance.h"
#include "shared/config/static_configuration.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {
namespace {

using Direction = BoosterActivationDirection;

Point AxisOf(Direction direction) {
    // Whatever isn't horizontal counts as vertical, here and in AcrossOf.
    return direction == Direction::Horizontal ? Point{1, 0} : Point{0, 1};
}
Point AcrossOf(Direction direction) {
    return direction == Direction::Horizontal ? Point{0, 1} : Point{1, 0};
}

// Sorts by a key that is worked out once for each item instead of at each comparison. The sort makes the same
// comparisons as one by the key itself, so it leaves the items in the same order.
template <class Item, class Key>
void SortByKey(std::vector<Item*>& items, Key key) {
    constexpr std::size_t ON_STACK = 64;
    // Longer lists are sorted in place with the key worked out at each comparison, as the array
    // below has a fixed size.
    if (items.size() > ON_STACK) {
        std::ranges::sort(items, {}, key);
        return;
    }
    struct Keyed {
        std::int64_t key;
        Item* item;
    };
    std::array<Keyed, ON_STACK> keyed;
    for (std::size_t i = 0; i < items.size(); ++i) keyed[i] = {key(items[i]), items[i]};
    std::sort(keyed.begin(), keyed.begin() + items.size(),
              [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    for (std::size_t i = 0; i < items.size(); ++i) items[i] = keyed[i].item;
}

// Ties are broken, so any sort gives the same order. The keys rank by distance first, then by id, or by row and column
// for cells, which lie on the grid.
void SortByDistance(AffectedObjects& affected, Point origin) {
    const auto objectOrder = [origin](const GridObjectInstance* object) {
        // The distance fills the upper 32 bits and the id the lower ones. The id is shifted to
        // start at 0, since a negative one would set the upper bits and drown the distance: id -1
        // becomes 2147483647, which still fits.
        return std::int64_t{Point::ManhattanDistance(origin, object->Position())} << 32 |
               (std::int64_t{object->Id()} - std::numeric_limits<std::int32_t>::min());
    };
    SortByKey(affected.tiles, objectOrder);
    SortByKey(affected.layers, objectOrder);
    SortByKey(affected.cells, [origin](const Cell* cell) {
        // Row and column get 20 bits each, so neither may be negative or reach 2^20. At equal
        // distance, a cell in row 4 comes before one in row 5, whatever their columns.
        return std::int64_t{Point::ManhattanDistance(origin, cell->Position())} << 40 | std::int64_t{cell->Y()} << 20 |
               cell->X();
    });
}

}  // namespace

BoosterCombinations BoosterLineCleanerComponent::GetCombination() const {
    switch (m_combination) {
        case CombinationType::Cross: return BoosterCombinations::LineClearDouble;
        case CombinationType::Wide: return BoosterCombinations::LineClearBomb;
        default: return BoosterCombinations::None;
    }
}

void BoosterLineCleanerComponent::Describe(BoosterInstanceMetaData& metaData) const {
    metaData.combinationType = m_combination;
    metaData.activationDirection = m_direction;
}

void BoosterLineCleanerComponent::SetInstanceConfig(const CoreConfiguration& coreConfig,
                                                    const PrimitiveHashtable& config) {
    m_direction = config.GetBool("horizontal") ? Direction::Horizontal : Direction::Vertical;
    // Both block settings are optional; without them the members keep the values they had.
    if (config.Has("block")) m_blockDirection = GetEnum<EffectDirection>(config, "block");
    if (config.Has("blockRange")) m_blockRange = config.GetInt("blockRange");
    m_delay.Configure(coreConfig, config);
}

void BoosterLineCleanerComponent::GetAffectedObjects(Gamelogic& gamelogic, AffectedObjects& affected) {
    // A line cleaner used up by its partner clears nothing itself.
    if (m_combination == CombinationType::Destroy) return;
    const Point origin = m_activationPoint.value_or(Position());
    BlastArea area(gamelogic, Parent());
    // A plain line cleaner adds one line here, a cross two, and a wide one six: three rows and
    // three columns.
    for (const Direction direction : {Direction::Horizontal, Direction::Vertical}) {
        if (!Clears(direction)) continue;
        area.AddLine(origin, AxisOf(direction), RANGE);
        if (m_combination != CombinationType::Wide) continue;
        area.AddLine(origin - AcrossOf(direction), AxisOf(direction), RANGE);
        area.AddLine(origin + AcrossOf(direction), AxisOf(direction), RANGE);
    }
    area.Collect(affected);
    SortByDistance(affected, Position());
}

void BoosterLineCleanerComponent::Combined(Gamelogic& gamelogic, BoosterComponent* other, bool isSelected) {
    BoosterComponent::Combined(gamelogic, other, isSelected);
    m_activationPoint = CombinationPoint(other, isSelected);
    // Two line cleaners combine even when combos are switched off. The moved one becomes the cross
    // and the other is used up.
    if (other->GetBoosterType() == BoosterType::LineCleaner) {
        m_combination = isSelected ? CombinationType::Cross : CombinationType::Destroy;
    } else if (gamelogic.StaticConfiguration().useBoosterCombos) {
        // With a bomb the line cleaner does the work, whichever of the two was moved. With any
        // other partner it is used up.
        m_combination = other->GetBoosterType() == BoosterType::Bomb ? CombinationType::Wide : CombinationType::Destroy;
    }
}

bool BoosterLineCleanerComponent::WillRotateIfCombined(Gamelogic&, const BoosterComponent* other,
                                                       bool isSelected) const {
    const Point offset = other->Parent()->Position() - Position();
    // The product is taken by component, so it is zero unless the partner lies along the line. For
    // a horizontal cleaner, (1, 0) gives (1, 0) and means rotate, while (0, 1) gives zero.
    if (other->GetBoosterType() == BoosterType::Cross) return offset * AxisOf(m_direction) != Point{};
    // Two parallel cleaners on one line, such as horizontal ones side by side, would both clear
    // that line. The one that wasn't moved reports a turn.
    return !isSelected && other->GetBoosterType() == BoosterType::LineCleaner &&
           other->ActivationDirection() == m_direction && offset * AcrossOf(m_direction) == Point{};
}

void BoosterLineCleanerComponent::Reset() {
    BoosterComponent::Reset();
    m_combination = CombinationType::None;
    m_activationPoint.reset();
    m_delay.Restart();
}

void BoosterLineCleanerComponent::StartActivation(Gamelogic& gamelogic) {
    BoosterComponent::StartActivation(gamelogic);
    m_activationStep = 0;
    m_damaged.Clear();
}

bool BoosterLineCleanerComponent::Step(BoosterChainResolver& chainResolver) {
    // Waiting calls don't raise m_activationStep, so the block range counts firing steps alone.
    if (m_delay.Wait()) return false;
    // Loaded once per activation, after the delay, so the carpets beside the booster are read as
    // they are when it fires.
    if (m_activationStep == 0) LoadRays(chainResolver.Gamelogic());
    // Comes before the lanes fire, so that a ray due to be blocked in this step is stopped before
    // its shot.
    ApplyBlocks();
    if (Clears(Direction::Horizontal)) FireLanes(chainResolver, m_rows, Direction::Horizontal);
    if (Clears(Direction::Vertical)) FireLanes(chainResolver, m_columns, Direction::Vertical);
    ++m_activationStep;

    const Grid& grid = chainResolver.Gamelogic().GridControl().Grid();
    const Point origin = m_activationPoint.value_or(Position());
    // A cross or wide cleaner goes on until both its rows and its columns are done; the finished
    // one doesn't end the other.
    if (Clears(Direction::Horizontal) && !IsDone(m_rows, origin.x, grid.Width())) return false;
    if (Clears(Direction::Vertical) && !IsDone(m_columns, origin.y, grid.Height())) return false;
    // A repeat starts from the booster's own cell, not from where the combination fired.
    m_activationPoint.reset();
    return true;
}

bool BoosterLineCleanerComponent::EndActivation() {
    const bool firesAgain = BoosterComponent::EndActivation();
    // A repeat has its own restart of the delay, apart from the full Restart in Reset.
    if (firesAgain) m_delay.RestartForRepeat();
    return firesAgain;
}

bool BoosterLineCleanerComponent::Clears(Direction direction) const {
    return m_direction == direction || m_combination == CombinationType::Cross ||
           m_combination == CombinationType::Wide;
}

// Every ray starts with the booster's carpet; a side ray also takes that of the cell beside the booster.
void BoosterLineCleanerComponent::LoadRays(Gamelogic& gamelogic) {
    GridControl& gridControl = gamelogic.GridControl();
    const auto lineOf = [](LayerType carpet) { return Line{{.carpet = carpet}, {.carpet = carpet}}; };
    const auto lineBeside = [&](Point offset) {
        // Read beside the booster's own position, even when a combination fires from another
        // point.
        const LayerType present = Cell::GetCarpetType(gridControl.Grid().Get(Position() + offset), &gridControl);
        return lineOf(Carpet::GetCarpetSpreadPrecedence(SpreadsCarpetType(), present));
    };
    // The sides must match FireLanes: the one above or to the right goes with origin + across, the
    // one below or to the left with origin - across.
    m_rows = {lineOf(SpreadsCarpetType()), lineBeside({0, 1}), lineBeside({0, -1})};
    m_columns = {lineOf(SpreadsCarpetType()), lineBeside({1, 0}), lineBeside({-1, 0})};
}

void BoosterLineCleanerComponent::ApplyBlocks() {
    // With a range of 2, steps 0 and 1 fire freely and the ray is blocked from step 2 on; with 0
    // it is blocked from the start. Side rays are not affected.
    if (m_activationStep < m_blockRange) return;
    switch (m_blockDirection) {
        // Forward means rising x for rows and rising y for columns.
        case EffectDirection::Right: m_rows.middle.forward.isBlocked = true; break;
        case EffectDirection::Left: m_rows.middle.backward.isBlocked = true; break;
        case EffectDirection::Up: m_columns.middle.forward.isBlocked = true; break;
        case EffectDirection::Down: m_columns.middle.backward.isBlocked = true; break;
        default: break;
    }
}

void BoosterLineCleanerComponent::FireLanes(BoosterChainResolver& chainResolver, Lanes& lanes, Direction direction) {
    const Point origin = m_activationPoint.value_or(Position());
    const Point across = AcrossOf(direction);
    FireForward(chainResolver, lanes.middle, origin, direction);
    FireBackward(chainResolver, lanes.middle, origin, direction);
    // The side lanes are loaded for each shape but fired for the wide one alone.
    if (m_combination != CombinationType::Wide) return;
    FireForward(chainResolver, lanes.higher, origin + across, direction);
    FireForward(chainResolver, lanes.lower, origin - across, direction);
    FireBackward(chainResolver, lanes.higher, origin + across, direction);
    FireBackward(chainResolver, lanes.lower, origin - across, direction);
}

bool BoosterLineCleanerComponent::IsDone(const Lanes& lanes, int origin, int size) const {
    // Outside the wide shape the side rays never fire and so wouldn't run out by firing; waiting
    // for them could keep the activation from ending.
    const bool areSidesDone =
        m_combination != CombinationType::Wide || (lanes.higher.IsExhausted() && lanes.lower.IsExhausted());
    return HasLeftBoard(origin, size) || (lanes.middle.IsExhausted() && areSidesDone);
}

}  // namespace quillby::rules
