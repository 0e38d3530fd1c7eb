/*
 * Two behaviours that adjust a camera every frame. One copies position, rotation and zoom from a
 * leading camera; the other divides the orthographic size by how much narrower or wider the screen
 * is than its reference shape.
 */
#include "framework/input/camera_components.h"

#include "engine/platform/screen.h"

namespace quillby::korvel {

COMPONENT(FollowCamera);
COMPONENT(AspectRatioHandler);

void FollowCamera::Describe(Fields<FollowCamera>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_cameraToFollow);
    FIELD(m_followPosition);
    FIELD(m_followRotation);
    FIELD(m_followZoom);
}

void FollowCamera::OnAwake() {
    m_camera = GetComponent<Camera>();
    RegisterLateUpdate();
}

void FollowCamera::OnLateUpdate() {
    if (!m_cameraToFollow) return;
    const Ref<Transform> leader = m_cameraToFollow->GetTransform();
    if (m_followPosition) GetTransform()->SetPosition(leader->Position());
    if (m_followRotation) GetTransform()->SetRotation(leader->Rotation());
    if (m_followZoom) m_camera->SetOrthographicSize(m_cameraToFollow->OrthographicSize());
}

void AspectRatioHandler::Describe(Fields<AspectRatioHandler>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_referenceWidth);
    FIELD(m_referenceHeight);
    FIELD(m_scalingBehaviour);
}

void AspectRatioHandler::OnAwake() {
    RegisterUpdate();
    OnUpdate();
}

void AspectRatioHandler::OnUpdate() {
    float ratio = Screen::Aspect() / (m_referenceWidth / m_referenceHeight);
    // A ratio below 1 means a narrower screen, which ScaleUp ignores; ScaleDown ignores the
    // others. ScaleBoth matches neither and keeps the ratio.
    if (m_scalingBehaviour == (ratio < 1 ? Scaling::ScaleUp : Scaling::ScaleDown)) ratio = 1;
    if (ratio == m_appliedRatio) return;

    const auto camera = GetComponent<Camera>();
    // Takes back the old ratio before applying the new one, so changes do not pile up: a size of
    // 10 shown as 20 at ratio 0.5 becomes 20 * 0.5 / 0.8 = 12.5 at 0.8, which is 10 / 0.8.
    camera->SetOrthographicSize(camera->OrthographicSize() * std::exchange(m_appliedRatio, ratio) / ratio);
}

}  // namespace quillby::korvel
