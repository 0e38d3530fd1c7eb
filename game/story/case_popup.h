#pragma once

#include "game/story/case/base_case_popup.h"

namespace quillby::game {

// The case file: the running case's pages, and the Secrets pages beside them.
//
// TODO: it has no pages yet; the case's folder, its evidence and the Secrets tab come with the case file. The map's
// top badge already switches between the two.
class CasePopup : public BaseCasePopup {
public:
    static void Describe(Fields<CasePopup>& fields);

    bool IsShowingSecrets() const { return m_isShowingSecrets; }
    void ShowCases();
    void ShowSecrets();

private:
    bool m_isShowingSecrets = false;
};

}  // namespace quillby::game
