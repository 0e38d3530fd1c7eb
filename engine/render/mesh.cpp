/*
 * Builds triangle lists over a shared vertex array, where triangles refer to vertices by index.
 */
#include "engine/render/mesh.h"

#include "engine/scene/reflection.h"

namespace quillby::engine {

void MeshVertex::Describe(Fields<MeshVertex>& fields) {
    FIELD(position);
    FIELD(uv);
    FIELD(color);
}

void Mesh::Describe(Fields<Mesh>& fields) {
    FIELD(vertices);
    FIELD(triangles);
}

// Both go together, since the indexes mean nothing without their vertices.
void Mesh::Clear() {
    vertices.clear();
    triangles.clear();
}

void Mesh::AddTriangle(std::uint32_t first, std::uint32_t second, std::uint32_t third) {
    triangles.insert(triangles.end(), {first, second, third});
}

void Mesh::AddQuad(const Corners& corners, const Rect& uv, const Color& color) {
    // Taken before the corners are added: with four vertices present, the quad becomes 4, 5, 6 and
    // 4, 6, 7.
    const auto first = std::uint32_t(vertices.size());
    const Corners uvs = CornersOf(uv);
    for (std::size_t i = 0; i < corners.size(); ++i) vertices.push_back({corners[i], uvs[i], color});
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first, first + 2, first + 3);
}

}  // namespace quillby::engine
