// What the board makes for boosters beyond their own views: the effect of two that cross, and the activations of the
// pre-game boosters and of those that a reward gives.

#include "game/board_view/grid_view.h"

#include "game/board_view/boosters/booster_view.h"
#include "game/board_view/boosters/pre_game_booster_activation.h"
#include "game/board_view/effects/board_fx.h"
#include "game/board_view/visuals/boosters/combinations/booster_crossover_generic_view.h"
#include "game/content/data/pre_game_booster_data.h"
#include "game/level/game_scene.h"

namespace quillby::game {

// The order of the arguments matters: the effect appears where the first booster stands, and the
// generic effect is told the two types in that order.
Ref<SceneObject> GridView::CreateBoosterCrossoverEffects(Ref<BoosterView> booster1, Ref<BoosterView> booster2) {
    constexpr float DISCO_BALL_Z = -2.73f;

    const BoosterType first = booster1->GetBoosterType();
    const BoosterType second = booster2->GetBoosterType();
    const Vec3 position = booster1->GetTransform()->Position();
    if (first == BoosterType::Lightning && second == BoosterType::Lightning) {
        // Two lightning boosters get an effect of their own, which keeps the first one's x and y
        // but has a fixed depth. It is not told the types.
        return SpawnFx(m_crossoverEffects.discoball, GridParent(), position.WithZ(DISCO_BALL_Z));
    }
    const Ref<SceneObject> effect = SpawnFx(m_crossoverEffects.generic, GridParent(), position);
    // The spawn may yield nothing, and the caller then receives null.
    if (effect) effect->GetComponent<BoosterCrossoverGenericView>()->SetViews(first, second);
    return effect;
}

// In place, the activation becomes a child of the board; otherwise it goes under the scene's root
// for activations, which needs a game scene. The booster's own template wins over the board's
// general one.
Ref<PreGameBoosterActivation> GridView::CreatePreGameBoosterActivation(Ref<PreGameBoosterData> data, bool inPlace) {
    Ref<SceneElement> parent = this;
    if (!inPlace) parent = GameScene::Instance()->PreGameBoosterActivationRoot();
    const Ref<PreGameBoosterActivation> own = data->ActivationTemplate();
    const Ref<PreGameBoosterActivation> activation =
        Instantiate(own ? own : m_preGameBoosterActivationTemplate, parent);
    activation->Init(this, data, inPlace, PlaysLegacyRules());
    return activation;
}

Ref<PreGameBoosterActivation> GridView::CreateRewardBoosterActivation() {
    const Ref<PreGameBoosterActivation> activation = Instantiate(m_rewardBoosterActivationTemplate, this);
    // There is no booster data behind a reward, so the activation is initialised with null and has
    // to do without it. It always plays in place, on the board.
    activation->Init(this, nullptr, true, PlaysLegacyRules());
    return activation;
}

}  // namespace quillby::game
