#pragma once

#include "game/widgets/basic_button.h"

namespace quillby::game {

// A button that carries a rectangle along with the pointer, and leaves it to its listeners to say where it lands.
class DragAndDropButton : public BasicButton {
public:
    static void Describe(Fields<DragAndDropButton>& fields);

    bool CanDrag() const { return m_canDrag; }
    void SetCanDrag(bool canDrag) { m_canDrag = canDrag; }

    void OnPointerDown(PointerEvent& pointer) override;
    void OnPointerUp(PointerEvent& pointer) override;
    void OnPointerEnter(PointerEvent& pointer) override;
    void OnPointerExit(PointerEvent& pointer) override;

    // With the world point where it began; the other two with the way from there.
    Signal<Vec3> onDragStarted;
    Signal<Vec3> onDrag;
    Signal<Vec3> onDragEnded;

protected:
    void OnStart() override;
    void OnDisabled() override;

private:
    void Follow();

    bool m_canDrag = false;
    Ref<RectTransform> m_dragRoot;
    bool m_isDragging = false;
    Vec2 m_rootOriginalPosition;
    Vec3 m_dragStart;
};

}  // namespace quillby::game
