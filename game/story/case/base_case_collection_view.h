#pragma once

#include "game/prelude.h"

namespace quillby::game {

// One evidence board of the case file, and the rules by which a board counts as done: an item is found once the
// quest that reveals it is completed, a board is collected once all its items but one are found, and combined once
// all are.
//
// TODO: knows the rules only; the board's picture, its landing items and fixers and its research come with the case
// file.
class BaseCaseCollectionView : public UIView {
public:
    static void Describe(Fields<BaseCaseCollectionView>& fields);

    static bool IsCollectionCompleted(int collectionId);
    static bool IsCollectionCombined(int collectionId);
    static int FoundItemCount(int collectionId);

    // Shows the board put together. None when there is nothing to show.
    virtual Routine Finish() { return {}; }
};

}  // namespace quillby::game
