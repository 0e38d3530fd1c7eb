#pragma once

#include <optional>
#include <vector>

#include "engine/ui/text.h"
#include "game/content/localization/screenshot_content.h"
#include "game/prelude.h"
#include "game/widgets/case_button.h"
#include "shared/config/economy/consumable.h"
#include "shared/config/story/collection.h"

namespace quillby {
struct Quest;
}

namespace quillby::game {

class CaseCollectionView;

// The drawer under the case button: one board of the running case, with the level at which each item will be won.
// Usually hidden: the reward fly-ins slide it in showing the board as it was before the new items and fixers, let them
// land, slide it out and dispose of it. In its always-visible form it stays on the map and follows the player's
// current board, held still while a level's rewards are given.
//
//     co_yield Co::Wait(drawer->ShowCollection(board, itemIds, fixers));
//     ... land them on drawer->CollectionView() ...
//     co_yield Co::Wait(drawer->HideCollection());
//     drawer->DisposeCollectionView();
class CollectionRewardContainer : public UIView, public IUIScreenshotContentProvider, public ICaseDrawer {
public:
    // Where the strip and its container stand, for a board of `itemCount` items before its final one.
    struct CollectionOffsetConfig {
        static void Describe(Fields<CollectionOffsetConfig>& fields);
        int itemCount = 0;
        float containerOffsetX = 0;
        float collectionOffsetX = 0;
    };

    static constexpr float SLIDE_IN_SECONDS = 0.4f;
    // Between a tile and the level under it, in the drawer's units.
    static constexpr float LEVEL_LABEL_GAP = 4;
    static constexpr float SLIDE_OUT_SECONDS = 0.3f;

    static void Describe(Fields<CollectionRewardContainer>& fields);

    Ref<CaseCollectionView> CollectionView() const { return m_collectionView; }
    Ref<BaseCaseCollectionView> ShownBoard() const override;
    const std::optional<Collection>& CurrentCollection() const { return m_currentCollection; }
    bool IsAlwaysVisible() const { return m_alwaysVisibleInScene; }
    bool IsCollectionLocked() const { return m_isCollectionLocked; }

    Routine ShowCollection(Collection collection, std::optional<std::vector<int>> itemIds,
                           std::optional<std::vector<ConsumableBalance>> fixers) override;
    Routine HideCollection() override;
    void DisposeCollectionView() override;
    void LevelTagClicked(int index);

    // The board in play: the first holding an active quest, else the first under way.
    static std::optional<Collection> GetCurrentCollection();
    Vec2 AppearStartPosition() const;
    // Puts the drawer in the middle of the screen across, whatever the window's width; its height stays the template's.
    void CentreOnScreen();

    Steps CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) override;

protected:
    void OnStart() override;
    void OnEnabled() override;

private:
    void InitCollectionView(const Collection& collection);
    void SetCollection(const Collection& collection);
    void SetLevelNumbers(const Collection& collection);
    // Stands the label under the tile or box, with that text, or with what its tag shows when there is none.
    static void PlaceLevelLabel(Ref<Text> label, Ref<RectTransform> under, const std::optional<std::string>& text);
    void SetCollectionOffset(const Collection& collection);
    const CollectionOffsetConfig* FindOffsetConfig(const Collection& collection) const;
    void QuestsUpdated();
    void RefreshCurrentCollection();
    void InitAfterQuestLevelCompleted(const Quest& quest);
    void QuestCompletedFlowFinished(const Quest& quest);
    Steps CoShowCollection(Collection collection, std::optional<std::vector<int>> itemIds,
                           std::optional<std::vector<ConsumableBalance>> fixers);
    Steps CoHideCollection();

    bool m_alwaysVisibleInScene = false;
    Ref<CaseCollectionView> m_collectionViewTemplate;
    Ref<RectTransform> m_collectionViewContainer;
    std::vector<Ref<Text>> m_levelNumberLabels;
    Ref<Text> m_rewardLevelLabel;
    Ref<RectTransform> m_tooltipContainer;
    Ref<SceneObject> m_levelBadgesRoot;
    std::vector<CollectionOffsetConfig> m_offsetConfigs;

    bool m_isCollectionLocked = false;
    std::optional<Collection> m_currentCollection;
    Ref<CaseCollectionView> m_collectionView;
    Ref<RectTransform> m_collectionTrans;
    bool m_shouldRefreshCollectionOnEnable = false;
};

}  // namespace quillby::game
