#pragma once

#include <functional>
#include <string_view>

#include "game/prelude.h"
#include "shared/config/economy/consumable.h"
#include "shared/config/story/collection.h"

namespace quillby::game {

// One evidence board of the case file, and the rules by which a board counts as done: an item is found once the
// quest that reveals it is completed, a board is collected once all its items but one are found, and combined once
// all are. A board of one item is therefore collected before anything is found.
class BaseCaseCollectionView : public UIView {
public:
    // Whether a quest counts as completed; by default, whether the player's meta game says so.
    using QuestCompletedCheck = std::function<bool(int questId)>;

    static void Describe(Fields<BaseCaseCollectionView>& fields);

    static int CountCollectedItems(const Collection& collection, const QuestCompletedCheck& check = {});
    static bool IsCollectionCompleted(int collectionId);
    static bool IsCollectionCombined(int collectionId, const QuestCompletedCheck& check = {});
    static int FoundItemCount(int collectionId);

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
};

}  // namespace quillby::game
