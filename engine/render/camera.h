#pragma once

#include <span>

#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"

namespace quillby::engine {

// Reworks the picture of the camera on its object, while it is enabled.
class IImageFilter {
public:
    virtual ~IImageFilter() = default;

    // Must draw the whole of `destination`, which is null for the screen; see Graphics::Blit and DrawMesh.
    virtual void OnRenderImage(Ref<Texture> source, Ref<Texture> destination) = 0;
};

// The part of the world that a picture shows. Screen points are pixels from the lower left; viewport points run from
// 0 to 1. World points come back with z = 0.
struct View {
    Vec2 center;
    float angle = 0;
    float halfHeight = 5;
    Vec2 pixels;

    Vec2 WorldSize() const { return Vec2(pixels.x / pixels.y, 1) * (2 * halfHeight); }
    // From the square between -1 and 1 to the world.
    Matrix ToWorld() const;
    Vec3 ViewportToWorldPoint(Vec2 viewport) const;
    Vec2 WorldToViewportPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec2 screen) const { return ViewportToWorldPoint(screen / pixels); }
    Vec2 WorldToScreenPoint(Vec3 world) const { return WorldToViewportPoint(world) * pixels; }
};

// An orthographic camera. The main one draws the world; any other draws only the canvases that are given to it.
// Cameras draw in order of depth.
class Camera final : public Component {
public:
    static void Describe(Fields<Camera>& fields);

    // Of the enabled cameras, the one tagged "MainCamera", or else the one that draws first.
    static Ref<Camera> Main();
    // The one tagged "UICamera", or else the main one.
    static Ref<Camera> ForInterface();
    static std::span<Camera* const> All();
    // Null stands for the main camera, and where there is none for a view of the origin, so that all can be drawn.
    static View ViewOf(const Camera* camera);

    // Half the height that it sees.
    float OrthographicSize() const { return m_size; }
    void SetOrthographicSize(float size) { m_size = size; }
    float Depth() const { return m_depth; }
    // Whether it first fills the picture with its background.
    bool Clears() const { return m_clear; }
    void SetClears(bool clear) { m_clear = clear; }
    const Color& Background() const { return m_background; }
    void SetBackground(const Color& color) { m_background = color; }
    // Null for the screen.
    Ref<Texture> Target() const { return m_target; }
    void SetTarget(Ref<Texture> target) { m_target = target; }

    View GetView() const;
    float Aspect() const;
    Vec3 ViewportToWorldPoint(Vec2 viewport) const { return GetView().ViewportToWorldPoint(viewport); }
    Vec2 WorldToViewportPoint(Vec3 world) const { return GetView().WorldToViewportPoint(world); }
    Vec3 ScreenToWorldPoint(Vec2 screen) const { return GetView().ScreenToWorldPoint(screen); }
    Vec2 WorldToScreenPoint(Vec3 world) const { return GetView().WorldToScreenPoint(world); }

private:
    void OnAwake() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override { OnDisabled(); }
    void Join();

    float m_size = 5;
    float m_depth = 0;
    bool m_clear = true;
    Color m_background = Color::BLACK;
    Ref<Texture> m_target;
};

}  // namespace quillby::engine
