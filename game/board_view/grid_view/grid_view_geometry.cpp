/*
 * Fits the board to the screen and moves the camera along it. Resize works out the scale, the
 * centre and the bounds, and also finds the camera that the sliding methods move, so it has to run
 * before them. On a sliding board only m_gridHeight rows from m_slideOffset upwards are in the
 * window, and the offset and the camera move together.
 */
#include "game/board_view/grid_view.h"

#include "engine/render/camera.h"
#include "game/board_view/views/grid_object_view.h"
#include "game/common/screen_utils.h"
#include "game/level/game_scene.h"

namespace quillby::game {

void GridView::Resize(int width, int height, bool isSliding, float overrideAspectRatio) {
    m_gridWidth = width;
    m_gridHeight = height;
    m_isSliding = isSliding;

    const float aspect = overrideAspectRatio > 0 ? overrideAspectRatio : Screen::Aspect();
    const float aspectCorrection = std::min(aspect / ScreenUtils::REFERENCE_ASPECT_RATIO, 1.0f);
    const int shownHeight = std::clamp(height, m_scalingConfig.minUnscaledSize, m_scalingConfig.maxUnscaledSize);
    // Heights within the limits keep the base scale; others are scaled to fit the nearest limit.
    // With limits of 7 and 9, a board 12 high gets 9/12 = 0.75 of it and one 5 high gets 7/5 =
    // 1.4. Screens narrower than the reference shrink the board further, but wider ones do not
    // enlarge it.
    m_gridScale =
        m_scalingConfig.baseGridScale * static_cast<float>(shownHeight) / static_cast<float>(height) * aspectCorrection;
    SetBackgroundDimming(height, aspectCorrection);

    if (const Ref<Camera> camera = Camera::Main()) {
        m_cameraObject = camera->GetTransform();
        m_cameraOriginalPosition = m_cameraObject->LocalPosition();
    }

    // Positions are those of cell centres, starting at 0, so the middle of 9 columns lies 4 cells
    // in, not 4.5.
    m_centerPosition = Vec3(width - 1, height - 1) * (m_cellSize / 2);
    Transform& transform = *GetTransform();
    transform.SetLocalPosition(-m_centerPosition * m_gridScale);
    transform.SetLocalScale({m_gridScale, m_gridScale, 1});
    // Half a cell back from the first centre is the outer edge of the board; 9 columns reach from
    // -0.5 to 8.5 cells.
    const Vec3 corner = Vec3(-0.5f, -0.5f) * m_cellSize;
    m_gridBounds = Rect::FromMinMax(transform.TransformPoint(corner).XY(),
                                    transform.TransformPoint(corner + PointToPosition(width, height)).XY());
}

// The background is dimmed above and below the window of a sliding board.
void GridView::SetBackgroundDimming(int height, float aspectCorrection) const {
    const Ref<UIView> background = GameScene::Instance() ? GameScene::Instance()->LevelBackgroundView() : nullptr;
    if (!background || m_slideDimmingSizes.empty()) return;

    const auto found = std::ranges::find(m_slideDimmingSizes, height, &SlideDimmingSize::gridHeight);
    // A height without an entry uses the first one, which is why an empty list was ruled out
    // above.
    const float size = (found != m_slideDimmingSizes.end() ? *found : m_slideDimmingSizes.front()).dimmingSize;
    // Shrinks the clear band in the middle by the aspect correction. A size of 0.1 leaves a band
    // of 0.8; at a correction of 0.8 that becomes 0.64, so each side is dimmed by 0.18.
    background->SetTagContent("dimmingSize", (1 - aspectCorrection * (1 - 2 * size)) / 2);
    if (aspectCorrection < 1) background->SetTagContent("dimmingBlur", aspectCorrection * 0.01f);
}

int GridView::GetSortingOrder(Ref<GridObjectView> view) {
    return GetSortingOrder(view->Position());
}

void GridView::UpdateSortingOrder(Ref<GridObjectView> view) {
    view->SetSortingOrder(0);
}

Vec3 GridView::VisibleCenter() const {
    return m_centerPosition + PointToPosition(0, m_isSliding ? m_slideOffset : 0);
}

// With an offset of 4 and a window of 9 rows, rows 4 to 12 are on screen. A board that does not
// slide has no row off screen.
bool GridView::IsOffScreen(int /*x*/, int y) const {
    return m_isSliding && (y < m_slideOffset || y >= m_slideOffset + m_gridHeight);
}

// A positive amount moves the camera down and lowers the offset: from 4, an amount of 3 leads to
// 1. The time grows with the number of rows, so the speed is the same for long and short slides.
Steps GridView::CoSlide(int amount) {
    const float rows = static_cast<float>(amount);
    const float targetY = m_cameraObject->LocalPosition().y - m_cellSize * rows * GetTransform()->LocalScale().y;
    co_yield Co::Wait(Tween::MoveLocalY(m_cameraObject, targetY, std::abs(rows) / m_gridSlideSpeed)
                          .Ease(Ease::InOutSine)
                          .Clock(GridClock()));
    // Changed after the wait, so IsOffScreen and VisibleCenter go by the old window until the
    // slide is over.
    m_slideOffset -= amount;
}

float GridView::SideSlideDistance(bool reverse) const {
    constexpr float DISTANCE = 30;
    return (reverse ? -DISTANCE : DISTANCE) * ScreenUtils::ExpandAspectRatioCorrectionX();
}

// The camera moves, not the board: it jumps to the left and returns, so the board seems to come in
// from the right. SlideOut sends it on to the right, so the board leaves to the left; reverse
// swaps the sides in both.
TweenHandle GridView::SlideIn(bool reverse) {
    m_cameraObject->SetLocalPosition(m_cameraOriginalPosition + Vec3::LEFT * SideSlideDistance(reverse));
    return Tween::MoveLocalX(m_cameraObject, m_cameraOriginalPosition.x, SLIDE_DURATION)
        .Ease(Ease::OutSine)
        .Clock(GridClock());
}

TweenHandle GridView::SlideOut(bool reverse) {
    return Tween::MoveLocalX(m_cameraObject, m_cameraOriginalPosition.x + SideSlideDistance(reverse), SLIDE_DURATION)
        .Ease(Ease::InSine)
        .Clock(GridClock());
}

}  // namespace quillby::game
