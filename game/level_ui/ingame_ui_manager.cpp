/*
 * Keeps one left bar under the UI root and swaps it when a level asks for another look.
 * `InitializeUI` settles the difficulty, picks a template and instantiates it; the getters and
 * `UpdateHighScore` then work on that instance and cope with there being none. The hint for
 * skipping is a separate object, whose click goes on to the game scene.
 */
#include "game/level_ui/ingame_ui_manager.h"

#include "engine/ui/text.h"
#include "game/backend/level_utils.h"
#include "game/level/game_scene.h"
#include "game/level_ui/ingame_left_bar.h"
#include "game/level_ui/running_level.h"

namespace quillby::game {

COMPONENT(IngameUIManager);

void IngameUIManager::Describe(Fields<IngameUIManager>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_uiRoot);
    FIELD(m_leftBarNormal);
    FIELD(m_leftBarHard);
    FIELD(m_leftBarExtreme);
    FIELD(m_leftBarSecrets);
    FIELD(m_levelCompletedTapToSkip);
    METHOD(SkipCelebration);
}

// The difficulty is first turned into the label that the interface shows, so two difficulties with
// the same label share a bar.
void IngameUIManager::InitializeUI(LevelDifficultyLabel difficulty) {
    const bool isSecrets = IsInSecretsMode();
    const LevelDifficultyLabel label = LevelUtils::GetLevelDifficultyForUI(difficulty);
    if (m_leftBar) {
        // In secrets mode the bar is built anew on each call, even with an unchanged label.
        if (label == m_difficulty && !isSecrets) return;
        // At once, so that the parts of the new bar find each other and not those of the old one.
        DestroyImmediate(m_leftBar->GetSceneObject());
    }

    // Has to be set before the bar is chosen, because `ChooseLeftBar` reads it.
    m_difficulty = label;
    m_leftBar = Instantiate(ChooseLeftBar(isSecrets), m_uiRoot);
    m_leftBar->SetName("LeftBar");
    m_leftBar->GetTransform()->SetAsFirstSibling();
}

Ref<IngameLeftBar> IngameUIManager::ChooseLeftBar(bool isSecrets) const {
    if (m_difficulty == LevelDifficultyLabel::Hard) return m_leftBarHard;
    if (m_difficulty == LevelDifficultyLabel::Extreme) return m_leftBarExtreme;
    // Hard and extreme have been dealt with above, so the secrets bar replaces only the normal
    // one.
    return isSecrets ? m_leftBarSecrets : m_leftBarNormal;
}

void IngameUIManager::UpdateHighScore(std::optional<int64_t> highscore) {
    if (!m_leftBar || !m_leftBar->HighscoreRoot()) return;
    m_leftBar->HighscoreRoot()->SetActive(highscore.has_value());
    if (highscore) m_leftBar->HighscoreLabel()->SetText(std::to_string(*highscore));
}

void IngameUIManager::SetLevelCompletedTapToSkipVisible(bool visible) {
    m_levelCompletedTapToSkip->SetActive(visible);
}

void IngameUIManager::SkipCelebration() {
    GameScene::Instance()->SkipLevelCompletion();
}

Ref<LevelNumberBadge> IngameUIManager::LevelNumberBadge() const {
    return m_leftBar ? m_leftBar->LevelNumberBadge() : nullptr;
}

Ref<SceneObject> IngameUIManager::PauseButton() const {
    return m_leftBar ? m_leftBar->PauseButton() : nullptr;
}

Steps IngameUIManager::CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) {
    GetTransform()->SetLocalScale(1);
    FillParent(this);
    co_yield TakeScreenshotOf(this, screenshots, "UI/LevelHUD");
}

}  // namespace quillby::game
