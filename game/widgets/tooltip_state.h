#pragma once

#include "game/prelude.h"

namespace quillby::game {

// The game's one tooltip: a pooled copy of a template, shown at a target for three seconds or until the next touch.
// Each holder shows one tooltip at a time, and a new one replaces the old. A tooltip that would stick out of the
// screen is moved in, so that one shown at an edge stays whole on every shape of screen. A tooltip with a view gets
// the content it is given.
//
//     m_tooltip.ShowTooltip(m_template, button, {{"reward", balance}});
class TooltipState : public Object {
public:
    static constexpr float SECONDS = 3;

    Ref<SceneObject> ShowTooltip(Ref<SceneObject> source, Ref<SceneElement> target, ContentTable content = {});
    void DisposeTooltip();
    // The tooltip now shown stays through touches, until it times out or is disposed.
    void KeepThroughTouches();
    // Null once it has gone.
    Ref<SceneObject> Tooltip() const { return m_tooltip; }

private:
    void OnTouchBegin(Vec2) { DisposeTooltip(); }
    void KeepWholeOnScreen() const;

    Ref<SceneObject> m_tooltip;
    bool m_listening = false;
};

// A view that explains itself in a tooltip of its own when asked, such as the Secrets progress bar: a view of a lower
// room that points at one asks it through this, without its class.
class ITooltipOwner {
public:
    virtual ~ITooltipOwner() = default;

    // Null when nothing is shown.
    virtual Ref<SceneObject> ShowTooltip() = 0;
};

// Moves an interface element in by as little as it takes to stand whole within `room`, on each axis on which it fits.
void MoveInside(const Ref<RectTransform>& shown, const Rect& room);
// The same within the screen, which is the rectangle of the topmost interface object above it.
void KeepOnScreen(const Ref<RectTransform>& shown);

}  // namespace quillby::game
