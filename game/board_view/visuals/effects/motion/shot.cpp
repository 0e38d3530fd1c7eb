/*
 * Fires an effect across the board with a tween on the grid's clock, then hands it back to the
 * pool after a delay.
 */
#include "game/board_view/visuals/effects/motion/shot.h"

#include "game/board_view/board_time.h"
#include "game/board_view/effects/board_fx.h"
#include "game/board_view/grid_view.h"

namespace quillby::game {

Steps CoFireObject(Ref<GridView> board, Ref<SceneObject> effect, Point from, Point direction, float duration) {
    constexpr int RANGE = 15;
    constexpr float TRAIL_SECONDS = 2;

    const Ref<SceneObject> shot = SpawnFx(effect, board, board->PointToWorldPosition(from));
    if (!shot) co_return;
    // The target is a fixed 15 cells away whatever the board's size, so `duration` covers that
    // whole distance: from (2, 3) in direction (1, 0) it flies to (17, 3).
    const Vec3 end = board->PointToPosition(from + direction * Point{RANGE, RANGE});
    co_yield Co::Wait(Tween::MoveLocal(shot, end, duration).Clock(GridClock()));
    SceneObjectPool::Dispose(shot, TRAIL_SECONDS);
}

}  // namespace quillby::game
