/*
 * Records how a tree of scene elements stands and later puts it back. Capture notes transforms,
 * renderers, skeletons and animation players, inactive ones included, and Restore writes the notes
 * back in a fixed order. Capture must have run before Restore, which takes the first transform
 * noted for the root. Elements that have gone since then are passed over.
 */
#include "game/board_view/visuals/common/template_state.h"

#include "engine/animation/animation.h"
#include "engine/animation/skeleton.h"
#include "engine/render/sprite_renderer.h"

namespace quillby::game {

// Adds to the lists without clearing them, so it is meant to run once for each TemplateState.
void TemplateState::Capture(const SceneElement& root) {
    for (const Ref<Transform>& transform : root.GetComponentsInChildren<Transform>(Inactive::Include)) {
        // The parent is noted as well, so that Restore can tell whether the element is still in
        // its place.
        m_objects.push_back({transform, transform->Parent(), transform->LocalPosition(), transform->LocalRotation(),
                             transform->LocalScale(), transform->IsActiveSelf()});
    }
    for (const Ref<Renderer>& renderer : root.GetComponentsInChildren<Renderer>(Inactive::Include)) {
        RendererState& state = m_renderers.emplace_back(renderer, renderer->IsEnabled(), renderer->GetColor(),
                                                        renderer->SharedMaterial(), renderer->GetMask());
        if (const Ref<SpriteRenderer> sprite = renderer.As<SpriteRenderer>()) {
            state.sprite = sprite->GetSprite();
            state.flipX = sprite->FlipX();
            state.flipY = sprite->FlipY();
        }
    }
    m_skeletons = root.GetComponentsInChildren<Skeleton>(Inactive::Include);
    m_players = root.GetComponentsInChildren<Animation>(Inactive::Include);
}

// Clips go back to rest first, so that they do not take the restored poses for moves that they should follow.
void TemplateState::Restore() const {
    std::vector<Ref<Animation>> autoPlaying;
    for (const Ref<Animation>& player : m_players) {
        if (!player) continue;
        // Noted before the reset and started again only at the very end, so that the clip begins
        // from the restored state.
        if (player->IsPlaying()) autoPlaying.push_back(player);
        player->ResetPose();
    }
    for (const Ref<Skeleton>& skeleton : m_skeletons) {
        if (skeleton) skeleton->Reset();
    }
    RestoreRenderers();
    RestoreObjects();
    for (const Ref<Animation>& player : autoPlaying) player->Play();
}

void TemplateState::RestoreObjects() const {
    // One that was moved elsewhere may still be in use there.
    const auto isAtHome = [](const ObjectState& state) {
        return state.transform && state.transform->Parent() == state.parent;
    };
    // The root is left out: its tweens are cancelled, but its placement and its active state stay
    // as they are.
    const std::span<const ObjectState> below = std::span(m_objects).subspan(1);
    Tween::Cancel(m_objects.front().transform);
    for (const ObjectState& state : below) {
        if (!isAtHome(state)) continue;
        // A tween still running would write over the values set below.
        Tween::Cancel(state.transform);
        // A RectTransform keeps its present position; only its rotation and scale are put back.
        if (!state.transform.Is<RectTransform>()) state.transform->SetLocalPosition(state.position);
        state.transform->SetLocalRotation(state.rotation);
        state.transform->SetLocalScale(state.scale);
    }
    // A second pass, so that elements are switched on or off only when the placement of the whole
    // tree is back.
    for (const ObjectState& state : below) {
        if (isAtHome(state)) state.transform->SetActive(state.isActive);
    }
}

void TemplateState::RestoreRenderers() const {
    for (const RendererState& state : m_renderers) {
        if (!state.renderer) continue;
        state.renderer->SetEnabled(state.isEnabled);
        state.renderer->SetColor(state.color);
        state.renderer->SetMaterial(state.material);
        state.renderer->SetMask(state.mask);
        if (const Ref<SpriteRenderer> sprite = state.renderer.As<SpriteRenderer>()) {
            sprite->SetSprite(state.sprite);
            sprite->SetFlipX(state.flipX);
            sprite->SetFlipY(state.flipY);
        }
    }
}

}  // namespace quillby::game
