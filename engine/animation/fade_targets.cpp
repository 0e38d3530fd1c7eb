/*
 * Finds the components that carry the alpha of an object, and reads or writes it on either kind.
 * AlphaOf and SetAlphaOf cast whatever is not a canvas group to a renderer without a check, so
 * pass them just what FadeTargetsOf returns.
 */
#include "engine/animation/fade_targets.h"

#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"

namespace quillby::engine {

std::vector<Ref<Component>> FadeTargetsOf(SceneElement& element) {
    // Tested first, so that a renderer passed in wins over a canvas group on its object.
    if (auto* renderer = dynamic_cast<Renderer*>(&element)) return {renderer};
    if (const Ref<CanvasGroup> group = element.GetComponent<CanvasGroup>()) return {group};
    if (const Ref<Renderer> renderer = element.GetComponent<Renderer>()) return {renderer};
    const std::vector<Ref<Renderer>> below = element.GetComponentsInChildren<Renderer>(Inactive::Include);
    return {below.begin(), below.end()};
}

float AlphaOf(const Component& target) {
    const auto* group = dynamic_cast<const CanvasGroup*>(&target);
    return group ? group->Alpha() : static_cast<const Renderer&>(target).Alpha();
}

void SetAlphaOf(Component& target, float alpha) {
    if (auto* group = dynamic_cast<CanvasGroup*>(&target)) return group->SetAlpha(alpha);
    static_cast<Renderer&>(target).SetAlpha(alpha);
}

}  // namespace quillby::engine
