#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/prelude.h"

namespace quillby::game {

// Marks a location on the globe. Its local up axis points out of the earth at the place.
class GlobeRegion : public Behaviour {
public:
    static void Describe(Fields<GlobeRegion>& fields);

    const std::string& LocationId() const { return m_locationId; }

private:
    std::string m_locationId;
};

// A small earth with a marker for each location of the map. Idle, it turns slowly about its axis; zoomed, it turns
// the location to face the camera, which flies in along an arc and shows the place's name above it.
//
//     globe->ZoomLocation("LOC_PD");
//     globe->ZoomOut();
class Globe : public Behaviour {
public:
    NESTED_ENUMERATION(State, Idle = 0, Zoomed = 1);

    static void Describe(Fields<Globe>& fields);

    void ZoomLocation(const std::string& locationId);
    void ZoomOut();

    const std::vector<Ref<GlobeRegion>>& Regions() const { return m_regions; }
    State CurrentState() const { return m_state; }
    bool IsZooming() const { return m_zoomTween.IsRunning(); }

    void OnUpdate() override;

protected:
    void OnAwake() override;

private:
    struct Pose {
        Vec3 position;
        Quaternion orientation;
    };

    Pose CameraPose() const;
    float ZoomDuration(const Pose& from, const Pose& to, float turn) const;
    void PlaceTitle(const GlobeRegion& region, float targetYaw, const Pose& cameraEnd);
    void Fly(Pose from, Pose to, float startYaw, float turn, float duration);

    Ref<SceneElement> m_earthRoot;
    float m_idleRotateSpeed = 0;
    Ref<SceneElement> m_cameraRoot;
    float m_zoomedCameraDistance = 0;
    float m_zoomSpeed = 1;
    float m_zoomCameraMoveSpeedMultiplier = 1;
    Vec3 m_zoomedCameraOffset;
    Ref<SceneObject> m_regionTitleTemplate;
    float m_regionTitleDistance = 0;
    std::vector<Ref<GlobeRegion>> m_regions;
    std::map<std::string, Ref<GlobeRegion>> m_regionMapping;
    State m_state = State::Idle;
    TweenHandle m_zoomTween;
    float m_rootRotation = 0;
    Vec3 m_idleCameraPosition;
    Quaternion m_idleCameraOrientation;
    Ref<UIView> m_regionTitle;
    Ref<SceneElement> m_regionTitleTransform;
};

}  // namespace quillby::game
