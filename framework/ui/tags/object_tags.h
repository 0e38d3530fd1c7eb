#pragma once

#include "engine/ui/rect_transform.h"
#include "framework/ui/ui_view.h"

// Content tags that switch, size or fill their object. Each says which values it takes.
namespace quillby::korvel {

// A boolean: whether the object is active. It must be active when its view wakes, or the view will not find it. One
// that is hidden until set, for a part that only some content shows, hides itself when it starts unless a value has
// come by then.
class VisibilityTag : public ContentTag {
public:
    static void Describe(Fields<VisibilityTag>& fields);
    void SetContent(const ContentValue& value) override;

private:
    void OnStart() override;

    bool m_isInverted = false;
    bool m_isHiddenUntilSet = false;
    bool m_wasSet = false;
};

// A boolean: whether the button and the canvas group, whichever are there, take input.
class InteractableTag : public ContentTag {
public:
    static void Describe(Fields<InteractableTag>& fields);
    void SetContent(const ContentValue& value) override;

private:
    bool m_isInverted = false;
};

// A float from 0 to 1: how much of the size it woke with the rectangle has.
class ProgressBarTag : public ContentTag {
public:
    NESTED_ENUMERATION(Direction, Horizontal, Vertical);

    static void Describe(Fields<ProgressBarTag>& fields);
    void SetContent(const ContentValue& value) override;

private:
    void OnAwake() override;

    Direction m_direction = Direction::Horizontal;
    float m_size = 0;
};

// A Vec3: the object's scale.
class ScaleTag : public ContentTag {
public:
    void SetContent(const ContentValue& value) override;
};

// A scene object, or a `std::vector<Ref<SceneObject>>`, to move under this object. Anything else is ignored.
class ParentTag : public ContentTag {
public:
    static void Describe(Fields<ParentTag>& fields);
    void SetContent(const ContentValue& value) override;

private:
    bool m_worldPositionStays = false;
};

}  // namespace quillby::korvel
