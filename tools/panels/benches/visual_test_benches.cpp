/*
 * Three small behaviours put visuals on show outside a level: a grid of animated copies, one
 * steerable flying booster, and paper planes flown by script. Their public fields are the
 * settings, and the awake and enable hooks build, launch or look up what they need. Longer
 * sequences are coroutines started through RunRoutine, which yield between steps so that frames
 * pass while a visual moves. The plane sequences need a controller beside the tester and a
 * GameActionHandler, both looked up on enable, and end at once without them.
 */
#include "tools/panels/benches/visual_test_benches.h"

#include "engine/render/camera.h"
#include "game/board_view/grid_view.h"
#include "game/board_view/visuals/boosters/planes/flying_booster_visuals.h"
#include "game/level/game_action_handler.h"

namespace quillby::panels {
namespace {

// Shared by every plane test of a run, as the controller knows each plane by its id.
int sm_nextPlaneId = 0;

}  // namespace

COMPONENT(SkeletonTester);
COMPONENT(FlyingBoosterVisualsTester);
COMPONENT(PlaneVisualsTester);

void SkeletonTester::Describe(Fields<SkeletonTester>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_animationToTest);
    FIELD(m_rows);
    FIELD(m_columns);
    FIELD(m_offset);
}

void SkeletonTester::OnAwake() {
    Behaviour::OnAwake();
    Rebuild();
}

void SkeletonTester::Rebuild() {
    // The exchange empties the list before the old copies are destroyed, so a rebuild starts from
    // nothing and leaves no destroyed object in m_instances.
    for (const Ref<SceneObject>& instance : std::exchange(m_instances, {})) Destroy(instance);
    // Negative sizes count as zero. With zero rows the count is 0, so the loop below, which
    // divides by m_rows, is not entered.
    const int count = std::max(m_rows, 0) * std::max(m_columns, 0);
    for (int i = 0; i < count && m_animationToTest; ++i) {
        // With 3 rows, 4 columns and an offset of 2, copy 5 goes to column 5 / 3 = 1 and row 5 % 3
        // = 2, thus to (2, 4).
        const Ref<SceneObject> copy = Instantiate(m_animationToTest);
        // The first column fills bottom to top, then the next.
        copy->GetTransform()->SetLocalPosition({m_offset * float(i / m_rows), m_offset * float(i % m_rows), 0});
        m_instances.push_back(copy);
    }
    if (const Ref<Camera> camera = Camera::Main()) {
        const Ref<Transform> place = camera->GetTransform();
        const Vec3 at = place->LocalPosition();
        // The middle of the grid: 4 columns and 3 rows at an offset of 2 give (3, 2). The camera
        // keeps its depth.
        place->SetLocalPosition({m_offset * float(m_columns - 1) * 0.5f, m_offset * float(m_rows - 1) * 0.5f, at.z});
    }
}

void FlyingBoosterVisualsTester::Describe(Fields<FlyingBoosterVisualsTester>& fields) {
    fields.Base<Behaviour>();
    FIELD(flyDirection);
    FIELD(boosterComboType);
}

void FlyingBoosterVisualsTester::OnAwake() {
    Behaviour::OnAwake();
    OnFrame(FramePhase::Update).Add(this, &FlyingBoosterVisualsTester::Steer);
}

void FlyingBoosterVisualsTester::OnEnabled() {
    v = GetComponent<game::FlyingBoosterVisuals>();
    if (v) RunRoutine(this, v->Launch(boosterComboType, 0));
}

void FlyingBoosterVisualsTester::Steer() {
    // Runs every frame from OnAwake on, while v stays empty until OnEnabled has found the booster.
    if (IsEnabled() && v) v->SetDirection(flyDirection.XY(), FrameTime::Delta());
}

Routine FlyingBoosterVisualsTester::Reset() {
    return RunRoutine(this, CoReset());
}

Steps FlyingBoosterVisualsTester::CoReset() {
    if (!v) co_return;
    // The landing has to end before the visual is disposed of. The direction is cleared before the
    // pause, so the relaunched booster is not steered by the old one.
    co_yield v->Land();
    v->Dispose();
    flyDirection = {};
    co_yield Co::Wait(1.0f);
    co_yield v->Launch(boosterComboType, 0);
}

void PlaneVisualsTester::Describe(Fields<PlaneVisualsTester>& fields) {
    fields.Base<Behaviour>();
    FIELD(idleDuration);
    FIELD(durationUntilLanding);
    FIELD(nPlanes);
    FIELD(bombCombo);
    FIELD(lcCombo);
    FIELD(curvyPath);
    FIELD(stepDuration);
}

void PlaneVisualsTester::OnEnabled() {
    vc = GetComponent<game::PlaneVisualsController>();
    handler = FindObjectOfType<game::GameActionHandler>();
}

PlaneVisualsTester::PlaneFrame PlaneVisualsTester::GetFrame() const {
    const TileType combo = bombCombo ? TileType::BoosterBomb
                           : lcCombo ? TileType::BoosterLineCleanerHorizontal
                                     : TileType::None;
    // Origin and target are the same cell, so a new plane has nowhere to go until the caller
    // changes its target.
    return {.id = sm_nextPlaneId++, .planeGroupCount = 1, .comboType = combo, .origin = {5, 5}, .target = {5, 5}};
}

Steps PlaneVisualsTester::CoFly(int count) {
    if (!vc || !handler) co_return;
    const Ref<game::GridView> board = handler->GridView();
    // The table of targets has room for so many planes.
    count = std::clamp(count, 0, int(TARGETS.size()));
    std::vector<PlaneFrame> frames;
    for (int j = 0; j < count; ++j) {
        PlaneFrame& frame = frames.emplace_back(GetFrame());
        frame.planeGroupCount = count;
        vc->UpdatePlane(frame, board);
    }
    co_yield Co::Wait(idleDuration);
    for (std::size_t j = 0; j < frames.size(); ++j) {
        frames[j].target = TARGETS[j];
        vc->UpdatePlane(frames[j], board);
    }
    co_yield Co::Wait(durationUntilLanding);
    // The landings start together, each as a routine of its own; the disposals are then awaited
    // one after the other.
    for (const PlaneFrame& frame : frames) RunRoutine(this, vc->LandPlane(frame.id, board));
    for (const PlaneFrame& frame : frames) co_yield vc->DisposePlane(frame.id);
}

Steps PlaneVisualsTester::CoFlyPath(std::vector<Point> path) {
    if (!vc || !handler) co_return;
    const Ref<game::GridView> board = handler->GridView();
    PlaneFrame frame = GetFrame();
    vc->UpdatePlane(frame, board);
    co_yield Co::Wait(idleDuration);
    for (std::size_t i = 0; i < path.size(); ++i) {
        frame.target = path[i];
        vc->UpdatePlane(frame, board);
        // There is no wait after the last point: five points give four step waits, and the landing
        // then starts at once.
        if (i + 1 < path.size()) co_yield Co::Wait(stepDuration);
    }
    RunRoutine(this, vc->LandPlane(frame.id, board));
    co_yield vc->DisposePlane(frame.id);
}

}  // namespace quillby::panels
