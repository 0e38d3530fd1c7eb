/*
 * Converts tile stacks between a flat list, outermost first, and a chain linked through `child`.
 * BuildHierarchy links the list and stamps every link with one composite id; the constructor from
 * a chain flattens it again, which is also how RecomputeCompositeTileTypeId gets a fresh id.
 * Equality of tiles follows the whole chain but ignores the composite ids.
 */
#include "shared/config/board/grouped_tile_type.h"

#include <cstdint>
#include "base/text.h"

namespace quillby {

namespace {

// The first list that both tiles carry decides; the lists after it are not compared.
bool HaveSameComponentData(const GroupedTileType& a, const GroupedTileType& b) {
    // One filled side is enough for a list to decide: a tile with `consumes` never equals one
    // without, and if both consume the same, their paths may differ.
    if (!a.consumes.empty() || !b.consumes.empty()) return a.consumes == b.consumes;
    if (!a.itemGroups.empty() || !b.itemGroups.empty()) return a.itemGroups == b.itemGroups;
    return a.path == b.path;
}

}  // namespace

GroupedTileType::GroupedTileType(const GroupedTileType& other, int compositeTileTypeId) : GroupedTileType(other) {
    m_compositeTileTypeId = compositeTileTypeId;
    // RecomputeCompositeTileTypeId leaves this id alone, so it still tells what was spawned after
    // outer tiles are gone.
    m_compositeTileTypeIdOnSpawn = compositeTileTypeId;
}

const GroupedTileType& GroupedTileType::None() {
    static const GroupedTileType none;
    return none;
}

void GroupedTileType::RecomputeCompositeTileTypeId() {
    // A negative id marks a chain built without strict composition, which must stay at -1.
    if (m_compositeTileTypeIdOnSpawn >= 0)
        m_compositeTileTypeId = CompositeGroupedTileType(*this).GetCompositeTileTypeId();
}

const GroupedTileType& GroupedTileType::GetBottomTile() const {
    return child ? child->GetBottomTile() : *this;
}

bool GroupedTileType::operator==(const GroupedTileType& other) const {
    if (type != other.type || group != other.group || hp != other.hp || tileGroup != other.tileGroup ||
        effectDirection != other.effectDirection || !HaveSameComponentData(*this, other)) {
        return false;
    }
    // Chains of different depth are unequal, because one of them runs out of children first.
    return child && other.child ? *child == *other.child : !child && !other.child;
}

std::string GroupedTileType::ToString() const {
    return fmt::format("{}{}{}hp", type, group == MatchGroup::None ? "" : NameOf(group), hp);
}

void GroupedTileType::Describe(Fields<GroupedTileType>& fields) {
    FIELD(type);
    FIELD(group).OmitDefault();
    FIELD(hp).OmitDefault();
    FIELD(tileGroup).OmitDefault();
    FIELD(consumes).OmitDefault();
    FIELD(path).OmitDefault();
    FIELD(itemGroups).OmitDefault();
    FIELD(effectDirection).OmitDefault();
}

CompositeGroupedTileType::CompositeGroupedTileType(const GroupedTileType& chain) {
    // The walk follows the original links, so resetting the child of each copy does not cut it
    // short.
    for (const GroupedTileType* tile = &chain; tile; tile = tile->child.get()) tiles.emplace_back(*tile).child.reset();
}

int CompositeGroupedTileType::GetCompositeTileTypeId() const {
    // Only types and depth count, not colour or hit points. If MaxValue were 100, types 5 and 7
    // would give 105 + 207 = 312. An empty stack gives 0.
    auto depthOffset = static_cast<std::uint32_t>(TileType::MaxValue);
    std::uint32_t id = 0;
    for (const GroupedTileType& tile : tiles) {
        id += depthOffset + static_cast<std::uint32_t>(tile.type);
        depthOffset *= 2;
    }
    return static_cast<int>(id);
}

std::optional<GroupedTileType> CompositeGroupedTileType::BuildHierarchy(bool strictComposition) const {
    const int id = strictComposition ? GetCompositeTileTypeId() : -1;
    std::optional<GroupedTileType> chain;
    // Runs from the innermost tile outwards, because a child is const once linked and must be
    // complete before it is wrapped.
    for (auto tile = tiles.rbegin(); tile != tiles.rend(); ++tile) {
        GroupedTileType outer(*tile, id);
        if (chain) outer.child = std::make_shared<const GroupedTileType>(std::move(*chain));
        chain = std::move(outer);
    }
    return chain;
}

std::string CompositeGroupedTileType::ToString() const {
    std::vector<std::string> names;
    for (const GroupedTileType& tile : tiles) names.push_back(tile.ToString());
    return Join(names, " + ");
}

void CompositeGroupedTileType::Describe(Fields<CompositeGroupedTileType>& fields) {
    FIELD(tiles);
}

}  // namespace quillby
