/*
 * Keeps one pooled visual and one flight simulation for each plane id, and moves them in the late
 * update. UpdatePlane launches an unknown id and otherwise just stores the newest frame, which
 * Steer turns into a target. LandPlane gives the flight permission to land and runs the visual's
 * landing; DisposePlane makes sure of that, waits for touchdown and then removes the plane. The
 * late update must go on during the landing, because the landing waits for the plane to arrive.
 */
#include "game/board_view/visuals/boosters/planes/plane_visuals_controller.h"

#include <algorithm>

#include "game/board_view/board_time.h"
#include "game/board_view/grid_view.h"
#include "game/board_view/visuals/boosters/planes/flying_booster_visuals.h"

namespace quillby::game {
namespace {

// The planes of a group that have nowhere to go yet wait on a small circle, so that each can be seen.
Vec2 Disperse(const PlaneVisualsController::PlaneFrame& frame, float range) {
    if (frame.planeGroupCount <= 1 || frame.origin != frame.target) return Vec2::ZERO;
    // In a group of 4, id 6 takes place 6 % 4 = 2, which is 180 degrees from the top, so it waits
    // at the bottom of the circle.
    return Vec2::UP.Rotated(360.0f / float(frame.planeGroupCount) * float(frame.id % frame.planeGroupCount)) * range;
}

}  // namespace

COMPONENT(PlaneVisualsController);

void PlaneVisualsController::Describe(Fields<PlaneVisualsController>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_planeVisual);
    FIELD(m_tuning);
    FIELD(m_scaleWhileFlying);
    FIELD(m_altitudeWhileFlying);
    FIELD(m_disperseRange);
}

void PlaneVisualsController::UpdatePlane(const PlaneFrame& frame, Ref<GridView> gridView) {
    m_gridView = gridView;
    if (Plane* plane = FindPlane(frame.id)) {
        plane->frame = frame;
    } else {
        m_planes.push_back(Launch(frame));
    }
    RegisterLateUpdate();
}

PlaneVisualsController::Plane PlaneVisualsController::Launch(const PlaneFrame& frame) {
    const Vec3 origin = m_gridView->PointToWorldPosition(frame.origin);
    const Ref<FlyingBoosterVisuals> visuals = SceneObjectPool::New(m_planeVisual);
    visuals->GetTransform()->SetLocalScale(m_gridView->GridScale());
    visuals->GetTransform()->SetPosition(origin);
    RunRoutine(this, visuals->Launch(frame.comboType, int(m_planes.size()) + 1));
    return {visuals, frame,
            InterpolatedFlight2(origin.XY(), m_gridView->PointToWorldPosition(frame.target).XY(), m_tuning)};
}

void PlaneVisualsController::OnLateUpdate() {
    if (!m_gridView) return;
    const float dt = DeltaOn(GridClock());
    for (Plane& plane : m_planes) Steer(plane, dt);
}

void PlaneVisualsController::Steer(Plane& plane, float dt) const {
    auto& [visuals, frame, flight] = plane;
    flight.target = m_gridView->PointToWorldPosition(frame.target).XY() + Disperse(frame, m_disperseRange);
    flight.Step(dt);

    // Half of the top speed already counts as full effort: with a maximum of 8, a speed of 2 gives
    // 2 / 4 = 0.5.
    const float effort = Clamp01(flight.velocity.Length() / (m_tuning.maxVelocity / 2));
    // Launch reads this when its clip ends, to choose between flying and idling.
    visuals->SetHasStartedMoving(frame.origin != frame.target);
    visuals->GetTransform()->SetPosition(flight.current);
    visuals->SetTargetPosition(flight.target);
    visuals->SetDirection(flight.velocity.Normalized() * effort, dt);
    visuals->SetAltitude(flight.Altitude(), m_scaleWhileFlying, m_altitudeWhileFlying);
}

Steps PlaneVisualsController::LandPlane(int id, Ref<GridView> gridView) {
    Plane* plane = FindPlane(id);
    // Permission is given once, so a repeated call returns immediately, even if the first landing
    // is still under way.
    if (!plane || std::exchange(plane->flight.permissionToLand, true)) co_return;
    plane->visuals->SetTargetPosition(gridView->PointToWorldPosition(plane->frame.target).XY());
    co_yield Co::Wait(RunRoutine(this, plane->visuals->Land()));
}

Steps PlaneVisualsController::DisposePlane(int id) {
    const Plane* plane = FindPlane(id);
    if (!plane) co_return;
    // The reference is copied because planes may be added or removed during the waits below, which
    // can leave the pointer into m_planes dangling.
    const Ref<FlyingBoosterVisuals> visuals = plane->visuals;
    // One that the rules give up on is disposed without having been told to land.
    co_yield LandPlane(id, m_gridView);
    while (!visuals->HasLanded()) co_yield {};

    // The entry goes before the visual is returned to the pool, so Steer cannot move an object
    // that may already be in use again.
    std::erase_if(m_planes, [id](const Plane& each) { return each.frame.id == id; });
    if (m_planes.empty()) UnregisterLateUpdate();
    visuals->Dispose();
    SceneObjectPool::Dispose(visuals);
}

// The pointer holds only until m_planes next changes, so look the plane up again after a wait.
PlaneVisualsController::Plane* PlaneVisualsController::FindPlane(int id) {
    const auto found = std::ranges::find(m_planes, id, [](const Plane& plane) { return plane.frame.id; });
    return found != m_planes.end() ? &*found : nullptr;
}

}  // namespace quillby::game
