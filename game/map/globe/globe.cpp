/*
 * Spins a small earth while idle and flies the camera between its resting pose and a close view of
 * one marked place. OnAwake indexes the markers by location id and records the resting pose, which
 * ZoomOut later flies back to. ZoomLocation works out the earth's final yaw and the camera's final
 * pose, has PlaceTitle set the name for that end state, then hands both to Fly. One tween handle
 * drives the camera, so each new flight cancels the last, and m_state decides whether OnUpdate may
 * turn the earth.
 */
#include "game/map/globe/globe.h"

#include "engine/ui/canvas.h"
#include "game/content/story/location_data.h"

namespace quillby::game {
namespace {

// The signed shortest turn from one yaw to another, from -180 to 180.
float ShortestTurn(float from, float to) {
    // Repeat wraps the difference into 0 to 360, and anything over half a turn goes the other way
    // round: from 350 to 10 gives 20, from 10 to 350 gives 340 and so -20. An exact half turn
    // stays at 180.
    const float turn = Repeat(to - from, 360);
    return turn > 180 ? turn - 360 : turn;
}

// The angle that the camera sweeps about the earth's centre.
float SweptAngle(Vec3 from, Vec3 to, Vec3 centre) {
    return Angle(from - centre, to - centre);
}

}  // namespace

COMPONENT(GlobeRegion);
COMPONENT(Globe);

void GlobeRegion::Describe(Fields<GlobeRegion>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_locationId);
}

void Globe::Describe(Fields<Globe>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_earthRoot);
    FIELD(m_idleRotateSpeed);
    FIELD(m_cameraRoot);
    FIELD(m_zoomedCameraDistance);
    FIELD(m_zoomSpeed);
    FIELD(m_zoomCameraMoveSpeedMultiplier);
    FIELD(m_zoomedCameraOffset);
    FIELD(m_regionTitleTemplate);
    FIELD(m_regionTitleDistance);
}

void Globe::OnAwake() {
    m_regions = GetComponentsInChildren<GlobeRegion>(Inactive::Include);
    for (const Ref<GlobeRegion>& region : m_regions) {
        for (const Ref<Transform>& child : region->GetTransform()->Children()) Destroy(child->GetSceneObject());
        // The first region with an id keeps it. A later one is logged and cannot be zoomed to,
        // though it stays in m_regions.
        if (!m_regionMapping.try_emplace(region->LocationId(), region).second) {
            Log::Error("Duplicate globe region: {}", region->GetSceneObject()->Name());
        }
    }
    // Read once here; ZoomLocation subtracts it, because the earth's yaw is set locally, beneath
    // this root.
    m_rootRotation = Repeat(GetTransform()->Rotation().y, 360);
    // This must be read before any flight moves the camera, or ZoomOut would return to the wrong
    // place.
    const Pose idle = CameraPose();
    m_idleCameraPosition = idle.position;
    m_idleCameraOrientation = idle.orientation;

    if (m_regionTitleTemplate) {
        const Ref<SceneObject> title = Instantiate(m_regionTitleTemplate, this);
        m_regionTitle = title->GetComponent<UIView>();
        m_regionTitleTransform = title;
        const Ref<Canvas> canvas = title->GetComponent<Canvas>();
        const Ref<Camera> camera =
            m_cameraRoot ? m_cameraRoot->GetComponentInChildren<Camera>(Inactive::Include) : nullptr;
        if (canvas && camera) canvas->SetCamera(camera);
        title->SetActive(false);
    }
    RegisterUpdate();
}

void Globe::OnUpdate() {
    if (m_state != State::Idle || !m_earthRoot) return;
    const float yaw = m_earthRoot->GetTransform()->LocalRotation().y;
    // The step scales with frame time, so the speed does not depend on the frame rate. The spin
    // goes on from whatever yaw a zoom has left.
    m_earthRoot->GetTransform()->SetLocalRotation({0, yaw - m_idleRotateSpeed * TimeManager::DefaultClock()->Dt(), 0});
}

Globe::Pose Globe::CameraPose() const {
    if (!m_cameraRoot) return {};
    const Ref<Transform> camera = m_cameraRoot->GetTransform();
    return {camera->Position(), Quaternion::Euler(camera->Rotation())};
}

void Globe::ZoomLocation(const std::string& locationId) {
    const auto found = m_regionMapping.find(locationId);
    // An unknown id returns before anything is cancelled, so a flight under way or a place already
    // in view is left as it was.
    if (locationId.empty() || found == m_regionMapping.end() || !found->second) {
        Log::Error("Missing globe location: {}", locationId);
        return;
    }
    const GlobeRegion& region = *found->second;
    m_zoomTween.Cancel();
    m_state = State::Zoomed;
    Log::Info("Zoom in: {}", region.GetSceneObject()->Name());

    const Ref<Transform> earth = m_earthRoot->GetTransform();
    // The marker's up axis in the earth's own space, which is why its local rotation is used and
    // not its world one.
    const Vec3 place = Quaternion::Euler(region.GetTransform()->LocalRotation()) * Vec3::UP;
    const float startYaw = earth->LocalRotation().y;
    // The heading of the place, corrected for the root's yaw. A place along +x has heading 0, so
    // under a root at 30 the target is 60; from a yaw of 350 the turn is then 70, not -290.
    const float targetYaw = std::atan2(place.z, place.x) * RAD_TO_DEG - m_rootRotation + 90;
    const float turn = ShortestTurn(startYaw, targetYaw);

    const Vec3 centre = earth->Position();
    // Where the place will point after the turn, found without moving the earth. The current
    // rotation already holds startYaw, so the turn alone is added.
    const Vec3 facing = Quaternion::Euler(earth->Rotation()) * (Quaternion::AngleAxis(turn, Vec3::UP) * place);
    Pose end{centre + facing.Normalized() * m_zoomedCameraDistance, {}};
    const Vec3 look = centre - end.position;
    end.orientation = Quaternion::LookRotation(look, Cross(look, Vec3::RIGHT));
    // Added after the orientation is fixed, so the offset shifts the view without tilting it back
    // towards the earth's centre.
    end.position += m_zoomedCameraOffset;

    PlaceTitle(region, targetYaw, end);
    // Taken from the live camera, so a zoom begun in the middle of another flight carries on from
    // there without a jump.
    const Pose start = CameraPose();
    Fly(start, end, startYaw, turn, ZoomDuration(start, end, turn));
}

// Puts the earth at its final yaw for the length of this call, because the title's rotation is
// measured against the camera as both will stand at the end. As a child of the region, the title
// then rides along with the turn.
void Globe::PlaceTitle(const GlobeRegion& region, float targetYaw, const Pose& cameraEnd) {
    if (!m_regionTitle) return;
    const Ref<Transform> earth = m_earthRoot->GetTransform();
    const Vec3 startRotation = earth->LocalRotation();
    earth->SetLocalRotation({0, targetYaw, 0});

    const Ref<Transform> title = m_regionTitleTransform->GetTransform();
    title->SetParent(region.GetTransform(), Keep::Local);
    title->SetLocalPosition(Vec3::UP * m_regionTitleDistance);
    // The final camera's right, seen from the region, sets the title's roll so that its text runs
    // level on screen.
    const Vec3 cameraRight = region.GetTransform()->InverseTransformVector(cameraEnd.orientation * Vec3::RIGHT);
    title->SetLocalRotation(Quaternion::LookRotation(Vec3::DOWN, Cross(Vec3::DOWN, cameraRight)).EulerAngles());
    m_regionTitle->GetSceneObject()->SetActive(true);
    m_regionTitle->SetTagContent("name", LocationData::GetLocalizationName(region.LocationId()));
    Canvas::UpdateAll();

    // The flight starts from the old yaw, so the earth must be back there before Fly runs.
    earth->SetLocalRotation(startRotation);
}

// The slowest of three movements sets the time: degrees swept by the camera, degrees turned by the
// earth, and the change in distance scaled to compare with them. With 40, -90 and 30 at a speed of
// 45, the flight lasts 90 / 45 = 2. The speed must not be zero.
float Globe::ZoomDuration(const Pose& from, const Pose& to, float turn) const {
    const Vec3 centre = m_earthRoot->GetTransform()->Position();
    const float swept = SweptAngle(from.position, to.position, centre);
    const float move =
        std::abs(Distance(from.position, centre) - Distance(to.position, centre)) * m_zoomCameraMoveSpeedMultiplier;
    return std::max({swept, std::abs(turn), move}) / m_zoomSpeed;
}

void Globe::Fly(Pose from, Pose to, float startYaw, float turn, float duration) {
    const Ref<Transform> earth = m_earthRoot->GetTransform();
    const Ref<Transform> camera = m_cameraRoot->GetTransform();
    m_zoomTween = Tween::Value(this, 0, 1, duration, [earth, camera, from, to, startYaw, turn](float t) {
                      // ZoomOut passes a turn of 0 with a start yaw of 0; writing that would snap
                      // the earth round and fight the idle spin.
                      if (turn != 0 && earth) earth->SetLocalRotation({0, startYaw + Clamp01(t) * turn, 0});
                      if (!camera) return;
                      camera->SetPosition(Slerp(from.position, to.position, t));
                      camera->SetRotation(Slerp(from.orientation, to.orientation, t).EulerAngles());
                  }).Ease(Ease::InOutSine);
}

void Globe::ZoomOut() {
    m_zoomTween.Cancel();
    // The earth spins again from the next update, while the camera is still flying back.
    m_state = State::Idle;
    if (m_regionTitle) m_regionTitle->GetSceneObject()->SetActive(false);
    const Pose start = CameraPose();
    const Pose idle{m_idleCameraPosition, m_idleCameraOrientation};
    Fly(start, idle, 0, 0, ZoomDuration(start, idle, 0));
}

}  // namespace quillby::game
