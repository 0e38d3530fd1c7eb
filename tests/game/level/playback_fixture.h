#pragma once

#include <functional>

#include "game/board_view/grid_view.h"
#include "game/board_view/views/tile_view.h"
#include "game/level/game_action_handler.h"
#include "game/level/game_scene.h"
#include "shared/rules/grid_action_handler.h"
#include "tests/support/game/game_test.h"

namespace quillby::game {

// A level at the player's turn, whose board is then told events the way the rules tell them, and plays them.
class Playback : public test::GameTest {
protected:
    // One without a tutorial.
    static constexpr int LEVEL = 13;
    // No object of a level has an id this high.
    static constexpr int NO_VIEW = 100000;

    explicit Playback(int level = LEVEL) { BootToLevel(level); }

    static GameActionHandler& Handler() { return *GameScene::Instance()->GameActionHandler(); }
    static GridView& Board() { return *GameScene::Instance()->GridView(); }
    static rules::IGridActionHandler& Reports() { return Handler().GridReports(); }

    // An event as the rules report it: what it causes comes inside it, before its end.
    static void Report(const std::function<void()>& event, const std::function<void()>& causes = {}) {
        event();
        if (causes) causes();
        Reports().EndAction();
    }
    static void ReportDamage(const TileView& tile) {
        Report([&] { Reports().TileDamaged(tile.id, tile.HitPoints(), MatchGroup::None, 0, 0); });
    }

    // Plays what has been reported, to its end.
    void Play(double seconds = 10) {
        Reports().RunActions();
        Reach("the end of the playback", [] { return !Handler().IsBusy(); }, seconds);
    }

    static Ref<TileView> TileAt(Point cell) { return Board().GetGridObjectView<TileView>(cell); }
};

}  // namespace quillby::game
