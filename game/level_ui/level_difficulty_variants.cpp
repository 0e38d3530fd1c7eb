/*
 * Switches between three looks of an element by the difficulty of the next level. On waking, the
 * component asks for the current label once the login system is initialized and again whenever the
 * world scene has loaded, while an event brings later changes directly. Both ways end in
 * `ShowVariant`, which is static so that others can use it with objects of their own.
 */
#include "game/level_ui/level_difficulty_variants.h"

#include "game/backend/level_utils.h"
#include "game/backend/login/player_login_system.h"
#include "game/flow_api/game_flow.h"
#include "game/services/game_events.h"
#include "shared/config/board/board_enums.h"

namespace quillby::game {

COMPONENT(LevelDifficultyVariants);

void LevelDifficultyVariants::Describe(Fields<LevelDifficultyVariants>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_normalContent);
    FIELD(m_hardContent);
    FIELD(m_extremeContent);
}

void LevelDifficultyVariants::ShowVariant(LevelDifficultyLabel label, Ref<SceneObject> normal, Ref<SceneObject> hard,
                                          Ref<SceneObject> extreme) {
    // All three are hidden before one is shown, so an object may stand for more than one look and
    // still end up visible. Each of them may be null.
    for (const Ref<SceneObject>& content : {normal, hard, extreme}) {
        if (content) content->SetActive(false);
    }
    const Ref<SceneObject> shown = [&] {
        switch (LevelUtils::GetLevelDifficultyForUI(label)) {
            case LevelDifficultyLabel::Hard: return hard;
            case LevelDifficultyLabel::Extreme: return extreme;
            // Labels other than hard and extreme fall back to the normal look.
            default: return normal;
        }
    }();
    if (shown) shown->SetActive(true);
}

std::optional<LevelDifficultyLabel> LevelDifficultyVariants::NextLevelDifficulty() {
    const Ref<IGameFlow> gameFlow = IGameFlow::Current();
    // Having no game flow and having no level flow both give an empty result, which `Init` takes
    // as a reason to change nothing.
    if (!gameFlow) return std::nullopt;
    const auto flows = gameFlow->CurrentLevelFlows();
    if (!flows || flows->empty()) return std::nullopt;
    return flows->front()->LevelDifficultyLabel();
}

void LevelDifficultyVariants::OnAwake() {
    PlayerLoginSystem::Instance()->DependencyManager().WaitInitialization({this, &LevelDifficultyVariants::Init});
    EventManager::Register<GameEvents::WorldSceneLoaded>(this, &LevelDifficultyVariants::Init);
    EventManager::Register<GameEvents::NextLevelDifficulty>(this, &LevelDifficultyVariants::OnNextLevelDifficulty);
}

void LevelDifficultyVariants::Init() {
    // Without a label the looks stay as they are, until the next event brings one.
    if (const auto label = NextLevelDifficulty()) OnNextLevelDifficulty(*label);
}

void LevelDifficultyVariants::OnNextLevelDifficulty(LevelDifficultyLabel label) {
    ShowVariant(label, m_normalContent, m_hardContent, m_extremeContent);
}

}  // namespace quillby::game
