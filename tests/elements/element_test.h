#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "shared/board/grid.h"
#include "shared/board/layer_instance.h"
#include "shared/board/tile_instance.h"
#include "shared/config/board/lists.h"
#include "tests/support/rules/test_game.h"

// What the tests of boosters, obstacles and features share.
namespace quillby::test {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using Settings = std::vector<KeyValue>;

// A board that nothing new falls into, so that its drawing tells the whole story.
inline TestLevel Still(std::string_view rows, TileLegend legend = {}) {
    TestLevel level(rows, std::move(legend));
    level.NoRefill();
    return level;
}

// One argument of each report of that name.
inline std::vector<std::string> Arguments(const TestGame& game, std::string_view name, int index) {
    std::vector<std::string> values;
    for (const std::string& arguments : game.reports.Of(name)) values.push_back(Split(arguments, ' ').at(index));
    return values;
}

// The board with an 'x' on each of the cells.
inline std::string CellMap(const TestGame& game, const std::vector<Point>& cells) {
    std::string map;
    for (int y = game.Grid().Height() - 1; y >= 0; --y) {
        for (int x = 0; x < game.Grid().Width(); ++x) map += IndexOf(cells, Point{x, y}) < 0 ? '.' : 'x';
        if (y > 0) map += '/';
    }
    return map;
}

// The cells that boosters have hit in the last action.
inline std::string HitMap(const TestGame& game) {
    std::vector<Point> cells;
    for (const std::string& position : Arguments(game, "BoosterHit", 2)) {
        const std::vector<std::string> coordinates = Split(position, ',');
        cells.push_back({std::stoi(coordinates[0]), std::stoi(coordinates[1])});
    }
    return CellMap(game, cells);
}

// Sets a key of a definition's first component.
inline void Configure(GridObjectConfig& definition, const std::string& key, const std::string& value) {
    Settings& settings = definition.components.front().config;
    std::erase_if(settings, [&](const KeyValue& setting) { return setting.key == key; });
    settings.push_back({key, value});
}

inline void OverrideAt(TestLevel& level, Point cell, ComponentType component, const Settings& settings) {
    Override entry = {cell.x, cell.y, {}};
    for (const auto& [key, value] : settings) entry.fields.push_back({component, key, value});
    level.Board().grid.componentOverrides.push_back(entry);
}

inline GroupedTileType WithPath(TileType type, std::vector<Point> path, int hp = 1) {
    GroupedTileType tile = WithHp(type, hp);
    tile.path = std::move(path);
    return tile;
}

}  // namespace quillby::test
