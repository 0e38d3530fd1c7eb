#pragma once

#include "game/prelude.h"

namespace quillby::game {

class LevelNumberBadge;

// The case folder at the left of a level, and the parts of it that others need.
class IngameLeftBar : public Behaviour {
public:
    static void Describe(Fields<IngameLeftBar>& fields);

    Ref<RectTransform> HighlightRect() const { return m_highlightRect; }
    Ref<game::LevelNumberBadge> LevelNumberBadge() const { return m_levelNumberBadge; }
    Ref<SceneObject> PauseButton() const { return m_pauseButton; }
    // Null in a bar that shows no high score.
    Ref<SceneObject> HighscoreRoot() const { return m_highscoreRoot; }
    Ref<Text> HighscoreLabel() const { return m_highscoreLabel; }

private:
    Ref<RectTransform> m_highlightRect;
    Ref<game::LevelNumberBadge> m_levelNumberBadge;
    Ref<SceneObject> m_pauseButton;
    Ref<SceneObject> m_highscoreRoot;
    Ref<Text> m_highscoreLabel;
};

}  // namespace quillby::game
