#pragma once

#include <vector>

#include "engine/animation/tween.h"
#include "game/story/case/case_popup.h"

namespace quillby::engine {
class Image;
class RectTransform;
}  // namespace quillby::engine

namespace quillby::game {

class CollectionRewardContainer;

// The case button of the map's HUD: it opens the case file and shows, as a bar, how much of the case is solved, with
// a highlight that sweeps up to a new value when the progress has grown since it was last shown, and the case's key
// items beside it.
//
// TODO: it hosts the evidence drawer under the HUD, in the variant that the onboarding chooses, once the drawer is
// there.
class CaseButtonView : public Behaviour {
public:
    static void Describe(Fields<CaseButtonView>& fields);

    // The case the scene started with, while that case completes.
    int CurrentChapterId() const;
    // Found items of the case's collections, over all its items.
    float CalculateCaseProgress(int& progress, int& max) const;

    void UpdateState();
    Steps CoUpdateCaseProgress();
    Routine RefreshCaseState();
    void Clicked();

    // Shared by every case button, and kept between scenes.
    static float LastShownProgress() { return sm_lastShownProgress; }

protected:
    void OnStart() override;

private:
    bool IsUnlocked() const;
    void Init();

    Ref<Image> m_caseProgressBar;
    Ref<Image> m_caseProgressBarHighlight;
    std::vector<CasePopup::KeyItem> m_keyItems;
    bool m_isSecrets = false;
    static inline float sm_lastShownProgress = 0;
};

}  // namespace quillby::game
