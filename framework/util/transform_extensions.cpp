/*
 * Moves scene elements under new parents, sizes and poses them, and finds their paths, all through
 * their transforms. `SetUIParent` can hand over to `FillParent`, which leaves elements without a
 * `RectTransform` as they are.
 */
#include "framework/util/transform_extensions.h"

#include "engine/animation/skeleton.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/rect_transform.h"

namespace quillby::korvel {
inline namespace TransformExtensions {

void SetUIParent(Ref<SceneElement> element, Ref<SceneElement> parent, bool fillParent) {
    const Ref<Transform> transform = element->GetTransform();
    transform->SetParent(parent, Keep::World);
    // Scale and depth are set after `SetParent`, because keeping the world placement gives the
    // transform new local values that would replace them.
    transform->SetLocalScale(1);
    transform->SetLocalPosition(transform->LocalPosition().WithZ(0));
    if (fillParent) FillParent(element);
}

void FillParent(Ref<SceneElement> element) {
    if (const auto rect = RectTransform::Of(element)) {
        rect->SetPivot({0.5f, 0.5f});
        rect->FillParent();
    }
}

void ForceRefreshLayout(Ref<SceneElement> element) {
    Layout::Rebuild(element);
    Canvas::UpdateAll();
}

std::optional<std::string> FindPathToChild(Ref<SceneElement> root, Ref<SceneElement> child) {
    std::string path;
    // Climbs from the child and puts each name in front: "Title" first, then "Panel/Title".
    // Running out of parents before the root means that the child is not below it.
    for (Ref<Transform> step = child->GetTransform(); step != root->GetTransform(); step = step->Parent()) {
        if (!step) return std::nullopt;
        path = path.empty() ? step->Name() : step->Name() + "/" + path;
    }
    return path;
}

void SetLocalSkeletonBoneTransform(Ref<SceneElement> element, const BonePose& bone) {
    const Ref<Transform> transform = element->GetTransform();
    transform->SetLocalPosition(bone.position);
    // A bone turns in the plane, so its one angle goes to z, and the z scale stays 1.
    transform->SetLocalRotation({0, 0, bone.rotation});
    transform->SetLocalScale(Vec3(bone.scale, 1));
}

}  // namespace TransformExtensions
}  // namespace quillby::korvel
