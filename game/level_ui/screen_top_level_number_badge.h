#pragma once

#include "game/prelude.h"

namespace quillby {
enum class LevelDifficultyLabel;
}

namespace quillby::game {

class ITooltipOwner;

// The level badge at the top of the map. It takes the look of the next level's difficulty, stays above the case popup
// and the level start popup while one of them is on top, and over the case popup offers to switch between its case
// and its Secrets pages.
class ScreenTopLevelNumberBadge : public Behaviour {
public:
    static void Describe(Fields<ScreenTopLevelNumberBadge>& fields);

    void SecretsButtonClicked();
    void CasesButtonClicked();
    void OnNextLevelDifficulty(LevelDifficultyLabel label);

protected:
    void OnAwake() override;
    void OnEnabled() override;

private:
    void Init();
    void OnPopupStackChanged();
    void ApplySorting();
    bool IsSecretsButtonShown() const;

    Ref<SceneObject> m_normalContent;
    Ref<SceneObject> m_hardContent;
    Ref<SceneObject> m_extremeContent;
    Ref<SceneObject> m_secretsButton;
    Ref<ITooltipOwner> m_secretsProgressBar;  // May be absent.
    Ref<Canvas> m_canvas;
    bool m_overrideSorting = false;
};

}  // namespace quillby::game
