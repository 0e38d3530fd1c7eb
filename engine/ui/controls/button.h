#pragma once

#include "engine/render/render_queue.h"
#include "engine/ui/events/pointer_event.h"
#include "engine/ui/rect_transform.h"

namespace quillby::engine {

// The base of the controls. One that is not interactable looks dimmed and swallows presses; one that is not enabled
// looks as usual and leaves presses to whatever is above it in the hierarchy. One held back for a while, as by a popup
// that the player could not have read yet, looks dimmed too, and a press on it is a tap at nothing.
class Selectable : public RenderNode, public IPointerHandler, public ISelectHandler {
public:
    static void Describe(Fields<Selectable>& fields);

    // Its own flag.
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }
    // Its own flag and those of the canvas groups above it.
    bool IsInteractable() const;
    bool IsHeld() const { return m_isHeld; }
    void SetHeld(bool held) { m_isHeld = held; }
    bool IsPressed() const { return m_isDown && m_isHovered; }
    bool IsSelected() const;
    void Select();

    bool NeedsRectTransform() const override { return true; }
    void OnPointerEnter(PointerEvent&) override { m_isHovered = true; }
    void OnPointerExit(PointerEvent&) override { m_isHovered = false; }
    void OnPointerDown(PointerEvent&) override;
    void OnPointerUp(PointerEvent&) override { m_isDown = false; }
    void Influence(RenderState& state, RenderQueue& queue) override;
    bool TakesClicks() const override { return !m_isHeld; }

protected:
    bool CanAct() const { return IsActiveAndEnabled() && IsInteractable() && !m_isHeld; }
    // Makes a template's call, with the value unless the call has an argument of its own.
    void Call(MethodCall call, std::string value);
    void OnDisabled() override;

private:
    bool m_interactable = true;
    Color m_pressedTint{0.88f, 0.88f, 0.88f, 1};
    Color m_disabledTint{0.6f, 0.6f, 0.6f, 1};
    bool m_isDown = false;
    bool m_isHovered = false;
    bool m_isHeld = false;
};

class Button : public Selectable, public ISubmitHandler {
public:
    static void Describe(Fields<Button>& fields);

    Signal<> Clicked;

    // Makes the template's call and tells the listeners, whatever state the button is in.
    void InvokeClick();

    void OnPointerClick(PointerEvent&) override;
    void OnSubmit() override;

private:
    MethodCall m_onClick;
};

// Shows its checkmark while it is on.
class Toggle : public Selectable {
public:
    static void Describe(Fields<Toggle>& fields);

    Signal<bool> ValueChanged;

    bool IsOn() const { return m_isOn; }
    void SetOn(bool isOn);
    void SetOnWithoutNotify(bool isOn);

    void OnPointerClick(PointerEvent&) override;

protected:
    void OnAwake() override { SetOnWithoutNotify(m_isOn); }

private:
    bool m_isOn = false;
    Ref<SceneObject> m_checkmark;
    MethodCall m_onChange;
};

}  // namespace quillby::engine
