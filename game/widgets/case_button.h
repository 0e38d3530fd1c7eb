#pragma once

#include <optional>
#include <vector>

#include "game/prelude.h"
#include "shared/config/economy/consumable.h"
#include "shared/config/story/collection.h"

namespace quillby::game {

class BaseCaseCollectionView;

// The evidence drawer under the case button, as the map's top bar lands evidence on it: it slides in showing a board
// as it was before the new items and fixers, and out again. The story's `CollectionRewardContainer` fills it.
class ICaseDrawer {
public:
    virtual ~ICaseDrawer() = default;

    virtual Routine ShowCollection(Collection collection, std::optional<std::vector<int>> itemIds,
                                   std::optional<std::vector<ConsumableBalance>> fixers) = 0;
    virtual Routine HideCollection() = 0;
    virtual void DisposeCollectionView() = 0;
    // The board that it shows; null when none is shown.
    virtual Ref<BaseCaseCollectionView> ShownBoard() const = 0;
};

// The case button of the map's HUD, as the HUD shows it and the top bar flies evidence to it. The story's
// `CaseButtonView` fills it.
class ICaseButton {
public:
    virtual ~ICaseButton() = default;

    // Null while the button is not up.
    virtual Ref<RectTransform> UpTarget() const = 0;
    // Null without a drawer.
    virtual Ref<ICaseDrawer> CollectionDrawer() const = 0;
    // Shows whether it is unlocked, and the progress last shown.
    virtual void UpdateState() = 0;
    // Shows the case's progress anew.
    virtual Routine RefreshCaseState() = 0;
};

}  // namespace quillby::game
