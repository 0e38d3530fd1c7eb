#pragma once

#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "framework/runtime/behaviour.h"

namespace quillby::korvel {

struct TouchEvent;

// Drives the map's camera: one finger drags with inertia, two pinch, and the view stays inside an area. A drag calls
// off the click on whatever the finger came down on.
class PanAndZoom : public Behaviour {
public:
    static constexpr float MAX_ORTHO_FOR_STATIC = 45.333f;  // On a 4:3 screen.
    static constexpr float MIN_ORTHO_FOR_STATIC = 20;

    static void Describe(Fields<PanAndZoom>& fields);

    Ref<Camera> ActiveCamera() const { return m_activeCamera; }
    void SetActiveCamera(Ref<Camera> camera) { m_activeCamera = camera; }
    void SetArea(const Rect& area) { m_area = area; }

    // Where the last explicit move put the map; drags do not change it.
    Vec3 Position() const { return m_playerPosition; }
    void SetPosition(Vec3 position);
    void SetCameraPositionOnly(Vec2 position, Vec2 playerPosition, float zoom);

    // From 0, the closest, to 1.
    float Zoom() const;
    void SetZoom(float zoom);

    // Takes the static map's zoom limits for this screen, and keeps to them.
    void EnsureStaticMapPosition();
    void CheckPositionLimits();
    void StopMovement() { m_cameraSpeed = {}; }

    void OnUpdate() override;

protected:
    void OnStart() override;

private:
    bool IsValidTouch(const TouchEvent& touch) const;
    bool CancelsClick(const TouchEvent* touch) const;
    void Pinch(const TouchEvent& first, const TouchEvent& second);
    void MoveWithinLimits(Vec3 position);
    void SetSize(float size);

    bool m_allowTouchInput = true;
    bool m_allowTouchOnNothing = true;
    int m_screenReferenceHeight = 768;
    float m_panSpeed = 1;
    float m_minOrthographicSize = 1;
    float m_maxOrthographicSize = 1;
    Ref<RectTransform> m_areaTransform;
    float m_clickCancelThreshold = 0;  // A share of the screen's height.
    int m_inputLayerMask = ~0;         // One bit for each layer on which a drag may start.

    Ref<Camera> m_activeCamera;
    Vec2 m_cameraSpeed;  // World units a frame.
    Rect m_area;
    bool m_isValidTouch = false;
    Vec3 m_playerPosition;
    Vec2 m_screenSize;  // At the last update.
};

}  // namespace quillby::korvel
