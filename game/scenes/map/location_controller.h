#pragma once

#include <optional>
#include <string>

#include "game/prelude.h"

namespace quillby::game {

class IGameFlow;
class LocationData;
class LocationView;
class LocationVisuals;
class MapView;

// Where a chapter's journey on the map begins, and where it goes once the scene starts.
struct ChapterStartTransitionInfo {
    Ref<SceneElement> startTarget;
    std::string locationId;
};

// The camera of the world map, as the game and level flows see it: on the map among the pins, or inside one
// location, whose picture covers the map.
class ILocationController {
public:
    virtual ~ILocationController() = default;

    // Empty unless a location picture is up.
    virtual std::string LocationId() const = 0;
    virtual Ref<LocationVisuals> CurrentLocationVisuals() const = 0;
    virtual bool ZoomInLocation() const = 0;
    virtual void SetZoomInLocation(bool zoomIn) = 0;
    virtual float ZoomInDuration() const = 0;
    virtual const std::optional<ChapterStartTransitionInfo>& TransitionToLocationIdOnSceneStart() const = 0;
    virtual void SetTransitionToLocationIdOnSceneStart(std::optional<ChapterStartTransitionInfo> transition) = 0;
    virtual bool StayOnMap() const = 0;
    virtual void SetStayOnMap(bool stay) = 0;
    // False in a prologue, where every move between locations is a plain cross-fade.
    virtual bool CanShowMapTransitions() const = 0;
    virtual Ref<MapView> Map() const = 0;

    virtual void Init(Ref<IGameFlow> gameFlow) = 0;
    virtual void SetLocationBackground(Ref<LocationData> data, bool leaveCurrent) = 0;
    virtual void HideLocationBackground() = 0;
    virtual Ref<LocationView> FocusLocation(const std::string& locationId) = 0;
    virtual bool TryFocusChapterStart(int chapterId) = 0;
    // None when the move is instant; the callback has the location's pin, or null.
    virtual Routine MoveToLocation(const std::string& locationId, const std::string& hostOverride,
                                   bool keepHudInvisible, Callback<Ref<LocationView>> callback, bool forceSlow) = 0;
    virtual void WaitLocationBackgroundTextureCaching(const std::string& locationId, Callback<> callback) = 0;
    virtual Routine CrossFadeLocationBackground(const std::string& locationId) = 0;
    virtual TweenHandle FadeMapToLocationBackground(const std::string& locationId) = 0;
    virtual TweenHandle FadeLocationBackgroundToMap() = 0;
};

// Switches the world map's camera between the map and a location, and flies the player's marker from one location
// to the next when they lie far enough apart.
class LocationController : public Behaviour, public ILocationController {
public:
    static constexpr const char* MAP_FOCUS_INPUT_LOCK = "MapLocationFocus";

    struct ObjectLinks {
        Ref<LocationVisuals> fallbackVisuals;
        Ref<RectTransform> locationBackgroundParent;
        Ref<MapView> mapView;
        Ref<SceneElement> staticMap;

        static void Describe(Fields<ObjectLinks>& fields);
    };

    static void Describe(Fields<LocationController>& fields);

    std::string LocationId() const override;
    Ref<LocationVisuals> CurrentLocationVisuals() const override { return m_currentLocationVisuals; }
    bool ZoomInLocation() const override { return m_zoomInLocation; }
    void SetZoomInLocation(bool zoomIn) override { m_zoomInLocation = zoomIn; }
    float ZoomInDuration() const override { return m_zoomInDuration; }
    const std::optional<ChapterStartTransitionInfo>& TransitionToLocationIdOnSceneStart() const override {
        return m_transitionToLocationIdOnSceneStart;
    }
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
    std::string m_currentLocationId;
    Ref<LocationVisuals> m_currentLocationVisuals;
    Ref<LocationData> m_currentLocationVisualsData;
    bool m_zoomInLocation = false;
    bool m_stayOnMap = false;
    Ref<IGameFlow> m_gameFlow;
    std::optional<ChapterStartTransitionInfo> m_transitionToLocationIdOnSceneStart;
};

}  // namespace quillby::game
