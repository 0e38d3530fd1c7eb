/*
 * Keeps transforms paired with bones and moves each to its bone's pose in the late update, which
 * is registered only while there are overlays.
 */
#include "framework/ui/visual/skeleton_graphic_ui.h"

#include "framework/util/transform_extensions.h"

namespace quillby::korvel {

COMPONENT(SkeletonGraphicUI);

void SkeletonGraphicUI::AddOverlay(Ref<SceneElement> element, std::string_view boneName) {
    m_overlays.push_back({element->GetTransform(), GetSkeleton()->FindBone(boneName)});
    GetSkeleton()->Advance(0);
    RegisterLateUpdate();
}

void SkeletonGraphicUI::RemoveOverlay(Ref<SceneElement> element) {
    const auto found = std::ranges::find(m_overlays, element->GetTransform(), &Overlay::transform);
    if (found != m_overlays.end()) m_overlays.erase(found);
    if (m_overlays.empty()) UnregisterLateUpdate();
}

void SkeletonGraphicUI::OnLateUpdate() {
    const Ref<Skeleton> skeleton = GetSkeleton();
    for (const auto& [transform, bone] : m_overlays) {
        if (!transform || !bone) continue;
        const BonePose pose = skeleton->PoseOf(bone);
        SetLocalSkeletonBoneTransform(transform, pose);
        // The pose is relative to this object, which suits a direct child. Under another parent
        // the position goes through world space: a bone at (10, 5) of an unrotated, unscaled
        // skeleton at (100, 0) puts the element at (110, 5).
        if (transform->Parent() != GetTransform())
            transform->SetPosition(GetTransform()->TransformPoint(pose.position));
    }
}

}  // namespace quillby::korvel
