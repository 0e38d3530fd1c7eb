#pragma once

#include "engine/render/renderer.h"

namespace quillby::engine {

// Triangles that were authored or built by code, with a sprite over them or else the material's picture.
class MeshRenderer : public Renderer {
public:
    static void Describe(Fields<MeshRenderer>& fields);

    Mesh& GetMesh() { return m_mesh; }
    void SetSprite(Ref<Sprite> sprite) { m_sprite = sprite; }

    void Draw(DrawList& list) override;

private:
    Mesh m_mesh;
    Ref<Sprite> m_sprite;
};

}  // namespace quillby::engine
