#pragma once

#include "game/story/case/case_phase_completed_view.h"
#include "game/story/case/case_popup.h"

namespace quillby::game {

// The case file as the first cases show it to a new player: its template holds the first-time page, which marks the
// next item to find and lets a locked item be played.
class CasePopupFTUEv3 : public CasePopup {
public:
    static void Describe(Fields<CasePopupFTUEv3>& fields);

    Steps CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) override;
};

// The same for the star system, whose page points at its continue control before the close control.
class CasePopupFTUEv4 : public CasePopupFTUEv3 {
public:
    static void Describe(Fields<CasePopupFTUEv4>& fields);

    void IndicateCloseButton() override;
};

// The phase banner that also names what comes next: the next phase, or the next case after the last.
//
// Content: "overrideNextCaseNumber".
class CasePhaseCompletedViewFTUEv3 : public CasePhaseCompletedView, public IUIScreenshotContentProvider {
public:
    static void Describe(Fields<CasePhaseCompletedViewFTUEv3>& fields);

    void Init(PhaseType phaseType, PhaseResultType resultType, std::span<const Collection> collections,
              PhaseType nextPhaseType) override;
    // The number of the case after the current one, as the banner shows it.
    int NextCaseNumber() const;

    Steps CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) override;
};

// A locked item's tooltip with a way to play the level that reveals it.
//
// Content: "description", "unlockLevel", "OnPlay" and "OnClose".
class LockedCaseItemTooltipFTUEv3 : public UIView {
public:
    static void Describe(Fields<LockedCaseItemTooltipFTUEv3>& fields);

    void PlayClicked();
    void Close();
};

}  // namespace quillby::game
