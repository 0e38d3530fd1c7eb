#pragma once

#include <array>
#include <vector>

#include "game/board_view/visuals/boosters/planes/plane_visuals_controller.h"
#include "game/prelude.h"

namespace quillby::game {
class FlyingBoosterVisuals;
class GameActionHandler;
}  // namespace quillby::game

// Three visuals looked at outside a real level, each with its settings as fields and its commands as methods.
namespace quillby::panels {

using namespace korvel;

// Lays out rows × columns copies of one animated object, to see many of them play at once, and centres the main
// camera on them.
class SkeletonTester : public Behaviour {
public:
    static void Describe(Fields<SkeletonTester>& fields);

    // Lays the copies out again, as the tester does when it wakes.
    void Rebuild();
    const std::vector<Ref<SceneObject>>& Instances() const { return m_instances; }

    Ref<SceneObject> m_animationToTest;
    int m_rows = 0;
    int m_columns = 0;
    float m_offset = 1;

protected:
    void OnAwake() override;

private:
    std::vector<Ref<SceneObject>> m_instances;
};

// Launches the flying booster beside it, steers it every frame by `flyDirection`, and on a reset lands it and
// launches it again.
class FlyingBoosterVisualsTester : public Behaviour {
public:
    static void Describe(Fields<FlyingBoosterVisualsTester>& fields);

    Routine Reset();

    Vec3 flyDirection;
    TileType boosterComboType = TileType::BoosterBomb;

protected:
    void OnAwake() override;
    void OnEnabled() override;

private:
    void Steer();
    Steps CoReset();

    Ref<game::FlyingBoosterVisuals> v;
};

// Flies scripted paper planes over the level's board through the planes' own controller: one, three or any number
// launched together, or one along a winding path.
class PlaneVisualsTester : public Behaviour {
public:
    using PlaneFrame = game::PlaneVisualsController::PlaneFrame;

    static constexpr std::array<Point, 30> TARGETS = [] {
        constexpr Point corners[] = {{1, 1}, {6, 1}, {6, 6}, {1, 6}, {3, 3}, {3, 6}};
        std::array<Point, 30> targets{};
        for (std::size_t i = 0; i < targets.size(); ++i) targets[i] = corners[i % std::size(corners)];
        return targets;
    }();

    static void Describe(Fields<PlaneVisualsTester>& fields);

    // A new plane, with the next id of this run of the program.
    PlaneFrame GetFrame() const;
    Routine TestPlane1() { return RunRoutine(this, CoFly(1)); }
    Routine TestPlane2() { return RunRoutine(this, CoFly(3)); }
    Routine TestPlaneN() { return RunRoutine(this, CoFly(nPlanes)); }
    Routine TestPlaneCurved() { return RunRoutine(this, CoFlyPath(curvyPath)); }

    Steps CoFly(int count);
    Steps CoFlyPath(std::vector<Point> path);

    float idleDuration = 1;
    float durationUntilLanding = 0.5f;
    int nPlanes = 10;
    bool bombCombo = false;
    bool lcCombo = false;
    std::vector<Point> curvyPath{{1, 1}, {6, 1}, {6, 6}, {1, 6}, {3, 3}};
    float stepDuration = 1;

protected:
    void OnEnabled() override;

private:
    Ref<game::PlaneVisualsController> vc;
    Ref<game::GameActionHandler> handler;
};

}  // namespace quillby::panels
