#pragma once

#include "game/story/case_popup.h"

namespace quillby::game {

// The forms of the case file for the first cases of a new player.
// TODO: they show as the plain case file until the case file's first-time pages come.
class CasePopupFTUEv3 : public CasePopup {
public:
    static void Describe(Fields<CasePopupFTUEv3>& fields);
};

class CasePopupFTUEv4 : public CasePopup {
public:
    static void Describe(Fields<CasePopupFTUEv4>& fields);
};

}  // namespace quillby::game
