#pragma once

#include "game/prelude.h"

namespace quillby::game {

// Hands over the portraits that a solved secret report unlocks.
//
// Content: "secretReport".
//
// TODO: a dialog that says the report's portraits are won; the portraits themselves, and putting one on, come with
// the Secrets event's own screens.
class SecretsEliteAvatarsRewardPopup : public Popup {
public:
    static void Describe(Fields<SecretsEliteAvatarsRewardPopup>& fields);
};

}  // namespace quillby::game
