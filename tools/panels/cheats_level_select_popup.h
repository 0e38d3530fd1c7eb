#pragma once

#include <map>
#include <vector>

#include "tools/panels/panel.h"

namespace quillby::panels {

struct LevelSelectContent {
    bool playLevel = true;
    Callback<int /*levelId*/> onLevelClicked;  // When it does not play the level itself.
};

// Picks a story level, chapter by chapter, and plays it outside the player's progress, or hands its id to whoever
// asked. One chapter is open at a time; its list ends with the next chapter's first level.
class CheatsLevelSelectPopup : public Panel {
public:
    using Content = LevelSelectContent;
    struct LevelButton {
        int levelId = 0;
        std::string levelNumber, levelName;
    };

    static Ref<CheatsLevelSelectPopup> Show(Content content = {});
    static void CalculateChapterStartAndEnd(int chapterId, int& sagaStart, int& sagaEnd);
    // Plays the level through a flow of its own, at the location that the player last visited.
    static void StartLevel(int levelId);

    int SelectedChapterId() const { return m_selectedChapterId; }
    const std::vector<LevelButton>& ActiveLevelButtons() const { return m_activeLevelButtons; }
    const std::map<int, std::string>& ChapterTables() const { return m_chapterTableNames; }

    void ChapterSelected(int id);
    void PlayLevel(int chapter, int levelId);

private:
    void OnStart() override;
    void Draw() override;
    Steps CoPlayLevel(int levelId);

    Content m_content;
    std::vector<int> m_chapterOrder;
    std::map<int, std::string> m_chapterTableNames;
    std::vector<LevelButton> m_activeLevelButtons;
    int m_selectedChapterId = 0;
    bool m_isEntering = false;
    bool m_isLoggedIn = false;
};

}  // namespace quillby::panels
