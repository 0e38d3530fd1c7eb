/*
 * Each copy is handed to a delayed Destroy as soon as it is placed, so callers get no handle and
 * have nothing to clean up.
 */
#include "game/story/case/case_fx.h"

#include "engine/ui/layout/layout.h"

namespace quillby::game {
namespace {

constexpr float EFFECT_LIFETIME = 3;

}  // namespace

void SpawnCaseEffects(const std::vector<Ref<SceneObject>>& effects, Ref<SceneElement> parent,
                      Ref<SceneElement> anchor) {
    for (const Ref<SceneObject>& effect : effects) {
        if (!effect) continue;
        const Ref<SceneObject> spawned = Instantiate(effect, parent);
        spawned->GetOrAddComponent<LayoutElement>()->SetIgnoreLayout(true);
        // Without an anchor the copy stays where instantiation put it.
        if (anchor) spawned->GetTransform()->SetPosition(anchor->GetTransform()->Position());
        Destroy(spawned, EFFECT_LIFETIME);
    }
}

}  // namespace quillby::game
