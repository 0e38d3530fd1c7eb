#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "game/content/localization/screenshot_content.h"
#include "game/widgets/base_case_popup.h"
#include "game/widgets/tooltip_state.h"
#include "shared/config/story/chapter.h"
#include "shared/meta/steps/quest_sync.h"

namespace quillby {
struct ProgressionRewardBox;
}

namespace quillby::korvel {
class SnappingScrollRect;
}

namespace quillby::game {

struct CasePhase;
class CaseCollectionView;
class CaseItemInfoPopup;
class CasePhaseCompletedView;
class CasePhaseView;
class CollectionData;
class CollectionItemData;
class ILocalizedElement;
class LocalizedRichText;
class LockedCaseView;
class NormalCaseView;

// The case file: the player's cases as a strip of pages that snaps page by page. The case being shown is a full page
// (`NormalCaseView`) with its phases, boards and key items; every other case is a card (`LockedCaseView`) that shows
// it completed, ongoing or locked, and a coming-soon page closes the strip. In the Secrets tab the same is done for the
// secret reports. It also plays the case's big moments: a phase's banner, the end of a case with its check mark and
// the unlock of the next, and the end of a secret report.
//
//     PopupHost::Show<CasePopup>({{"chapterId", int64_t{3}}, {"caseEnd", true}, {"isAutomated", true}});
//
// Content: "chapterId", "secretReportId", "mode", "caseEnd", "newCaseUnlock", "isAutomated", "gameStateOverride",
// "limitChapterMin", "limitChapterMax", "hasConfirmedSecretsIntro" and "currentSecretReportId"; the full page is
// handed the same table and reads its own keys from it.
class CasePopup : public BaseCasePopup, public IPopupScreenshotContentProvider {
public:
    NESTED_ENUMERATION(Mode, Chapter = 0, SecretReport = 1);

    struct Animations {
        static void Describe(Fields<Animations>& fields);

        std::string appear = "appear";
        std::string disappear = "disappear";
    };

    // One key-item slot (killer, weapon, motive...) of a page, a card or the case button.
    struct KeyItem {
        static void Describe(Fields<KeyItem>& fields);

        // The last found item of the slot's tag, else its first; found by the item's quest unless overridden.
        void Update(const StoryContent& storyContent, std::optional<bool> overrideFound = std::nullopt);
        // The same, with the season's picture of the key item in place of the item's icon. A lean case, which has
        // no boards, takes the first of its final items with the tag.
        void Update(const StoryContent& storyContent, Ref<Sprite> sprite,
                    std::optional<bool> overrideFound = std::nullopt);

        CollectionItemTag tag = CollectionItemTag::None;
        Ref<Image> image;
        Ref<SceneObject> notFound;
        Ref<LocalizedRichText> text;  // May be absent.
        Ref<SceneObject> sceneObject;
    };

    static void Describe(Fields<CasePopup>& fields);

    // The game flow's state when there is one, else the meta game's.
    static meta::GameState CurrentGameState();

    void SetContent(ContentTable content) override;
    void Close() override;

    Mode CurrentMode() const { return m_mode; }
    bool IsShowingSecrets() const { return m_mode == Mode::SecretReport; }
    const StoryContent* ShownStoryContent() const { return m_storyContent; }
    // The page of the case shown; null until the pages are built.
    Ref<NormalCaseView> CurrentNormalCaseView() const { return m_currentNormalCaseView; }
    // By position in the chapter order (or the report order); empty where a full page stands.
    const std::vector<Ref<LockedCaseView>>& LockedCaseViews() const { return m_lockedCaseViews; }
    Ref<SnappingScrollRect> CasesScroller() const { return m_casesScroller; }
    Ref<RectTransform> TooltipContainer() const { return m_tooltipContainer; }
    // False too once the building of the pages has thrown.
    bool IsFillingPages() const;

    // The popup's own input and the strip's.
    void BlockInput();
    void EnableInput();

    // The case's moments, played by the full page.
    void FocusCollection(int collectionId, bool indicate) override;
    Routine FinishCollection(int collectionId) override;
    Routine StartResearch(int collectionId) override;
    Routine PostFinishCollection() override;
    Ref<CaseCollectionView> FindCollectionView(int collectionId) const;
    bool IsFinished(const Collection& collection) const;
    // Lands one item on its board, which may start its research.
    void GiveItem(int itemId);
    // The banner of a completed phase, until the player confirms. `nextPhase` is `completedPhase` itself after the
    // case's last phase. Ends with the popup's input blocked: the page gives it back.
    Steps CoShowPhaseCompleted(const CasePhase* completedPhase, const CasePhase* nextPhase);

    // Tabs and other cases.
    void ShowCases() override;
    void ShowSecrets() override;
    void SetChapter(int chapterId);
    void UnloadBundle(int chapterId, int nextChapterId = -1);

    // Bound to the close controls; the cards' close raises the second.
    void CloseClicked();
    void CaseViewCloseClicked();
    virtual void IndicateCloseButton();

    // Tooltips and the item popup; one tooltip at a time.
    void ShowItemInfoPopup(Ref<CollectionData> collection, Ref<CollectionItemData> item);
    virtual void ShowLockedItemTooltip(Ref<CollectionItemData> item, Ref<RectTransform> target);
    void ShowRewardTooltip(const ProgressionRewardBox& box, Ref<RectTransform> target);
    void DisposeTooltip();
    Ref<CaseItemInfoPopup> GetItemInfoPopup() const;

    ContentTable DefaultLocalizationScreenshotContent() const override;
    Steps CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) override;

    void OnFocusGained() override;
    void OnFocusLost() override;

protected:
    Steps CoClearPages();
    std::vector<Ref<ILocalizedElement>> LocalizedElements() const;

    void OnStart() override;
    Steps CoAppear() override;
    Steps CoDisappear() override;

    Ref<RectTransform> m_root;
    Ref<Graphic> m_dimming;
    Ref<Animation> m_animator;
    Animations m_animations;
    Ref<CanvasGroup> m_canvasGroup;
    Ref<CasePhaseCompletedView> m_phaseCompletedView;
    Ref<SceneObject> m_lockedItemTooltip;
    Ref<SceneObject> m_rewardItemTooltip;
    Ref<SceneObject> m_secretsRewardItemTooltip;
    Ref<RectTransform> m_tooltipContainer;
    Ref<SceneObject> m_closeButton;
    const StoryContent* m_storyContent = nullptr;
    TooltipState m_tooltip;
    std::vector<Ref<LockedCaseView>> m_lockedCaseViews;
    Ref<SnappingScrollRect> m_casesScroller;
    Ref<RectTransform> m_comingSoon;
    bool m_changingCase = false;
    bool m_isCaseEnd = false;
    bool m_isNewCaseUnlock = false;
    bool m_isManualClose = false;
    Ref<SceneObject> m_lockedCaseViewTemplate;
    Ref<SceneObject> m_normalCaseViewTemplate;
    Ref<SceneObject> m_normalSecretReportViewTemplate;
    Ref<SceneObject> m_lockedSecretReportViewTemplate;
    Ref<SceneObject> m_comingSoonViewTemplate;
    Ref<RectTransform> m_casesContent;
    Ref<RectTransform> m_viewport;
    Ref<NormalCaseView> m_currentNormalCaseView;
    Ref<NormalCaseView> m_secondaryCaseView;
    int m_currentSecondaryCase = -1;
    bool m_fillingPages = false;
    Routine m_filling;
    Mode m_mode = Mode::Chapter;
    float m_scrollWidth = 0;
    int m_currentChapter = -1;

private:
    Steps CoFillChapterPages(int chapterId);
    Steps CoFillSecretsPages(int secretReportId);
    Steps CoCaseEnd(int completedNumber);
    Steps CoSecretReportEnd(int secretReportId);
    Steps CoGiveItem(int itemId);
    Steps CoSetChapter(int chapterId);
    Steps CoShowCases();
    Steps CoShowSecrets();
    Steps CoPlay(std::string clip);
    Ref<SceneObject> PlacePage(Ref<SceneObject> pageTemplate, int position, float& width, float& height);
    // Each page stands in the middle of a slot as wide as the viewport, so that the page in view shows nothing of its
    // neighbours on any shape of screen, whatever their widths.
    float SlotWidth() const;
    void ShowSlot(Ref<SceneObject> page, int position, float slots);
    float PageCentreX(int position) const { return SlotWidth() * (static_cast<float>(position) + 0.5f); }
    void ShowTooltip(Ref<SceneObject> tooltipTemplate, Ref<RectTransform> target, ContentTable content);
    int CardPosition(int id) const;
    Ref<LockedCaseView> CardAt(int position) const;
    Steps CoTakeLowerPhasesScreenshot(Ref<LocalizationScreenshots> screenshots, std::string name);
    Callback<> RefreshStripLayout();
    Steps CoTakeNextCardScreenshots(Ref<LocalizationScreenshots> screenshots, Mode mode, int position,
                                    std::string path);
    Steps CoTakeStoryScreenshots(Ref<LocalizationScreenshots> screenshots, Mode mode, int id, int position,
                                 int levelNumber);
    void SetCardBanners(bool allowed);
    void EndFailedFilling();
    void ReleaseViewedBundles();
    void OnPopupOpened(Ref<Popup> popup);
};

}  // namespace quillby::game
