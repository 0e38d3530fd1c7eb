#pragma once

#include <string_view>
#include <vector>

#include "engine/animation/skeleton.h"
#include "framework/runtime/behaviour.h"

namespace quillby::korvel {

// Pins interface elements to bones of its object's skeleton, wherever they are in the hierarchy.
class SkeletonGraphicUI : public Behaviour {
public:
    Ref<Skeleton> GetSkeleton() const { return GetComponent<Skeleton>(); }

    void AddOverlay(Ref<SceneElement> element, std::string_view boneName);
    void RemoveOverlay(Ref<SceneElement> element);

    void OnLateUpdate() override;

private:
    struct Overlay {
        Ref<Transform> transform;
        Ref<Transform> bone;
    };

    std::vector<Overlay> m_overlays;
};

}  // namespace quillby::korvel
