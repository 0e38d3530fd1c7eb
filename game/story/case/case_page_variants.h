#pragma once

#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/layout/layout_group.h"
#include "game/services/analytics/analytics.h"
#include "game/story/case/case_collection_view.h"
#include "game/story/case/case_item_view.h"
#include "game/story/case/normal_case_view.h"

namespace quillby::game {

// The case page for a player new to cases: the item to find next is marked, the popup may close by itself after a
// research start or a phase, and its continue control offers the next level. The onboarding record of the client
// configuration switches these.
class NormalCaseViewFTUEv3 : public NormalCaseView {
public:
    static void Describe(Fields<NormalCaseViewFTUEv3>& fields);

    void SelectPhase(const CasePhase* phase) override;
    Routine StartResearch(int collectionId) override;
    // For the continue control: the next level, unless research or a phase has already been shown; then closes.
    void OpenLevelStartPopup();
    // Points at the continue control a moment later, when it is in view.
    bool TryIndicateContinueButton();

protected:
    void OnAwake() override;
    Ref<CasePhaseView> CreatePhaseView(int number, const ChapterPhase& chapterPhase,
                                       std::vector<Collection> collections, int unlockLevelNumber) override;
    void RefreshCollectionLayout(const CasePhase& phase) override;
    void OnPhaseCompleted(const CasePhase& completedPhase, const CasePhase& nextPhase) override;
    bool ShouldAutoCloseAfterPhaseComplete() const override;
    float AutoCloseAfterPhaseCompleteDelay() const override;
    bool ShouldAutoCloseAfterStartResearch() const override;
    float AutoCloseAfterStartResearchDelay() const override;

private:
    void MarkNextItem();

    Ref<SceneObject> m_continueInvestigationButton;
    Ref<ColumnLayout> m_collectionLayout;
    int m_collectionBottomPaddingWithActionBar = 0;
    bool m_isResearchStart = false;
    bool m_isPhaseComplete = false;
    int m_originalCollectionBottomPadding = 0;
};

// A board for a new player: a locked item's tooltip offers the level that reveals it, research that needs no fixers
// completes by itself, and level numbers may be worded as levels to beat.
class CaseCollectionViewFTUEv3 : public CaseCollectionView {
public:
    static void Describe(Fields<CaseCollectionViewFTUEv3>& fields);

    // Every shown unlock level one lower, and worded as the level to beat.
    static bool UseBeatLevelNumbering();
    static void OpenLevelStartPopup(Analytics::LevelStartPopupOrigin origin);

    void ResearchButtonClicked() override;
    void ShowLockedItemTooltip(Ref<CollectionData> collectionData, Ref<CollectionItemData> item, PhaseType casePhase,
                               Ref<RectTransform> target) override;
    Ref<RewardItemTooltip> ShowRewardTooltip(const ProgressionRewardBox& box, Ref<RectTransform> target) override;
    bool ShouldAutoCompleteZeroGrind() const override { return true; }
    void TooltipPlayClicked();
};

// A tile for a new player: the final item shows as a silhouette in one colour until it is found, and the tile can be
// marked as the next to find.
class CaseItemViewFTUEv3 : public CaseItemView {
public:
    struct TemplateIconSilhouetteConfig {
        static void Describe(Fields<TemplateIconSilhouetteConfig>& fields);
        Ref<RectTransform> container;
        Ref<Material> material;
        Color normalColor = Color::WHITE;
        Color researchColor = Color::WHITE;
        float scale = 1;
    };

    static void Describe(Fields<CaseItemViewFTUEv3>& fields);

    void SetCollectionItem(Ref<CollectionItemData> itemData) override;
    void SetFinalItem(Ref<CollectionItemData> itemData, const Collection& collection) override;
    void SetCollectedState(bool isCollected) override;
    void SetFoundState(bool isFound) override;
    void SetUnfinished() override;
    bool ShowGrindAmountOnResearchStart() const override { return true; }
    void IndicateResearch() override;

    Color SilhouetteColor() const;
    const std::vector<Ref<Graphic>>& SilhouetteGraphics() const { return m_colorizedTemplateIconSilhouetteGraphics; }

private:
    void RefreshSilhouetteColor();

    TemplateIconSilhouetteConfig m_templateIconSilhouette;
    std::vector<Ref<Graphic>> m_colorizedTemplateIconSilhouetteGraphics;
    bool m_isCollectedState = false;
    bool m_isFoundState = false;
    bool m_hasResearchStep = false;
};

}  // namespace quillby::game
