#pragma once

#include <span>
#include <vector>

#include "engine/render/gradient.h"
#include "engine/render/renderer.h"

namespace quillby::engine {

// A band along a row of points, with its sprite stretched over its length. Without a sprite its edges are soft.
class RibbonRenderer : public Renderer {
public:
    static void Describe(Fields<RibbonRenderer>& fields);

    const Gradient& GetGradient() const { return m_gradient; }
    void SetGradient(const Gradient& gradient) { m_gradient = gradient; }
    float Width() const { return m_width; }
    void SetWidth(float width) { m_width = width; }

protected:
    void DrawRibbon(DrawList& list, std::span<const Vec3> points);

    float m_taper = 1;  // The width at the end, as a share of that at the start.

private:
    Ref<Sprite> m_sprite;
    Gradient m_gradient;
    float m_width = 0.1f;
    Mesh m_mesh;
};

// A line through points of its object's space, or of the world.
class LineRenderer : public RibbonRenderer {
public:
    static void Describe(Fields<LineRenderer>& fields);

    std::vector<Vec3>& Points() { return m_points; }
    void Draw(DrawList& list) override;

private:
    std::vector<Vec3> m_points;
    bool m_worldSpace = false;
};

// The wake that its object leaves in the world, from the object backwards. Its width is in world units.
class TrailRenderer : public RibbonRenderer {
public:
    static void Describe(Fields<TrailRenderer>& fields);

    TrailRenderer() { m_taper = 0; }

    // Seconds that a point lasts.
    float Time() const { return m_time; }
    void SetTime(float seconds) { m_time = seconds; }
    void SetEmitting(bool emitting) { m_emitting = emitting; }
    void Clear();

    void Draw(DrawList& list) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Follow();

    float m_time = 0.3f;
    float m_minDistance = 0.05f;
    bool m_emitting = true;
    std::vector<Vec3> m_points;  // Newest first.
    std::vector<double> m_births;
};

}  // namespace quillby::engine
