#pragma once

#include "game/prelude.h"

namespace quillby::game {

// Keeps the label beside it at the level that the player has reached: the bare number, or an argument of its text.
class LevelNumberLabel : public Behaviour {
public:
    static void Describe(Fields<LevelNumberLabel>& fields);

protected:
    void OnAwake() override;

private:
    void Refresh();

    std::string m_localizationArgumentName;
    std::string m_keyLevelNumber;
    std::string m_keyActionNumber;  // For the first levels, where those win themselves.
};

}  // namespace quillby::game
