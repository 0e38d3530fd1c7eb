/*
 * Finds location pins by id and moves the map camera or the player's marker to them. A journey
 * starts with CreateTransitionElements, which places the marker at the camera and lays hidden dots
 * towards the pin; an animated FocusLocation then runs a tween whose steps move that marker and
 * reveal those dots. Pin positions used as camera targets have the focus offset added, through
 * GetTarget. The pans into and out of a location write the camera's y directly on each tween step.
 * Popups opening and closing switch multi-touch off and on around all this.
 */
#include "game/map/map_view.h"

#include <limits>

#include "engine/ui/image.h"
#include "framework/input/input_manager.h"
#include "framework/input/pan_and_zoom.h"
#include "game/audio/music_director_events.h"
#include "game/content/content_database.h"
#include "game/content/story/character_data.h"
#include "game/map/location_view.h"
#include "game/map/map_player_marker.h"
#include "game/tutorial/hint_arrow.h"

namespace quillby::game {
namespace {

// The share of the camera's size that one unit of the map view's height stands for when two places are framed.
constexpr float FRAMING_SCALE = PanAndZoom::MAX_ORTHO_FOR_STATIC;

}  // namespace

COMPONENT(MapView);

void MapView::TransitionSettings::Describe(Fields<TransitionSettings>& fields) {
    FIELD(playerMarkerTemplateLarge);
    FIELD(pathDotTemplate);
    FIELD(dotSpacing);
    FIELD(dotMinDistanceToLocation);
}

void MapView::Describe(Fields<MapView>& fields) {
    fields.Base<UIView>();
    FIELD(m_focusOffset);
    FIELD(m_focusSpeed);
    FIELD(m_panAndZoom);
    FIELD(m_transitionSettings);
}

void MapView::OnAwake() {
    UIView::OnAwake();
    // The pins are collected once, hidden ones included. A pin added to the map later is not found
    // by any lookup here.
    m_locations = GetComponentsInChildren<LocationView>(Inactive::Include);
    SetMultiTouch(true);
    EventManager::Register<KorvelEvents::PopupOpened>(this, &MapView::OnPopupOpened);
    EventManager::Register<KorvelEvents::PopupClosed>(this, &MapView::OnPopupClosed);
}

void MapView::OnDestroyed() {
    DestroyTransitionElements();
    // The tween's steps run on this view, so it must not outlive it.
    m_focusTween.Cancel();
    UIView::OnDestroyed();
}

void MapView::SetMultiTouch(bool enabled) {
    Log::Info("Multi-touch: {}", enabled);
    InputManager::Instance()->SetMultiTouchEnabled(enabled);
}

void MapView::OnPopupOpened(Ref<Popup>) {
    SetMultiTouch(false);
}

void MapView::OnPopupClosed(Ref<Popup>) {
    // Popups can overlap, so closing one brings multi-touch back only when no other is left.
    if (PopupHost::Empty()) SetMultiTouch(true);
}

// With two pins of the same id the first wins. GetMoveDistance, CreateTransitionElements and
// PanPoint search for themselves, so an unknown id logs nothing there.
Ref<LocationView> MapView::GetLocation(const std::string& id) const {
    for (const Ref<LocationView>& location : m_locations) {
        if (location && location->Id() == id) return location;
    }
    Log::Error("Missing map location: {}", id);
    return nullptr;
}

// The focus offset is added to both pins and cancels out: pins at (0, 0) and (3, 4) are 5 apart
// whatever it is. It matters when the start is the camera, whose position is compared as it
// stands. A `from` that matches no pin also falls back to the camera.
float MapView::GetMoveDistance(const std::string& id, const std::string& from) const {
    Ref<LocationView> target;
    Ref<LocationView> start;
    for (const Ref<LocationView>& location : m_locations) {
        if (!location) continue;
        if (location->Id() == id) target = location;
        if (!from.empty() && location->Id() == from) start = location;
    }
    if (!target) return 0;
    const Vec2 startPosition =
        start ? start->GetTransform()->Position().XY() + m_focusOffset : m_panAndZoom->Position().XY();
    return (target->GetTransform()->Position().XY() + m_focusOffset - startPosition).Length();
}

MapView::Target MapView::GetTarget(const SceneElement& object, float speed) const {
    const Vec3 target = object.GetTransform()->Position() + Vec3(m_focusOffset);
    const float distance = Distance(m_panAndZoom->Position(), target);
    // The time grows with the root of the distance, so a journey four times as long takes twice
    // the time. With m_focusSpeed 1 and speed 0.2, a distance of 16 gives 4 / 0.2 * 0.25 = 5. Both
    // speeds must be above zero.
    return {target, std::sqrt(distance) / (m_focusSpeed * speed) * 0.25f};
}

// Without a pin the callback never runs, so a caller that waits for it has to check the returned
// reference.
Ref<LocationView> MapView::FocusLocation(const std::string& id, bool animate, float speed, bool indicate, bool,
                                         Callback<bool> callback) {
    const Ref<LocationView> location = GetLocation(id);
    if (location) FocusTarget(location, animate, speed, indicate, std::move(callback));
    return location;
}

void MapView::FocusTarget(Ref<SceneElement> object, bool animate, float speed, bool indicate, Callback<bool> callback) {
    const Target target = GetTarget(*object, speed);
    m_focusTween.Cancel();
    m_panAndZoom->StopMovement();
    // When the camera is already at the target the duration is 0, and the jump below answers at
    // once with false.
    if (animate && target.duration > std::numeric_limits<float>::denorm_min()) {
        m_flightStart = m_panAndZoom->Position();
        m_flightTarget = target.position;
        m_focusTween = Tween::Value(this, 0, 1, target.duration, {this, &MapView::FlightStep})
                           .Ease(Ease::InOutSine)
                           .OnComplete([callback] { callback(true); });
    } else {
        const Ref<Camera> camera = m_panAndZoom->ActiveCamera();
        // The pin's z gives way to the camera's own, so the jump does not change the camera's
        // depth.
        m_panAndZoom->SetPosition(target.position.WithZ(camera->GetTransform()->LocalPosition().z));
        m_panAndZoom->SetZoom(0);
        callback(false);
    }
    // The arrow is requested straight away, even when a flight has only just begun.
    if (indicate) HintArrow::Indicate(object);
}

// Slow to leave, quick to arrive, and in an arc.
void MapView::FlightStep(float v) {
    // This is 0.75v² + 0.25v: it keeps 0 and 1 in place but lags in between, so v = 0.5 gives p =
    // 0.3125.
    const float p = v * v + (v - v * v) * 0.25f;
    if (m_playerMarker) {
        const Vec2 flat = m_flightStart.XY() + (m_flightTarget.XY() - m_flightStart.XY()) * Clamp01(p);
        // The lift is zero at both ends and peaks at p = 0.5 with a tenth of the distance: 1 unit
        // on a flight of 10.
        const float arc = std::sin(p * PI) * Distance(m_flightStart, m_flightTarget) / 10;
        m_playerMarker->GetTransform()->SetPosition(
            {flat.x, flat.y + arc, LerpUnclamped(m_flightStart.z, 0.0f, Clamp01(p))});
    }
    for (const MapDot& dot : m_mapDots) {
        // Dots are only ever switched on here, so the path stays behind the marker until
        // DestroyTransitionElements.
        if (dot.dot && dot.t <= p) dot.dot->SetActive(true);
    }
}

Ref<LocationView> MapView::FocusMidLocations(const std::string& id1, const std::string& id2) {
    const Ref<LocationView> first = GetLocation(id1);
    const Ref<LocationView> second = GetLocation(id2);
    // Both lookups run first, so each missing pin is logged. The camera then stays where it is,
    // and the result is null only if the first pin is missing.
    if (!first || !second) return first;
    return FrameTwo(first, second, first);
}

Ref<LocationView> MapView::FocusMidLocations(Ref<SceneElement> startTarget, const std::string& id) {
    const Ref<LocationView> location = GetLocation(id);
    if (!startTarget || !location) return location;
    return FrameTwo(startTarget, location, location);
}

Ref<LocationView> MapView::FrameTwo(Ref<SceneElement> first, Ref<SceneElement> second, Ref<LocationView> result) {
    const Vec3 pos1 = GetTarget(*first, 1).position;
    const Vec3 pos2 = GetTarget(*second, 1).position;
    // The lower bound keeps the division below finite while the view has no height yet.
    const float height = std::max(GetComponent<RectTransform>()->WorldRect().height, 1e-3f);
    const float apart = Distance(first->GetTransform()->Position(), second->GetTransform()->Position());
    m_panAndZoom->StopMovement();
    // The camera is centred halfway between the places, and its size follows their distance
    // relative to the view's height: 6 units apart on a view 12 high gives half of FRAMING_SCALE.
    m_panAndZoom->SetCameraPositionOnly(((pos1 + pos2) / 2).XY(), pos1.XY(), apart * FRAMING_SCALE / height);
    return result;
}

void MapView::CreateTransitionElements(const std::string& locationId, const std::string& hostOverride, float speed) {
    // The path starts at the camera's present position, so this has to come before the focus call
    // that flies or jumps. What is left of an earlier journey goes first, even if the new id turns
    // out to have no pin.
    DestroyTransitionElements();
    Ref<LocationView> location;
    for (const Ref<LocationView>& candidate : m_locations) {
        if (candidate && candidate->Id() == locationId) location = candidate;
    }
    if (!location) return;
    const Target target = GetTarget(*location, speed);
    const Vec3 start = m_panAndZoom->Position();

    if (const Ref<SceneObject> marker = m_transitionSettings.playerMarkerTemplateLarge) {
        const Ref<SceneObject> instance = Instantiate(marker, GetTransform());
        instance->GetTransform()->SetPosition(start);
        m_playerMarker = instance;
        const Ref<CharacterData> host = hostOverride.empty() ? nullptr : ContentDatabase::FindCharacter(hostOverride);
        if (host && host->Icon()) {
            if (const Ref<MapPlayerMarker> view = instance->GetComponent<MapPlayerMarker>()) {
                view->SetHostSprite(host->Icon());
            }
        }
    }
    CreatePathDots(start, target.position, Distance(start, target.position));
}

void MapView::CreatePathDots(Vec3 start, Vec3 target, float distance) {
    // This also keeps the divisions by distance below away from zero.
    if (distance <= 0.1f || !m_transitionSettings.pathDotTemplate) return;
    const float margin = m_transitionSettings.dotMinDistanceToLocation;
    // Rounding up means that gaps are never wider than dotSpacing, which must be above zero. With
    // distance 10, margin 1.5 and spacing 2, 7 / 2 rounds up to 4 gaps of 1.75. A distance within
    // the two margins gives no dots.
    const int count = CeilToInt((distance - 2 * margin) / m_transitionSettings.dotSpacing);
    if (count < 1) return;
    // One dot more than there are gaps, since both ends get one. In the example above f runs from
    // 0.15 to 0.85, leaving 1.5 units free at either location.
    for (int i = 0; i <= count; ++i) {
        const float f =
            margin / distance + (static_cast<float>(i) / static_cast<float>(count)) * (1 - 2 * margin / distance);
        const Ref<SceneObject> dot = Instantiate(m_transitionSettings.pathDotTemplate, GetTransform());
        dot->GetTransform()->SetPosition((start + (target - start) * f).WithZ(0));
        dot->SetActive(false);
        m_mapDots.push_back({dot, f});
    }
}

// May be called in mid-flight: FlightStep then finds no marker and no dots, while the tween itself
// runs on to its callback.
void MapView::DestroyTransitionElements() {
    if (m_playerMarker) Destroy(m_playerMarker->GetSceneObject());
    m_playerMarker = nullptr;
    for (const MapDot& dot : m_mapDots) {
        if (dot.dot) Destroy(dot.dot);
    }
    m_mapDots.clear();
}

Vec3 MapView::ScreenCenter() const {
    return m_panAndZoom->ActiveCamera()->ViewportToWorldPoint({0.5f, 0.5f}).WithZ(0);
}

// An empty or unknown id means the camera's current position.
Vec3 MapView::PanPoint(const std::string& locationId) const {
    if (!locationId.empty()) {
        for (const Ref<LocationView>& location : m_locations) {
            if (location && location->Id() == locationId) return GetTarget(*location, 1).position;
        }
    }
    return m_panAndZoom->Position();
}

void MapView::SetZoomedOut(const std::string& locationId) {
    // Read before the calls below, so that without a pin it is the place the camera had on entry.
    const Vec3 point = PanPoint(locationId);
    m_panAndZoom->EnsureStaticMapPosition();
    m_panAndZoom->SetPosition(point.WithY(ZOOMED_OUT_Y));
    m_panAndZoom->SetZoom(0);
}

void MapView::SetZoomedIn(const std::string& locationId) {
    const Vec3 point = PanPoint(locationId);
    m_panAndZoom->EnsureStaticMapPosition();
    m_panAndZoom->SetPosition(point);
    m_panAndZoom->SetZoom(0);
    m_panAndZoom->EnsureStaticMapPosition();
    m_panAndZoom->SetZoom(0);
}

TweenHandle MapView::PanDown(float duration, const std::string& locationId) {
    const Vec3 point = PanPoint(locationId);
    const float targetY = point.y;
    m_panAndZoom->SetPosition(point.WithY(ZOOMED_OUT_Y));
    MusicDirectorEvents::AnnounceGameEvent(MusicDirectorEvents::GameEventType::MAP_ZOOM);
    m_panAndZoom->SetZoom(0);
    const Ref<Camera> camera = m_panAndZoom->ActiveCamera();
    return Tween::Value(
               this, 0, 1, duration,
               [this, camera, point, targetY](float v) {
                   if (!camera) return;
                   // The y runs from PAN_BASE_Y to the target along a cosine, on top of the
                   // tween's own easing. For a target y of 5, v = 0.5 gives 25 + 0.5 * (5 - 25) =
                   // 15.
                   const float y = PAN_BASE_Y + Clamp01(0.5f - 0.5f * std::cos(PI * v)) * (targetY - PAN_BASE_Y);
                   camera->GetTransform()->SetLocalPosition({point.x, y, camera->GetTransform()->LocalPosition().z});
                   // The transform is written directly, so the limits are checked after each step.
                   m_panAndZoom->CheckPositionLimits();
               })
        .Ease(Ease::OutCubic);
}

TweenHandle MapView::PanUp(float duration, const std::string& locationId) {
    const Vec3 point = PanPoint(locationId);
    const float targetY = point.y;
    m_panAndZoom->SetPosition(point);
    MusicDirectorEvents::AnnounceGameEvent(MusicDirectorEvents::GameEventType::MAP_ZOOM);
    m_panAndZoom->SetZoom(0);
    const Ref<Camera> camera = m_panAndZoom->ActiveCamera();
    // The tween runs from 1 to 0, so the formula of PanDown, without its cosine, starts at the
    // location and ends at PAN_BASE_Y.
    return Tween::Value(
               this, 1, 0, duration,
               [this, camera, point, targetY](float v) {
                   if (!camera) return;
                   const float y = PAN_BASE_Y + Clamp01(v) * (targetY - PAN_BASE_Y);
                   camera->GetTransform()->SetLocalPosition({point.x, y, camera->GetTransform()->LocalPosition().z});
                   m_panAndZoom->CheckPositionLimits();
               })
        .Ease(Ease::InOutSine);
}

}  // namespace quillby::game

// The type of a field that names the map's view, made here where the class is complete, for the content's records that
// list such a field without it.
template const quillby::Type& quillby::TypeOf<quillby::engine::Ref<quillby::game::MapView>>();
