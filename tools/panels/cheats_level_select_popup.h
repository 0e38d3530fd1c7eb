#pragma once

#include <deque>
#include <map>
#include <memory>
#include <stack>
#include <vector>

#include "tools/panels/panel.h"

namespace quillby::panels {

struct LevelSelectContent {
    bool playLevel = true;
    Callback<int /*levelId*/> onLevelClicked;  // When it does not play the level itself.
};

// Picks a story level, chapter by chapter, and plays it outside the player's progress, or hands its id to whoever
// asked. Every chapter has a table, built once; one is open at a time, and its list ends with the next chapter's first
// level. The level buttons are kept for the panel's life and handed from chapter to chapter.
//
//     CheatsLevelSelectPopup::Show({.playLevel = false, .onLevelClicked = {this, &Run::LevelChosen}});
class CheatsLevelSelectPopup : public Panel {
public:
    using Content = LevelSelectContent;
    struct LevelButton {
        int levelId = 0;
        std::string levelNumber, levelName;
        bool isShown = false;
    };
    // A chapter's collapsible table: its title and, while it is open, its levels' buttons.
    struct ChapterTable {
        int chapterId = 0;
        std::string tableName;
        std::vector<LevelButton*> children;
    };

    static Ref<CheatsLevelSelectPopup> Show(Content content = {});
    static void CalculateChapterStartAndEnd(int chapterId, int& sagaStart, int& sagaEnd);
    // Plays the level through a flow of its own, at the location that the player last visited.
    static void StartLevel(int levelId);

    int SelectedChapterId() const { return m_selectedChapterId; }
    const std::vector<LevelButton*>& ActiveLevelButtons() const { return m_activeLevelButtons; }
    const ChapterTable& TableOf(int chapterId) const { return *m_chapterButtonParents.at(chapterId); }
    // How many level buttons were ever made: the pool keeps it at the longest chapter's.
    int LevelButtonsMade() const { return int(m_levelButtons.size()); }

    void ChapterSelected(int id);
    void PlayLevel(int chapter, int levelId);

private:
    void OnStart() override;
    void Draw() override;
    void AddLevelButton(ChapterTable& table, int index, int levelId);
    Steps CoPlayLevel(int levelId);

    Content m_content;
    // What every table and button starts as.
    ChapterTable tablePrototype;
    LevelButton levelButtonPrototype;
    std::deque<ChapterTable> tableParent;  // In chapter order.
    std::vector<std::unique_ptr<LevelButton>> m_levelButtons;
    std::stack<LevelButton*> m_levelButtonPool;
    std::vector<LevelButton*> m_activeLevelButtons;
    std::map<int, ChapterTable*> m_chapterButtonParents;
    int m_selectedChapterId = 0;
    // The table to bring into view at the next frame: the open one, or the top when none is.
    bool m_isScrollPending = false;
    bool m_isEntering = false;
    bool m_isLoggedIn = false;
};

}  // namespace quillby::panels
