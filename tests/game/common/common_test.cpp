/*
 * Checks three services that the whole game shares: the clocks that drive routines, the margins of
 * the safe area and the remote names of asset bundles. The first two run in the engine fixture, as
 * they need frames and a screen. The bundle names are worked out from a map of hashes alone.
 */
#include "engine/platform/screen.h"
#include "game/common/asset_bundle_policy.h"
#include "game/common/safe_area_provider.h"
#include "tests/support/engine/engine_test.h"

namespace quillby::game {
namespace {

using GameServices = test::EngineTest;

Steps CoBriefWait() {
    co_yield Co::Wait(0.1f);
}

TEST_F(GameServices, PausingTheGameHoldsTheBoardAndTheInterfaceUntilAReset) {
    const auto host = SceneObject::Create("Host");
    GameTimeManager::GameClock()->SetPaused(true);
    const Routine board = RunGameGridRoutine(host, CoBriefWait());
    const Routine interface = RunGameUIRoutine(host, CoBriefWait());
    const Routine network = RunNetworkRoutine(host, CoBriefWait());
    Wait(1);
    EXPECT_TRUE(board.IsRunning() && interface.IsRunning() && network.IsFinished());

    // The grid clock is now stopped by its scale as well, so the board finishes only if the reset
    // undoes both.
    GameTimeManager::GameGridClock()->SetTimeScale(0);
    GameTimeManager::Reset();
    Wait(0.2);
    EXPECT_TRUE(board.IsFinished() && interface.IsFinished());
}

TEST_F(GameServices, TheSafeAreaHasMarginsOnWideScreensUnlessTheModelIsListed) {
    const auto provider = SceneObject::Create("Provider")->AddComponent<SafeAreaProvider>();
    EXPECT_EQ(provider->SafeArea(), Screen::SafeArea());
    Screen::SetSize(2000, 1000);
    EXPECT_EQ(provider->SafeArea(), (Rect{80, 0, 1840, 1000}));

    SafeAreaProvider::SetOverrideSource([] {
        return std::vector<DeviceSafeAreaOverride>{{"(broken", 0, 0}, {"^No such model$", 0, 0}, {"", 0.05f, 0.02f}};
    });
    // The third entry applies: 0.05 * 2000 = 100 on the left and 0.02 * 2000 = 40 on the right
    // leave 1860. LandscapeRight swaps the sides.
    EXPECT_EQ(provider->SafeArea(), (Rect{100, 0, 1860, 1000}));
    DeviceInfo::SetOrientation(DeviceInfo::ScreenOrientation::LandscapeRight);
    EXPECT_EQ(provider->SafeArea().x, 40);
}

TEST(AssetBundlePolicy, NamesABundleAfterItsHash) {
    const IAssetBundlePolicy::BundleHashMap hashes = {{"case12", "ab12"}};
    EXPECT_EQ(AssetBundlePolicy::GetRemoteFileNameLowRes("case12", hashes), "LORES_case12_ab12");
    EXPECT_EQ(AssetBundlePolicy::GetRemoteFileNameNormal("case13", hashes), "case13");
}

}  // namespace
}  // namespace quillby::game
