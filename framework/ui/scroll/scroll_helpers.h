#pragma once

#include <vector>

#include "engine/ui/controls/scroll_view.h"
#include "framework/runtime/behaviour.h"

namespace quillby::korvel {

// A scroll view that takes elements one below the other, and shows the newest.
class VerticalScrollList : public ScrollView {
public:
    void Add(Ref<SceneElement> element);

protected:
    void OnAwake() override { Content()->SetSize(Axis::Vertical, m_contentHeight); }

private:
    float m_contentHeight = 0;
};

// Lets an element within a scroll view answer a tap that does not turn into a drag.
class ScrollRectTapOverride : public Behaviour, public IPointerHandler {
public:
    static void Describe(Fields<ScrollRectTapOverride>& fields);

    void OnPointerDown(PointerEvent&) override { m_eligibleForClick = true; }
    void OnPointerUp(PointerEvent& pointer) override;

    Signal<> Tapped;

private:
    MethodCall m_action;
    bool m_eligibleForClick = false;
};

// Reports when its object gains or loses a child.
class TransformChildChangeDetector : public Behaviour {
public:
    Signal<> ChildrenChanged;

protected:
    void OnChildrenChanged() override { ChildrenChanged(); }
};

// Shows arrows where its object's scroll view has more content, and can switch scrolling off while everything fits.
class ScrollViewArrows : public Behaviour {
public:
    static void Describe(Fields<ScrollViewArrows>& fields);

    void UpdateArrows();

protected:
    void OnStart() override;

private:
    // Tells whether the content is too large along the axis.
    bool UpdateAxis(Axis axis, Ref<SceneObject> belowOneArrow, Ref<SceneObject> aboveZeroArrow) const;
    void SetScrollable(bool scrollable) const;

    Ref<SceneObject> m_upArrow;
    Ref<SceneObject> m_downArrow;
    Ref<SceneObject> m_leftArrow;
    Ref<SceneObject> m_rightArrow;
    bool m_disabledScrollingIfContentFits = false;
    Ref<ScrollView> m_scroller;
};

}  // namespace quillby::korvel
