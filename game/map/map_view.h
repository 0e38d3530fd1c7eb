#pragma once

#include <string>
#include <vector>

#include "game/prelude.h"

namespace quillby::korvel {
class PanAndZoom;
}

namespace quillby::game {

class LocationView;

// The world map itself: the pins of the case's locations under a pan-and-zoom camera. It puts the camera on a
// location, frames two places at once, flies the player's marker along a dotted path from one location to the next,
// and pans the camera down into a location and up out of it.
//
//     map->CreateTransitionElements("LOC_PD", "", 0.2f);
//     map->FocusLocation("LOC_PD", true, 0.2f, false, true, {this, &Me::Arrived});
class MapView : public UIView {
public:
    struct TransitionSettings {
        Ref<SceneObject> playerMarkerTemplateLarge;
        Ref<SceneObject> pathDotTemplate;
        float dotSpacing = 1;
        float dotMinDistanceToLocation = 1.5f;

        static void Describe(Fields<TransitionSettings>& fields);
    };

    // A dot of the journey's path, and how far along the flight it appears.
    struct MapDot {
        Ref<SceneObject> dot;
        float t = 0;
    };

    // The camera's y when the map is seen whole, and where a pan into a location starts.
    static constexpr float ZOOMED_OUT_Y = 55;
    static constexpr float PAN_BASE_Y = 25;

    static void Describe(Fields<MapView>& fields);

    // 0 without a pin for `id`. From the camera's player position unless `from` names a pin.
    float GetMoveDistance(const std::string& id, const std::string& from) const;
    // Logs a missing pin.
    Ref<LocationView> GetLocation(const std::string& id) const;
    // The callback tells whether a flight was animated; a flight cut short by another never calls back.
    Ref<LocationView> FocusLocation(const std::string& id, bool animate, float speed, bool indicate,
                                    bool useNewTransition, Callback<bool> callback);
    // A flight that is on its way, whichever focus started it.
    bool IsFlying() const { return m_focusTween.IsRunning(); }
    Ref<LocationView> FocusMidLocations(const std::string& id1, const std::string& id2);
    Ref<LocationView> FocusMidLocations(Ref<SceneElement> startTarget, const std::string& id);
    void CreateTransitionElements(const std::string& locationId, const std::string& hostOverride, float speed);
    void DestroyTransitionElements();

    // The world point at the middle of the map camera's view, at z 0.
    Vec3 ScreenCenter() const;
    void SetZoomedOut(const std::string& locationId);
    void SetZoomedIn(const std::string& locationId);
    TweenHandle PanDown(float duration, const std::string& locationId);
    TweenHandle PanUp(float duration, const std::string& locationId);

    const std::vector<Ref<LocationView>>& Locations() const { return m_locations; }
    const std::vector<MapDot>& MapDots() const { return m_mapDots; }
    Ref<SceneElement> PlayerMarker() const { return m_playerMarker; }
    Ref<PanAndZoom> MapCamera() const { return m_panAndZoom; }

protected:
    void OnAwake() override;
    void OnDestroyed() override;

private:
    struct Target {
        Vec3 position;
        float duration = 0;
    };

    Target GetTarget(const SceneElement& object, float speed) const;
    void FocusTarget(Ref<SceneElement> object, bool animate, float speed, bool indicate, Callback<bool> callback);
    void FlightStep(float value);
    Ref<LocationView> FrameTwo(Ref<SceneElement> first, Ref<SceneElement> second, Ref<LocationView> result);
    Vec3 PanPoint(const std::string& locationId) const;
    void CreatePathDots(Vec3 start, Vec3 target, float distance);
    void SetMultiTouch(bool enabled);
    void OnPopupOpened(Ref<Popup> popup);
    void OnPopupClosed(Ref<Popup> popup);

    Vec2 m_focusOffset;
    float m_focusSpeed = 1;
    Ref<PanAndZoom> m_panAndZoom;
    TransitionSettings m_transitionSettings;
    std::vector<Ref<LocationView>> m_locations;
    TweenHandle m_focusTween;
    std::vector<MapDot> m_mapDots;
    Ref<SceneElement> m_playerMarker;
    Vec3 m_flightStart;
    Vec3 m_flightTarget;
};

}  // namespace quillby::game
