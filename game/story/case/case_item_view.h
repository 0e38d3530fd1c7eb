#pragma once

#include <vector>

#include "engine/animation/animation.h"
#include "engine/render/sprite.h"
#include "engine/ui/controls/button.h"
#include "game/content/localization/screenshot_content.h"
#include "game/prelude.h"
#include "shared/config/economy/consumable.h"
#include "shared/config/story/collection.h"

namespace quillby::game {

class CollectionItemData;
class FixerSlotView;
class HintArrow;

// One tile of an evidence board: an item, found or still locked, or the board's final item, which also carries the
// fixer slot of the board's research, its research button and the board's finish. The tile plays the item's landing,
// the start of research (fixers appear) and the finish (fixers leave, the final item shows).
//
//     tile->Deduct(1);                       // shown as not yet arrived
//     co_yield Co::Wait(tile->Gain(1));      // lands with its sound and sparkle
class CaseItemView : public UIView, public IUIScreenshotContentProvider {
public:
    static void Describe(Fields<CaseItemView>& fields);

    // For the translators: a final tile of the first case, its research due.
    Steps CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) override;

    Signal<Ref<CaseItemView>> OnBalanceChanged;

    int Id() const;
    int Amount() const { return m_isFound ? 1 : 0; }
    bool IsFinalTile() const { return m_collection.has_value(); }
    Ref<CollectionItemData> ItemData() const { return m_itemData; }
    const std::vector<Ref<FixerSlotView>>& FixerSlots() const { return m_fixerSlotViews; }

    void SetCollectionItem(int id);
    virtual void SetCollectionItem(Ref<CollectionItemData> itemData);
    virtual void SetFinalItem(Ref<CollectionItemData> itemData, const Collection& collection);
    void Refresh();
    virtual void SetCollectedState(bool isCollected);
    virtual void SetFoundState(bool isFound);
    void UpdateAmount(int amount);

    void Deduct(int amount);
    Routine Gain(int amount);
    Routine Found();
    Routine Pulse();

    void DeductFixer(const ConsumableBalance& fixer, bool isFinished);
    Ref<RectTransform> GetFixerTweenTarget(std::string_view fixerType) const;
    Routine GainFixer(ConsumableBalance fixer);

    Routine StartResearch();
    virtual void IndicateResearch();
    virtual bool ShowGrindAmountOnResearchStart() const { return false; }
    virtual void SetUnfinished();
    Routine Finish();

    bool IsResearchHintScheduled() const { return static_cast<bool>(m_hintArrowInvoke); }

protected:
    void OnDisabled() override;
    Ref<FixerSlotView> FindFixerSlot(std::string_view fixerType) const;
    void SpawnFoundParticles(const std::vector<Ref<SceneObject>>& effects);
    Ref<RectTransform> TemplateIconContainer() const { return m_templateIconContainer; }

private:
    Steps CoGain(int amount);
    Steps CoFound(std::string sound);
    Steps CoGainFixer(ConsumableBalance fixer);
    Steps CoStartResearch();
    Steps CoFinish();
    Steps CoFixersExit();
    Steps CoWaitForAnimator();
    void ShowPicture(bool isFound);

    std::vector<Ref<SceneObject>> m_gainFx;
    std::vector<Ref<SceneObject>> m_finishFx;
    Ref<RectTransform> m_fxAnchor;
    Ref<Animation> m_animator;
    Ref<FixerSlotView> m_fixerSlotViewTemplate;
    Ref<RectTransform> m_fixerSlotContainer;
    Ref<RectTransform> m_templateIconContainer;
    Ref<Button> m_researchButton;

    Ref<CollectionItemData> m_itemData;
    Ref<Sprite> m_icon;
    const CollectionItem* m_item = nullptr;
    bool m_isFound = false;
    std::vector<Ref<FixerSlotView>> m_fixerSlotViews;
    std::optional<Collection> m_collection;
    Routine m_hintArrowInvoke;
    Ref<HintArrow> m_hintArrow;
    std::vector<Ref<SceneObject>> m_spawnedFx;
    TweenHandle m_researchPadExit;
};

}  // namespace quillby::game
