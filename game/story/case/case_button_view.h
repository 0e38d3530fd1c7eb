#pragma once

#include <vector>

#include "engine/animation/tween.h"
#include "game/story/case/case_popup.h"
#include "game/widgets/case_button.h"

namespace quillby::game {

class CollectionRewardContainer;

// The case button of the map's HUD: it opens the case file and shows, as a bar, how much of the case is solved, with
// a highlight that sweeps up to a new value when the progress has grown since it was last shown, and the case's key
// items beside it. It hosts the evidence drawer under the HUD, in the variant that the onboarding chooses.
class CaseButtonView : public Behaviour, public ICaseButton {
public:
    struct CollectionRewardContainerVariants {
        static void Describe(Fields<CollectionRewardContainerVariants>& fields);

        Ref<game::CollectionRewardContainer> improvedCasePopup;  // May be empty.
        Ref<game::CollectionRewardContainer> alwaysVisible;      // May be empty.
    };

    static void Describe(Fields<CaseButtonView>& fields);

    // The case the scene started with, while that case completes.
    int CurrentChapterId() const;
    // Found items of the case's collections, over all its items.
    float CalculateCaseProgress(int& progress, int& max) const;

    void UpdateState() override;
    Steps CoUpdateCaseProgress();
    Routine RefreshCaseState() override;
    void Clicked();

    Ref<game::CollectionRewardContainer> CollectionRewardContainer() const { return m_collectionRewardContainer; }
    Ref<RectTransform> UpTarget() const override;
    Ref<ICaseDrawer> CollectionDrawer() const override;

    // Shared by every case button, and kept between scenes.
    static float LastShownProgress() { return sm_lastShownProgress; }

protected:
    void OnStart() override;

private:
    bool IsUnlocked() const;
    void Init();
    Ref<game::CollectionRewardContainer> ChooseDrawerTemplate() const;

    Ref<Image> m_caseProgressBar;
    Ref<Image> m_caseProgressBarHighlight;
    std::vector<CasePopup::KeyItem> m_keyItems;
    bool m_isSecrets = false;
    Ref<RectTransform> m_collectionContainer;
    Ref<game::CollectionRewardContainer> m_defaultCollectionRewardContainer;
    CollectionRewardContainerVariants m_collectionRewardContainerVariants;
    Ref<game::CollectionRewardContainer> m_collectionRewardContainer;
    static inline float sm_lastShownProgress = 0;
};

}  // namespace quillby::game
