#pragma once

#include "game/prelude.h"

namespace quillby::game {

// The suspects the evidence put behind bars.
//
// TODO: a dialog naming them; the characters led off by the arresting officer come with the case file.
class ArrestPopup : public Popup {
public:
    static void Describe(Fields<ArrestPopup>& fields);
};

}  // namespace quillby::game
