#include "game/scene_manager/scene_manager.h"

#include <mutex>

#include "engine/assets/asset_bundle.h"
#include "engine/platform/folders.h"
#include "engine/platform/window.h"
#include "engine/render/graphics.h"
#include "engine/scene/scenes.h"
#include "framework/data/build_info.h"
#include "game/backend/sdk/session_manager.h"
#include "game/common/developer_hooks.h"
#include "game/launch.h"
#include "game/popups/client_version_update_popup.h"
#include "game/popups/quit_game_popup.h"
#include "game/scenes/splash_scene.h"
#include "game/scenes/world_scene.h"
#include "game/services/game_events.h"
#include "game/tutorial/ftue.h"
#include "game/widgets/consumable_amount_label.h"
#include "game/widgets/reward_item_view.h"
#include "game/widgets/scene_load_spinner_popup.h"
#include "shared/meta/meta_game.h"
#include "standins/device/dialogs.h"
#include "standins/device/system.h"
#include "tests/support/game/game_test.h"

namespace quillby::game {
namespace {

using Notes = std::vector<std::string>;

class SceneChanges : public test::GameTest, public Object {
protected:
    template <class E>
    void Note(std::string name) {
        EventManager::Register<E>(this, [this, name] { m_notes.push_back(name); });
    }

    void Finish(Routine change) {
        Reach("the end of the change", [&] { return change.IsFinished(); });
    }

    Notes m_notes;
};

TEST_F(SceneChanges, HandsOverDataAndStartsTheSceneLast) {
    BootToSplash();
    EXPECT_TRUE(SceneManager::IsFirstScene());
    Step(2);
    Note<GameEvents::SceneWillChange>("will change");
    Note<GameEvents::SceneChanged>("changed");
    Note<GameEvents::PreSceneChangeFadeIn>("fade");
    Note<GameEvents::SceneStarted>("started");

    const double start = FrameTime::Realtime();
    const auto onComplete = [&] { m_notes.push_back(FindObjectOfType<SceneLoadSpinnerPopup>() ? "covered" : "done"); };
    Finish(SceneManager::LoadScene<WorldScene>(WorldSceneData{.levelEndReason = LevelEndReason::Exited},
                                               {.minDuration = 3, .onCompleteAction = onComplete}));

    EXPECT_EQ(m_notes, (Notes{"will change", "changed", "fade", "done", "started"}));
    EXPECT_GE(FrameTime::Realtime() - start, 3);
    EXPECT_EQ(WorldScene::Instance()->LevelResult(), LevelEndReason::Exited);
    EXPECT_TRUE(SceneManager::CameFrom<SplashScene>());
}

TEST_F(SceneChanges, RunInTheOrderTheyWereAskedFor) {
    BootToSplash();
    const auto noting = [&](std::string name) {
        return SceneChangeSettings{.onCompleteAction = [=, this] { m_notes.push_back(name + Scenes::ActiveName()); }};
    };
    SceneManager::LoadScene<WorldScene>({}, noting("1 "));
    SceneManager::LoadScene<SplashScene>({}, noting("2 "));
    Finish(SceneManager::LoadScene<WorldScene>({}, noting("3 ")));
    EXPECT_EQ(m_notes, (Notes{"1 world", "2 splash", "3 world"}));

    EXPECT_FALSE(SceneManager::LoadScene<SceneView>());
    EXPECT_EQ(TakeErrors().size(), 1u);
}

// A change lets go of the pictures that the next scene did not draw when it was last shown, and keeps those that it
// did, though nothing on the loading screen draws them.
TEST_F(SceneChanges, KeepOnlyThePicturesThatTheNextSceneDrew) {
    const Json size = Json::MakeObject({{"width", 4}, {"height", 4}});
    const auto entry = [&](const char* name, Pixel color) {
        return engine::BundleEntry{
            .type = "Texture", .name = name, .fields = size, .bytes = Bitmap(4, 4, color).EncodePng()};
    };
    AssetBundle::FromEntries("pictures", {entry("red", {255, 0, 0, 255}), entry("blue", {0, 0, 255, 255})});
    const Ref<Texture> red = Assets::Load<Texture>("red"), blue = Assets::Load<Texture>("blue");
    const auto showIn = [this](const char* picture) {
        Spawn(fmt::format("{0}: {{size: [20, 20], RawImage: {{texture: {0}}}}}", picture));
        Step(2);
    };
    BootToSplash();
    OnFrame(FramePhase::EndOfFrame).Add(this, [] { Graphics::RenderFrame(); });
    showIn("red");
    Finish(SceneManager::LoadScene<WorldScene>());
    EXPECT_FALSE(red->IsReleased()) << "a scene shown for the first time may draw anything";
    showIn("blue");

    Finish(SceneManager::LoadScene<SplashScene>());
    EXPECT_TRUE(blue->IsReleased());
    EXPECT_FALSE(red->IsReleased());
}

// The back key under the loading screen is for nothing behind it: a question opened now would be left over the next
// scene, with the scene that asked it gone.
TEST_F(SceneChanges, TheBackKeyUnderTheLoadingScreenOpensNothing) {
    BootToWorld();
    ArriveOnTheMap();
    const Routine change = SceneManager::LoadScene<SplashScene>();
    Step(1);
    Press(Key::Escape);
    EXPECT_TRUE(PopupHost::Empty());
    Finish(change);
    Wait(1);
    EXPECT_TRUE(PopupHost::Empty());
}

using Splash = test::GameTest;

TEST_F(Splash, LeadsToTheWorldWhereEscapeAsksBeforeQuitting) {
    BootToSplash();
    EXPECT_EQ(GetPlayer().Data().localData.splashScreenOpened, 1);
    Press(Key::Escape);
    EXPECT_TRUE(PopupHost::IsOpen<QuitGamePopup>());
    Press(Key::Escape);
    Wait(1);
    EXPECT_TRUE(PopupHost::Empty());

    Click("PlayButton");
    Reach("the world", [] { return WorldScene::Instance() && !SceneManager::Instance()->IsChangingScene(); });
    EXPECT_TRUE(GetPlayer().Data().localData.hasSeenIntro);
    // While the arrival's story covers the map, a popup opened by the key would wait behind it.
    Reach("the map's arrival", [] { return FTUE::IsBlocking(); });
    Press(Key::Escape);
    Wait(0.5);
    EXPECT_TRUE(PopupHost::Empty());
    ArriveOnTheMap();
    Press(Key::Escape);
    EXPECT_TRUE(PopupHost::IsOpen<QuitGamePopup>());

    // The second press falls on a popup that is still closing.
    Press(Key::Escape);
    Press(Key::Escape);
    Wait(1);
    EXPECT_TRUE(PopupHost::Empty());
    EXPECT_FALSE(Application::Current().IsQuitRequested());
}

// On a first launch the terms come up in the device's dialog, and their link in another. The back key is theirs while
// they are up, and leaves nothing waiting behind them.
TEST_F(Splash, TheTermsAndTheirLinkKeepTheBackKey) {
    Launch({.asksForTerms = true});
    const standins::Dialogs& dialogs = *Device().dialogs;
    const auto reachDialog = [&](std::string id) {
        Reach("the dialog " + id, [&] { return dialogs.Current() && dialogs.Current()->id == id; });
    };
    reachDialog("tos");
    Press(Key::Escape);
    Wait(0.5);
    EXPECT_EQ(dialogs.Current()->id, "tos");
    EXPECT_TRUE(PopupHost::Empty());
    EXPECT_TRUE(Window::IsPaced()) << "the terms are there to be read";

    Click("NativeButton1");
    reachDialog("browser");
    // Named as the maker's page, with nothing of this machine's files.
    EXPECT_EQ(dialogs.Current()->title, "Quillby: Terms of Service");
    EXPECT_EQ(dialogs.Current()->body, "This link leads to\nhttps://quillby.example/terms.html");
    Press(Key::Escape);
    reachDialog("tos");
    EXPECT_TRUE(PopupHost::Empty());

    // The terms ship with the game, as a page for a browser.
    ASSERT_EQ(Device().browser->opened.size(), 1u);
    EXPECT_TRUE(Device().browser->opened.front().starts_with("file://"));
    EXPECT_TRUE(Device().browser->opened.front().ends_with("/Pages/terms.html"));
    EXPECT_TRUE(std::filesystem::exists(Folders::Content() / "Pages" / "terms.html"));

    // The privacy notice that the terms name is there to read beside them.
    Click("NativeButton2");
    reachDialog("browser");
    EXPECT_EQ(dialogs.Current()->body, "This link leads to\nhttps://quillby.example/privacy.html");
    Press(Key::Escape);
    reachDialog("tos");
    ASSERT_EQ(Device().browser->opened.size(), 2u);
    EXPECT_TRUE(Device().browser->opened.back().ends_with("/Pages/privacy.html"));

    // A desktop can answer late, once the terms are back: where the link leads still comes in front of them.
    Device().browser->Open("https://quillby.example/privacy", {});
    reachDialog("browser");
    Press(Key::Escape);
    reachDialog("tos");

    Click("NativeButton0");
    BootToSplash();
    Wait(1);
    EXPECT_EQ(dialogs.Current(), nullptr);
    EXPECT_TRUE(PopupHost::Empty());
    EXPECT_FALSE(Application::Current().IsQuitRequested());
}

// A warning is for something that went wrong; a plain launch into the world, as a player makes it, logs none.
TEST_F(Splash, LaunchesIntoTheWorldWithoutAWarning) {
    std::mutex mutex;
    std::vector<std::string> warnings;
    const LogListener listener([&](LogLevel level, std::string_view line) {
        const std::scoped_lock lock(mutex);
        // Some notes of a plain launch are warnings too: each race that the league reads, running or not, the
        // events' starts on the map, and the count, size, memory and time of the case's bundles.
        const bool isNote = line.starts_with("Validate: league-") || line.starts_with("CoTryStart") ||
                            line.starts_with("Assets: ") || line.starts_with("MEM: ");
        if (level == LogLevel::Warning && !isNote) warnings.emplace_back(line);
    });
    BootToSplash();
    Wait(1);
    Click("PlayButton");
    Reach("the world", [] { return WorldScene::Instance() && !SceneManager::Instance()->IsChangingScene(); });
    Wait(1);
    const std::scoped_lock lock(mutex);
    EXPECT_THAT(warnings, testing::IsEmpty());
}

// Before there is anything to press the splash only waits for the login, which each frame moves on, so its frames
// come as fast as they are drawn; a popup to be read, and the buttons, bring back the display's pace.
TEST_F(Splash, WaitsForTheDisplayOnlyWhenThereIsSomethingToSee) {
    BootToSplash();
    Restart();
    Launch();
    Reach("frames as fast as they come, or the play button",
          [] { return !Window::IsPaced() || SceneObject::Find("PlayButton"); });
    EXPECT_FALSE(Window::IsPaced());
    // A later launch: the terms were accepted, and no erasure is due. The cloud is only asked, and nothing is shown.
    bool wasPaced = false;
    Reach("the play button", [&] {
        if (SceneObject::Find("PlayButton")) return true;
        wasPaced = wasPaced || Window::IsPaced();
        return false;
    });
    EXPECT_FALSE(wasPaced) << "the terms and the erasure were checked with nothing on the screen";
    BootToSplash();
    EXPECT_TRUE(Window::IsPaced());

    GetPlayer().MasterConfiguration()->economyConfig.clientUpdateNotice.titleKey = "UPDATE/giftTitle";
    GetMetaGame().State().bundles.push_back({.id = "gift", .source = ItemBundle::SourceType::ClientUpdate});
    SceneManager::LoadScene<SplashScene>();
    Reach("the gift", [] { return SceneObject::Find("Claim") && !SceneManager::Instance()->IsChangingScene(); });
    EXPECT_TRUE(Window::IsPaced());
    Wait(Popup::OPENING_GUARD_SECONDS);  // It opened by itself.
    Click("Claim");
    BootToSplash();
    EXPECT_TRUE(Window::IsPaced());
}

TEST_F(Splash, GoesStraightOnAfterARestartThatAsksForTheMap) {
    BootToWorld();
    const Ref<WorldScene> before = WorldScene::Instance();
    GetPlayer().RestartSession(AccountAction::None, true);
    Reach("the world", [&] { return !before && WorldScene::Instance(); });
    EXPECT_EQ(GetPlayer().Data().localData.splashScreenOpened, 1);
}

TEST_F(Splash, HandsOutAnUpdateGiftBeforeItOffersToPlay) {
    BootToSplash({.isOffline = true});
    const int64_t coins = GetMetaGame().GetConsumables(ConsumableType::Coins);
    GetPlayer().MasterConfiguration()->economyConfig.clientUpdateNotice.titleKey = "UPDATE/giftTitle";
    GetMetaGame().State().bundles.push_back(
        {.id = "gift", .source = ItemBundle::SourceType::ClientUpdate, .consumables = {{ConsumableType::Coins, 70}}});

    SceneManager::LoadScene<SplashScene>();
    Reach("the gift", [] { return SceneObject::Find("Claim") && !SceneManager::Instance()->IsChangingScene(); });
    EXPECT_FALSE(SceneObject::Find("PlayButton"));
    const Ref<ClientVersionUpdatePopup> popup = PopupHost::Get<ClientVersionUpdatePopup>();
    Wait(Popup::OPENING_GUARD_SECONDS);  // It opened by itself.
    Click("Claim");

    // The gift flies into a coin counter of the popup's own, which counts up from the old amount as it lands.
    Reach("the gift in flight", [&] {
        return popup && !popup->FindChild("Panel")->IsActiveSelf() &&
               !popup->GetComponentsInChildren<RewardItemView>().empty();
    });
    const Ref<ConsumableAmountLabel> counter = popup->GetComponentInChildren<ConsumableAmountLabel>();
    ASSERT_TRUE(counter);
    EXPECT_EQ(counter->Value(), coins);
    int64_t counted = 0;
    Reach("the popup gone", [&] {
        if (counter) counted = counter->Value();
        return !popup;
    });
    EXPECT_EQ(counted, coins + 70);
    BootToSplash();
    EXPECT_EQ(GetMetaGame().GetConsumables(ConsumableType::Coins), coins + 70);
}

// A build made to play by itself starts its run from the first splash only; the splash's cheats button reaches the
// developer's panel.
TEST_F(Splash, StartsTheDevelopersToolsThroughTheirHooks) {
    UseDeveloperBuild();
    BuildInfo info = *BuildInfo::Get();
    info.enableAutomation = true;
    BuildInfo::Set(info);
    int automationRuns = 0;
    int cheatsShown = 0;
    DeveloperHooks::Get().startAutomation = [&] { ++automationRuns; };
    DeveloperHooks::Get().openCheats = [&] { ++cheatsShown; };

    BootToSplash();
    EXPECT_EQ(automationRuns, 1);
    Click("OpenCheats");
    EXPECT_EQ(cheatsShown, 1);

    const Ref<SceneView> before = SceneManager::Instance()->CurrentSceneView();
    GetPlayer().RestartSession();
    Reach("the splash again", [&] { return !before && SceneObject::Find("PlayButton"); });
    EXPECT_EQ(automationRuns, 1);
}

// The environment buttons come out of the splash's cheats; the one in force only says so again, another starts the
// session anew on its server.
TEST_F(Splash, TheEnvironmentButtonsSwitchTheServer) {
    UseDeveloperBuild();
    BootToSplash();
    EXPECT_FALSE(SceneObject::Find("Local"));
    Click("Environments/Environment");
    const Ref<SceneElement> local = Find("Environments/Local");
    EXPECT_EQ(GetPlayer().Environment(), BuildInfo::Environment::Development);

    Click("Environments/Dev");
    EXPECT_EQ(GetPlayer().Environment(), BuildInfo::Environment::Development);
    EXPECT_FALSE(local->IsActiveInHierarchy());
    EXPECT_FALSE(GetPlayer().IsRestartingSession());

    Click("Environments/Environment");
    const Ref<SceneView> before = SceneManager::Instance()->CurrentSceneView();
    Click("Environments/Local");
    EXPECT_EQ(GetPlayer().Environment(), BuildInfo::Environment::Local);
    Reach("the splash of a new session", [&] { return !before && SceneObject::Find("PlayButton"); });
}

}  // namespace
}  // namespace quillby::game
