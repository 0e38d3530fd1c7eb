#pragma once

#include "engine/render/camera.h"
#include "engine/render/render_queue.h"
#include "engine/ui/raycaster.h"
#include "engine/ui/rect_transform.h"

namespace quillby::engine {

// The root of a piece of interface, which is drawn in hierarchy order at the canvas's layer and order.
//
// An outermost canvas follows its camera and fills the screen, in units that make it at least the reference size,
// unless it is a world canvas, which stays as it was placed. A nested canvas is part of the one above it until it
// overrides sorting; that also frees it from the masks above.
class Canvas final : public SortedNode {
public:
    static void Describe(Fields<Canvas>& fields);

    // Fits the canvases to the screen and brings all layout up to date, as happens before each drawing.
    static void UpdateAll();

    bool OverrideSorting() const { return m_overrideSorting; }
    void SetOverrideSorting(bool override) { m_overrideSorting = override; }
    bool IsWorld() const { return m_world; }
    void SetWorld(bool isWorld);

    bool IsRoot() const { return RootCanvas() == this; }
    Ref<Canvas> RootCanvas() const;
    // The root's. Without one set: the interface's camera, or the main one for a world canvas. May be null.
    Ref<Camera> GetCamera() const;
    void SetCamera(Ref<Camera> camera);
    // Screen pixels to an interface unit.
    static float ScaleFactor();

    bool NeedsRectTransform() const override { return true; }
    bool HidesWhenDisabled() const override { return true; }
    void Influence(RenderState& state, RenderQueue& queue) override;

private:
    struct Placement {
        Vec2 size, position;
        Vec3 scale;
    };

    void OnAwake() override;
    void OnEnabled() override { Fit(); }
    void OnParentChanged() override { Fit(); }
    void Fit();

    Ref<Camera> m_camera;
    bool m_overrideSorting = false;
    bool m_world = false;
    std::optional<Placement> m_authored;  // Kept while it fills the screen, in case it is nested later.
};

// Fades, disables or lets pointers through everything below it.
class CanvasGroup final : public RenderNode {
public:
    static void Describe(Fields<CanvasGroup>& fields);

    float Alpha() const { return m_alpha; }
    void SetAlpha(float alpha) { m_alpha = alpha; }
    bool IsInteractable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }
    bool BlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { m_blocksRaycasts = blocks; }

    void Influence(RenderState& state, RenderQueue& queue) override;

private:
    float m_alpha = 1;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
};

// Shows what is below it only inside its rectangle.
class RectMask final : public RenderNode {
    void Influence(RenderState& state, RenderQueue& queue) override;
};

}  // namespace quillby::engine
