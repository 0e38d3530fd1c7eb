#pragma once

#include <functional>
#include <optional>
#include <queue>
#include <vector>

#include "engine/ui/canvas.h"
#include "framework/ui/scroll/blockable_scroll_rect.h"
#include "framework/ui/scroll/snapping_scroll_rect.h"
#include "game/prelude.h"
#include "game/story/case/case_popup.h"
#include "shared/config/story/collection.h"
#include "shared/meta/steps/quest_sync.h"

namespace quillby {
struct ChapterPhase;
struct ProgressionRewardBox;
struct StoryContent;
}  // namespace quillby

namespace quillby::game {

class CaseCollectionView;
class CaseItemInfoPopup;
class CasePhaseView;
class CollectionData;
class CollectionItemData;

// One phase of a case page: the run of the story's boards it owns, sorted for the page, and its tab. The page makes
// one record a phase, so records compare by identity.
struct CasePhase {
    PhaseType type = PhaseType::None;
    PhaseResultType resultType = PhaseResultType::None;
    Ref<CasePhaseView> view;
    std::vector<Collection> collections;
};

// The page of one case, or one secret report, inside the case popup: its header, the tabs of its phases, the boards
// of the chosen phase and, for a report, the avatars it pays. The popup hands it its own content table and forwards
// focusing, research and finishing to it:
//
//     page->FocusCollection(boardId, false);
//     co_yield Co::Wait(page->StartResearch(boardId));
//
// The page's story moments (research, a finished board, a completed phase) are in normal_case_view_flows.cpp.
class NormalCaseView : public UIView {
public:
    using QuestCompletedCheck = std::function<bool(int questId)>;

    // Scale of a board by the number of its items before the final one.
    struct CollectionSizeConfig {
        static void Describe(Fields<CollectionSizeConfig>& fields);
        int itemCount = 0;
        float collectionScale = 1;
    };

    static void Describe(Fields<NormalCaseView>& fields);

    void SetContent(ContentTable content) override;

    const std::vector<CasePhase>& Phases() const { return m_phases; }
    const CasePhase* SelectedPhase() const { return m_selectedPhase; }
    // The first phase that is not finished, else the last; null on an empty page.
    const CasePhase* CurrentPhase() const;
    const StoryContent* ShownStoryContent() const { return m_storyContent; }
    const std::vector<Ref<CaseCollectionView>>& CollectionViews() const { return m_collectionViews; }
    Ref<BlockableScrollRect> CollectionScroller() const { return m_collectionScroller; }
    bool IsAppearing() const;

    bool IsFinished(const CasePhase& phase) const;
    bool IsFinished(const Collection& collection) const;
    void FocusCollection(int collectionId, bool indicate);
    Ref<CaseCollectionView> FindCollectionView(int collectionId) const;
    virtual void SelectPhase(const CasePhase* phase);
    void UpdatePhaseStates();
    void UpdateCaseProgress();
    // Fills the key-item slots with the story's tags, in the order in which its items first carry them.
    void UpdateKeyItems(std::optional<bool> overrideFound);
    void FocusOnCurrentPhase(int phaseIndex);
    Routine FocusCurrentCollection(int currentIndex, const CasePhase* selectedPhase);

    void ShowItemInfoPopup(Ref<CollectionData> collectionData, Ref<CollectionItemData> item);
    void DisposeTooltip();
    Ref<CaseItemInfoPopup> GetItemInfoPopup() const;

    void SetChapter(int chapterId);
    void Close();
    void SecretsProgressOkClicked();

    void ScrollPhaseListUp();
    void ScrollPhaseListDown();
    void SetViewsUnfinished();

    // The page's story moments.
    virtual Routine StartResearch(int collectionId);
    Routine TryAutoCompleteResearch();
    Routine FinishCollection(int collectionId);
    Routine PostFinishCollection();
    bool CanCompletePhase() const;

    static bool CollectionSorting(const Collection& a, const Collection& b);
    static int GetCollectionSortingIndex(const Collection& collection);

protected:
    void OnAwake() override;

    virtual Ref<CasePhaseView> CreatePhaseView(int number, const ChapterPhase& chapterPhase,
                                               std::vector<Collection> collections, int unlockLevelNumber);
    virtual void RefreshCollectionLayout(const CasePhase& phase);
    virtual void OnPhaseCompleted(const CasePhase& /*completedPhase*/, const CasePhase& /*nextPhase*/) {}
    virtual bool ShouldAutoCloseAfterPhaseComplete() const { return false; }
    virtual float AutoCloseAfterPhaseCompleteDelay() const { return 0; }
    virtual bool ShouldAutoCloseAfterStartResearch() const { return false; }
    virtual float AutoCloseAfterStartResearchDelay() const { return 0; }

    Ref<CasePopup> HostingPopup() const { return m_casePopup; }
    CasePopup::Mode Mode() const { return m_mode; }
    void CloseCasePopup();
    void SetPageInput(bool enabled);
    void BlockPopupInput();
    void EnablePopupInput();
    Steps CoPhaseCompleted(const CasePhase* completedPhase, const CasePhase* nextPhase);

private:
    void HideMarks();
    bool LoadStoryContent();
    void ShowCaseName();
    void ShowLevelNumber();
    void CreatePhaseViews();
    void ShowPhases();
    Ref<CaseCollectionView> CreateCollectionView(const CasePhase& phase, const Collection& collection);
    void UpdatePhaseTabs();
    const CasePhase* FindPhaseOf(int collectionId) const;
    const CasePhase* NextPhase(const CasePhase& phase) const;
    bool IsCompleted(int questId) const;
    void SetCaseScrollerInput(bool enabled);
    Steps CoFocusCurrentCollection(int currentIndex, const CasePhase* selectedPhase);
    Steps CoSetChapter(int chapterId);
    Steps CoStartResearch(Ref<CaseCollectionView> view);
    Steps CoFinishCollection(int collectionId);
    Steps CoPostFinishCollection();
    void UnloadBundle(int chapterId, int nextChapterId);

    Ref<CaseCollectionView> m_collectionViewTemplate;
    Ref<BlockableScrollRect> m_collectionScroller;
    Ref<CasePhaseView> m_phaseViewTemplate;
    Ref<ScrollView> m_phaseScroller;
    Ref<CanvasGroup> m_canvasGroup;
    std::vector<CasePopup::KeyItem> m_keyItems;
    Ref<RectTransform> m_tooltipContainer;
    Ref<SceneObject> m_collectionDividerTemplate;
    std::vector<CollectionSizeConfig> m_sizeConfigs;

    std::vector<CasePhase> m_phases;
    std::vector<Ref<CaseCollectionView>> m_collectionViews;
    std::queue<Ref<CaseCollectionView>> m_collectionViewPool;
    std::vector<Ref<SceneObject>> m_collectionDividers;
    const StoryContent* m_storyContent = nullptr;
    const CasePhase* m_selectedPhase = nullptr;
    Ref<CaseCollectionView> m_autoCompletingResearch;
    Ref<SnappingScrollRect> m_casesScroller;  // Set when the popup pages through cases.
    bool m_changingCase = false;
    int m_currentLevelNumber = 0;
    int m_currentStoryLevel = 0;
    Ref<CasePopup> m_casePopup;
    CasePopup::Mode m_mode = CasePopup::Mode::Chapter;
    QuestCompletedCheck m_questCompletedCheck;
    meta::GameState m_gameState{};
    int m_currentChapter = -1;
};

}  // namespace quillby::game
