/*
 * Builds flat meshes that span -1 to 1 on both axes, a square grid and a disc of rings. Vertices
 * are stored in a fixed order, and the triangles find them by index arithmetic, so the order of
 * the loops and the index formulas must change together.
 */
#include "game/board_view/visuals/effects/screen/mesh_builder.h"

namespace quillby::game::MeshBuilder {
namespace {

constexpr int SECTORS = 36;
// A ring ends with a second copy of its first point.
constexpr int RING_POINTS = SECTORS + 1;

void AddVertex(Mesh& mesh, Vec2 position) {
    // Maps -1 to 1 onto 0 to 1, so the centre of the mesh gets the centre of the texture.
    mesh.vertices.push_back({.position = position, .uv = (position + Vec2::ONE) / 2});
}

}  // namespace

Mesh BuildQuadMesh(int gridSize) {
    Mesh mesh;
    for (int row = 0; row <= gridSize; ++row) {
        for (int column = 0; column <= gridSize; ++column) {
            AddVertex(mesh, Vec2(column, row) * 2 / float(gridSize) - Vec2::ONE);
        }
    }
    for (int row = 0; row < gridSize; ++row) {
        for (int column = 0; column < gridSize; ++column) {
            // Each row holds one vertex more than it has squares. With a `gridSize` of 2, the
            // square at row 1, column 0 has corner 3, and the vertex above it is 6.
            const int corner = column + (gridSize + 1) * row;
            const int above = corner + gridSize + 1;
            mesh.AddTriangle(corner, above, corner + 1);
            mesh.AddTriangle(corner + 1, above, above + 1);
        }
    }
    return mesh;
}

Mesh BuildCircularMesh(int tiers) {
    Mesh mesh;
    AddVertex(mesh, Vec2::ZERO);
    for (int tier = 0; tier < tiers; ++tier) {
        // Vertex 0 is the centre, so the rings start at 1, 38, 75 and so on. `inner` is the start
        // of the ring before, and has a meaning only from the second tier on.
        const int ring = 1 + tier * RING_POINTS;
        const int inner = ring - RING_POINTS;
        const float radius = float(tier + 1) / float(tiers);
        for (int point = 0; point < RING_POINTS; ++point) {
            AddVertex(mesh, Vec2::LEFT.Rotated(360.0f * float(point) / SECTORS) * radius);
            const int next = (point + 1) % RING_POINTS;
            if (tier == 0) {
                // The innermost tier is a fan around the centre; the others join two rings with
                // two triangles for each sector.
                mesh.AddTriangle(0, ring + point, ring + next);
            } else {
                mesh.AddTriangle(inner + point, ring + point, ring + next);
                mesh.AddTriangle(inner + point, ring + next, inner + next);
            }
        }
    }
    return mesh;
}

}  // namespace quillby::game::MeshBuilder
