#pragma once

#include <string_view>

#include "base/text.h"
#include "engine/render/camera.h"
#include "game/board_view/grid_view.h"
#include "game/board_view/views/layer_view.h"
#include "game/board_view/views/tile_view.h"
#include "game/content/game_data.h"
#include "game/level_ui/hud_objective_item.h"
#include "tests/support/engine/engine_test.h"

namespace quillby::game {

// The real board view and its templates, with no rules behind it: a test makes the views and plays their events.
class BoardViewTest : public test::EngineTest {
protected:
    BoardViewTest() : EngineTest(Content::Built) { Spawn("TestCamera: {tag: MainCamera, Camera: {size: 5.4}}"); }

    // Rows from the top, between slashes: '.' is a hole, '_' an empty cell, and a digit the piece of that number.
    void MakeBoard(std::string_view layout, int visibleHeight = 0) {
        const std::vector<std::string> rows = Split(layout, '/');
        LevelConfiguration level;
        level.width = static_cast<int>(rows[0].size());
        level.height = static_cast<int>(rows.size());
        board = Instantiate<GridView>("GridView");
        board->Resize(level.width, visibleHeight > 0 ? visibleHeight : level.height, visibleHeight > 0);
        board->SetLevel(std::make_shared<LevelConfiguration>(level), *GameData::Get()->GetStaticConfiguration());
        for (int y = 0; y < level.height; ++y) {
            for (int x = 0; x < level.width; ++x) {
                const char sign = rows[level.height - 1 - y][x];
                board->CreateCellView({x, y}, sign != '.', false, -1, false);
                if (std::isdigit(sign)) AddTile(GroupedTileType(static_cast<TileType>(sign - '0')), {x, y});
            }
        }
        board->CreateGridFrame(false, false);
    }

    Ref<TileView> AddTile(const GroupedTileType& tile, Point cell, bool addToGrid = true) {
        return board->CreateTileView(++m_lastId, tile, tile.type, tile.Color(), cell, tile.hp, 1, 1, false, addToGrid);
    }
    Ref<LayerView> AddLayer(LayerType type, Point cell, int indexInCell = 0) {
        return board->CreateLayerView(++m_lastId, type, type, cell, 1, 1, indexInCell, true);
    }
    Ref<TileView> TileAt(int x, int y) const { return board->GetGridObjectView<TileView>(x, y); }

    // The counter of a hidden area over the first cell, which stands in for the HUD's.
    Ref<HudObjectiveItem> AddGoal(ObjectiveType type, int target) {
        board->CreateExpansionAreaView({.area = {0}, .objectives = {{.type = type, .target = target}}});
        return board->GetObjectiveItem(type);
    }

    // Plays an event to its end.
    void Play(Steps event) {
        const Routine routine = RunGameGridRoutine(board, std::move(event));
        ASSERT_TRUE(StepUntil([&] { return routine.IsFinished(); }, 5));
    }

    Ref<GridView> board;

private:
    int m_lastId = 0;
};

}  // namespace quillby::game
