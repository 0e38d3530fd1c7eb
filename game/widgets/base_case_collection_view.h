#pragma once

#include <string_view>

#include "game/prelude.h"
#include "shared/config/economy/consumable.h"
#include "shared/config/story/collection.h"

namespace quillby::game {

// One evidence board of the case file; `CaseCollections` says when a board counts as done.
class BaseCaseCollectionView : public UIView {
public:
    static void Describe(Fields<BaseCaseCollectionView>& fields);

    virtual void SetCollection(Ref<Popup> casePopup, const Collection& collection, PhaseType casePhase) = 0;
    virtual void Deduct(int itemId) = 0;
    virtual void DeductFixer(const ConsumableBalance& fixer) = 0;
    virtual Ref<RectTransform> GetItemTweenTarget(int itemId) const = 0;
    virtual Ref<RectTransform> GetFixerTweenTarget(std::string_view fixerType) const = 0;
    // None when the board does not show the item or has no final tile.
    virtual Routine Gain(int itemId) = 0;
    virtual Routine GainFixer(const ConsumableBalance& fixer) = 0;
    // Shows the board put together.
    virtual Routine Finish() = 0;
    // The tile of the board's reward; null without one.
    virtual Ref<UIView> RewardView() const = 0;
};

}  // namespace quillby::game
