#pragma once

#include <string>

#include "engine/render/material.h"
#include "game/board_view/visuals/effects/screen/mesh_builder.h"

namespace quillby::game {

// One short-lived distortion of the finished picture: a mesh whose shader reads that picture. Its centre runs from -1
// to 1 across the screen, and its size is a radius in halves of the screen's height. The shader is given "_CenterX",
// "_CenterY", "_CurrentSize", "_MaxSize" and "_EffectTime", which runs from 0 to 1.
class PostProcessingEffect : public Component {
public:
    static void Describe(Fields<PostProcessingEffect>& fields);

    const std::string& EffectName() const { return m_effectName; }
    Vec2 Position() const { return m_position; }
    void SetPosition(Vec2 position) { m_position = position; }
    float MaxSize() const { return m_maxSize; }
    void SetMaxSize(float size) { m_maxSize = size; }
    float RelativeSize() const { return m_relativeSize; }
    void SetRelativeSize(float size) { m_relativeSize = size; }
    virtual float CurrentSize() const { return m_relativeSize * m_maxSize; }
    // With none, it never expires.
    float LifeTime() const { return m_lifeTime; }
    void SetLifeTime(float seconds) { m_lifeTime = seconds; }
    float EffectTime() const { return m_effectTime; }
    // Ignored unless the mesh type is `Existing`. Such an effect draws nothing until it has one.
    void SetMesh(Mesh mesh);

    bool Overlaps(const PostProcessingEffect& other) const;
    // The same effect at the same place and size.
    bool Duplicates(const PostProcessingEffect& other) const;
    // Whether it is still alive.
    bool UpdateEffect(float dt);
    // Draws into `target`, which is null for the screen, what it makes of `source`.
    void Render(Ref<Texture> source, Ref<Texture> target);
    void Dispose();

protected:
    void OnAwake() override;
    void OnDestroyed() override;

private:
    bool IsAlive() const { return m_lifeTime <= 0 || m_effectTime < m_lifeTime; }
    Vec2 Extents() const;

    std::string m_effectName;
    Ref<Material> m_material;
    MeshBuilder::MeshType m_meshType = MeshBuilder::MeshType::SimpleQuad;
    Vec2 m_position;
    float m_maxSize = 0;
    float m_relativeSize = 1;
    float m_lifeTime = 0;

    Mesh m_mesh;
    Ref<Material> m_materialInstance;
    float m_effectTime = 0;
};

// Copies the area under another effect, with a margin, so that this effect can read what was drawn there before it.
class PostProcessingEffectCopy : public PostProcessingEffect {
public:
    float CurrentSize() const override { return PostProcessingEffect::CurrentSize() + MARGIN; }

private:
    static constexpr float MARGIN = 0.005f;
};

// Reworks the whole picture, after all the others.
class PostProcessingEffectFullScreen : public PostProcessingEffect {
public:
    float CurrentSize() const override { return MaxSize(); }
};

}  // namespace quillby::game
