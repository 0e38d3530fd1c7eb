/*
 * Expresses the safe area as anchors, which are fractions of the screen, with offsets of zero. It
 * does so at the start, after a resize, and in the late update once the orientation differs from
 * the one last adjusted to.
 */
#include "framework/ui/layout/safe_area_adjust.h"

#include "engine/assets/assets.h"
#include "engine/platform/screen.h"
#include "engine/ui/rect_transform.h"

namespace quillby::korvel {

COMPONENT(SafeAreaAdjust);

void SafeAreaAdjust::OnAwake() {
    m_safeAreaProvider = Assets::Load<ISafeAreaProvider>(SAFE_AREA_PROVIDER_RESOURCE);
    if (m_safeAreaProvider) m_safeAreaProvider->Init();
    RegisterLateUpdate();
}

Rect SafeAreaAdjust::SafeAreaRect() const {
    return m_safeAreaProvider ? m_safeAreaProvider->SafeArea() : Screen::SafeArea();
}

void SafeAreaAdjust::Adjust() {
    if (m_isAdjusting) return;
    const auto rect = RectTransform::Of(this);
    const Rect area = SafeAreaRect();
    const Vec2 screen = Screen::Size();
    m_orientation = DeviceInfo::Orientation();

    // Moving the anchors resizes the rectangle, which would bring us here again.
    m_isAdjusting = true;
    // On a screen of 1000 by 2000, an area from (0, 100) to (1000, 1900) gives the anchors (0,
    // 0.05) and (1, 0.95).
    if (screen.x > 0 && screen.y > 0) rect->SetAnchors(area.Min() / screen, area.Max() / screen);
    rect->SetOffsets(Vec2::ZERO, Vec2::ZERO);
    m_isAdjusting = false;
}

void SafeAreaAdjust::OnLateUpdate() {
    if (m_orientation != DeviceInfo::Orientation()) Adjust();
}

}  // namespace quillby::korvel
