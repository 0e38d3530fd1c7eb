#pragma once

#include "game/prelude.h"

namespace quillby {
enum class LevelDifficultyLabel;
}

namespace quillby::game {

// Shows one of three looks of an element, normal, hard or extreme, after the difficulty of the player's next level.
// Every level looks normal while level tagging is switched off.
class LevelDifficultyVariants : public Behaviour {
public:
    static void Describe(Fields<LevelDifficultyVariants>& fields);

    // Shows the look of that difficulty, as the interface shows it.
    static void ShowVariant(LevelDifficultyLabel label, Ref<SceneObject> normal, Ref<SceneObject> hard,
                            Ref<SceneObject> extreme);
    // The label of the first level flow on the map; none outside the world scene or without a flow.
    static std::optional<LevelDifficultyLabel> NextLevelDifficulty();

    void OnNextLevelDifficulty(LevelDifficultyLabel label);

protected:
    void OnAwake() override;

private:
    void Init();

    Ref<SceneObject> m_normalContent;
    Ref<SceneObject> m_hardContent;
    Ref<SceneObject> m_extremeContent;
};

}  // namespace quillby::game
