#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/bitmap.h"
#include "engine/render/geometry.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite.h"

namespace quillby::engine {

// The part of the world that masks leave visible.
struct ClipRegion {
    // A sprite whose alpha cuts further.
    struct Shape {
        const Texture* texture = nullptr;
        Matrix fromWorld;  // To the unit square that the sprite covers.
        Rect uv;
        Border border, spriteBorder;
        bool inverted = false;

        bool operator==(const Shape&) const = default;
    };

    Rect bounds;
    Shape shape;

    bool operator==(const ClipRegion&) const = default;
};

struct Vertex {
    Vec2 position;
    Vec2 uv;
    Pixel color;
    std::array<std::uint16_t, 4> region{};
    std::uint8_t slot = 0, additive = 0, edge = 0, softness = 0;
};

// What one draw call draws.
struct Batch {
    static constexpr int MAX_TEXTURES = 8;

    const Material* material = nullptr;
    const MaterialValues* overrides = nullptr;
    const ClipRegion* clip = nullptr;
    std::array<const Texture*, MAX_TEXTURES> textures{};
    int textureCount = 0;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    bool hasDistanceFields = false;
};

// Gathers the triangles of a camera's picture, back to front, into as few batches as it can. A renderer is handed the
// list with its transform, material, tint and masks in place; it picks a picture and adds shapes:
//
//     list.Use(sprite);
//     list.Quad(corners, UNIT_RECT, GetColor());
class DrawList {
public:
    // How much a distance field's value changes from one side of its texture to the other.
    static constexpr float FIELD_SLOPE = 1024 / 28.0f;

    // Everything about a renderer that its shapes have in common.
    struct Style {
        Matrix toWorld;
        Color tint;
        const Material* material = nullptr;
        const MaterialValues* overrides = nullptr;
        const ClipRegion* clip = nullptr;
    };

    // Keeps its memory. What lies wholly outside `visible` is left out.
    void Reset(const Rect& visible, int texturesPerBatch = Batch::MAX_TEXTURES);
    void Begin(const Style& style);

    // Null picks the material's picture, or else plain white.
    void Use(const Sprite* sprite);
    void Use(const Texture* texture);
    // Draws where the texture's alpha is above `edge`, with a rim as soft as `softness`.
    void UseDistanceField(const Texture& texture, float edge, float softness);
    // Positions are local to the renderer unless it says otherwise.
    void UseWorldSpace() { m_style.toWorld = {}; }
    void UseSpace(const Matrix& toWorld) { m_style.toWorld = toWorld; }

    // `uv` runs from 0 to 1 across the picture in use.
    void Quad(const Corners& corners, const Rect& uv, const Color& color);
    void Quad(const Rect& rect, const Rect& uv, const Color& color) { Quad(CornersOf(rect), uv, color); }
    void Triangles(const Mesh& mesh, const Color& color = {});
    // Uses the shape's sprite, and draws the part of it that `shown` picks from the unit square.
    void Shape(const SpriteShape& shape, const Color& color, const Rect& shown = UNIT_RECT);

    std::span<const Vertex> Vertices() const { return m_vertices; }
    std::span<const std::uint32_t> Indexes() const { return m_indexes; }
    std::span<const Batch> Batches() const { return m_batches; }

private:
    void UsePicture(const Texture& texture, const Rect& region);
    void UseDefaultPicture();
    Vec2 ToWorld(Vec2 local) const;
    void AddVertex(Vec2 world, Vec2 uv, Pixel color);
    void ExtendBatch(std::size_t indexCount);
    Batch& OpenBatch();

    std::vector<Vertex> m_vertices;
    std::vector<std::uint32_t> m_indexes;
    std::vector<Batch> m_batches;
    Rect m_screen;
    int m_texturesPerBatch = Batch::MAX_TEXTURES;

    Style m_style;
    Rect m_visible;
    const Material* m_batchMaterial = nullptr;
    const Texture* m_texture = nullptr;
    Rect m_region;
    Vertex m_pattern;
};

}  // namespace quillby::engine
