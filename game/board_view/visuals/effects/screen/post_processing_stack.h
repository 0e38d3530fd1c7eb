#pragma once

#include <string_view>
#include <vector>

#include "engine/render/camera.h"
#include "game/board_view/visuals/effects/screen/post_processing_effect.h"

namespace quillby::game {

class PostProcessingLayer;

// Owns the distortions that blasts make in the picture of the camera on its object. It makes them from named templates,
// ages them on the engine's time, and draws them over the finished picture. While there are none it switches its layer
// off, and the camera draws straight to the screen.
class PostProcessingStack : public Behaviour {
public:
    struct PostProcessingEffectContainer {
        void Dispose() const;

        Ref<PostProcessingEffect> effect;
        Ref<PostProcessingEffect> copyEffect;
    };
    using Containers = std::vector<PostProcessingEffectContainer>;

    static void Describe(Fields<PostProcessingStack>& fields);

    // Adds an effect where the main camera sees that point. Without a stack on that camera nothing happens.
    static void AddEffectAt(std::string_view type, Vec3 worldPosition);

    // The position runs from -1 to 1 across the screen. A type without a template throws.
    Ref<PostProcessingEffect> CreateEffect(std::string_view type, Vec2 position, float sizeMultiplier = 1);
    void AddEffect(std::string_view type, Vec2 position, float sizeMultiplier = 1);
    void AddEffect(std::string_view type, Vec2 position, Mesh customMesh, float sizeMultiplier = 1);
    void SetFullScreenEffect(std::string_view type, float lifeTime);

    // Those that are drawn, smallest first: no duplicates, and no more overlaps than the budget allows.
    Containers GetFilteredEffects() const;
    void RenderImage(Ref<Texture> source, Ref<Texture> destination);

    void OnUpdate() override;

protected:
    void OnAwake() override { RegisterUpdate(); }

private:
    int m_maxEffectOverlaps = 2;
    Ref<PostProcessingLayer> m_postProcessingLayer;
    std::vector<Ref<PostProcessingEffect>> m_effectTemplates;
    std::vector<Ref<PostProcessingEffectFullScreen>> m_fullScreenEffectTemplates;
    Ref<PostProcessingEffectCopy> m_copyEffectTemplate;

    Ref<PostProcessingEffect> m_fullScreenEffect;
    Containers m_effects;
};

// Hands the picture of the camera on its object to a stack.
class PostProcessingLayer : public Component, public IImageFilter {
public:
    static void Describe(Fields<PostProcessingLayer>& fields);

    void OnRenderImage(Ref<Texture> source, Ref<Texture> destination) override;

private:
    Ref<PostProcessingStack> m_postProcessingStack;
};

}  // namespace quillby::game
