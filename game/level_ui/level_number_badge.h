#pragma once

#include "game/prelude.h"

namespace quillby::game {

// Puts "Level 7" into its "number" tag: the level that the player has reached, or a text that it is given.
class LevelNumberBadge : public UIView {
public:
    void SetText(std::string text);
    // The text given in place of the player's level, if any.
    const std::optional<std::string>& GivenText() const { return m_text; }

protected:
    void OnAwake() override;

private:
    void FollowProgress();
    void ShowUnlessInSecrets();
    void Refresh();

    std::optional<std::string> m_text;
};

}  // namespace quillby::game
