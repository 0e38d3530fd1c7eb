#include "framework/input/pan_and_zoom.h"

#include "engine/platform/screen.h"
#include "engine/ui/events/event_system.h"
#include "framework/input/input_manager.h"

namespace quillby::korvel {
namespace {

constexpr float INERTIA = 0.85f;
constexpr float CLOSE_PINCH_STEP = 0.98f;
constexpr float CLOSE_PINCH_SHARE = 1.0f / 20;

// Between fingers that nearly touch the ratio of distances is too jumpy to use.
float PinchScale(const TouchEvent& first, const TouchEvent& second) {
    const float current = Distance(first.position, second.position);
    const float previous = Distance(first.position - first.deltaPosition, second.position - second.deltaPosition);
    if (std::min(current, previous) >= Screen::Size().x * CLOSE_PINCH_SHARE) return current / previous;
    if (current == previous) return 1;
    return current > previous ? 1 / CLOSE_PINCH_STEP : CLOSE_PINCH_STEP;
}

}  // namespace

COMPONENT(PanAndZoom);

void PanAndZoom::Describe(Fields<PanAndZoom>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_allowTouchInput);
    FIELD(m_allowTouchOnNothing);
    FIELD(m_screenReferenceHeight);
    FIELD(m_panSpeed);
    FIELD(m_minOrthographicSize);
    FIELD(m_maxOrthographicSize);
    FIELD(m_areaTransform);
    FIELD(m_clickCancelThreshold);
    FIELD(m_inputLayerMask);
}

void PanAndZoom::OnStart() {
    if (const auto ownCamera = GetComponent<Camera>()) m_activeCamera = ownCamera;
    if (m_areaTransform) m_area = m_areaTransform->WorldRect();
    m_screenSize = Screen::Size();
    RegisterUpdate();
}

void PanAndZoom::OnUpdate() {
    // A window of another shape sees more of the map across or down, which may reach past its edges.
    if (std::exchange(m_screenSize, Screen::Size()) != Screen::Size()) EnsureStaticMapPosition();
    const auto input = InputManager::Instance();
    const TouchEvent* first = m_allowTouchInput ? input->GetTouch(0) : nullptr;
    const TouchEvent* second = m_allowTouchInput ? input->GetTouch(1) : nullptr;
    m_cameraSpeed *= INERTIA;
    if (first && first->phase == TouchPhase::Began) m_isValidTouch = IsValidTouch(*first);
    if (!m_isValidTouch) return;

    if (second) {
        Pinch(*first, *second);
    } else if (first && first->phase == TouchPhase::Moved) {
        const float screenScale = static_cast<float>(m_screenReferenceHeight) / Screen::Size().y;
        m_cameraSpeed = first->deltaPosition * (m_activeCamera->OrthographicSize() * m_panSpeed * screenScale);
    }
    if ((CancelsClick(first) || CancelsClick(second)) && EventSystem::Selected()) {
        EventSystem::CancelPresses();
        EventSystem::SetSelected(nullptr);
    }
    MoveWithinLimits(m_activeCamera->GetTransform()->LocalPosition() - m_cameraSpeed);
}

bool PanAndZoom::IsValidTouch(const TouchEvent& touch) const {
    if (!EventSystem::IsEnabled()) return false;
    const std::vector<RaycastHit> hits = EventSystem::RaycastAll(touch.position);
    return hits.empty() ? m_allowTouchOnNothing : (m_inputLayerMask >> hits.front().object->Layer() & 1) != 0;
}

bool PanAndZoom::CancelsClick(const TouchEvent* touch) const {
    return touch && touch->phase == TouchPhase::Moved &&
           Distance(touch->position, touch->startPosition) >= m_clickCancelThreshold * Screen::Size().y;
}

void PanAndZoom::Pinch(const TouchEvent& first, const TouchEvent& second) {
    const float scale = PinchScale(first, second);
    if (Approximately(scale, 1)) return;
    SetZoom(InverseLerp(m_minOrthographicSize, m_maxOrthographicSize, m_activeCamera->OrthographicSize() / scale));
}

float PanAndZoom::Zoom() const {
    const float range = m_maxOrthographicSize - m_minOrthographicSize;
    return range == 0 ? 0 : (m_activeCamera->OrthographicSize() - m_minOrthographicSize) / range;
}

void PanAndZoom::SetZoom(float zoom) {
    SetSize(Lerp(m_minOrthographicSize, m_maxOrthographicSize, zoom));
}

// The view takes its size before it is held inside the area, so that a wider view is held by its own edges.
void PanAndZoom::SetPosition(Vec3 position) {
    EnsureStaticMapPosition();
    MoveWithinLimits(position);
    m_playerPosition = m_activeCamera->GetTransform()->LocalPosition();
}

void PanAndZoom::SetCameraPositionOnly(Vec2 position, Vec2 playerPosition, float zoom) {
    m_activeCamera->SetOrthographicSize(zoom);
    EnsureStaticMapPosition();
    MoveWithinLimits(position);
    m_playerPosition = playerPosition;
}

void PanAndZoom::EnsureStaticMapPosition() {
    if (!m_activeCamera) return;
    m_maxOrthographicSize = MAX_ORTHO_FOR_STATIC * 4 / 3 / Screen::Aspect();
    m_minOrthographicSize = MIN_ORTHO_FOR_STATIC;
    SetSize(Clamp(m_activeCamera->OrthographicSize(), m_minOrthographicSize, m_maxOrthographicSize));
}

// A view that grows around its middle may reach past the area's edge, and is drawn back inside.
void PanAndZoom::SetSize(float size) {
    m_activeCamera->SetOrthographicSize(size);
    CheckPositionLimits();
}

void PanAndZoom::CheckPositionLimits() {
    MoveWithinLimits(m_activeCamera->GetTransform()->LocalPosition());
}

void PanAndZoom::MoveWithinLimits(Vec3 position) {
    const Vec2 halfView = m_activeCamera->GetView().WorldSize() / 2;
    const Vec2 low = m_area.Min() + halfView;
    const Vec2 high = m_area.Max() - halfView;
    // Along an axis on which the view is larger than the area, it stays on the area's middle rather than leap from
    // one edge to the other every frame.
    const auto limit = [](float value, float lowest, float highest) {
        return lowest > highest ? (lowest + highest) / 2 : Clamp(value, lowest, highest);
    };
    m_activeCamera->GetTransform()->SetLocalPosition(
        {limit(position.x, low.x, high.x), limit(position.y, low.y, high.y), position.z});
}

}  // namespace quillby::korvel
