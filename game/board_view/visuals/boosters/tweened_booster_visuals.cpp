/*
 * Each visual here answers one board event, with scale tweens, with effects shot across the grid,
 * or with a circling move. The coroutines wait for the motion they start, so whoever awaits one
 * goes on when the picture has settled. The tweens run on the board's clock and so keep in step
 * with the rest of the board.
 */
#include "game/board_view/visuals/boosters/tweened_booster_visuals.h"

#include "game/board_view/board_time.h"
#include "game/board_view/boosters/booster_view.h"
#include "game/board_view/grid_view.h"
#include "game/board_view/visuals/effects/motion/shot.h"

namespace quillby::game {
namespace {

constexpr float SPIRAL_RADIUS = 0.25f;
constexpr float SPIRAL_DEGREES = 720;

}  // namespace

COMPONENT(BoosterTweenVisuals);
COMPONENT(LineClearingBoosterFXVisuals);
COMPONENT(FeverTweenVisuals);

// The kick takes 0.7 seconds and the shrink 0.3, one after the other. With another activation to
// come nothing is played, so the booster keeps its full scale for it.
Steps BoosterTweenVisuals::CoActivated(BoosterCombinations, bool willActivateAgain) {
    if (willActivateAgain) co_return;
    co_yield Co::Wait(Tween::Scale(m_visualsRoot, 0.5f, 0.7f).Ease(Ease::Punch).Clock(GridClock()));
    co_yield Co::Wait(Tween::Scale(m_visualsRoot, 0, 0.3f).Ease(Ease::InBack).Clock(GridClock()));
}

void LineClearingBoosterFXVisuals::Describe(Fields<LineClearingBoosterFXVisuals>& fields) {
    fields.Base<Visuals>();
    FIELD(m_moveDuration);
    FIELD(m_horizontalClearFx);
    FIELD(m_verticalClearFx);
}

Steps LineClearingBoosterFXVisuals::CoActivated(BoosterCombinations, bool) {
    Point row{1, 0};
    Point column{0, 1};
    // Unturned, the horizontal effect flies towards (1, 0) and (-1, 0). Turned, it flies towards
    // (0, 1) and (0, -1), and the vertical effect takes the row. A view that is not a booster
    // counts as unturned.
    if (const Ref<BoosterView> booster = m_view.As<BoosterView>(); booster && booster->IsRotated()) {
        std::swap(row, column);
    }
    std::vector<Routine> shots;
    for (const auto& [effect, axis] : {std::pair{m_horizontalClearFx, row}, {m_verticalClearFx, column}}) {
        for (const Point direction : {axis, -axis}) {
            Steps shot = CoFireObject(Board(), effect, m_view->Position(), direction, m_moveDuration);
            shots.push_back(RunGameGridRoutine(Board(), std::move(shot)));
        }
    }
    // The shots are all started before this wait, so they fly side by side.
    co_yield CoWaitAll(shots);
}

void FeverTweenVisuals::Describe(Fields<FeverTweenVisuals>& fields) {
    fields.Base<Visuals>();
    FIELD(m_spinStopDelay);
}

Steps FeverTweenVisuals::CoStoppedSpinning() {
    const Ref<Transform> root = m_visualsRoot;
    const Vec3 origin = root->LocalPosition();
    const auto spiral = [root, origin](float progress) {
        // The sine swells the circle from nothing to 0.25 at half time, after one full turn, and
        // back again. At the end the radius is set to exactly 0, because the sine of a rounded pi
        // is not quite zero and the root must land on its origin.
        const float radius = progress < 1 ? SPIRAL_RADIUS * std::sin(PI * progress) : 0;
        root->SetLocalPosition(origin + Vec3(Vec2::RIGHT.Rotated(SPIRAL_DEGREES * progress) * radius));
    };
    co_yield Co::Wait(Tween::Value(m_view, 0, 1, 1, spiral).Delay(m_spinStopDelay).Clock(GridClock()));
}

}  // namespace quillby::game
