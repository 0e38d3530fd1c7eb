/*
 * Holds an object at scale zero from OnAwake until CoRunSequence restores it and waits for one
 * clip.
 */
#include "game/board_view/visuals/markers/objective_item_spawn_sequnce.h"

#include "framework/runtime/animation_extensions.h"
#include "game/board_view/visuals/common/quillby_skeleton_animation.h"

namespace quillby::game {

COMPONENT(ObjectiveItemSpawnSequnce);

void ObjectiveItemSpawnSequnce::Describe(Fields<ObjectiveItemSpawnSequnce>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_clip);
    FIELD(m_animator);
}

void ObjectiveItemSpawnSequnce::OnAwake() {
    GetTransform()->SetLocalScale(0);
}

Steps ObjectiveItemSpawnSequnce::CoRunSequence() {
    // The scale returns before the clip starts, because at scale zero none of it would be seen.
    GetTransform()->SetLocalScale(1);
    co_yield m_animator->CoWaitFor({SkeletonExtensions::ResetAnimation(m_animator, m_clip, false)});
}

}  // namespace quillby::game
