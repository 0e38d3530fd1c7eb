#pragma once

#include <optional>
#include <string>

#include "engine/scene/scene_object.h"
#include "framework/runtime/engine_names.h"

namespace quillby::engine {
struct BonePose;
}

// Each takes a scene object or any of its components.
namespace quillby::korvel {
inline namespace TransformExtensions {

// Keeps the element's place in the world, at a scale of one and in its new parent's plane.
void SetUIParent(Ref<SceneElement> element, Ref<SceneElement> parent, bool fillParent = false);
void FillParent(Ref<SceneElement> element);
// Lays the element out now, and then everything that depends on it.
void ForceRefreshLayout(Ref<SceneElement> element);

// "Panel/Title"; empty for the root itself, and nothing when `child` is not below it.
std::optional<std::string> FindPathToChild(Ref<SceneElement> root, Ref<SceneElement> child);

// For the board and the interface alike: `Skeleton::PoseOf` is in the units of the skeleton's object.
void SetLocalSkeletonBoneTransform(Ref<SceneElement> element, const BonePose& bone);

}  // namespace TransformExtensions
}  // namespace quillby::korvel
