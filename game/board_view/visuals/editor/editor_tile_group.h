#pragma once

#include "game/prelude.h"

namespace quillby::game {

// The number of a tile's group on its view in the level editor, counted from 1. Hidden until it is given one.
class EditorTileGroup : public Behaviour {
public:
    static void Describe(Fields<EditorTileGroup>& fields);

    void SetTileGroup(int group);

protected:
    void OnAwake() override;

private:
    Ref<Text> m_label;
};

}  // namespace quillby::game
