/*
 * Turns each frame's touches, and the mouse when nothing touches the screen, into calls on handler
 * components. In the Events phase the dispatcher sets aside touches that began under the cover,
 * then follows the others through press, drag and release. For each move it raycasts against the
 * collected render queue, topmost first, and an event climbs from the hit object to the nearest
 * one above with a listening handler. The static EventSystem methods work on the same shared
 * dispatcher, so selection, click frame and stray tap time are common to pointers and to events
 * sent by code.
 */
#include "engine/ui/events/event_system.h"

#include <limits>
#include <map>
#include <set>

#include "engine/application.h"
#include "engine/scene/frame_time.h"
#include "engine/ui/canvas.h"

namespace quillby::engine {
namespace {

template <class Handler>
bool IsListening(const Ref<Handler>& handler) {
    return handler && handler.template As<Component>()->IsActiveAndEnabled();
}

// Tells whether the object had any handler.
template <class Handler, class... Args>
bool Send(Ref<SceneElement> object, void (Handler::*event)(Args&...), Args&... args) {
    bool wasHandled = false;
    if (!object) return false;
    // Listening is checked right before each call, so a handler that an earlier one has just
    // disabled is passed over. All of them share the same arguments by reference and see what the
    // earlier ones changed.
    for (const Ref<Handler>& handler : object->GetComponents<Handler>()) {
        if (!IsListening(handler)) continue;
        Guarded([&] { (handler.Get()->*event)(args...); });
        wasHandled = true;
    }
    return wasHandled;
}

// The object itself or the nearest above it that has a handler.
template <class Handler>
Ref<SceneObject> ReceiverFor(Ref<SceneObject> object) {
    if (!object) return nullptr;
    // A disabled handler does not stop the climb: the event goes on to the next object above with
    // a listening one.
    for (const Ref<Handler>& handler : object->GetComponentsInParent<Handler>()) {
        if (IsListening(handler)) return handler.template As<Component>()->GetSceneObject();
    }
    return nullptr;
}

// One willing handler is enough. The object must not be null; Release checks that first.
bool TakesClicks(const Ref<SceneObject>& object) {
    return std::ranges::any_of(object->GetComponents<IPointerHandler>(), [](const Ref<IPointerHandler>& handler) {
        return IsListening(handler) && handler->TakesClicks();
    });
}

bool IsHit(const RenderQueue::Item& item, Vec3 world) {
    // The clip is in world coordinates, so it is tested before the point is brought into the
    // node's own space.
    if (item.state.clip && !item.state.clip->bounds.Contains(world.XY())) return false;
    const Matrix toWorld = Flatten(item.node->GetTransform()->WorldMatrix());
    // A node scaled to zero along an axis, or seen edge-on, flattens to a matrix without an
    // inverse, so it cannot be hit.
    if (Cross(toWorld.x, toWorld.y).z == 0) return false;
    return item.node->IsHit(toWorld.Inverse().TransformPoint(world).XY(), item.state);
}

// Kept per touch id from frame to frame, since hovering and pressing are told by comparing with
// what went before.
struct Pointer {
    PointerEvent event;
    std::vector<Ref<SceneObject>> hovered;  // What it is over, and everything above that.
    bool isDown = false;
};

class Dispatcher : public Object {
public:
    RenderQueue queue;
    Ref<SceneObject> selected;
    float dragThreshold = 10;
    bool isEnabled = true;
    std::function<bool(Vec2)> isCovered;
    int clickFrame = -1;  // The last in which a click or a submit went to a handler.
    // When the last touch ended that clicked nothing, as one that reads a line of text on; never, before the first.
    double strayTapTime = -std::numeric_limits<double>::infinity();

    // Constructing the dispatcher hooks it to the frame, which is why Start only has to ask for
    // the service.
    Dispatcher() { OnFrame(FramePhase::Events).Add(this, &Dispatcher::Update); }

    // The touches of this frame that are the scene's: those under the cover left out.
    std::vector<Touch> uncovered;
    // The frame in which each touch that is down, or ends in this frame, began.
    std::map<int, int> beganIn;

    // The pointers stay down and keep their drag target, so a drag can still begin or go on
    // afterwards.
    void CancelPresses() {
        for (auto& [id, pointer] : m_pointers) CancelPress(pointer.event);
    }

private:
    void Update() {
        uncovered.clear();
        // Entries go one frame after their touch has ended, so WasTappedSince can still look up
        // the start of a touch that ends now.
        std::erase_if(beganIn, [](const auto& entry) {
            return std::ranges::none_of(Input::Touches(), [&](const Touch& touch) { return touch.id == entry.first; });
        });
        for (const Touch& touch : Input::Touches()) {
            if (touch.phase == TouchPhase::Began) beganIn[touch.id] = FrameTime::FrameCount();
            if (!IsUnderCover(touch)) uncovered.push_back(touch);
        }
        // Comes after the lists are filled, so Touches, WasTappedSince and WasPressedSince keep
        // working while dispatch is switched off.
        if (!isEnabled) return CancelAll();
        for (const Touch& touch : uncovered) Follow(touch);
        // Asks for all touches, not just the uncovered ones: a touch under the cover also keeps
        // the idle mouse from hovering.
        if (Input::Touches().empty()) FollowIdleMouse();
    }

    void CancelAll() {
        // The map is emptied before any handler runs. A finger still down when events are switched
        // on again gets a new Pointer that is not down, so it can hover but neither drag nor click
        // until it touches anew.
        for (auto& [id, pointer] : std::exchange(m_pointers, {})) {
            if (pointer.isDown) Release(pointer, false);
            Hover(pointer, nullptr);
        }
    }

    void Follow(const Touch& touch) {
        Pointer& pointer = m_pointers[touch.id];
        pointer.event.id = touch.id;
        pointer.event.delta = touch.delta;
        if (touch.phase == TouchPhase::Stationary) return;

        // Must precede Press, Drag and Release, which all rely on the position and the hit it
        // stores.
        MoveTo(pointer, touch.position);
        if (touch.phase == TouchPhase::Began) return Press(pointer);
        // Also runs for a touch that moved in the frame it ends, so the last stretch reaches
        // OnDrag before Release ends the drag.
        if (pointer.isDown && touch.phase != TouchPhase::Canceled && touch.delta != Vec2::ZERO) Drag(pointer.event);
        if (touch.phase == TouchPhase::Moved) return;

        if (pointer.isDown) Release(pointer, touch.phase == TouchPhase::Ended);
        // A lifted finger is over nothing, so it exits everything and is forgotten. The mouse
        // stays where it is and keeps its hover.
        if (touch.id != Touch::MOUSE_ID) {
            Hover(pointer, nullptr);
            m_pointers.erase(touch.id);
        }
        // Keeps FollowIdleMouse from taking the place of the release for a new move. It reads the
        // touch because the erase above may have ended the life of `pointer`.
        m_idlePosition = touch.position;
    }

    bool IsUnderCover(const Touch& touch) {
        // The cover is asked only when a touch begins. One that slides out from under it stays
        // covered, and one that slides beneath it from outside stays uncovered.
        if (touch.phase == TouchPhase::Began && isCovered && isCovered(touch.position)) m_covered.insert(touch.id);
        if (!m_covered.contains(touch.id)) return false;
        // The id is freed for a later touch, but this last phase is still withheld, so no release
        // arrives without its press.
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) m_covered.erase(touch.id);
        return true;
    }

    void FollowIdleMouse() {
        const Vec2 position = Input::PointerPosition(), scroll = Input::ScrollDelta();
        // A mouse at rest without scroll costs no raycast. The exchange stores the new position
        // even when scroll alone lets it pass.
        if (std::exchange(m_idlePosition, position) == position && scroll == Vec2::ZERO) return;
        Pointer& mouse = m_pointers[Touch::MOUSE_ID];
        MoveTo(mouse, position);
        mouse.event.scroll = scroll;
        if (scroll == Vec2::ZERO) return;
        Send(ReceiverFor<IScrollHandler>(mouse.event.current.object), &IScrollHandler::OnScroll, mouse.event);
    }

    static void MoveTo(Pointer& pointer, Vec2 position) {
        const std::vector<RaycastHit> hits = EventSystem::RaycastAll(position);
        pointer.event.position = position;
        pointer.event.current = hits.empty() ? RaycastHit{} : hits.front();
        Hover(pointer, pointer.event.current.object);
    }

    static void Hover(Pointer& pointer, Ref<SceneObject> object) {
        std::vector<Ref<SceneObject>> now;
        for (Ref<Transform> above = object ? object->GetTransform() : nullptr; above; above = above->Parent()) {
            now.push_back(above->GetSceneObject());
        }
        // The new list is stored before any handler is called, and exits go before enters. Moving
        // from one button to its neighbour in the same panel sends an exit to the first and an
        // enter to the second; the panel, in both lists, hears nothing.
        const std::vector<Ref<SceneObject>> before = std::exchange(pointer.hovered, now);
        for (const Ref<SceneObject>& left : before) {
            if (std::ranges::count(now, left) == 0) Send(left, &IPointerHandler::OnPointerExit, pointer.event);
        }
        for (const Ref<SceneObject>& entered : now) {
            if (std::ranges::count(before, entered) == 0)
                Send(entered, &IPointerHandler::OnPointerEnter, pointer.event);
        }
    }

    void Press(Pointer& pointer) const {
        PointerEvent& event = pointer.event;
        pointer.isDown = true;
        event.press = event.current;
        event.pressPosition = event.position;
        event.isEligibleForClick = true;
        event.isDragging = false;
        // Press and drag look for their receivers separately, so a button inside a scrolling list
        // can take the press while the list takes the drag.
        event.pressed = ReceiverFor<IPointerHandler>(event.current.object);
        event.dragged = ReceiverFor<IDragHandler>(event.current.object);
        // Pressing anywhere but on the selected control deselects it, empty space included. This
        // comes before OnPointerDown, so a handler there can make its own selection and keep it.
        if (ReceiverFor<ISelectHandler>(event.current.object) != selected) EventSystem::SetSelected(nullptr);
        Send(event.pressed, &IPointerHandler::OnPointerDown, event);
        Send(event.dragged, &IDragHandler::OnPotentialDrag, event);
    }

    void Drag(PointerEvent& event) const {
        if (!event.dragged) return;
        if (!event.isDragging) {
            // With a threshold of 10, a move of 6 across and 7 up (about 9.2) waits, while 6 and 8
            // (exactly 10) begins the drag. Once begun, moving back near the start does not end
            // it.
            if (Distance(event.position, event.pressPosition) < dragThreshold) return;
            event.isDragging = true;
            // An object that takes both press and drag keeps its press, and so may still get a
            // click on release.
            if (event.pressed != event.dragged) CancelPress(event);
            Send(event.dragged, &IDragHandler::OnBeginDrag, event);
        }
        Send(event.dragged, &IDragHandler::OnDrag, event);
    }

    static void CancelPress(PointerEvent& event) {
        event.isEligibleForClick = false;
        // Cleared before the call, so a later Release finds no pressed object and sends no second
        // OnPointerUp.
        Send(std::exchange(event.pressed, nullptr), &IPointerHandler::OnPointerUp, event);
    }

    void Release(Pointer& pointer, bool mayClick) {
        PointerEvent& event = pointer.event;
        pointer.isDown = false;
        event.isEligibleForClick &= mayClick;
        const Ref<SceneObject> pressed = std::exchange(event.pressed, nullptr);
        Send(pressed, &IPointerHandler::OnPointerUp, event);
        // Worked out after OnPointerUp, so a handler there can still call off the click. Receivers
        // are compared rather than hits: pressing a button's label and releasing on its icon
        // counts as the same button.
        const bool reaches =
            pressed && event.isEligibleForClick && ReceiverFor<IPointerHandler>(event.current.object) == pressed;
        if (reaches && TakesClicks(pressed)) {
            // Noted before the click is sent, so whatever the click opens already finds
            // ClickedThisFrame true.
            clickFrame = FrameTime::FrameCount();
        } else if (mayClick && !event.isDragging) {
            strayTapTime = FrameTime::UnscaledNow();
        }
        if (reaches) Send(pressed, &IPointerHandler::OnPointerClick, event);
        // The drag state is reset only afterwards, so handlers of the click and of the drag's end
        // still see isDragging as it was.
        if (event.isDragging) Send(event.dragged, &IDragHandler::OnEndDrag, event);
        event.isDragging = false;
        event.dragged = nullptr;
    }

    std::map<int, Pointer> m_pointers;

    std::set<int> m_covered;  // Touches that began under the cover.
    Vec2 m_idlePosition;
};

Dispatcher& Events() {
    return Service<Dispatcher>();
}

Ref<Camera> CameraOf(Ref<SceneElement> element) {
    // Inactive ones are included so that an element on a hidden canvas still finds its camera.
    const Ref<Canvas> canvas = element->GetComponentInParent<Canvas>(Inactive::Include);
    return canvas ? canvas->GetCamera() : nullptr;
}

}  // namespace

void EventSystem::Start() {
    Events();
}

std::vector<RaycastHit> EventSystem::RaycastAll(Vec2 screenPosition) {
    const auto items = Events().queue.Collect();
    Camera* const main = Camera::Main().Get();
    std::vector<RaycastHit> hits;
    const auto castThrough = [&](Camera* camera) {
        const Vec3 world = Camera::ViewOf(camera).ScreenToWorldPoint(screenPosition);
        // Items are walked from the back, as the last drawn lies on top; the cameras below are
        // walked the same way.
        for (auto item = items.rbegin(); item != items.rend(); ++item) {
            const Camera* own = (*item)->state.camera;
            // An item without a camera of its own belongs to the main one, so each item is tested
            // only through the camera that shows it.
            if ((own ? own : main) == camera && IsHit(**item, world)) {
                hits.push_back({(*item)->node->GetSceneObject(), camera, world});
            }
        }
    };
    for (auto camera = Camera::All().rbegin(); camera != Camera::All().rend(); ++camera) {
        // A camera that draws into a target is not on the screen, so pointers do not reach through
        // it.
        if (!(*camera)->Target()) castThrough(*camera);
    }
    // Without a main camera, items that have none of their own match null here, and come after all
    // others.
    if (!main) castThrough(nullptr);
    return hits;
}

Vec2 EventSystem::ScreenPositionOf(Ref<SceneElement> element) {
    const Ref<RectTransform> rect = RectTransform::Of(element);
    const Vec3 world = element->GetTransform()->TransformPoint(rect ? rect->GetRect().Center() : Vec2::ZERO);
    return Camera::ViewOf(CameraOf(element).Get()).WorldToScreenPoint(world);
}

Ref<SceneObject> EventSystem::Selected() {
    return Events().selected;
}

void EventSystem::SetSelected(Ref<SceneElement> element) {
    const Ref<SceneObject> object = element ? element->GetSceneObject() : nullptr;
    if (object == Selected()) return;
    // The new selection is stored first, so Selected already returns it while OnDeselect runs.
    Send(std::exchange(Events().selected, object), &ISelectHandler::OnDeselect);
    Send(object, &ISelectHandler::OnSelect);
}

bool EventSystem::Submit(Ref<SceneElement> element) {
    if (element) Events().clickFrame = FrameTime::FrameCount();
    return Send(element, &ISubmitHandler::OnSubmit);
}

// No raycast is made, so this reaches an object that is hidden behind others or off the screen.
// Selection and hover stay as they are, and the result comes from the OnPointerDown send alone.
bool EventSystem::Click(Ref<SceneElement> element) {
    if (!element) return false;
    PointerEvent event;
    event.position = event.pressPosition = ScreenPositionOf(element);
    event.pressed = element->GetSceneObject();
    event.current = event.press = {event.pressed, CameraOf(element), element->GetTransform()->Position()};
    event.isEligibleForClick = true;
    const bool wasHandled = Send(element, &IPointerHandler::OnPointerDown, event);
    Send(element, &IPointerHandler::OnPointerUp, event);
    Events().clickFrame = FrameTime::FrameCount();
    Send(element, &IPointerHandler::OnPointerClick, event);
    return wasHandled;
}

bool EventSystem::ClickedThisFrame() {
    return Events().clickFrame == FrameTime::FrameCount();
}

double EventSystem::SecondsSinceStrayTap() {
    // Before the first tap the subtraction gives infinity by itself. If the clock restarts at 3
    // after a tap at 50, the difference is -47, which counts as no tap.
    const double since = FrameTime::UnscaledNow() - Events().strayTapTime;
    // A clock begun anew, as for another run in the same process, has seen no tap yet.
    return since >= 0 ? since : std::numeric_limits<double>::infinity();
}

void EventSystem::CancelPresses() {
    Events().CancelPresses();
}

float EventSystem::DragThreshold() {
    return Events().dragThreshold;
}

void EventSystem::SetDragThreshold(float pixels) {
    Events().dragThreshold = pixels;
}

bool EventSystem::IsEnabled() {
    return Events().isEnabled;
}

void EventSystem::SetEnabled(bool enabled) {
    // The dispatcher cancels what is under way in its next Update, so switching off and on again
    // before then cancels nothing.
    Events().isEnabled = enabled;
}

void EventSystem::SetCover(std::function<bool(Vec2 screenPosition)> isCovered) {
    Events().isCovered = std::move(isCovered);
}

std::span<const Touch> EventSystem::Touches() {
    const Dispatcher& events = Events();
    // With a cover set, this views a list that the next Update clears and refills, so do not keep
    // the span beyond the frame.
    return events.isCovered ? std::span<const Touch>(events.uncovered) : Input::Touches();
}

bool EventSystem::WasTappedSince(int frame) {
    const Dispatcher& events = Events();
    return std::ranges::any_of(Touches(), [&](const Touch& touch) {
        // For frame 120, a touch that began in 118 and ends now does not count, while one that
        // began in 120 does.
        const auto began = events.beganIn.find(touch.id);
        return touch.phase == TouchPhase::Ended && began != events.beganIn.end() && began->second >= frame;
    });
}

bool EventSystem::WasPressedSince(int frame) {
    const Dispatcher& events = Events();
    return std::ranges::any_of(Touches(), [&](const Touch& touch) {
        const auto began = events.beganIn.find(touch.id);
        return began != events.beganIn.end() && began->second >= frame;
    });
}

COMPONENT(BoxCollider);

void BoxCollider::Describe(Fields<BoxCollider>& fields) {
    fields.Base<SortedNode>();
    FIELD(m_size);
    FIELD(m_offset);
}

void BoxCollider::Enqueue(const RenderState& state, RenderQueue& queue) {
    // The lowest order in the default layer puts the box beneath what is drawn there, while its
    // depth still sorts it among other such boxes. Under a canvas or with its own layer it takes
    // its normal key instead.
    const SortKey behindAll{SortingLayerId::Default, std::numeric_limits<int>::min(), OwnKey().depth};
    queue.Add(*this, HasOwnLayer() || state.canvas ? KeyWithin(state) : behindAll, state);
}

bool BoxCollider::IsHit(Vec2 local, const RenderState&) const {
    return Rect::FromCenter(m_offset, m_size).Contains(local);
}

}  // namespace quillby::engine
