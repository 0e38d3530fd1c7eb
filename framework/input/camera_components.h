#pragma once

#include "engine/render/camera.h"
#include "framework/runtime/behaviour.h"

namespace quillby::korvel {

// Makes its camera copy another one, late in every frame.
class FollowCamera : public Behaviour {
public:
    static void Describe(Fields<FollowCamera>& fields);

    void OnLateUpdate() override;

protected:
    void OnAwake() override;

private:
    Ref<Camera> m_cameraToFollow;
    bool m_followPosition = true;
    bool m_followRotation = true;
    bool m_followZoom = true;
    Ref<Camera> m_camera;
};

// Sizes its camera so that it sees the width it was designed for, whatever shape the screen takes.
class AspectRatioHandler : public Behaviour {
public:
    // On narrower screens only, on wider ones only, or on both.
    NESTED_ENUMERATION(Scaling, ScaleDown, ScaleUp, ScaleBoth);

    static void Describe(Fields<AspectRatioHandler>& fields);

    void OnUpdate() override;

protected:
    void OnAwake() override;

private:
    float m_referenceWidth = 1334;
    float m_referenceHeight = 750;
    Scaling m_scalingBehaviour = Scaling::ScaleBoth;

    float m_appliedRatio = 1;
};

}  // namespace quillby::korvel
