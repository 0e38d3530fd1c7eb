#pragma once

#include "game/prelude.h"

namespace quillby::game {

class LocalizedText;

// Which board of a level of several the player is on, as "Board 2 of 3", so that goals that stand on a board still to
// come are not taken for goals that cannot be reached. Shows nothing on a level of one board, nor before the first
// board has come in.
class BoardCounter : public Behaviour {
public:
    static void Describe(Fields<BoardCounter>& fields);

protected:
    void OnAwake() override;
    void OnUpdate() override;

private:
    Ref<SceneObject> m_panel;
    Ref<LocalizedText> m_label;
    int m_shownBoard = -1;
};

}  // namespace quillby::game
