#pragma once

#include <vector>

#include "game/board_view/visuals/boxes/box_of_stuff_visuals_base.h"

namespace quillby::game {

// A box whose items have colours. A hit takes out one of its own colour, and shows nothing when there is none.
class ColoredBoxOfStuffVisuals : public BoxOfStuffVisualsBase {
public:
    struct ItemTemplate {
        static void Describe(Fields<ItemTemplate>& fields);

        MatchGroup group = MatchGroup::None;
        Ref<SceneObject> source;  // Stored as "template".
    };

    static void Describe(Fields<ColoredBoxOfStuffVisuals>& fields);

    void PostInit(MatchGroup group) override;
    Steps CoDamaged(int hitPointsLeft, MatchGroup damageGroup) override;

    void SetItemGroups(std::vector<MatchGroup> groups);

protected:
    void ApplySkin(MatchGroup group) override;

private:
    void InitHitPoints(int hitPointsLeft);
    void CreateItem(MatchGroup group);

    std::vector<ItemTemplate> m_itemTemplates;
};

}  // namespace quillby::game
