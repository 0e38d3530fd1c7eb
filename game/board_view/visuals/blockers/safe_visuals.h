/*
 * Declares visuals that hold one text and pass changes of layer and order straight on to the
 * renderers, without keeping a copy of either. Damage and collection have steps of their own.
 */
#pragma once

#include "game/board_view/visuals/visuals.h"

namespace quillby::game {

// The number on a safe's dial.
class SafeVisuals : public Visuals {
public:
    static void Describe(Fields<SafeVisuals>& fields);

    void SetHitPoints(int hitPointsLeft) override;
    void SetSortingLayer(SortingLayerId layer) override { Renderers().SetSortingLayer(layer); }
    void SetSortingOrder(int order) override { Renderers().SetSortingOrder(order); }
    Steps CoDamaged(int hitPointsLeft, MatchGroup damageGroup) override;
    Steps CoCollected() override;

private:
    Ref<Text> m_text;
};

}  // namespace quillby::game
