/*
 * Turns key presses into debugging actions, from a component that is kept across scenes. OnUpdate
 * handles one key per frame through a single chain: the panel, freeze and reload keys come first,
 * and ReadLevelKeys is reached only while a GameScene exists. The level keys work on two separate
 * clocks, the game's and the board's, whereas the freeze works on FrameTime.
 */
#include "tools/dev/debug_hotkeys.h"

#include "engine/input/input.h"
#include "game/backend/cheat.h"
#include "game/flow_api/game_flow.h"
#include "game/flow_api/world_scene_data.h"
#include "game/level/game_scene.h"
#include "game/scene_manager/scene_manager.h"
#include "tools/panels/cheats_popup.h"
#include "tools/panels/console.h"
#include "tools/panels/developer_buttons.h"

namespace quillby::dev {
namespace {

using namespace game;

constexpr float SLOW_DOWN_STEP = 0.1f;
constexpr float SPEED_UP_STEP = 0.25f;
constexpr float FAST_FORWARD = 100;
// A fast forward that spends little on drawing: each of the few frames moves the game a long way on.
constexpr int STEP_BY_STEP_FRAME_RATE = 5;

void ReloadScene() {
    // Keeps a second press from starting another load on top of one that is under way.
    if (SceneManager::Instance()->IsChangingScene()) return;
    if (const Ref<GameScene> level = GameScene::Instance()) {
        PopupHost::CloseAll();
        level->ReloadScene();
    } else if (WorldMap::IsUp() && !FindObjectOfType<panels::CheatsPopup>()) {
        // Not under the cheats panel, which loads the map again itself as it closes when its changes ask for it.
        PopupHost::CloseAll();
        LoadWorldScene(std::nullopt, {});
    }
}

// Expects both clocks to exist, which is why OnUpdate asks for a GameScene first.
void ReadLevelKeys() {
    Clock& game = *GameTimeManager::GameClock();
    Clock& board = *GameTimeManager::GameGridClock();
    if (Input::WasKeyPressed(Key::O)) {
        board.SetPaused(!board.IsPaused());
    } else if (Input::WasKeyPressed(Key::Minus)) {
        // Stops at 0 so that time cannot run backwards: a scale of 0.05 becomes 0, not -0.05.
        game.SetTimeScale(std::max(game.TimeScale() - SLOW_DOWN_STEP, 0.0f));
    } else if (Input::WasKeyPressed(Key::Plus)) {
        game.SetTimeScale(game.TimeScale() + SPEED_UP_STEP);
    } else if (Input::WasKeyPressed(Key::Period)) {
        // The earlier speed is not remembered: from 0.5 the first press gives 100 and the second
        // gives 1.
        game.SetTimeScale(game.TimeScale() < FAST_FORWARD ? FAST_FORWARD : 1);
    } else if (Input::WasKeyPressed(Key::Slash)) {
        // The target frame rate itself serves as the record of whether this mode is on, so there
        // is no flag to keep in step.
        const bool isStepping = FrameTime::TargetFrameRate() == STEP_BY_STEP_FRAME_RATE;
        game.SetTimeScale(isStepping ? 1 : FAST_FORWARD);
        FrameTime::SetTargetFrameRate(isStepping ? 0 : STEP_BY_STEP_FRAME_RATE);
    }
}

class DebugHotkeys : public Cheat {
public:
    void OnUpdate() override {
        // Without this, typing a P into a text field would freeze the game.
        if (IsKeyboardTaken()) return;
        if (Input::WasKeyPressed(Key::F1)) {
            panels::DeveloperButtons::ToggleCheats();
        } else if (Input::WasKeyPressed(Key::F2)) {
            if (const Ref<panels::Console> console = panels::Console::Instance()) console->ToggleShown();
        } else if (Input::WasKeyPressed(Key::P)) {
            // This scale is separate from the level clock's, so a speed set with - or + outlasts a
            // freeze.
            FrameTime::SetScale(FrameTime::Scale() > 0 ? 0 : 1);
        } else if (Input::WasKeyPressed(Key::Backspace)) {
            ReloadScene();
        } else if (GameScene::Instance()) {
            ReadLevelKeys();
        }
    }

protected:
    void OnStart() override { RegisterUpdate(); }
};

}  // namespace

void StartDebugHotkeys() {
    const Ref<SceneObject> host = SceneObject::Create("DebugHotkeys");
    KeepAcrossScenes(host);
    host->AddComponent<DebugHotkeys>();
}

}  // namespace quillby::dev
