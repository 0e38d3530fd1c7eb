/*
 * Keeps the enabled cameras in one list sorted by depth and converts points between the world and
 * a camera's picture. Cameras enter and leave the list as they are enabled and disabled, and the
 * lookups by tag search it in drawing order. The conversions work on a View, a snapshot taken from
 * the camera's transform, size and target.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/application.h"
#include "engine/platform/screen.h"

namespace quillby::engine {
namespace {

struct EnabledCameras {
    std::vector<Camera*> list;
};

std::vector<Camera*>& Cameras() {
    return Service<EnabledCameras>().list;
}

Camera* FindTagged(std::string_view tag) {
    const auto found = std::ranges::find(
        Cameras(), tag, [](Camera* camera) -> std::string_view { return camera->GetSceneObject()->Tag(); });
    return found == Cameras().end() ? nullptr : *found;
}

}  // namespace

Matrix View::ToWorld() const {
    // The square is 2 wide, hence half the world size: 1600 by 800 pixels with halfHeight 5 show
    // 20 by 10 units, a scale of (10, 5).
    return Matrix::Compose(center, {0, 0, angle}, Vec3(WorldSize() / 2, 1));
}

Vec3 View::ViewportToWorldPoint(Vec2 viewport) const {
    return center + ((viewport - Vec2(0.5f, 0.5f)) * WorldSize()).Rotated(angle);
}

Vec2 View::WorldToViewportPoint(Vec3 world) const {
    // Undoes ViewportToWorldPoint in reverse order. The rotation must come before the division,
    // since WorldSize is measured along the view's own axes.
    return (world.XY() - center).Rotated(-angle) / WorldSize() + Vec2(0.5f, 0.5f);
}

COMPONENT(Camera);

void Camera::Describe(Fields<Camera>& fields) {
    fields.Base<Component>();
    FIELD(m_size);
    FIELD(m_depth);
    FIELD(m_clear);
    FIELD(m_background);
}

Ref<Camera> Camera::Main() {
    if (Camera* tagged = FindTagged("MainCamera")) return tagged;
    // The front has the lowest depth.
    return Cameras().empty() ? nullptr : Cameras().front();
}

Ref<Camera> Camera::ForInterface() {
    Camera* tagged = FindTagged("UICamera");
    return tagged ? tagged : Main();
}

// A view of the live list: a camera that joins or leaves makes it invalid.
std::span<Camera* const> Camera::All() {
    return Cameras();
}

View Camera::ViewOf(const Camera* camera) {
    if (!camera) camera = Main().Get();
    return camera ? camera->GetView() : View{.center = {}, .pixels = Screen::Size()};
}

View Camera::GetView() const {
    const Matrix& pose = GetTransform()->WorldMatrix();
    // The angle comes from the direction of the transform's x axis; its scale does not change the
    // size seen.
    return {pose.origin.XY(), pose.x.XY().Angle(), m_size, m_target ? m_target->Size() : Screen::Size()};
}

float Camera::Aspect() const {
    const Vec2 pixels = GetView().pixels;
    return pixels.x / pixels.y;
}

// It joins already when it wakes, so that what wakes along with it can find it.
void Camera::OnAwake() {
    if (IsEnabled()) Join();
}

void Camera::OnEnabled() {
    Join();
}

void Camera::OnDisabled() {
    // Finds nothing to erase if the camera has left already, so being disabled and then destroyed
    // does no harm.
    std::erase(Cameras(), this);
}

void Camera::Join() {
    // Both waking and enabling lead here, so an earlier entry is removed to keep the camera from
    // being listed twice.
    std::erase(Cameras(), this);
    // Goes behind cameras of equal depth: joining 0, 1, 2 with depth 1 gives 0, 1, 1, 2, the new
    // one third.
    Cameras().insert(std::ranges::upper_bound(Cameras(), m_depth, {}, &Camera::Depth), this);
}

}  // namespace quillby::engine
