#pragma once

#include <optional>

#include "engine/ui/rect_transform.h"

namespace quillby::engine {

// What an element asks for along one axis. A negative value is no wish.
struct LayoutSize {
    float min = -1;
    float preferred = -1;
    float flexible = -1;  // Its share of the room that is left over.

    // With zero for what has no wish, and preferring at least the minimum.
    LayoutSize Settled() const {
        return {std::max(min, 0.0f), std::max({min, preferred, 0.0f}), std::max(flexible, 0.0f)};
    }
};

// A component with a wish for its object's size.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;

    virtual LayoutSize Measure(Axis axis) const = 0;
    // Of several wishes the one with the highest priority holds, and among equals the greatest.
    virtual int LayoutPriority() const { return 0; }
};

// A component that sizes its object or places its children, whenever something it depends on has changed.
// What it has set stays when it is switched off.
class LayoutController : public Component {
public:
    bool NeedsRectTransform() const override { return true; }
    virtual void Arrange(Axis axis) = 0;
    // Those that size their own object go first.
    virtual bool SizesItself() const { return false; }

protected:
    RectTransform& OwnRect() const { return *GetTransform().As<RectTransform>(); }
    void MarkDirty();

    void OnEnabled() override { MarkDirty(); }
    void OnChildrenChanged() override { MarkDirty(); }
    void OnRectResized() override { MarkDirty(); }
    void OnFieldsChanged() override { MarkDirty(); }
};

// Runs the layout controllers: widths first and then heights, since the height of a text depends on its width.
class Layout {
public:
    // The element's size or wishes have changed; what depends on them is laid out again before the next drawing.
    static void MarkDirty(Ref<SceneElement> element);
    // Lays out the element and everything below it now.
    static void Rebuild(Ref<SceneElement> element);
    static void RebuildDirty();

    // The wishes of the element's enabled components, but for `except`.
    static LayoutSize Wishes(const RectTransform& element, Axis axis, const ILayoutElement* except = nullptr);
    // The same with the gaps filled in: an element that has no wishes keeps its size.
    static LayoutSize Measure(const RectTransform& element, Axis axis, const ILayoutElement* except = nullptr);
};

// States its object's wishes outright, or keeps the object out of its parent's layout.
class LayoutElement : public Component, public ILayoutElement {
public:
    static void Describe(Fields<LayoutElement>& fields);

    bool IgnoresLayout() const { return m_ignoreLayout; }
    void SetIgnoreLayout(bool ignore);
    void SetMin(Axis axis, float size) { Set(m_min, axis, size); }
    void SetPreferred(Axis axis, float size) { Set(m_preferred, axis, size); }
    void SetFlexible(Axis axis, float share) { Set(m_flexible, axis, share); }

    LayoutSize Measure(Axis axis) const override;
    int LayoutPriority() const override { return 1; }

protected:
    void OnEnabled() override { Layout::MarkDirty(this); }
    void OnDisabled() override { Layout::MarkDirty(this); }
    void OnFieldsChanged() override { Layout::MarkDirty(this); }

private:
    void Set(Vec2& wishes, Axis axis, float value);

    Vec2 m_min{-1, -1};
    Vec2 m_preferred{-1, -1};
    Vec2 m_flexible{-1, -1};
    bool m_ignoreLayout = false;
};

// Gives its object its preferred width, height or both.
class SizeFitter final : public LayoutController {
public:
    static void Describe(Fields<SizeFitter>& fields);

    bool Fits(Axis axis) const { return axis == Axis::Horizontal ? m_width : m_height; }
    void SetFits(Axis axis, bool fits);
    void Arrange(Axis axis) override;
    bool SizesItself() const override { return true; }

private:
    bool m_width = false;
    bool m_height = false;
};

// Gives its object a fixed shape, as large as fits in its parent or as small as covers it.
class AspectFitter final : public LayoutController {
public:
    static void Describe(Fields<AspectFitter>& fields);

    void SetRatio(float widthOverHeight);
    void Arrange(Axis axis) override;
    bool SizesItself() const override { return true; }

private:
    float m_ratio = 1;
    bool m_cover = false;
};

}  // namespace quillby::engine
