#include "game/story/case/case_popup_variants.h"

namespace quillby::game {

COMPONENT(CasePopupFTUEv3);
COMPONENT(CasePopupFTUEv4);

void CasePopupFTUEv3::Describe(Fields<CasePopupFTUEv3>& fields) {
    fields.Base<CasePopup>();
}

void CasePopupFTUEv4::Describe(Fields<CasePopupFTUEv4>& fields) {
    fields.Base<CasePopup>();
}

}  // namespace quillby::game
