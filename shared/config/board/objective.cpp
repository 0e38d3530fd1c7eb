/*
 * Translates between goals and the tiles, layers or match groups that they count. Two constant
 * lists of pairs are turned at compile time into lookup tables that work in both directions, and
 * the static functions of `Objective` read those tables. `ObjectiveFromTile` handles two tiles
 * before it looks at its table, so the tile mapping is not a plain mirror of its list. Match
 * groups have no table and take the way through tiles.
 */
#include "shared/config/board/objective.h"

#include <array>
#include <span>

namespace quillby {

namespace {

template <class Counted>
struct Pairing {
    ObjectiveType objective;
    Counted counted;
};

// Each row is read in both directions, so an objective or a tile may stand in one row only. In a
// second row for the same objective, the later tile would replace the earlier one.
constexpr Pairing<TileType> TILE_OBJECTIVES[] = {
    {ObjectiveType::CascadingBox, TileType::CascadingBox},
    {ObjectiveType::Red, TileType::MatchableRed},
    {ObjectiveType::Green, TileType::MatchableGreen},
    {ObjectiveType::Blue, TileType::MatchableBlue},
    {ObjectiveType::Purple, TileType::MatchablePurple},
    {ObjectiveType::Violet, TileType::MatchableViolet},
    {ObjectiveType::Orange, TileType::MatchableOrange},
    {ObjectiveType::Brick, TileType::Brick},
    {ObjectiveType::Rescue, TileType::RescueItem},
    {ObjectiveType::Chain, TileType::Chain},
    {ObjectiveType::CaseFile, TileType::CaseFile},
    {ObjectiveType::Camera, TileType::Camera},
    {ObjectiveType::LightBulb, TileType::LightBulb},
    {ObjectiveType::BubbleWrap, TileType::BubbleWrap},
    {ObjectiveType::PicketFence, TileType::PicketFence},
    {ObjectiveType::DonutBox, TileType::DonutBox},
    {ObjectiveType::Walnut, TileType::Walnut},
    {ObjectiveType::FireHose, TileType::FireHose},
    {ObjectiveType::TNT, TileType::TNT},
    {ObjectiveType::ColorTNT, TileType::ColorTNT},
    {ObjectiveType::Water, TileType::WaterDrain},
    {ObjectiveType::Bookshelf, TileType::Bookshelf},
    {ObjectiveType::Locket, TileType::Locket},
    {ObjectiveType::CustomShapeBlocker, TileType::CustomShapeBlocker},
    {ObjectiveType::DetectableSuitcase, TileType::DetectableSuitcase},
    {ObjectiveType::Rope, TileType::Rope},
    {ObjectiveType::InflatingBalloon, TileType::InflatingBalloon},
    {ObjectiveType::ElevatingBalloon, TileType::ElevatingBalloon},
    {ObjectiveType::CascadingBoxReskin, TileType::CascadingBoxReskin},
    {ObjectiveType::Hedgehog, TileType::Hedgehog},
    {ObjectiveType::LaundryMachine, TileType::LaundryMachine},
    {ObjectiveType::DetonatorPhone, TileType::DetonatorPhone},
    {ObjectiveType::LineBlocker, TileType::LineBlocker},
    {ObjectiveType::Pie, TileType::Pie},
    {ObjectiveType::CascadingTNT, TileType::CascadingTNT},
    {ObjectiveType::Safe, TileType::Safe},
    {ObjectiveType::Bush, TileType::Bush},
    {ObjectiveType::WineGlass1HP, TileType::WineGlass1HP},
    {ObjectiveType::PoisonBottle2HP, TileType::PoisonBottle2HP},
    {ObjectiveType::FlowerPot3HP, TileType::FlowerPot3HP},
    {ObjectiveType::LogShredder, TileType::LogShredder},
};

// One layer stands for each goal: `Net` leads to `Net1HP`, and only `Net1HP` leads back to `Net`.
// Other layers give None.
constexpr Pairing<LayerType> LAYER_OBJECTIVES[] = {
    {ObjectiveType::Dust, LayerType::Dust},
    {ObjectiveType::Reveal, LayerType::Reveal1x2},
    {ObjectiveType::Carpet, LayerType::Carpet},
    {ObjectiveType::Mud, LayerType::Mud},
    {ObjectiveType::Net, LayerType::Net1HP},
    {ObjectiveType::Blinders, LayerType::BlindersHz},
    {ObjectiveType::DoubleCarpet, LayerType::DoubleCarpet2},
    {ObjectiveType::ThreadWall, LayerType::ThreadWallVtLeft},
    {ObjectiveType::Mist, LayerType::Mist},
};

// A list of pairings as two tables indexed by number, since targeting asks for every cell of the board.
template <class Counted>
class Mapping {
public:
    // Runs at compile time for the constants below, so a row whose number does not fit the tables
    // stops the build instead of writing past them.
    constexpr explicit Mapping(std::span<const Pairing<Counted>> pairings) {
        for (const auto& [objective, counted] : pairings) {
            m_counted[static_cast<std::size_t>(objective)] = counted;
            m_objectives[static_cast<std::size_t>(counted)] = objective;
        }
    }

    Counted CountedBy(ObjectiveType objective) const { return At(m_counted, objective); }
    ObjectiveType ObjectiveOf(Counted counted) const { return At(m_objectives, counted); }

private:
    // The tile count sizes both tables, also those indexed by objective or layer, so the numbers
    // used in the rows must stay below it.
    static constexpr auto SIZE = static_cast<std::size_t>(TileType::MaxValue);

    template <class Value, class Key>
    static Value At(const std::array<Value, SIZE>& table, Key key) {
        // A negative number turns into a huge index here, so the one comparison catches both ends
        // of the range.
        const auto index = static_cast<std::size_t>(key);
        return index < SIZE ? table[index] : Value::None;
    }

    // Entries without a row keep the number 0, so the None promised for unlisted types relies on
    // None being 0 in each enumeration.
    std::array<Counted, SIZE> m_counted{};
    std::array<ObjectiveType, SIZE> m_objectives{};
};

constexpr Mapping<TileType> TILES(TILE_OBJECTIVES);
constexpr Mapping<LayerType> LAYERS(LAYER_OBJECTIVES);

}  // namespace

TileType Objective::TileFromObjective(ObjectiveType type) {
    return TILES.CountedBy(type);
}

ObjectiveType Objective::ObjectiveFromTile(TileType alias) {
    if (alias == TileType::WaterDrain) return ObjectiveType::None;  // A drain counts by being reached, not collected.
    // A second tile for the same goal. As a row in the list it would overwrite the tile that
    // `TileFromObjective` returns, so it is mapped here, in one direction.
    if (alias == TileType::CustomShapeBlockerPath) return ObjectiveType::CustomShapeBlocker;
    return TILES.ObjectiveOf(alias);
}

LayerType Objective::LayerFromObjective(ObjectiveType type) {
    return LAYERS.CountedBy(type);
}

ObjectiveType Objective::ObjectiveFromLayer(LayerType alias) {
    return LAYERS.ObjectiveOf(alias);
}

// A goal that counts no tile, such as `Dust`, hands TileType::None to `GroupFromTileType`.
MatchGroup Objective::MatchGroupFromObjective(ObjectiveType type) {
    return GroupFromTileType(TileFromObjective(type));
}

// Goes through `ObjectiveFromTile`, so its special cases apply here too.
ObjectiveType Objective::ObjectiveFromMatchGroup(MatchGroup group) {
    return ObjectiveFromTile(TileTypeFromGroup(group));
}

bool Objective::operator==(const Objective& other) const {
    return type == other.type && target == other.target && autoCount == other.autoCount &&
           autoCountType == other.autoCountType;
}

// Includes `order`, which equality ignores: two goals that compare equal can still differ as
// records.
void Objective::Describe(Fields<Objective>& fields) {
    FIELD(type);
    FIELD(target);
    FIELD(autoCount).OmitDefault();
    FIELD(autoCountType).OmitDefault();
    FIELD(order).OmitDefault();
}

}  // namespace quillby
