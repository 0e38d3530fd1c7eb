#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/geometry.h"

namespace quillby::engine {

struct MeshVertex {
    Vec2 position;
    Vec2 uv;  // From 0 to 1 across the picture that the mesh is drawn with.
    Color color;

    static void Describe(Fields<MeshVertex>& fields);
};

// Flat triangles, seen from either side.
struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> triangles;  // Three indexes each.

    static void Describe(Fields<Mesh>& fields);

    void Clear();
    void AddTriangle(std::uint32_t first, std::uint32_t second, std::uint32_t third);
    void AddQuad(const Corners& corners, const Rect& uv = UNIT_RECT, const Color& color = {});
};

}  // namespace quillby::engine
