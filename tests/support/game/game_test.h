#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "game/backend/player.h"
#include "game/prelude.h"
#include "standins/stand_ins.h"
#include "tests/support/engine/engine_test.h"

namespace quillby::test {

// The whole game as a player gets it: the real content, and the stand-ins over real HTTP, in a folder of the test's
// own. Nothing runs until the test launches it. The terms of service are accepted unseen.
//
//     TEST_F(GameTest, KeepsCoins) {
//         BootToWorld();
//         ...
//         Restart();
//         BootToSplash({.isOffline = true});
class GameTest : public EngineTest {
protected:
    struct LaunchOptions {
        bool cheats = false;
        bool isOffline = false;
        bool starSystem = false;  // The cloud publishes the star system's master configuration.
        // The terms come up in the device's dialog, as on a phone, in place of being accepted unseen.
        bool asksForTerms = false;
    };

    GameTest() : EngineTest(Content::Built) {}

    // A screen of that size with a camera and a canvas, and on it the Secrets map's flow template with its week's home
    // screen (the "Event" child) shown. Destroy the screen when done.
    struct SecretsHome {
        engine::Ref<engine::SceneObject> screen, map, home;
    };
    SecretsHome SpawnSecretsHome(int width, int height);

    // Each of these throws if the game does not get there, and skips what has been done in this run.
    void Launch(LaunchOptions options);
    void Launch() { Launch({}); }
    // Until the login is over and the play button shows.
    void BootToSplash(LaunchOptions options);
    void BootToSplash() { BootToSplash({}); }
    // Through the play button, until the world scene has started.
    void BootToWorld(LaunchOptions options);
    void BootToWorld() { BootToWorld({}); }
    struct LevelOptions {
        // A level that brings in an element first shows how it works, and holds the board until that is over.
        bool skipTutorials = false;
    };

    // Through the world scene, or from it where the test already is, into that level, with the levels before it won,
    // until its first turn takes input.
    void BootToLevel(int level, LevelOptions options);
    void BootToLevel(int level) { BootToLevel(level, {}); }
    // From the map, once the cutscenes on it have been read.
    void OpenLevel(int level, LevelOptions options);
    void OpenLevel(int level) { OpenLevel(level, {}); }
    // Until the playback of the level has come to rest and the board takes input.
    void ReachTurn(LevelOptions options);
    void ReachTurn() { ReachTurn({}); }
    // Steps until the condition holds. Throws, naming `what` and the open popups, if it does not in that much game
    // time.
    void Reach(std::string_view what, const std::function<bool()>& condition, double seconds = 60);
    // For a condition: opens the level from the map once the day's login reward is out of the way.
    static bool OpenLevelFromMap(int level);

    // Past the arrival's popups and lessons, with the store's catalogue in.
    void ArriveOnTheMap();
    // Until the arrival on the map is over and no scene is on its way, reading its cutscenes as a player would.
    void ReadOnToTheMap();
    // The family check of popups: each opens, shows no missing text, and closes by the back key and by `button`.
    void ExpectWordedAndDismissible(const std::function<engine::Ref<korvel::Popup>()>& show, std::string_view button);

    static void ReadOn(LevelOptions options, bool& isPressed);
    static game::Player& GetPlayer() { return *game::Player::Instance(); }
    static meta::MetaGame& GetMetaGame() { return *GetPlayer().MetaGame(); }
    // These start the stand-ins, so a test that wants cheats launches first.
    static standins::StandIns::Servers& Servers() { return *standins::StandIns::Start().GetServers(); }
    static standins::Device& Device() { return standins::StandIns::Start().GetDevice(); }

private:
    int m_launchedRun = 0;
};

// A tooltip stands whole on the screen, nothing else of `panel` is drawn over it, and it leaves each of `keepClear`,
// such as the popup's close button, in sight.
void ExpectWholeOnTop(const engine::Ref<engine::SceneObject>& tooltip, const engine::Ref<engine::SceneObject>& panel,
                      const std::string& what, std::initializer_list<engine::Ref<engine::SceneObject>> keepClear = {});

}  // namespace quillby::test
