#pragma once

#include "game/flow/base_level_flow.h"

namespace quillby {
struct Quest;
}

namespace quillby::game {

// Plays the level open in the level editor, which loads the level scene itself.
class LevelEditorLevelFlow : public BaseLevelFlow {
public:
    LevelEditorLevelFlow();

    bool IsActive() const override { return true; }
    bool ShouldStart() const override { return true; }
    bool Equals(const ILevelFlow&) const override { return false; }
    bool IsLevelEditor() const override { return true; }
    // A test play enters no level of the meta-game, so there is none to complete.
    bool ShouldCompleteLevelSession() const override { return false; }
    // A test play is level 1 wherever the level shows its number: on its badge and in the pause popup.
    std::string IngameUILevelNumber() const override { return "1"; }
    void InitIngameLevelNumberBadge(Ref<LevelNumberBadge> badge) override;
};

// Stands for a quest's level in the screenshots of the translations: no banner, no finger.
class LevelScreenshotsLevelFlow : public BaseLevelFlow {
public:
    // Only for a quest that is won by playing levels; throws for any other.
    LevelScreenshotsLevelFlow(const Quest& quest, int sagaLevelNumber, int levelNumber);

    // The level's number within its pack.
    int LevelNumber() const { return m_levelNumber; }

    bool IsActive() const override { return true; }
    bool ShouldStart() const override { return true; }
    bool Equals(const ILevelFlow&) const override { return false; }
    bool ShowLevelStartObjectivesBanner() const override { return false; }
    bool ShowTutorialFinger() const override { return false; }
    void InitIngameLevelNumberBadge(Ref<LevelNumberBadge> badge) override;

private:
    const Quest* m_quest;
    int m_levelNumber;
    int m_sagaLevelNumber;
};

}  // namespace quillby::game
