#pragma once

#include <vector>

#include "shared/board/boosters/plane_data.h"
#include "shared/rules/game_event_manager.h"

namespace quillby::rules {

class Cell;
class Gamelogic;
class TargetFinder;

// Flies the planes that butterflies release: aims them anew whenever the board has changed, moves them a step at a
// time and lands them.
class PlaneControl final : public IEventListener {
public:
    PlaneControl(Gamelogic& gamelogic, TargetFinder& targetFinder);
    void Dispose();

    void RegisterPlanes(const BoosterButterflyComponent& butterfly, int count);
    bool PlanesLeft() const { return m_planeCount > 0; }
    // True while planes are in flight, and in the step in which one lands. Planes that find no target on a board that
    // is otherwise at rest are dropped.
    bool Step();

    void OnEvent(const Event& event) override;

private:
    struct Group {
        int key = 0;
        std::vector<PlaneData> planes;
    };

    void UpdateTargets();
    void UpdateTargets(Group& group);
    void DropStrandedPlanes();
    void AdvancePlanes();
    void LandPlane(const PlaneData& plane);
    void Report(const PlaneData& plane);

    Gamelogic& m_gamelogic;
    TargetFinder& m_targetFinder;
    std::vector<Group> m_groups;  // In order of first use.
    int m_planeCount = 0;
    int m_idCounter = 0;
    bool m_gridDirty = false;
    bool m_strandedAtLastUpdate = false;
    std::vector<Cell*> m_excludedTargets;
    std::vector<PlaneData> m_landPlanes;
    // Kept between updates for their room: the targets that the planes of a group had and are given, and the planes
    // given another.
    std::vector<std::optional<Point>> m_currentTargets;
    std::vector<std::optional<Point>> m_targets;
    std::vector<PlaneData*> m_diverted;
};

}  // namespace quillby::rules
