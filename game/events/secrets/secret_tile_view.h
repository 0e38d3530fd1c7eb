#pragma once

#include "game/prelude.h"

namespace quillby::game {

// One tile over a secret: paid for, it is drawn on top, plays its clear clip and goes.
class SecretTileView : public UIView {
public:
    static void Describe(Fields<SecretTileView>& fields);

    Routine Cleared();

private:
    Steps CoCleared();

    Ref<Animation> m_animator;  // Its default clip clears the tile.
};

}  // namespace quillby::game
