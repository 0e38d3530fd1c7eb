/*
 * Declares the controller that the game flow uses, through ILocationController, to show the map, a
 * location's picture or the journey between the two. Init supplies the game flow, which moves
 * consult for the HUD and the transition style. The rest is a small shared state: the current id,
 * its picture and data, and a pending chapter start.
 */
#pragma once

#include <optional>
#include <string>

#include "game/flow_api/game_flow.h"
#include "game/prelude.h"

namespace quillby::game {

class IGameFlow;
class LocationData;
class LocationView;
class LocationVisuals;
class MapView;

// Switches the world map's camera between the map and a location, and flies the player's marker from one location
// to the next when they lie far enough apart.
class LocationController : public Behaviour, public ILocationController {
public:
    static constexpr const char* MAP_FOCUS_INPUT_LOCK = "MapLocationFocus";

    struct ObjectLinks {
        // Template for locations that have no visuals of their own; the location's sprite and
        // material are put into the copy.
        Ref<LocationVisuals> fallbackVisuals;
        // Parent of the created pictures; switching it off hides the picture without destroying
        // it.
        Ref<RectTransform> locationBackgroundParent;
        Ref<MapView> mapView;
        Ref<SceneElement> staticMap;

        static void Describe(Fields<ObjectLinks>& fields);
    };

    static void Describe(Fields<LocationController>& fields);

    std::string LocationId() const override;
    Ref<LocationVisuals> CurrentLocationVisuals() const override { return m_currentLocationVisuals; }
    // The controller only stores this choice and the one to stay on the map; its own methods do
    // not act on them.
    bool ZoomInLocation() const override { return m_zoomInLocation; }
    void SetZoomInLocation(bool zoomIn) override { m_zoomInLocation = zoomIn; }
    float ZoomInDuration() const override { return m_zoomInDuration; }
    const std::optional<ChapterStartTransitionInfo>& TransitionToLocationIdOnSceneStart() const override {
        return m_transitionToLocationIdOnSceneStart;
    }
    // Passing an empty optional clears the pending chapter start. MoveToLocation reads it but does
    // not reset it.
    void SetTransitionToLocationIdOnSceneStart(std::optional<ChapterStartTransitionInfo> transition) override {
        m_transitionToLocationIdOnSceneStart = std::move(transition);
    }
    bool StayOnMap() const override { return m_stayOnMap; }
    void SetStayOnMap(bool stay) override { m_stayOnMap = stay; }
    bool CanShowMapTransitions() const override;
    Ref<MapView> Map() const override { return m_objectLinks.mapView; }

    void Init(Ref<IGameFlow> gameFlow) override;
    void SetLocationBackground(Ref<LocationData> data, bool leaveCurrent) override;
    void HideLocationBackground() override;
    Ref<LocationView> FocusLocation(const std::string& locationId) override;
    bool TryFocusChapterStart(int chapterId) override;
    Routine MoveToLocation(const std::string& locationId, const std::string& hostOverride, bool keepHudInvisible,
                           Callback<Ref<LocationView>> callback, bool forceSlow) override;
    void WaitLocationBackgroundTextureCaching(const std::string& locationId, Callback<> callback) override;
    Routine CrossFadeLocationBackground(const std::string& locationId) override;
    TweenHandle FadeMapToLocationBackground(const std::string& locationId) override;
    TweenHandle FadeLocationBackgroundToMap() override;

    // For the developer: there and back to a random location.
    void TestLocationTransition();

protected:
    void OnAwake() override;

private:
    void ShowMap(bool visible);
    bool IsHiddenFromMap(const std::string& locationId) const;
    Steps CoMoveToLocation(std::string locationId, std::string hostOverride, bool keepHudInvisible,
                           Callback<Ref<LocationView>> callback);
    Steps CoCrossFade(Ref<LocationVisuals> previous);
    TweenHandle FadeIn();
    Steps CoTestLocationTransition(std::string there, std::string back);

    ObjectLinks m_objectLinks;
    float m_zoomInDuration = 2;
    // Destination of the latest focus or move, set before a flight ends; empty after
    // TryFocusChapterStart succeeds.
    std::string m_currentLocationId;
    // Instance created by this controller, which destroys it when another picture replaces it.
    Ref<LocationVisuals> m_currentLocationVisuals;
    // Data the picture was built from; compared to decide whether it can be kept, so it must
    // change together with the visuals.
    Ref<LocationData> m_currentLocationVisualsData;
    bool m_zoomInLocation = false;
    bool m_stayOnMap = false;
    // Null until Init; moves then run without a HUD and without the new transition.
    Ref<IGameFlow> m_gameFlow;
    std::optional<ChapterStartTransitionInfo> m_transitionToLocationIdOnSceneStart;
};

}  // namespace quillby::game
