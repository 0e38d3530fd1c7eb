#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/widgets/base_case_collection_view.h"
#include "game/widgets/tooltip_state.h"

namespace quillby {
struct ProgressionRewardBox;
}

namespace quillby::game {

class CaseItemView;
class CasePopup;
class CollectionData;
class CollectionItemData;
class RewardItemTooltip;

// One evidence board as a row of tiles: one a found or locked item, then the final item's tile, then the tile of the
// reward box that the board earns. It sits on a case page, and without a case popup in the drawer under the case
// button. It plays how new items and fixers land, how research starts and how the board is put together:
//
//     board->Deduct(itemId);                          // as it was before the reward
//     fly the reward to board->GetItemTweenTarget(itemId);
//     co_yield Co::WaitOrContinue(board->Gain(itemId));
class CaseCollectionView : public BaseCaseCollectionView {
public:
    static constexpr std::string_view COLLECTION_REWARD_FLOW_LOCK = "CaseCollectionView.Claim";

    static void Describe(Fields<CaseCollectionView>& fields);

    Signal<Ref<CaseCollectionView>> OnClaimed;

    int Id() const { return m_collection.id; }
    bool IsFinished() const { return m_isFinished; }
    bool IsCollected() const { return m_isCollected; }
    Ref<UIView> RewardView() const override { return m_rewardView; }
    const Collection& Collection() const { return m_collection; }
    const std::vector<Ref<CaseItemView>>& ItemViews() const { return m_itemViews; }
    Ref<CaseItemView> FinalItemView() const { return m_finalItemView; }
    Ref<RectTransform> TooltipContainer() const { return m_tooltipContainer; }
    void SetTooltipContainer(Ref<RectTransform> container) { m_tooltipContainer = container; }
    Ref<SceneObject> Tooltip() const;

    void SetCollection(Ref<Popup> casePopup, const quillby::Collection& collection, PhaseType casePhase) override;
    void Deduct(int itemId) override;
    void DeductFixer(const ConsumableBalance& fixer) override;
    Ref<RectTransform> GetItemTweenTarget(int itemId) const override;
    Ref<RectTransform> GetFixerTweenTarget(std::string_view fixerType) const override;
    Routine Gain(int itemId) override;
    Routine GainFixer(const ConsumableBalance& fixer) override;
    Routine Finish() override;

    virtual void ResearchButtonClicked();
    virtual void ShowLockedItemTooltip(Ref<CollectionData> collectionData, Ref<CollectionItemData> item,
                                       PhaseType casePhase, Ref<RectTransform> target);
    virtual Ref<RewardItemTooltip> ShowRewardTooltip(const ProgressionRewardBox& box, Ref<RectTransform> target);
    virtual bool ShouldAutoCompleteZeroGrind() const { return false; }

    void PrepareStartResearch();
    Routine StartResearch();
    void SetUnfinished();
    void SetScale(float scale);
    void TriggerItemClick(int index);
    void Claim();
    void DisposeTooltip();

    // The entry of the economy's reward boxes that this board earns; throws when the index falls outside its table.
    static const ProgressionRewardBox& ChooseRewardBox(const quillby::Collection& collection);
    static int GetUnfinishedCollectionStartLevel(const quillby::Collection& collection);
    static int CountLevelsCompletedSinceCollectionStart(const quillby::Collection& collection);
    static int CountCollectionLevels(const quillby::Collection& collection);
    static int GetLockedItemUnlockLevel(const quillby::Collection& collection, int collectionStartLevel, int itemId);
    // The level of the running case whose win brings the item: for a quest already won the level at which it was won,
    // for one to come the level that it will take in the case's order; 0 for an item that no quest of the case gives.
    static int LevelThatWins(int itemId);

    // The quest of the board's last item, which finishes it.
    static const Quest* FinalQuest(const quillby::Collection& collection);

protected:
    void OnAwake() override;
    void OnStart() override;
    Ref<CasePopup> HostingCasePopup() const;
    int UnfinishedCollectionStartLevel() const { return m_unfinishedCollectionStartLevel; }
    Ref<SceneObject> ShowTooltip(Ref<SceneObject> tooltipTemplate, Ref<RectTransform> target,
                                 ContentTable content = {});
    // The tooltip now shown stays through touches elsewhere, until it is disposed.
    void KeepTooltipOnTouch() { m_tooltip.KeepThroughTouches(); }
    Ref<SceneObject> LockedItemTooltipTemplate() const { return m_lockedItemTooltip; }
    void ShowItemInfoPopup(Ref<CollectionData> collectionData, Ref<CollectionItemData> item);

private:
    static std::vector<CollectionItem> ItemsInOrder(const quillby::Collection& collection);
    void ShowItemTiles(const std::vector<CollectionItem>& items);
    void ShowRewardBox(const quillby::Collection& collection);
    void UpdateCompletedState();
    void HandleFinalItemClicked();
    void ItemClicked(Ref<CollectionItemData> item);
    void LockedItemClicked(Ref<CollectionItemData> item, Ref<RectTransform> target);
    void FinalItemClicked();
    void SetItemTile(Ref<CaseItemView> tile, const CollectionItem& item);
    void PopupOpened();
    Steps CoGain(Ref<CaseItemView> tile);
    Steps CoGainFixer(ConsumableBalance fixer);
    Steps CoStartResearch();
    Steps CoFinish();

    Ref<RectTransform> m_itemContainer;
    Ref<CaseItemView> m_caseItemTemplate;
    Ref<CaseItemView> m_caseFinalItemTemplate;
    Ref<UIView> m_rewardTemplate;
    Ref<SceneObject> m_lockedItemTooltip;
    Ref<SceneObject> m_rewardItemTooltip;
    Ref<SceneObject> m_secretsRewardItemTooltip;

    quillby::Collection m_collection;
    Ref<CollectionData> m_data;
    Ref<CollectionItemData> m_finalItem;
    std::vector<Ref<CaseItemView>> m_itemViews;
    std::vector<Ref<CaseItemView>> m_itemTiles;  // Every item tile made, the unused ones hidden.
    Ref<CaseItemView> m_finalItemView;
    Ref<UIView> m_rewardView;
    TooltipState m_tooltip;
    Ref<RectTransform> m_tooltipContainer;
    int m_unfinishedCollectionStartLevel = 0;
    float m_originalHeight = 0;
    Ref<Popup> m_casePopup;
    bool m_isCollected = false;
    bool m_isFinished = false;
    PhaseType m_casePhase = PhaseType::None;
    std::set<int> m_deductedItems;
    std::set<std::string, std::less<>> m_deductedFixers;
};

}  // namespace quillby::game
