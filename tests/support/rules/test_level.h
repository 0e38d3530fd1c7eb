#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shared/config/board/level_configuration.h"
#include "shared/config/core_configuration.h"
#include "shared/config/economy/economy_configuration.h"
#include "shared/config/session_configuration.h"
#include "shared/config/static_configuration.h"
#include "shared/rules/configuration_snapshot.h"

// A drawn board may hold "??" before a "/", which has meant nothing else since C++17.
#pragma clang diagnostic ignored "-Wtrigraphs"

namespace quillby::test {

// What a symbol of a drawn board stands for: a tile, or a stack of them with the outermost first.
struct TileStack : CompositeGroupedTileType {
    TileStack(TileType type) : CompositeGroupedTileType(type) {}
    TileStack(const GroupedTileType& tile) : CompositeGroupedTileType(tile) {}
    TileStack(std::vector<GroupedTileType> stack) { tiles = std::move(stack); }
};

inline GroupedTileType WithHp(TileType type, int hp) {
    return GroupedTileType(type, MatchGroup::None, hp);
}
inline TileStack Framed(TileType frame, TileType content, int frameHp = 1) {
    return std::vector{WithHp(frame, frameHp), GroupedTileType(content)};
}

using TileLegend = std::map<char, TileStack>;
using LayerLegend = std::map<char, std::vector<LayerType>>;

// A level drawn as text, played with the game's own definitions and prices. Rows run from the top and are divided by
// '/'; blanks are skipped. Points count from the bottom left.
//
//     TestLevel("RRG/GBR/xBG", {{'x', WithHp(TileType::CaseFile, 2)}}).Layers("d../.../...").NoRefill()
//
//     R G B P V C O W  colours          - |  line cleaners    ?  random tile    #  no cell, tiles fall through
//     *  bomb      @  lightning         %    butterfly        .  empty cell     =  no cell, tiles stop
//     +  further cell of a large tile   layers:  d dust, m mud, c carpet, n net, . none
//
// Unless told otherwise it has 20 moves, a goal that is out of reach, and refills from the top with R, G, B, P and O.
class TestLevel {
public:
    explicit TestLevel(std::string_view rows, TileLegend legend = {});

    // These draw on the board that was added last.
    TestLevel& Layers(std::string_view rows, LayerLegend legend = {});
    // The tiles that the refill deals first, in order.
    TestLevel& Refill(std::string_view symbols);
    TestLevel& NoRefill();
    TestLevel& NextBoard(std::string_view rows);
    SubGrid& Board() { return level.subGrids.back(); }

    TestLevel& Colours(std::string_view symbols);
    // The first goal takes the place of the one that is out of reach.
    TestLevel& Goal(ObjectiveType type, int target);
    TestLevel& Turns(int turns);
    TestLevel& Seed(int seed);

    // This level's own copies, made on first use.
    StaticConfiguration& EditStatic();
    TileObjectConfig& EditTile(TileType type);
    LayerObjectConfig& EditLayer(LayerType type);
    EconomyConfiguration& EditEconomy();

    rules::ConfigurationSnapshot Snapshot() const;
    // The symbol of a type of tile; '?' when it has none.
    char SymbolOf(TileType type) const;
    bool Refills() const { return !level.subGrids.front().grid.spawners.empty(); }

    LevelConfiguration level;
    SessionConfiguration session;
    CoreConfiguration core;
    LuckConfiguration luck;
    bool legacy = false;

private:
    int PaletteIndexOf(char symbol);

    TileLegend m_legend;
    std::map<char, int> m_paletteIndices;
    bool m_hasGoal = false;
    std::optional<StaticConfiguration> m_staticConfig;
    std::optional<EconomyConfiguration> m_economyConfig;
};

}  // namespace quillby::test
