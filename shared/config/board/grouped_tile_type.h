#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/record/record.h"
#include "shared/config/board/board_enums.h"
#include "shared/config/board/objective.h"
#include "shared/config/board/point.h"

namespace quillby {

// A tile as a level describes it: its type with colour, hit points and the data that its components read. At run time
// a tile that frames another is a chain linked through `child`. Children never change, so copies share them.
struct GroupedTileType {
    TileType type = TileType::None;
    MatchGroup group = MatchGroup::None;
    int hp = 1;
    // The tile group of the cell's initial fill or, on a cascade source, the spawner group of the cells below.
    int tileGroup = -1;
    std::shared_ptr<const GroupedTileType> child;
    std::vector<Objective> consumes;
    std::vector<Point> path;
    std::vector<MatchGroup> itemGroups;
    EffectDirection effectDirection = EffectDirection::None;

    GroupedTileType() = default;
    explicit GroupedTileType(TileType type, MatchGroup group = MatchGroup::None, int hp = 1)
        : type(type), group(group), hp(hp) {}
    GroupedTileType(TileType type, int tileGroup) : type(type), tileGroup(tileGroup) {}
    // A copy with both composite ids replaced.
    GroupedTileType(const GroupedTileType& other, int compositeTileTypeId);

    // What a choice answers when nothing can be chosen.
    static const GroupedTileType& None();

    // Names the exact stack for spawn limits; -1 when limits count the type alone.
    int CompositeTileTypeId() const { return m_compositeTileTypeId; }
    int CompositeTileTypeIdOnSpawn() const { return m_compositeTileTypeIdOnSpawn; }
    // Called when a stack has lost its outer tile, so that on-board limits count what is left of it.
    void RecomputeCompositeTileTypeId();

    // Its group, or else the colour of its type.
    MatchGroup Color() const { return group != MatchGroup::None ? group : GroupFromTileType(type); }
    const GroupedTileType& GetBottomTile() const;
    TileType GetBottomTileType() const { return GetBottomTile().type; }

    bool operator==(const GroupedTileType& other) const;
    std::string ToString() const;

    static void Describe(Fields<GroupedTileType>& fields);

private:
    int m_compositeTileTypeId = -1;
    int m_compositeTileTypeIdOnSpawn = -1;
};

// A stack of tiles as files hold it: a flat list, outermost first.
struct CompositeGroupedTileType {
    std::vector<GroupedTileType> tiles;

    CompositeGroupedTileType() = default;
    explicit CompositeGroupedTileType(const GroupedTileType& chain);
    explicit CompositeGroupedTileType(TileType type, MatchGroup group = MatchGroup::None, int hp = 1)
        : tiles{GroupedTileType(type, group, hp)} {}
    CompositeGroupedTileType(TileType type, int tileGroup) : tiles{GroupedTileType(type, tileGroup)} {}

    int GetCompositeTileTypeId() const;
    // The stack as a chain, with its composite id when strict. Nothing for an empty stack.
    std::optional<GroupedTileType> BuildHierarchy(bool strictComposition = true) const;

    bool operator==(const CompositeGroupedTileType&) const = default;
    std::string ToString() const;

    static void Describe(Fields<CompositeGroupedTileType>& fields);
};

}  // namespace quillby
