#pragma once

#include "game/prelude.h"

namespace quillby::game {

// The secret under the tiles: the clue's picture, or its reaction icon when it has one, and its description.
//
// Tags: "itemIcon", "itemDescription" and "itemDescriptionShown" (bool).
class SecretItemView : public UIView {
public:
    static void Describe(Fields<SecretItemView>& fields);

    void Init(int itemId);
    // The description tells what the secret is, so it shows only once no tile covers the secret.
    void ShowDescription(bool shown);
};

}  // namespace quillby::game
