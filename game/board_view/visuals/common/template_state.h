#pragma once

#include <vector>

#include "game/prelude.h"

namespace quillby::game {

// How a tree of objects stood when it was new, so that a pooled copy can start each use the same: poses, what is
// active, and what each renderer shows and where it is clipped. Restoring also cancels the tree's tweens and rewinds
// its clips and skeletons. The root's own pose and activity are its owner's business.
class TemplateState {
public:
    bool IsCaptured() const { return !m_objects.empty(); }
    void Capture(const SceneElement& root);
    void Restore() const;

private:
    struct ObjectState {
        Ref<Transform> transform;
        Ref<Transform> parent;
        Vec3 position;
        Vec3 rotation;
        Vec3 scale;
        bool isActive = true;
    };

    struct RendererState {
        Ref<Renderer> renderer;
        bool isEnabled = true;
        Color color;
        Ref<Material> material;
        Ref<Mask> mask;
        Ref<Sprite> sprite;
        bool flipX = false;
        bool flipY = false;
    };

    void RestoreObjects() const;
    void RestoreRenderers() const;

    std::vector<ObjectState> m_objects;  // The root first.
    std::vector<RendererState> m_renderers;
    std::vector<Ref<Skeleton>> m_skeletons;
    std::vector<Ref<Animation>> m_players;
};

}  // namespace quillby::game
