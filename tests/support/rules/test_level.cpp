/*
 * Turns text drawings into a playable level configuration, keeping one palette of tiles and one of
 * layers that all boards of the level share. The constructor fixes the size from the first drawing
 * and fills in defaults; the chained methods then change the level in place, those for layers and
 * refill acting on the last board added. Rules and prices come from the game's own files, loaded
 * once and shared, and are copied only when a test edits them. Snapshot bundles the current state
 * for the game to run on.
 */
#include "tests/support/rules/test_level.h"

#include <algorithm>
#include <stdexcept>

#include "base/files.h"
#include "shared/config/board/lists.h"
#include "tests/support/folders.h"

namespace quillby::test {
namespace {

constexpr int OUT_OF_REACH = 1'000'000;

const TileLegend STANDARD_TILES = {{'R', TileType::MatchableRed},
                                   {'G', TileType::MatchableGreen},
                                   {'B', TileType::MatchableBlue},
                                   {'P', TileType::MatchablePurple},
                                   {'V', TileType::MatchableViolet},
                                   {'C', TileType::MatchableCyan},
                                   {'O', TileType::MatchableOrange},
                                   {'W', TileType::MatchableWhite},
                                   {'-', TileType::BoosterLineCleanerHorizontal},
                                   {'|', TileType::BoosterLineCleanerVertical},
                                   {'*', TileType::BoosterBomb},
                                   {'@', TileType::BoosterLightning},
                                   {'%', TileType::BoosterButterfly},
                                   {'?', GroupedTileType(TileType::MatchableRandom, 0)},
                                   {'.', TileType::Empty},
                                   {'#', TileType::None},
                                   {'=', TileType::EmptyCascadeBlocker},
                                   {'+', TileType::Reference}};

const LayerLegend STANDARD_LAYERS = {{'.', {}},
                                     {'d', {LayerType::Dust}},
                                     {'m', {LayerType::Mud}},
                                     {'c', {LayerType::Carpet}},
                                     {'n', {LayerType::Net1HP}}};

// The cached value belongs to the Config type, not to the name: only the first call for a type
// reads a file, so each type must go with a single file name.
template <class Config>
const std::shared_ptr<const Config>& GameConfig(const char* name) {
    static const std::shared_ptr<const Config> config =
        std::make_shared<Config>(FromJson<Config>(ReadFile(SourceFolder() / "content/config" / name), name));
    return config;
}

const auto& GameRules() {
    return GameConfig<StaticConfiguration>("rules.json");
}
const auto& GameEconomy() {
    return GameConfig<EconomyConfiguration>("economy.json");
}

// The symbols of a drawing in reading order.
std::string CellsOf(std::string_view rows) {
    std::string cells(rows);
    std::erase_if(cells, [](char symbol) { return symbol == '/' || symbol == ' '; });
    return cells;
}

// Compares only the total with width times height, so every drawing for a level, layers included,
// needs as many cells as the first board.
std::string CellsOf(std::string_view rows, const LevelConfiguration& level) {
    std::string cells = CellsOf(rows);
    if (Count(cells) != level.width * level.height)
        throw std::invalid_argument(fmt::format("Uneven drawing: {}", rows));
    return cells;
}

}  // namespace

TestLevel::TestLevel(std::string_view rows, TileLegend legend)
    : luck(GameRules()->luckConfigs.front()), m_legend(std::move(legend)) {
    // Inserting into a map keeps entries that exist, so a symbol the caller defined wins over the
    // standard one.
    m_legend.insert(STANDARD_TILES.begin(), STANDARD_TILES.end());
    level.name = "test";
    level.height = static_cast<int>(std::ranges::count(rows, '/')) + 1;
    // "RRG/GBR/xBG" has two slashes and nine symbols: height 3, width 9 / 3 = 3. Both must be set
    // before NextBoard, which checks against them.
    level.width = Count(CellsOf(rows)) / level.height;
    level.turns = 20;
    level.objectives = {{.type = ObjectiveType::Score, .target = OUT_OF_REACH}};
    level.spawnerGroups = {TileSpawnerGroup{.tileGroups = {{.group = 0, .weight = 100}}, .tiles = {}}};
    session.randomSeed = 1;
    // Looks its symbols up in the merged legend, so it has to follow the insert above.
    Colours("RGBPO");
    NextBoard(rows);
}

int TestLevel::PaletteIndexOf(char symbol) {
    // The count is taken before the push, so it is the index the new tile will get. Drawing "RRG"
    // first gives 0, 0, 1.
    const auto [entry, isNew] = m_paletteIndices.emplace(symbol, Count(level.tileTypes));
    if (isNew) level.tileTypes.push_back(m_legend.at(symbol));
    return entry->second;
}

TestLevel& TestLevel::NextBoard(std::string_view rows) {
    SubGrid board;
    board.number = Count(level.subGrids) + 1;
    board.grid.spawners.assign(level.width, 0);
    for (char symbol : CellsOf(rows, level)) board.grid.tiles.push_back(PaletteIndexOf(symbol));
    level.subGrids.push_back(std::move(board));
    return *this;
}

// Cells are matched to stacks by reading order. A second call on the same board adds to the stacks
// already there, and a symbol with an empty list adds nothing.
TestLevel& TestLevel::Layers(std::string_view rows, LayerLegend legend) {
    legend.insert(STANDARD_LAYERS.begin(), STANDARD_LAYERS.end());
    const std::string cells = CellsOf(rows, level);
    std::vector<LayerStack>& stacks = Board().grid.layerStacks;
    stacks.resize(cells.size());
    for (int index = 0; index < Count(cells); ++index) {
        for (LayerType type : legend.at(cells[index])) {
            if (!Contains(level.layerTypes, type)) level.layerTypes.push_back(type);
            stacks[index].push_back(IndexOf(level.layerTypes, type));
        }
    }
    return *this;
}

// Repeated calls extend the queue. Slashes and spaces are skipped here too, but the length is
// free.
TestLevel& TestLevel::Refill(std::string_view symbols) {
    for (char symbol : CellsOf(symbols)) Board().cascade.push_back(PaletteIndexOf(symbol));
    return *this;
}

TestLevel& TestLevel::NoRefill() {
    Board().grid.spawners.clear();
    return *this;
}

// Replaces the whole group, giving each symbol the same weight; a symbol missing from the legend
// throws.
TestLevel& TestLevel::Colours(std::string_view symbols) {
    RandomTileGroup group;
    for (char symbol : symbols) group.tiles.emplace_back(m_legend.at(symbol), 100);
    level.tileGroups = {std::move(group)};
    return *this;
}

TestLevel& TestLevel::Goal(ObjectiveType type, int target) {
    // The exchange yields the old flag, so only the first call clears the default objective and
    // later goals add up.
    if (!std::exchange(m_hasGoal, true)) level.objectives.clear();
    level.objectives.push_back({.type = type, .target = target});
    return *this;
}

TestLevel& TestLevel::Turns(int turns) {
    level.turns = turns;
    return *this;
}

TestLevel& TestLevel::Seed(int seed) {
    session.randomSeed = seed;
    return *this;
}

StaticConfiguration& TestLevel::EditStatic() {
    return m_staticConfig ? *m_staticConfig : m_staticConfig.emplace(*GameRules());
}

// The type must have an entry in the static configuration, since the search result is dereferenced
// directly.
TileObjectConfig& TestLevel::EditTile(TileType type) {
    return *std::ranges::find(EditStatic().tiles, type, &TileObjectConfig::type);
}

LayerObjectConfig& TestLevel::EditLayer(LayerType type) {
    return *std::ranges::find(EditStatic().layers, type, &LayerObjectConfig::type);
}

EconomyConfiguration& TestLevel::EditEconomy() {
    return m_economyConfig ? *m_economyConfig : m_economyConfig.emplace(*GameEconomy());
}

// Edited and per-level parts are copied on each call, so changing the level afterwards leaves an
// earlier snapshot as it was.
rules::ConfigurationSnapshot TestLevel::Snapshot() const {
    return {
        .staticConfiguration = m_staticConfig ? std::make_shared<StaticConfiguration>(*m_staticConfig) : GameRules(),
        .economyConfiguration =
            m_economyConfig ? std::make_shared<EconomyConfiguration>(*m_economyConfig) : GameEconomy(),
        .luckConfiguration = std::make_shared<LuckConfiguration>(luck),
        .coreConfiguration = std::make_shared<CoreConfiguration>(core),
        .sessionConfiguration = std::make_shared<SessionConfiguration>(session),
        .levelConfiguration = std::make_shared<LevelConfiguration>(level),
        .legacy = legacy,
    };
}

char TestLevel::SymbolOf(TileType type) const {
    for (const auto& [symbol, stack] : m_legend) {
        // Only the outermost tile counts, so a framed stack is found by its frame. If two symbols
        // share a type, the lower character wins: 'R' before 'x'.
        if (stack.tiles.front().type == type) return symbol;
    }
    return '?';
}

}  // namespace quillby::test
