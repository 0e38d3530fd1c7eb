#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace quillby::engine {

// The components whose alpha is that of an object: its canvas group, or else its renderer, or else all the renderers
// below it. A canvas group or a renderer stands for itself.
std::vector<Ref<Component>> FadeTargetsOf(SceneElement& element);

// For one of those.
float AlphaOf(const Component& target);
void SetAlphaOf(Component& target, float alpha);

}  // namespace quillby::engine
