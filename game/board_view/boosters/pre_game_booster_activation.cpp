/*
 * Brings boosters into view by one of two routes, between which CoAnimate chooses. With an icon,
 * it waits for the given time, plays the icon's animation and then flies one trail per spawn
 * point, and each trail may start a flash at its cell. In place, or without data, it goes straight
 * to the flashes, which then do the waiting themselves. Init and the spawn points have to come
 * before Animate, since its routine reads both.
 */
#include "game/board_view/boosters/pre_game_booster_activation.h"

#include "engine/animation/animation.h"
#include "game/board_view/boosters/butterfly_booster_view.h"
#include "game/board_view/grid_view.h"
#include "game/board_view/visuals/common/quillby_skeleton_animation.h"
#include "game/board_view/visuals/visuals.h"
#include "game/content/data/pre_game_booster_data.h"
#include "game/content/game_data.h"

namespace quillby::game {

namespace {

// Goes by frame time, not the board's clock, and ends at once if the time has already passed.
Steps CoWaitUntilTime(double time) {
    while (FrameTime::Now() < time) co_yield {};
}

// One loop to one side, from the plane's place and back to it.
TweenHandle FlyLoop(Ref<Transform> plane, float side) {
    constexpr float DURATION = 1;
    constexpr float RADIUS = 1.5f;
    constexpr float SCALE = 2;
    constexpr float FADE_SHARE = 0.2f;

    const auto pose = [plane, side, rest = plane->LocalPosition(), restAngle = plane->LocalAngle()](float t) {
        // Rises from 0 to 1 over the first fifth of the loop and falls back over the last, so that
        // the turn and the growth blend in and out: t = 0.1 gives 0.5 and a scale of 1.5.
        const float inFlight = Clamp01(std::min(t, 1 - t) / FADE_SHARE);
        // The circle's centre lies RADIUS to the side, which brings the plane back to rest at t =
        // 1. With side 1, t = 0.25 gives an offset of (1.5, 1.5) and t = 0.5 gives (3, 0).
        plane->SetLocalPosition(rest + Vec3(side * (1 - std::cos(2 * PI * t)), std::sin(2 * PI * t)) * RADIUS);
        plane->SetLocalAngle(Lerp(restAngle, DeltaAngle(0, -360 * t * side), inFlight));
        plane->SetLocalScale(Lerp(1, SCALE, inFlight));
    };
    return Tween::Value(plane, 0, 1, DURATION, pose).Ease(Ease::InOutSine).Clock(GridClock());
}

// A booster of several planes shows them off.
Steps CoHighlightPlanes(Ref<BoosterView> booster) {
    const auto planes = booster->GetComponentsInChildren<QuillbySkeletonAnimation>();
    if (planes.size() < 2) co_return;
    booster->SetSortingLayer(SortingLayerId::BoosterCreation);
    std::vector<TweenHandle> loops;
    // The count before each push alternates the sides: the first plane loops to 1, the second to
    // -1.
    for (const auto& plane : planes) loops.push_back(FlyLoop(plane->GetTransform(), loops.size() % 2 == 0 ? 1 : -1));
    co_yield Co::Wait(loops);
    booster->SetSortingLayer(booster->Sorting().layer);
}

}  // namespace

COMPONENT(PreGameBoosterActivation);

void PreGameBoosterActivation::Describe(Fields<PreGameBoosterActivation>& fields) {
    fields.Base<UIView>();
    FIELD(m_animator);
    FIELD(m_trailFx);
    FIELD(m_appearFx);
}

void PreGameBoosterActivation::Init(Ref<GridView> gridView, Ref<PreGameBoosterData> data, bool inPlace, bool legacy) {
    m_gridView = gridView;
    m_data = data;
    m_inPlace = inPlace;
    if (!data) return;
    // The icon stays hidden until CoAnimate scales it up after its wait; in place it is never
    // scaled up.
    GetTransform()->SetLocalScale(0);
    SetTagContent("icon", legacy ? data->LegacyIcon() : data->Icon());
}

Routine PreGameBoosterActivation::Animate(double waitUntil) {
    PostSound("sfx/ui/ui_pregamebooster_popup");
    return RunGameGridRoutine(this, CoAnimate(waitUntil));
}

Steps PreGameBoosterActivation::CoAnimate(double waitUntil) {
    if (m_inPlace || !m_data) {
        for (const Point point : m_spawnPoints)
            RunGameGridRoutine(m_gridView, CoAnimateAppearFlash(point, waitUntil, true));
        // A flash destroys the activation when it ends, so with no points to flash it has to be
        // done here.
        if (m_spawnPoints.empty()) Destroy(GetSceneObject());
        co_return;
    }
    co_yield CoWaitUntilTime(waitUntil);
    GetTransform()->SetLocalScale(1);
    m_animator->Play();
    co_yield Co::Wait(m_animator);

    std::vector<Routine> trails;
    for (const Point point : m_spawnPoints) trails.push_back(RunGameGridRoutine(this, CoAnimateTrail(point)));
    co_yield CoWaitAll(std::move(trails));
}

Steps PreGameBoosterActivation::CoAnimateTrail(Point point) {
    constexpr float FLIGHT_DURATION = 0.3f;

    const Ref<SceneObject> trail = SpawnFx(m_trailFx, m_gridView, WorldPositionOf(*this), FLIGHT_DURATION + 1);
    // Read after the trail has been put under the board, so that start and target are in the same
    // local space.
    const Vec3 start = trail->GetTransform()->LocalPosition();
    const Vec3 target = m_gridView->PointToPosition(point);
    // The arc grows with the vertical distance and is never lower than 3: a drop of 4 cells' worth
    // of units gives 5 at mid-flight.
    const float height = std::abs(target.y - start.y) / 2 + 3;
    const auto fly = [=](float t) {
        trail->GetTransform()->SetLocalPosition(Lerp(start, target, t) + Vec3::UP * (std::sin(PI * t) * height));
    };
    const TweenHandle flight = Tween::Value(trail, 0, 1, FLIGHT_DURATION, fly).Clock(GridClock());

    // The flash starts 0.2 seconds before the trail lands.
    co_yield Co::Wait(0.1f);
    if (GameData::Get()->GetClientConfiguration()->pregameBoostersAppearInPlace) {
        RunGameGridRoutine(m_gridView, CoAnimateAppearFlash(point, 0, false));
    }
    co_yield Co::Wait(flight);
}

// It runs on the board, and outlives the activation.
Steps PreGameBoosterActivation::CoAnimateAppearFlash(Point point, double waitUntil, bool isInPlace) {
    constexpr float LONGEST_WAIT = 30;

    const auto findBooster = [&] { return m_gridView->GetGridObjectView<BoosterView>(point); };
    // The booster's view may not be there yet, so it is looked up again each frame, for at most 30
    // seconds of the board's clock.
    for (float waited = 0; !findBooster() && waited < LONGEST_WAIT; waited += GridClock()->Dt()) co_yield {};
    if (const Ref<BoosterView> booster = findBooster()) {
        // The view can go back to its pool during the waits below. The use tells whether it still
        // serves the same booster, so that a reused view is neither scaled nor highlighted.
        const Reusable::Use use = booster->CurrentUse();
        booster->GetTransform()->SetLocalScale(0);
        co_yield CoWaitUntilTime(waitUntil);
        SpawnFx(m_appearFx, m_gridView, m_gridView->PointToWorldPosition(point), 1.3f);
        if (use) co_yield Co::Wait(Tween::Scale(booster, 1, 0.1f).Delay(0.2f));
        if (use && isInPlace && booster.Is<ButterflyBoosterView>())
            RunGameGridRoutine(booster, CoHighlightPlanes(booster));
        co_yield Co::Wait(1.0f);
    }
    // Several flashes may share one activation, and the first to end destroys it.
    if (isInPlace && !IsDestroyed()) Destroy(GetSceneObject());
}

}  // namespace quillby::game

// The type of a field that names the pre-game booster's activation, made here where the class is complete, for the
// content's records that list such a field without it.
template const quillby::Type& quillby::TypeOf<quillby::engine::Ref<quillby::game::PreGameBoosterActivation>>();
