#pragma once

#include "engine/render/mesh.h"
#include "game/prelude.h"

// The shapes that screen effects are drawn with. Both fill the square from -1 to 1.
namespace quillby::game::MeshBuilder {

// `Existing` is a mesh that the caller supplies.
ENUMERATION(MeshType, SimpleQuad = 0, Quad = 1, Circular = 2, Existing = 3);

Mesh BuildQuadMesh(int gridSize);
Mesh BuildCircularMesh(int tiers);

}  // namespace quillby::game::MeshBuilder
