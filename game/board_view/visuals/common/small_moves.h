#pragma once

#include <string_view>

#include "game/prelude.h"

namespace quillby::game {

class Visuals;

// On the board's clock. False, and harmless, without a player or a clip of that name.
bool PlayClip(Ref<Animation> animator, std::string_view clip);
// Harmless for a piece that a template leaves out.
void SetShown(Ref<SceneElement> piece, bool shown);
// For pooled things that a visual lays out: all the renderers of the tree, each at its `SortingOrderOffset`.
void SortTree(Ref<SceneElement> root, SortingLayerId layer, int order);
// How an obstacle that has gone off leaves.
Steps CoShrinkAndHide(Ref<Visuals> visuals, Ref<Transform> visualsRoot);

}  // namespace quillby::game
