#pragma once

#include <string>
#include <vector>

#include "game/board_view/visuals/boxes/box_of_stuff_visuals.h"

namespace quillby::game {

// A cabinet of bottles. The first hit breaks its door; each further one breaks a bottle where it stands, and rattles
// the rest.
class DoorBoxOfStuffVisuals : public BoxOfStuffVisuals {
public:
    static constexpr int DOOR_HP = 9;

    static void Describe(Fields<DoorBoxOfStuffVisuals>& fields);

    void SetHitPoints(int hitPointsLeft) override;
    void SetSortingOrder(int order) override;
    Steps CoDamaged(int hitPointsLeft, MatchGroup damageGroup) override;

protected:
    void RemoveItem() override;

private:
    void ShakeBottles() const;

    Ref<SceneObject> m_door;
    std::string m_bottleBreakAudioEvent;
    std::string m_doorBreakAudioEvent;
    std::vector<std::string> m_bottleShakeAudioEventVariants;
    bool m_invertYSorting = false;
    int m_cabinetHitPoints = 0;  // The door included.
};

}  // namespace quillby::game
