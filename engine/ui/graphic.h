#pragma once

#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"

namespace quillby::engine {

// A renderer that fills its object's rectangle, and that pointers can hit under a canvas.
// A subclass overrides Draw or, to build triangles afresh for each drawing, OnPopulateMesh.
class Graphic : public Renderer {
public:
    static void Describe(Fields<Graphic>& fields);

    bool IsRaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool isTarget) { m_raycastTarget = isTarget; }
    Ref<RectTransform> GetRectTransform() const { return GetTransform().As<RectTransform>(); }
    // Empty on a plain transform.
    Rect GetRect() const;

    bool NeedsRectTransform() const override { return true; }
    SpriteShape GetShape() const override { return {.rect = GetRect()}; }
    void Draw(DrawList& list) override;
    bool IsHit(Vec2 local, const RenderState& state) const override;

protected:
    // The mesh starts empty. Its colours are drawn as they are, without the graphic's.
    virtual void OnPopulateMesh(Mesh&) {}
    virtual Ref<Texture> MainTexture() const { return nullptr; }

private:
    bool m_raycastTarget = true;
    Mesh m_mesh;
};

// Draws nothing and catches pointers.
class HitArea final : public Graphic {};

}  // namespace quillby::engine
