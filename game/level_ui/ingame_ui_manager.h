#pragma once

#include "game/content/localization/screenshot_content.h"
#include "game/prelude.h"
#include "shared/config/board/board_enums.h"

namespace quillby::game {

class IngameLeftBar;
class LevelNumberBadge;

// Gives a level the left bar that suits its difficulty, and holds the hint that its celebration can be skipped.
class IngameUIManager : public Behaviour, public IUIScreenshotContentProvider {
public:
    static void Describe(Fields<IngameUIManager>& fields);

    void InitializeUI(LevelDifficultyLabel difficulty);
    void UpdateHighScore(std::optional<int64_t> highscore);
    void SetLevelCompletedTapToSkipVisible(bool visible);

    // Each is null before `InitializeUI`.
    Ref<IngameLeftBar> LeftBar() const { return m_leftBar; }
    Ref<game::LevelNumberBadge> LevelNumberBadge() const;
    Ref<SceneObject> PauseButton() const;

    Steps CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) override;

private:
    Ref<IngameLeftBar> ChooseLeftBar(bool isSecrets) const;
    void SkipCelebration();

    Ref<RectTransform> m_uiRoot;
    Ref<IngameLeftBar> m_leftBarNormal;
    Ref<IngameLeftBar> m_leftBarHard;
    Ref<IngameLeftBar> m_leftBarExtreme;
    Ref<IngameLeftBar> m_leftBarSecrets;
    Ref<SceneObject> m_levelCompletedTapToSkip;

    Ref<IngameLeftBar> m_leftBar;
    LevelDifficultyLabel m_difficulty = LevelDifficultyLabel::None;
};

}  // namespace quillby::game
