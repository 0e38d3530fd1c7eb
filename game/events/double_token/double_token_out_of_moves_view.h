#pragma once

#include <vector>

#include "game/prelude.h"
#include "shared/config/economy/consumable.h"

namespace quillby::game {

class ILevelFlow;

// On the out-of-moves offer of a level played with double tokens: how many multiplied tokens of each event the player
// would lose by giving up. It hides itself when there are none.
//
// Tags: "doubleTokenDescription" (a key) on the view; "tokenAmount" (int64_t) on each event's copy of the icon.
class DoubleTokenOutOfMovesView : public UIView {
public:
    static void Describe(Fields<DoubleTokenOutOfMovesView>& fields);

    // `collected` is what the level has collected so far.
    void Fill(const ILevelFlow* levelFlow, const ConsumableBalances& collected);
    const std::vector<Ref<UIView>>& Views() const { return m_views; }

protected:
    void OnStart() override;

private:
    Ref<RectTransform> m_iconContainer;
    Ref<UIView> m_iconTemplate;
    std::vector<Ref<UIView>> m_views;
};

}  // namespace quillby::game
