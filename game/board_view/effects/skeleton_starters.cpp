/*
 * Sets a skin or starts a clip on the skeleton of the same object, which is looked up at each
 * call.
 */
#include "game/board_view/effects/skeleton_starters.h"

#include "framework/runtime/animation_extensions.h"

namespace quillby::game {

COMPONENT(AutoSkinSkeleton);
COMPONENT(SetSkeletonAnimationOnEnable);

void AutoSkinSkeleton::SetSkin(std::string_view skin) {
    if (const Ref<Skeleton> skeleton = GetComponent<Skeleton>()) skeleton->SetSkin(skin);
}

void SetSkeletonAnimationOnEnable::Describe(Fields<SetSkeletonAnimationOnEnable>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_animation);
    FIELD(m_loop);
}

void SetSkeletonAnimationOnEnable::OnEnabled() {
    const Ref<Skeleton> skeleton = GetComponent<Skeleton>();
    if (!skeleton) return;
    // Tracks left from the last use are dropped first, so that they cannot play along with the new
    // clip.
    skeleton->ClearTracks();
    SkeletonExtensions::ResetAnimation(skeleton, m_animation, m_loop);
}

}  // namespace quillby::game
