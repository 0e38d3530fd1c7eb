#pragma once

#include <vector>

#include "game/board_view/visuals/boxes/box_of_stuff_visuals_base.h"

namespace quillby::game {

// A box whose items are made from its templates in turn, and which gives up the last one first.
class BoxOfStuffVisuals : public BoxOfStuffVisualsBase {
public:
    static void Describe(Fields<BoxOfStuffVisuals>& fields);

    void SetHitPoints(int hitPointsLeft) override;
    Steps CoDamaged(int hitPointsLeft, MatchGroup damageGroup) override;

protected:
    void ApplySkin(MatchGroup group) override;
    virtual void RemoveItem();

private:
    std::vector<Ref<SceneObject>> m_itemTemplates;
};

}  // namespace quillby::game
