/*
 * Plays whole games on randomly dealt boards to find obstacles that break when they meet.
 * MixDealer gathers tiles, layers and overrides in its fields, kind by kind, and then turns them
 * into a level. Play runs that level with random commands and looks for faults before each of
 * them, giving back a text that is empty when nothing went wrong. The level, the deal and the
 * commands all depend on one seed, so a failing game can be played again from the number in its
 * message.
 */
#include "shared/board/boosters/booster_component.h"
#include "shared/board/boosters/plane_control.h"
#include "tests/elements/element_test.h"
#include "tests/support/folders.h"

namespace quillby::test {
namespace {

// The board is square, and cells are stored row by row from the bottom.
constexpr int SIZE = 9;

// Deals a board with a handful of kinds of obstacles and features, placed as a level designer is allowed to.
class MixDealer {
public:
    // The dealer draws from a different seed than the game and the player, which both take the
    // number as it is. With a 32-bit int the product stays in range up to seeds of about 271,000,
    // well above the 100,000 that the test may ask for.
    explicit MixDealer(int seed) : m_seed(seed), m_random(seed * 7919 + 1) {}

    // The kinds add to the fields, so they must be in place before the drawings are made, and a
    // second call on the same dealer would deal on top of the first.
    TestLevel Deal() {
        // The upper bound is left out, so two to six kinds are added, and the same kind can come
        // up again.
        for (int kinds = m_random.Range(2, 7); kinds > 0; --kinds) AddKind();
        TestLevel level(Drawing(m_tiles), m_tileLegend);
        level.Layers(Drawing(m_layers), m_layerLegend).Seed(m_seed).Colours(Chance(3) ? "RGBP" : "RGBPO").Turns(15);
        level.Board().grid.componentOverrides = m_overrides;
        level.legacy = Chance(5);
        for (int order = 0; order < 2; ++order) {
            level.Goal(Pick<ObjectiveType>(GOALS[order]), Chance(4) ? 2 : 60);
            // The first goal has order 0 either way. The second gets 1 half of the time, and
            // otherwise shares 0 with the first.
            level.level.objectives.back().order = Chance(2) ? order : 0;
        }
        return level;
    }

private:
    using enum TileType;
    using Cells = std::string;  // In grid order.

    // A level gets one goal from each list. The goal is drawn without regard to the obstacles
    // dealt, so the board may hold nothing that counts towards it.
    inline static const std::vector<ObjectiveType> GOALS[] = {
        {ObjectiveType::Red, ObjectiveType::CaseFile, ObjectiveType::Rescue, ObjectiveType::ElevatingBalloon,
         ObjectiveType::DetectableSuitcase, ObjectiveType::FireHose, ObjectiveType::LaundryMachine,
         ObjectiveType::DetonatorPhone, ObjectiveType::CustomShapeBlocker},
        {ObjectiveType::Blue, ObjectiveType::Dust, ObjectiveType::Mud, ObjectiveType::Carpet, ObjectiveType::Water,
         ObjectiveType::ThreadWall, ObjectiveType::Blinders, ObjectiveType::Reveal}};

    bool Chance(int oneIn) { return m_random.Range(0, oneIn) == 0; }

    // The list must not be empty. Callers name the type because it cannot be deduced from a braced
    // list, and an entry written twice is twice as likely.
    template <class T>
    T Pick(const std::vector<T>& choices) {
        return choices[m_random.Range(0, Count(choices))];
    }

    static std::string Drawing(const Cells& cells) {
        std::vector<std::string> rows;
        // The text wants the top row first, so the rows are cut out from the back: cells 72 to 80
        // first and cells 0 to 8 last.
        for (int y = SIZE - 1; y >= 0; --y) rows.push_back(cells.substr(y * SIZE, SIZE));
        return Join(rows, "/");
    }

    static int IndexAt(Point cell) { return cell.x + cell.y * SIZE; }

    // The top left cell of a rectangle that nothing has claimed, below the two rows that are left for the player.
    std::optional<Point> Claim(int width, int height) {
        // The rectangle reaches down from its corner, so the corner of a 2x2 one lies in rows 1 to
        // 6 and in columns 0 to 7. Rows 7 and 8 stay out of reach.
        const Point corner = {m_random.Range(0, SIZE - width + 1), m_random.Range(height - 1, SIZE - 2)};
        std::vector<int> indices;
        for (int i = 0; i < width * height; ++i) indices.push_back(IndexAt(corner + Point{i % width, -(i / width)}));
        // There is one attempt and no second try. If a single cell is taken, nothing is claimed
        // and the caller leaves its piece out, so a crowded board simply gets fewer pieces.
        if (std::ranges::any_of(indices, [&](int index) { return Contains(m_claimed, index); })) return std::nullopt;
        m_claimed.insert(m_claimed.end(), indices.begin(), indices.end());
        return corner;
    }

    void Put(Point cell, TileStack tile) {
        // Each tile gets a new symbol above the ASCII range, which keeps it apart from the marks
        // used in the drawings. Tiles are put on claimed cells only, of which there can be 63, so
        // the symbols go no higher than 190 and fit into a byte.
        const auto symbol = static_cast<char>(128 + m_tileLegend.size());
        m_tileLegend.emplace(symbol, std::move(tile));
        m_tiles[IndexAt(cell)] = symbol;
    }

    void Lay(Point cell, LayerType type) {
        // Here the symbol belongs to the cell, from 128 to 208, so that layers from several kinds
        // pile up on one cell under one symbol. No claim is needed, and a type that the cell
        // already has is not added again.
        const auto symbol = static_cast<char>(128 + IndexAt(cell));
        std::vector<LayerType>& stack = m_layerLegend[symbol];
        if (!Contains(stack, type)) stack.push_back(type);
        m_layers[IndexAt(cell)] = symbol;
    }

    GroupedTileType Dressed(TileType type, int maxHp) {
        GroupedTileType tile = WithHp(type, m_random.Range(1, maxHp + 1));
        // Set for any type, so that the consumers among them have something to eat without a case
        // of their own.
        tile.consumes = {{.type = ObjectiveType::Green, .target = 6}};
        if (type == Bookshelf) tile.itemGroups = {MatchGroup::Red, MatchGroup::Blue};
        return tile;
    }

    // Singles stand in the list three times and layers twice, so they come up in 3 and 2 of 16
    // draws.
    void AddKind() {
        using Adder = void (MixDealer::*)();
        (this->*Pick<Adder>({&MixDealer::AddSingles, &MixDealer::AddSingles, &MixDealer::AddSingles,
                             &MixDealer::AddBoosters, &MixDealer::AddFrames, &MixDealer::AddLarge,
                             &MixDealer::AddLayers, &MixDealer::AddLayers, &MixDealer::AddPath, &MixDealer::AddBlind,
                             &MixDealer::AddElevators, &MixDealer::AddFlipboard, &MixDealer::AddLineBlockers,
                             &MixDealer::AddWater, &MixDealer::AddDetector, &MixDealer::AddPicture}))();
    }

    // The count is the number of attempts, not of tiles. The tile is only made once a cell has
    // been claimed, so a failed attempt draws nothing for it.
    template <class MakeTile>
    void Scatter(int count, MakeTile makeTile) {
        for (; count > 0; --count) {
            if (const auto cell = Claim(1, 1)) Put(*cell, makeTile());
        }
    }

    void AddSingles() {
        const auto [type, maxHp] = Pick<std::pair<TileType, int>>({{None, 1},
                                                                   {CaseFile, 3},
                                                                   {BlockDig, 3},
                                                                   {FlowerPot3HP, 3},
                                                                   {Walnut, 2},
                                                                   {Locket, 1},
                                                                   {Safe, 3},
                                                                   {RescueItem, 1},
                                                                   {Camera, 1},
                                                                   {TNT, 2},
                                                                   {CascadingTNT, 2},
                                                                   {ColorTNT, 2},
                                                                   {InflatingBalloon, 2},
                                                                   {Hedgehog, 3},
                                                                   {BlockConsumer, 1},
                                                                   {ColorCountBomb, 1},
                                                                   {BoosterLollipop, 1}});
        // The type is drawn once, so these tiles are of one kind, but each gets its own hit
        // points. The boosters below are drawn one by one and come out mixed.
        Scatter(4, [&] { return Dressed(type, maxHp); });
    }

    void AddBoosters() {
        Scatter(10, [&] {
            return Pick<TileType>({BoosterBomb, BoosterLightning, BoosterButterfly, BoosterLineCleanerHorizontal,
                                   BoosterLineCleanerVertical});
        });
    }

    void AddFrames() {
        Scatter(6, [&] {
            // A third of the frames are chains or ropes around a random colour. The other frames
            // hold the boosters, obstacles and collectable tiles.
            if (Chance(3)) return Framed(Pick<TileType>({Chain, Rope}), MatchableRandom, m_random.Range(1, 3));
            const TileType content = Pick<TileType>({MatchableRed, BoosterBomb, BoosterButterfly, LightBulb, RescueItem,
                                                     ElevatingBalloon, DetectableSuitcase, TNT, Safe});
            return Framed(Pick<TileType>({CascadingBox, BubbleWrap, Brick}), content, m_random.Range(1, 3));
        });
    }

    void AddLarge() {
        const auto corner = Claim(2, 2);
        if (!corner) return;
        const auto [type, maxHp] = Pick<std::pair<TileType, int>>({{LaundryMachine, 1},
                                                                   {DonutBox, 9},
                                                                   {Bookshelf, 6},
                                                                   {Pie, 4},
                                                                   {Bush, 3},
                                                                   {ColoredBlockerBomb2x2, 2},
                                                                   {BlockConsumer2x2, 1}});
        Put(*corner, Dressed(type, maxHp));
        // The corner is the top left cell, so the tile also covers the cells to its right and
        // below, which must be marked as taken by it.
        for (const Point part : {Point{1, 0}, Point{0, -1}, Point{1, -1}}) m_tiles[IndexAt(*corner + part)] = '+';
    }

    void AddLayers() {
        using L = LayerType;
        const L type = Pick<L>({L::Dust, L::DoubleMud, L::Carpet, L::DoubleCarpet2, L::Doubler, L::Net2HP, L::Mist,
                                L::ThreadWallVtLeft, L::ThreadWallHzBottom});
        // A cell can be drawn twice, so eight is the most that are laid. The rows stop at 6, which
        // keeps the top two clear here as well.
        for (int i = 0; i < 8; ++i) {
            const int x = m_random.Range(0, SIZE);
            Lay({x, m_random.Range(0, SIZE - 2)}, type);
        }
    }

    void AddPath() {
        const auto start = Claim(4, 1);
        if (!start) return;
        const std::vector<Point> path = {*start + Point{1, 0}, *start + Point{2, 0}, *start + Point{3, 0}};
        const auto [owner, middle, end] =
            Pick<std::array<TileType, 3>>({{FireHose, FireHosePath, FireHoseEnd},
                                           {DetonatorPhone, MatchableRandom, DetonatorPhoneEnd},
                                           {CustomShapeBlocker, CustomShapeBlockerPath, CustomShapeBlockerPath}});
        const int hp = owner == CustomShapeBlocker ? 2 : 1;
        Put(*start, WithPath(owner, path, hp));
        for (const Point cell : path) {
            const TileType type = cell == path.back() ? end : middle;
            // The cells between a phone and its end are claimed but get no tile of their own, so
            // they keep the mark that the drawing started with.
            if (type != MatchableRandom) Put(cell, WithHp(type, hp));
        }
    }

    void AddBlind() {
        const auto start = Claim(4, 1);
        for (int i = 0; start && i < 4; ++i)
            Lay(*start + Point{i, 0}, i == 0 ? LayerType::BlindersHzRoot : LayerType::BlindersHz);
    }

    void AddElevators() {
        Scatter(3, [] { return ElevatingBalloon; });
        if (const auto cell = Claim(1, 1)) Lay(*cell, LayerType::ElevatorSpawner);
        // Half of the boards with balloons get no targets. Otherwise the targets fill the top row,
        // which no claim can reach but Lay can.
        if (Chance(2)) return;
        for (int x = 0; x < SIZE; ++x) Lay({x, SIZE - 1}, LayerType::ElevatorTargetThunder);
    }

    void AddFlipboard() {
        const auto origin = Claim(2, 2);
        const auto mirror = Claim(2, 2);
        // Both rectangles must be free before anything is laid, as an origin without its mirror
        // would be half a flipboard.
        if (!origin || !mirror) return;
        // The group is taken from the corner cell of the origin, which no other flipboard can have
        // claimed, so two of them on one board stay apart. A corner at 3,2 has index 21 and gives
        // group 22.
        const std::string group = std::to_string(IndexAt(*origin) + 1);
        const auto mark = [&](Point cell, LayerType type, const char* isOrigin) {
            Lay(cell, type);
            m_overrides.push_back(
                {cell.x,
                 cell.y,
                 {{ComponentType::Flipboard, "origin", group}, {ComponentType::Flipboard, "isOrigin", isOrigin}}});
        };
        mark(*origin, LayerType::Flipboard, "true");
        mark(*mirror, LayerType::FlipboardMirror, "false");
        for (const Point part : {Point{1, 0}, Point{0, -1}, Point{1, -1}})
            mark(*origin + part, LayerType::Flipboard, "false");
    }

    void AddLineBlockers() {
        for (int i = 0; i < 2; ++i) {
            const auto cell = Claim(1, 1);
            if (!cell) continue;
            Put(*cell, WithHp(LineBlocker, 2));
            // The direction belongs to the cell and not to the tile, so it is passed as an
            // override at the same position.
            m_overrides.push_back(
                {cell->x,
                 cell->y,
                 {{ComponentType::LineBlocker, "direction", Pick<const char*>({"left", "right", "down"})}}});
        }
    }

    void AddWater() {
        Scatter(1, [] { return WaterSource; });
        Scatter(2, [] { return WaterDrain; });
        // The mud crosses the whole board, under whatever tiles are claimed there, and adds to
        // layers laid by other kinds.
        for (int x = 0; x < SIZE; ++x) Lay({x, 3}, LayerType::Mud);
    }

    void AddDetector() {
        Scatter(4, [] { return DetectableSuitcase; });
        for (int x = 0; x < SIZE; ++x) Lay({x, 2}, LayerType::Detector);
    }

    void AddPicture() {
        const auto corner = Claim(2, 1);
        if (!corner) return;
        Lay(*corner, LayerType::Reveal2x1);
        // The picture goes on the left cell before the dust, so that it comes first in the stack
        // of that cell, and the dust then covers both cells.
        for (const Point cell : {*corner, *corner + Point{1, 0}}) Lay(cell, LayerType::Dust);
    }

    int m_seed;
    GameRandom m_random;
    Cells m_tiles = Cells(SIZE * SIZE, '?');
    Cells m_layers = Cells(SIZE * SIZE, '.');
    TileLegend m_tileLegend;
    LayerLegend m_layerLegend;
    std::vector<Override> m_overrides;
    // Indices of the cells that are spoken for. Layers laid without a claim are not recorded here.
    std::vector<int> m_claimed;
};

void PlayRandomCommand(TestGame& game, GameRandom& random) {
    const PowerUpType powerUp = static_cast<PowerUpType>(random.Range(0, 12));
    const Point cell = game.Grid().ToPoint(random.Range(0, SIZE * SIZE));
    // At the right edge the second cell lies outside the board, so the game is asked before the
    // glove is used. A power-up that is refused or is none of these three turns into a random
    // move, so a command is played in any case.
    if (powerUp == PowerUpType::Glove && game.logic.CanActivatePowerUp(powerUp, cell.x, cell.y, cell.x + 1, cell.y)) {
        game.Play(rules::ActivatePowerUpCommand(powerUp, cell.x, cell.y, cell.x + 1, cell.y));
    } else if ((powerUp == PowerUpType::Hammer || powerUp == PowerUpType::Sledgehammer) &&
               game.logic.CanActivatePowerUp(powerUp, cell.x, cell.y)) {
        game.Use(powerUp, cell);
    } else {
        game.PlayRandomMove(random);
    }
}

// A tile that has lost its cell to another would stay on the screen for ever.
std::string FindLostTile(const TestGame& game) {
    for (const TileType type : AllValues<TileType>()) {
        std::vector<rules::TileInstance*> tiles;
        if (type != TileType::MaxValue) game.Grid().FindTiles(type, tiles);
        for (const rules::TileInstance* tile : tiles) {
            // Tile and cell must point at each other. A tile whose cell now names another tile is
            // lost unless the game has already disposed of it.
            const bool isInCell = tile->Cell() && tile->Cell()->Tile() == tile;
            if (!isInCell && !game.Control().IsTileDisposed(tile)) return tile->ToString() + " has lost its cell";
        }
    }
    return {};
}

// What went wrong in one game; empty when nothing did.
std::string Play(int seed) try {
    // Dealing and setting up are inside the try block of the function as well, so an exception
    // from there is reported like one from play.
    TestGame game(MixDealer(seed).Deal());
    GameRandom random(seed);
    game.Start();
    while (!game.IsOver()) {
        // The check comes before each command, so a fault is caught right after the command that
        // caused it, before more play can hide it.
        const std::string fault = FindBrokenInvariant(game.logic) + FindLostTile(game);
        if (!fault.empty()) return fault;
        PlayRandomCommand(game, random);
    }
    return {};
} catch (const std::exception& error) {
    // A board too full to be shuffled is a result of the deal and not a broken rule, so the game
    // counts as passed. Any other exception is given back as the fault.
    const bool isTooCramped = std::string_view(error.what()).starts_with("Unable to shuffle");
    return isTooCramped ? "" : error.what();
}

TEST(RandomMixes, PlayToTheirEndWithNothingBroken) {
    for (int seed = 1; seed <= Rounds(60, 100'000); ++seed) EXPECT_EQ(Play(seed), "") << "seed " << seed;
}

}  // namespace
}  // namespace quillby::test
