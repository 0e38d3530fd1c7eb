#pragma once

#include "game/prelude.h"

namespace quillby::game {

// The secret under the tiles: the clue's picture, or its reaction icon when it has one, and its description.
//
// Tags: "itemIcon" and "itemDescription".
class SecretItemView : public UIView {
public:
    static void Describe(Fields<SecretItemView>& fields);

    void Init(int itemId);
};

}  // namespace quillby::game
