/*
 * Turns presses on a palette into edits of a board's records, checked against the rules. The tile
 * functions look types up in the rules and hand back a new stack by value: PaintTile builds one
 * afresh, while FrameStack first calls Unframe and then puts the new frames in front. A stack runs
 * from its outermost layer at the front to what is held at the back. PressBeltCell edits the belts
 * in place instead, and the index it returns is the one to pass with the next press.
 */
#include "tools/editor/level_editor_palette.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

namespace quillby::editor {
namespace {

using FlowTile = ConveyorBelt::FlowTile;
using BeltConfig = LevelEditorLevelData::ConveyorBeltConfig;

// The reference points into rules.tiles, so it lasts only while that list is left alone.
// StartHitPoints and MaxHitPoints answer 1 for a type that the rules lack, where this throws.
const TileObjectConfig& Definition(const StaticConfiguration& rules, TileType type) {
    const auto definition = std::ranges::find(rules.tiles, type, &TileObjectConfig::type);
    if (definition == rules.tiles.end()) throw std::invalid_argument(fmt::format("The rules have no {}", type));
    return *definition;
}

// A most of 0 means no upper bound, so only the lower one is tested. With a most of 3, hp 0 and 4
// throw, and 1 to 3 pass.
void CheckHitPoints(const StaticConfiguration& rules, TileType type, int hp) {
    const int most = MaxHitPoints(rules, type);
    if (hp < 1 || (most > 0 && hp > most)) {
        throw std::invalid_argument(most > 0 ? fmt::format("{} takes 1 to {} hit points", type, most)
                                             : fmt::format("{} takes at least 1 hit point", type));
    }
}

bool IsAt(const FlowTile& tile, Point cell) {
    return tile.x == cell.x && tile.y == cell.y;
}

// The steps along x and y are added, so diagonal neighbours do not count: from (4, 2), the cell
// (5, 2) gives 1, (5, 3) gives 2 and the cell itself 0.
bool IsBeside(const FlowTile& tile, Point cell) {
    return std::abs(tile.x - cell.x) + std::abs(tile.y - cell.y) == 1;
}

bool PointsAt(int x, int y, const FlowTile& tile) {
    return x == tile.x && y == tile.y;
}

std::vector<FlowTile>& Flow(BeltConfig& belt) {
    if (!belt.flowTiles) belt.flowTiles.emplace();
    return *belt.flowTiles;
}

// The belt that holds the cell, if any, and whether the cell is one of its ends.
struct Holder {
    int belt = -1;
    bool isEnd = false;
};

// Belts without a flow are skipped, and the first belt with the cell wins. The tile of a one-cell
// belt is first and last at once, so it counts as an end.
Holder HolderOf(const std::vector<BeltConfig>& belts, Point cell) {
    for (int i = 0; i < int(belts.size()); ++i) {
        const auto& flow = belts[std::size_t(i)].flowTiles;
        if (!flow) continue;
        const auto at = std::ranges::find_if(*flow, [&](const FlowTile& tile) { return IsAt(tile, cell); });
        if (at == flow->end()) continue;
        return {.belt = i, .isEnd = at == flow->begin() || at + 1 == flow->end()};
    }
    return {};
}

// The cell goes on after the last tile: the old last one now leads into it, and a first tile that was fed from the
// old last one, round a loop, is fed from its own side again.
void Append(std::vector<FlowTile>& flow, Point cell) {
    FlowTile& last = flow.back();
    FlowTile& first = flow.front();
    // The links are mended before push_back, which may move the storage and leave first and last
    // dangling. When the loop (1, 1), (2, 1), (2, 2), (1, 2) grows to (0, 2), the tile (1, 1)
    // loses its way in from (1, 2), and (1, 2) its way out to (1, 1).
    if (&first != &last && PointsAt(first.inX, first.inY, last)) first.inX = first.inY = -1;
    last.outX = last.outY = -1;
    flow.push_back({.x = cell.x, .y = cell.y});
}

void Prepend(std::vector<FlowTile>& flow, Point cell) {
    FlowTile& first = flow.front();
    FlowTile& last = flow.back();
    // The mirror of Append: a last tile that led into the old first one loses that link, since the
    // new tile now comes before it.
    if (&first != &last && PointsAt(last.outX, last.outY, first)) last.outX = last.outY = -1;
    first.inX = first.inY = -1;
    flow.insert(flow.begin(), {.x = cell.x, .y = cell.y});
}

}  // namespace

std::vector<TileType> FrameTypes(const StaticConfiguration& rules) {
    std::vector<TileType> frames;
    for (const TileObjectConfig& tile : rules.tiles) {
        if (tile.HasComponent(ComponentType::FramedTile) && std::ranges::find(frames, tile.type) == frames.end()) {
            frames.push_back(tile.type);
        }
    }
    return frames;
}

bool IsFrame(const StaticConfiguration& rules, TileType type) {
    const auto definition = std::ranges::find(rules.tiles, type, &TileObjectConfig::type);
    return definition != rules.tiles.end() && definition->HasComponent(ComponentType::FramedTile);
}

int StartHitPoints(const StaticConfiguration& rules, TileType type) {
    const auto definition = std::ranges::find(rules.tiles, type, &TileObjectConfig::type);
    return definition == rules.tiles.end() ? 1 : std::max(definition->hitPoints, 1);
}

int MaxHitPoints(const StaticConfiguration& rules, TileType type) {
    const auto definition = std::ranges::find(rules.tiles, type, &TileObjectConfig::type);
    return definition == rules.tiles.end() ? 1 : std::max(definition->maxHitPoints, 0);
}

CompositeGroupedTileType PaintTile(const StaticConfiguration& rules, const GroupedTile& tile) {
    // Random pieces skip the checks below, and the group and hp that came with them are ignored.
    if (tile.tile == TileType::MatchableRandom || tile.tile == TileType::MatchableRandomNonMatching) {
        return CompositeGroupedTileType(tile.tile, 0);
    }
    if (tile.tile == TileType::None) return CompositeGroupedTileType(TileType::None);
    // Called only for its throw. A type that the rules lack has a MaxHitPoints of 1, so
    // CheckHitPoints alone would let it pass with 1 hit point.
    Definition(rules, tile.tile);
    CheckHitPoints(rules, tile.tile, tile.hp);
    return CompositeGroupedTileType(tile.tile, tile.group, tile.hp);
}

CompositeGroupedTileType FrameStack(const StaticConfiguration& rules, const CompositeGroupedTileType& stack,
                                    std::span<const Frame> group) {
    CompositeGroupedTileType framed = Unframe(rules, stack);
    if (framed.tiles.empty() || framed.tiles.front().type == TileType::None) {
        throw std::invalid_argument("A frame needs something in the cell to hold");
    }
    std::vector<GroupedTileType> frames;
    for (const Frame& frame : group) {
        if (!IsFrame(rules, frame.tile)) throw std::invalid_argument(fmt::format("{} holds nothing", frame.tile));
        CheckHitPoints(rules, frame.tile, frame.hp);
        frames.emplace_back(frame.tile, MatchGroup::None, frame.hp);
    }
    // With Chain as a frame, [Chain, Brick] was cut to [Brick] above and now becomes [Chain,
    // Brick] with the new hit points. An empty group just leaves the stack unframed.
    framed.tiles.insert(framed.tiles.begin(), frames.begin(), frames.end());
    return framed;
}

CompositeGroupedTileType Unframe(const StaticConfiguration& rules, const CompositeGroupedTileType& stack) {
    CompositeGroupedTileType inner = stack;
    // A frame on its own is what the cell holds, not a frame around it.
    while (inner.tiles.size() > 1 && IsFrame(rules, inner.tiles.front().type)) inner.tiles.erase(inner.tiles.begin());
    return inner;
}

int PressBeltCell(std::vector<BeltConfig>& belts, int belt, Point cell) {
    const bool isLaying = belt >= 0 && belt < int(belts.size());
    const Holder holder = HolderOf(belts, cell);
    if (holder.belt >= 0) {
        // This comes before the test for an end, so that pressing a middle cell of the belt being
        // laid changes nothing instead of throwing.
        if (isLaying && holder.belt == belt) return belt;
        if (!holder.isEnd) {
            throw std::invalid_argument(fmt::format("That cell is on belt {} already", holder.belt + 1));
        }
        // Pressed on the end of another belt, the tool takes that one up.
        return holder.belt;
    }
    if (!isLaying) {
        belts.emplace_back().flowTiles.emplace().push_back({.x = cell.x, .y = cell.y});
        return int(belts.size()) - 1;
    }
    // The throw below needs a flow that has tiles, so a refused press leaves the belts as they
    // were.
    std::vector<FlowTile>& flow = Flow(belts[std::size_t(belt)]);
    if (flow.empty()) {
        flow.push_back({.x = cell.x, .y = cell.y});
    } else if (IsBeside(flow.back(), cell)) {
        // The back is tried first, so a cell beside both ends, or beside the tile of a one-cell
        // belt, goes on at the back.
        Append(flow, cell);
    } else if (IsBeside(flow.front(), cell)) {
        Prepend(flow, cell);
    } else {
        throw std::invalid_argument(fmt::format("Belt {} goes on from a cell beside one of its ends", belt + 1));
    }
    return belt;
}

}  // namespace quillby::editor
