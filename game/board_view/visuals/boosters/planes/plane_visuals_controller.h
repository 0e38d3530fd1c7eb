#pragma once

#include <vector>

#include "game/board_view/visuals/boosters/planes/interpolated_flight.h"
#include "game/prelude.h"
#include "shared/config/board/board_enums.h"
#include "shared/config/board/point.h"

namespace quillby::game {

class FlyingBoosterVisuals;
class GridView;

// Flies the paper planes of a level. The rules move a plane in whole booster steps and may change their mind about its
// target at each; this keeps the latest word on each plane and steers it there smoothly, on the board's clock.
class PlaneVisualsController : public Behaviour {
public:
    // One step of one plane.
    struct PlaneFrame {
        int id = 0;
        int planeGroupCount = 0;              // How many were launched together.
        TileType comboType = TileType::None;  // The booster that it carries.
        Point origin;
        Point target;
    };

    static void Describe(Fields<PlaneVisualsController>& fields);

    // Launches the plane, if its id is new.
    void UpdatePlane(const PlaneFrame& frame, Ref<GridView> gridView);
    // Lets it come down, and waits for that. For a plane that is landing already it ends at once.
    Steps LandPlane(int id, Ref<GridView> gridView);
    // Waits until it has landed, and then has it strike.
    Steps DisposePlane(int id);

    void OnLateUpdate() override;

private:
    struct Plane {
        Ref<FlyingBoosterVisuals> visuals;
        PlaneFrame frame;
        InterpolatedFlight2 flight;
    };

    Plane Launch(const PlaneFrame& frame);
    void Steer(Plane& plane, float dt) const;
    Plane* FindPlane(int id);

    Ref<FlyingBoosterVisuals> m_planeVisual;
    InterpolatedFlight2::Tuning m_tuning;
    float m_scaleWhileFlying = 2.25f;
    float m_altitudeWhileFlying = 0;  // How far below it the shadow falls.
    float m_disperseRange = 0.2f;

    Ref<GridView> m_gridView;
    std::vector<Plane> m_planes;
};

}  // namespace quillby::game
