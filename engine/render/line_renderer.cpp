/*
 * Draws lines and trails as flat ribbons along a row of points. DrawRibbon does the work for both:
 * it builds a strip of triangles with two vertices to a point, coloured and tapered by the share
 * of the length covered so far. LineRenderer gives it fixed points, while TrailRenderer gathers
 * its points frame by frame from where its object has been.
 */
#include "engine/render/line_renderer.h"

#include "engine/application.h"
#include "engine/scene/frame_time.h"

namespace quillby::engine {
namespace {

// White, fading out towards both sides.
struct SoftBand {
    // The outer quarter on each side fades and the middle half is solid: row 0 gets 0, row 4 gets
    // SmoothStep at 0.5, and rows 8 to 23 reach 1.
    SoftBand() {
        constexpr int SIDE = 32;
        Bitmap band(1, SIDE);
        for (int y = 0; y < SIDE; ++y) {
            const float fromEdge = float(std::min(y, SIDE - 1 - y)) / SIDE;
            band.At(0, y) = Pixel::From(Color::WHITE.WithAlpha(SmoothStep(0, 1, fromEdge * 4)));
        }
        texture = Texture::Create(std::move(band), "SoftBand", Texture::Kind::Sheet);
    }

    Ref<Texture> texture;
};

// At right angles to the way at a point, and longer in a bend so that the band keeps its width.
Vec2 Across(std::span<const Vec3> points, std::size_t index) {
    // Needs at least two points. The first and last have one neighbouring segment, which then
    // serves as both directions.
    const auto direction = [&](std::size_t from) { return (points[from + 1] - points[from]).XY().Normalized(); };
    const Vec2 before = direction(index > 0 ? index - 1 : 0);
    const Vec2 along = (before + direction(std::min(index, points.size() - 2))).Normalized();
    // Dividing by the cosine of half the bend keeps the width: a right angle gives about 0.71, so
    // the side is 1.41 times as long. The floor of 0.5 stops a sharp turn from shooting out a
    // spike, at twice the length.
    const float cosine = before == Vec2::ZERO ? 1 : std::max(Dot(along, before), 0.5f);
    return Vec2(-along.y, along.x) / cosine;
}

}  // namespace

void RibbonRenderer::Describe(Fields<RibbonRenderer>& fields) {
    fields.Base<Renderer>();
    FIELD(m_sprite);
    FIELD(m_gradient);
    FIELD(m_width);
    FIELD(m_taper);
}

void RibbonRenderer::DrawRibbon(DrawList& list, std::span<const Vec3> points) {
    const auto stepTo = [&](std::size_t index) { return (points[index] - points[index - 1]).XY().Length(); };
    float length = 0;
    for (std::size_t i = 1; i < points.size(); ++i) length += stepTo(i);
    // Also catches fewer than two points, which Across cannot take, and keeps the division by
    // `length` below from being by zero.
    if (length <= 0) return;

    m_mesh.Clear();
    float along = 0;
    for (std::uint32_t i = 0; i < points.size(); ++i) {
        if (i > 0) {
            along += stepTo(i) / length;
            // Point i owns vertices 2i and 2i + 1, so the second point adds the triangles 0, 2, 3
            // and 0, 3, 1.
            m_mesh.AddTriangle(2 * i - 2, 2 * i, 2 * i + 1);
            m_mesh.AddTriangle(2 * i - 2, 2 * i + 1, 2 * i - 1);
        }
        const Vec2 side = Across(points, i) * (m_width * Lerp(1, m_taper, along) / 2);
        const Color color = m_gradient.Evaluate(along);
        m_mesh.vertices.push_back({points[i].XY() - side, {along, 0}, color});
        m_mesh.vertices.push_back({points[i].XY() + side, {along, 1}, color});
    }

    const Ref<Material> material = SharedMaterial();
    // The soft band is only for a ribbon with neither a sprite of its own nor a picture in its
    // material.
    if (m_sprite || (material && (material->MainTexture() || material->MainSprite()))) {
        list.Use(m_sprite.Get());
    } else {
        list.Use(Service<SoftBand>().texture.Get());
    }
    list.Triangles(m_mesh, GetColor());
}

COMPONENT(LineRenderer);

void LineRenderer::Describe(Fields<LineRenderer>& fields) {
    fields.Base<RibbonRenderer>();
    FIELD(m_points);
    FIELD(m_worldSpace);
}

void LineRenderer::Draw(DrawList& list) {
    if (m_worldSpace) list.UseWorldSpace();
    DrawRibbon(list, m_points);
}

COMPONENT(TrailRenderer);

void TrailRenderer::Describe(Fields<TrailRenderer>& fields) {
    fields.Base<RibbonRenderer>();
    FIELD(m_time);
    FIELD(m_minDistance);
    FIELD(m_emitting);
}

void TrailRenderer::OnEnabled() {
    OnFrame(FramePhase::Particles).Add(this, &TrailRenderer::Follow);
}

void TrailRenderer::OnDisabled() {
    OnFrame(FramePhase::Particles).RemoveAll(this);
    // Otherwise a trail enabled again elsewhere would be joined to its old place.
    Clear();
}

// The two lists run in parallel, newest first, and must change together.
void TrailRenderer::Clear() {
    m_points.clear();
    m_births.clear();
}

void TrailRenderer::Follow() {
    const double now = FrameTime::Now();
    // The oldest point is at the back, so the loop can stop at the first one young enough. It runs
    // before the check of m_emitting, so a trail that has stopped still fades away.
    while (!m_births.empty() && now - m_births.back() > m_time) {
        m_points.pop_back();
        m_births.pop_back();
    }
    if (!m_emitting) return;

    // The newest point moves with the object until it is far enough from the one before to be left behind.
    if (m_points.size() < 2 || Distance(m_points[0], m_points[1]) >= m_minDistance) {
        // The former front stays where it was, and the new one is filled in below. The first two
        // points are added whatever the distance, since a ribbon needs two.
        m_points.emplace(m_points.begin());
        m_births.emplace(m_births.begin());
    }
    m_points.front() = GetTransform()->Position();
    m_births.front() = now;
}

void TrailRenderer::Draw(DrawList& list) {
    list.UseWorldSpace();
    DrawRibbon(list, m_points);
}

}  // namespace quillby::engine
