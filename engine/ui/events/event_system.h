#pragma once

#include <functional>
#include <vector>

#include "engine/render/render_queue.h"
#include "engine/ui/events/pointer_event.h"

namespace quillby::engine {

// Turns touches and the mouse into pointer events for graphics and colliders, early in each frame.
class EventSystem {
public:
    // Canvases and colliders do this when they wake.
    static void Start();

    // Topmost first.
    static std::vector<RaycastHit> RaycastAll(Vec2 screenPosition);
    // The middle of the element's rectangle, or else its position, through the camera that draws it.
    static Vec2 ScreenPositionOf(Ref<SceneElement> element);

    // The control that was pressed last, until something else is.
    static Ref<SceneObject> Selected();
    static void SetSelected(Ref<SceneElement> element);

    // Events by code, straight to the handlers on that object. They tell whether it had any.
    static bool Submit(Ref<SceneElement> element);
    // Down, up and click.
    static bool Click(Ref<SceneElement> element);
    // Whether a click or a submit went to a handler in this frame: what opens now answers the player's own press.
    static bool ClickedThisFrame();
    // Unscaled seconds since a tap ended that clicked nothing, as the taps that read a story on do; infinite before
    // the first.
    static double SecondsSinceStrayTap();
    // Releases whatever pointers hold down, without a click; drags go on.
    static void CancelPresses();

    // Pixels that a pointer moves before its press becomes a drag.
    static float DragThreshold();
    static void SetDragThreshold(float pixels);
    // Switching it off cancels what is under way.
    static bool IsEnabled();
    static void SetEnabled(bool enabled);
    // A press that begins where this says the screen is covered, as by a developer's window, reaches nothing here,
    // and nor does the rest of that touch. Null takes the cover away.
    static void SetCover(std::function<bool(Vec2 screenPosition)> isCovered);
    // This frame's touches, as `Input::Touches`, but for those that the cover keeps: what reads taps anywhere on the
    // screen reads them here.
    static std::span<const Touch> Touches();
    // Whether a touch that began in that frame or later ends in this one: what waits for a tap reads this, so that a
    // finger already down when it began to wait, meant for what lay there before, does not count as its tap.
    static bool WasTappedSince(int frame);
    // Whether a touch began in that frame or later and is down, or ends, in this one: a press that need not wait for
    // its release, as one that hurries a line of text along.
    static bool WasPressedSince(int frame);
};

// A box in the world that pointers can hit. Its layer and order say what it lies above; by default all interface wins.
class BoxCollider final : public SortedNode {
public:
    static void Describe(Fields<BoxCollider>& fields);

    Vec2 Size() const { return m_size; }
    void SetSize(Vec2 size) { m_size = size; }
    Vec2 Offset() const { return m_offset; }
    void SetOffset(Vec2 offset) { m_offset = offset; }

    void Enqueue(const RenderState& state, RenderQueue& queue) override;
    bool IsHit(Vec2 local, const RenderState& state) const override;

private:
    void OnAwake() override { EventSystem::Start(); }

    Vec2 m_size = Vec2::ONE;
    Vec2 m_offset;
};

}  // namespace quillby::engine
