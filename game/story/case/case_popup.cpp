#include "game/story/case/case_popup.h"

namespace quillby::game {

COMPONENT(CasePopup);

void CasePopup::Describe(Fields<CasePopup>& fields) {
    fields.Base<BaseCasePopup>();
    METHOD(ShowCases);
    METHOD(ShowSecrets);
}

void CasePopup::ShowCases() {
    m_isShowingSecrets = false;
}

void CasePopup::ShowSecrets() {
    m_isShowingSecrets = true;
}

}  // namespace quillby::game
