/*
 * Carries a rectangle by measuring how far the pointer has gone in world space since the press,
 * and adding that to the position the rectangle had then. OnPointerDown records both starting
 * points, Follow applies the offset on each frame, and OnPointerUp reports the whole way. All of
 * them go by m_isDragging.
 */
#include "game/widgets/drag_and_drop_button.h"

#include "engine/application.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace quillby::game {
namespace {

Vec3 WorldPointOf(Vec2 screenPosition) {
    return Camera::ViewOf(nullptr).ScreenToWorldPoint(screenPosition);
}

}  // namespace

COMPONENT(DragAndDropButton);

void DragAndDropButton::Describe(Fields<DragAndDropButton>& fields) {
    fields.Base<BasicButton>();
    FIELD(m_canDrag);
    FIELD(m_dragRoot);
}

void DragAndDropButton::OnStart() {
    BasicButton::OnStart();
    // With no root configured, the button drags itself.
    if (!m_dragRoot) m_dragRoot = RectTransform::Of(this);
    OnFrame(FramePhase::Update).Add(this, &DragAndDropButton::Follow);
}

void DragAndDropButton::OnDisabled() {
    BasicButton::OnDisabled();
    // A drag cut off here raises no onDragEnded, and the rectangle stays where it was last put.
    m_isDragging = false;
}

void DragAndDropButton::OnPointerDown(PointerEvent& pointer) {
    BasicButton::OnPointerDown(pointer);
    if (!IsInteractable() || !m_canDrag) return;

    m_isDragging = true;
    m_dragStart = WorldPointOf(pointer.position);
    m_rootOriginalPosition = m_dragRoot->AnchoredPosition();
    onDragStarted(m_dragStart);
}

void DragAndDropButton::Follow() {
    if (!m_isDragging) return;
    const Vec3 delta = WorldPointOf(Input::PointerPosition()) - m_dragStart;
    // The offset is always taken from the start, not added up frame by frame, so errors cannot
    // build up. It is turned into the parent's space because the anchored position is not a world
    // position.
    m_dragRoot->SetAnchoredPosition(m_rootOriginalPosition + m_dragRoot->Parent()->InverseTransformVector(delta).XY());
    onDrag(delta);
}

void DragAndDropButton::OnPointerUp(PointerEvent& pointer) {
    BasicButton::OnPointerUp(pointer);
    // The flag is cleared before the signal goes out, so listeners run with the drag already over,
    // and a release without a drag raises nothing.
    if (std::exchange(m_isDragging, false)) onDragEnded(WorldPointOf(pointer.position) - m_dragStart);
}

void DragAndDropButton::OnPointerEnter(PointerEvent& pointer) {
    if (!m_isDragging) BasicButton::OnPointerEnter(pointer);
}

void DragAndDropButton::OnPointerExit(PointerEvent& pointer) {
    if (!m_isDragging) BasicButton::OnPointerExit(pointer);
}

}  // namespace quillby::game
