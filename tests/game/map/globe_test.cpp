#include "game/map/globe/globe.h"

#include "tests/support/engine/engine_test.h"

namespace quillby::game {
namespace {

// An earth of radius 5 at the origin, seen by a camera 20 away along -z. The harbour lies on the equator at yaw 0 of
// the earth, facing +x; the lighthouse faces the camera already; a second region claims the harbour's name.
class GlobeTest : public test::EngineTest {
protected:
    void SetUp() override {
        m_globe = Spawn(R"(
TestGlobe:
  Globe:
    earthRoot: Earth
    idleRotateSpeed: 10
    cameraRoot: CameraRoot
    zoomedCameraDistance: 8
    zoomSpeed: 90
  /Earth:
    /Harbour: {rotation: [0, 0, -90], GlobeRegion: {locationId: Harbour}, /Label: {}}
    /Lighthouse: {rotation: [-90, 0, 0], GlobeRegion: {locationId: Lighthouse}}
    /Copy: {rotation: [90, 0, 0], GlobeRegion: {locationId: Harbour}}
  /CameraRoot: {position: [0, 0, -20]}
)")
                      ->GetComponent<Globe>();
        EXPECT_EQ(TakeErrors(), std::vector<std::string>{"Duplicate globe region: Copy"});
    }

    float EarthYaw() const { return Find("TestGlobe/Earth")->GetTransform()->LocalRotation().y; }
    Vec3 CameraPosition() const { return Find("TestGlobe/CameraRoot")->GetTransform()->Position(); }
    void SetEarthYaw(float yaw) const { Find("TestGlobe/Earth")->GetTransform()->SetLocalRotation({0, yaw, 0}); }

    Ref<Globe> m_globe;
};

TEST_F(GlobeTest, KeepsTheFirstOfTwoRegionsOfOnePlaceAndClearsTheirMarkers) {
    EXPECT_EQ(m_globe->Regions().size(), 3u);
    Step();
    EXPECT_EQ(Find("TestGlobe/Earth/Harbour")->GetTransform()->ChildCount(), 0);
}

TEST_F(GlobeTest, SpinsWhileIdleAndTurnsThePlaceToTheCameraByTheShortWay) {
    SetEarthYaw(0);
    Step(60);
    EXPECT_NEAR(Repeat(EarthYaw(), 360), 350, 0.5f);

    // From yaw 350 the harbour, at 90 when facing the camera, is reached by turning forward 100 degrees.
    SetEarthYaw(350);
    m_globe->ZoomLocation("Harbour");
    EXPECT_EQ(m_globe->CurrentState(), Globe::State::Zoomed);
    EXPECT_TRUE(StepUntil([&] { return !m_globe->IsZooming(); }));
    EXPECT_NEAR(EarthYaw(), 450, 1e-2f);
    const Vec3 harbour = Find("TestGlobe/Earth/Harbour")->GetTransform()->TransformVector(Vec3::UP);
    EXPECT_NEAR(Angle(harbour, CameraPosition()), 0, 0.1f);
    EXPECT_NEAR(CameraPosition().Length(), 8, 1e-3f);
}

TEST_F(GlobeTest, ZoomsToAPlaceThatFacesTheCameraWithoutTurningTheEarth) {
    SetEarthYaw(0);
    m_globe->ZoomLocation("Lighthouse");
    EXPECT_TRUE(StepUntil([&] { return !m_globe->IsZooming(); }));
    EXPECT_NEAR(EarthYaw(), 0, 1e-3f);
    EXPECT_NEAR(Distance(CameraPosition(), {0, 0, -8}), 0, 1e-3f);
}

TEST_F(GlobeTest, ZoomsOutFromWhereAZoomInWasCutShort) {
    SetEarthYaw(0);
    m_globe->ZoomLocation("Harbour");
    Step(10);
    const float yawWhenCut = EarthYaw();
    m_globe->ZoomOut();
    EXPECT_EQ(m_globe->CurrentState(), Globe::State::Idle);
    EXPECT_TRUE(StepUntil([&] { return !m_globe->IsZooming(); }));
    EXPECT_NEAR(Distance(CameraPosition(), {0, 0, -20}), 0, 1e-3f);
    // The earth stays turned, and spins on from there.
    EXPECT_NEAR(EarthYaw(), yawWhenCut, 1);
    Step(30);
    EXPECT_NEAR(EarthYaw(), yawWhenCut - 5, 1);
}

TEST_F(GlobeTest, IgnoresAPlaceWithoutARegion) {
    m_globe->ZoomLocation("Atlantis");
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{"Missing globe location: Atlantis"});
    EXPECT_EQ(m_globe->CurrentState(), Globe::State::Idle);
}

}  // namespace
}  // namespace quillby::game
