/*
 * Keeps the running screen effects and draws those that pass a filter, smallest first, over the
 * camera's picture. Each effect is paired with a copy effect, which is drawn only where the effect
 * lies over an earlier one. `OnUpdate` ages and removes the pairs; `RenderImage` filters them anew
 * for each picture, so an effect that is left out now can still appear later. The full-screen
 * effect stands apart from the filter and is drawn last, from the result of the others.
 */
#include "game/board_view/visuals/effects/screen/post_processing_stack.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

#include "engine/platform/screen.h"
#include "engine/render/graphics.h"

namespace quillby::game {
namespace {

using Container = PostProcessingStack::PostProcessingEffectContainer;
using Containers = PostProcessingStack::Containers;

// Two separate textures, because a copy is read from the first while it is drawn into the second.
enum ScratchTarget { INTERMEDIATE, TEMPORARY_SOURCE };

template <class Effect>
Ref<Effect> FindTemplate(const std::vector<Ref<Effect>>& templates, std::string_view type) {
    const auto found = std::ranges::find(templates, type, [](Ref<Effect> effect) { return effect->EffectName(); });
    if (found == templates.end()) throw std::invalid_argument(fmt::format("Missing post-processing effect: {}", type));
    return *found;
}

// Admits effects one by one. Each admitted effect that a later one covers uses up one of the budget.
class OverlapBudget {
public:
    explicit OverlapBudget(int maxOverlaps) : m_maxOverlaps(maxOverlaps) {}

    // Works on a copy of the covered set, so a refused effect uses up nothing. With a budget of 2,
    // let B lie over A, and C over both: A and B are covered, and all three are admitted. A
    // further D over C would make three covered effects and is refused, while one that touches
    // nothing still gets in.
    bool Admit(const PostProcessingEffect& effect) {
        Effects covered = m_covered;
        for (const PostProcessingEffect* other : m_admitted) {
            if (!effect.Overlaps(*other)) continue;
            // A set, so an effect that several others cover counts once.
            covered.insert(other);
            if (effect.Duplicates(*other) || std::ssize(covered) > m_maxOverlaps) return false;
        }
        m_covered = std::move(covered);
        m_admitted.push_back(&effect);
        return true;
    }

private:
    using Effects = std::unordered_set<const PostProcessingEffect*>;

    int m_maxOverlaps;
    // Plain pointers: the effects have to outlive the budget.
    std::vector<const PostProcessingEffect*> m_admitted;
    Effects m_covered;
};

bool OverlapsEarlier(const Containers& effects, size_t index) {
    return std::any_of(effects.begin(), effects.begin() + index,
                       [&](const Container& earlier) { return effects[index].effect->Overlaps(*earlier.effect); });
}

bool AnyOverlap(const Containers& effects) {
    for (size_t index = 1; index < effects.size(); ++index) {
        if (OverlapsEarlier(effects, index)) return true;
    }
    return false;
}

// An effect that lies over an earlier one bends that one's result, of which it needs a copy to read from.
void RenderEffects(const Containers& effects, Ref<Texture> source, Ref<Texture> target) {
    for (size_t index = 0; index < effects.size(); ++index) {
        const auto& [effect, copyEffect] = effects[index];
        Ref<Texture> picture = source;
        if (OverlapsEarlier(effects, index)) {
            // The target cannot be read while it is drawn to, so the area is first copied to a
            // scratch texture. The target itself is readable here, since `RenderImage` uses the
            // intermediate texture whenever effects overlap.
            picture = Graphics::ScratchTarget(TEMPORARY_SOURCE);
            // The relative size can change while the effect runs, so it is passed on at each
            // drawing. The copy then adds its margin to the same size.
            copyEffect->SetRelativeSize(effect->RelativeSize());
            copyEffect->Render(target, picture);
        }
        effect->Render(picture, target);
    }
}

}  // namespace

COMPONENT(PostProcessingStack);
COMPONENT(PostProcessingLayer);

void PostProcessingStack::PostProcessingEffectContainer::Dispose() const {
    effect->Dispose();
    copyEffect->Dispose();
}

void PostProcessingStack::Describe(Fields<PostProcessingStack>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_maxEffectOverlaps);
    FIELD(m_postProcessingLayer);
    FIELD(m_effectTemplates);
    FIELD(m_fullScreenEffectTemplates);
    FIELD(m_copyEffectTemplate);
}

void PostProcessingStack::AddEffectAt(std::string_view type, Vec3 worldPosition) {
    const Ref<Camera> camera = Camera::Main();
    if (const Ref<PostProcessingStack> stack = camera ? camera->GetComponent<PostProcessingStack>() : nullptr) {
        // From the viewport's 0 to 1 to the effects' -1 to 1: 0.75 becomes 0.5.
        stack->AddEffect(type, camera->WorldToViewportPoint(worldPosition) * 2 - Vec2::ONE);
    }
}

// Both objects are made together and share place, maximum size and lifetime. The copy takes the
// size after the multiplier: a template of 0.5 with a multiplier of 2 gives 1 for both.
Ref<PostProcessingEffect> PostProcessingStack::CreateEffect(std::string_view type, Vec2 position,
                                                            float sizeMultiplier) {
    const Ref<PostProcessingEffect> effect = Instantiate(FindTemplate(m_effectTemplates, type), this);
    effect->SetPosition(position);
    effect->SetMaxSize(effect->MaxSize() * sizeMultiplier);

    const Ref<PostProcessingEffect> copy = Instantiate(m_copyEffectTemplate, this);
    copy->SetPosition(position);
    copy->SetMaxSize(effect->MaxSize());
    copy->SetLifeTime(effect->LifeTime());

    m_effects.push_back({effect, copy});
    return effect;
}

void PostProcessingStack::AddEffect(std::string_view type, Vec2 position, float sizeMultiplier) {
    CreateEffect(type, position, sizeMultiplier);
}

void PostProcessingStack::AddEffect(std::string_view type, Vec2 position, Mesh customMesh, float sizeMultiplier) {
    CreateEffect(type, position, sizeMultiplier)->SetMesh(std::move(customMesh));
}

void PostProcessingStack::SetFullScreenEffect(std::string_view type, float lifeTime) {
    // Looked up first, so an unknown type throws while the current full-screen effect is still in
    // place.
    const Ref<PostProcessingEffect> effect = Instantiate(FindTemplate(m_fullScreenEffectTemplates, type), this);
    // The size has to reach the farther pair of edges. At an aspect of 2 it is 2, which spans 1 by
    // 2 halves of the screen; at 0.5 it is 1, which spans 2 by 1.
    effect->SetMaxSize(std::max(Screen::Aspect(), 1.0f));
    effect->SetLifeTime(lifeTime);
    if (m_fullScreenEffect) m_fullScreenEffect->Dispose();
    m_fullScreenEffect = effect;
}

void PostProcessingStack::OnUpdate() {
    // Decided before the ageing below, so the layer stays on for one more update after the last
    // effect has gone. Until then `RenderImage` just passes the picture through.
    if (m_postProcessingLayer) m_postProcessingLayer->SetEnabled(!m_effects.empty() || m_fullScreenEffect);

    const float dt = FrameTime::Delta();
    std::erase_if(m_effects, [dt](const Container& container) {
        // When the effect has expired its copy is no longer aged, as both are disposed of
        // together.
        if (container.effect->UpdateEffect(dt) && container.copyEffect->UpdateEffect(dt)) return false;
        container.Dispose();
        return true;
    });
    if (m_fullScreenEffect && !m_fullScreenEffect->UpdateEffect(dt)) {
        std::exchange(m_fullScreenEffect, nullptr)->Dispose();
    }
}

Containers PostProcessingStack::GetFilteredEffects() const {
    Containers bySize = m_effects;
    std::ranges::sort(bySize, {}, [](const Container& container) {
        // The id settles ties, so that effects of equal size keep their order from one picture to
        // the next.
        return std::pair(container.effect->CurrentSize(), container.effect->InstanceId());
    });

    Containers admitted;
    OverlapBudget budget(m_maxEffectOverlaps);
    // The largest are admitted first and so have first call on the budget. Of two duplicates the
    // larger stays, or at equal size the one with the higher id. Inserting at the front restores
    // the order from small to large.
    for (auto largest = bySize.rbegin(); largest != bySize.rend(); ++largest) {
        if (budget.Admit(*largest->effect)) admitted.insert(admitted.begin(), *largest);
    }
    return admitted;
}

void PostProcessingStack::RenderImage(Ref<Texture> source, Ref<Texture> destination) {
    const Containers effects = GetFilteredEffects();
    // The screen cannot be read back, so whatever reads the effects' result needs it in a texture.
    const bool needsIntermediate = m_fullScreenEffect ? !effects.empty() : AnyOverlap(effects);
    const Ref<Texture> target = needsIntermediate ? Graphics::ScratchTarget(INTERMEDIATE) : destination;
    // The effects cover only their own meshes, so the rest of the picture has to be there before
    // them.
    Graphics::Blit(source, target);
    RenderEffects(effects, source, target);

    if (m_fullScreenEffect) {
        // Without other effects it reads the source directly, and no intermediate texture is
        // taken.
        m_fullScreenEffect->Render(needsIntermediate ? target : source, destination);
    } else if (needsIntermediate) {
        Graphics::Blit(target, destination);
    }
}

void PostProcessingLayer::Describe(Fields<PostProcessingLayer>& fields) {
    fields.Base<Component>();
    FIELD(m_postProcessingStack);
}

void PostProcessingLayer::OnRenderImage(Ref<Texture> source, Ref<Texture> destination) {
    if (m_postProcessingStack) {
        m_postProcessingStack->RenderImage(source, destination);
    } else {
        // The picture has to be passed on even without a stack, or nothing would reach the
        // destination.
        Graphics::Blit(source, destination);
    }
}

}  // namespace quillby::game
