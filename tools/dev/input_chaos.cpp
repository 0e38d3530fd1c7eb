#include "tools/dev/input_chaos.h"

#include <fmt/ranges.h>

#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "game/level/game_action_handler.h"
#include "game/level/game_scene.h"
#include "game/level/game_state_manager.h"
#include "game/level/grid_input.h"
#include "game/scene_manager/scene_manager.h"
#include "game/tutorial/ftue.h"
#include "shared/rules/gamelogic.h"

namespace quillby::dev {

using namespace game;

namespace {

constexpr int MOUSE = Touch::MOUSE_ID;
// Long enough for a cascade and its praise, a booster chain or a popup's entrance.
constexpr int FRAMES_TO_REST = 60 * 60;
// A board this narrow still leaves the pieces a few pixels each.
constexpr int SMALLEST_SIDE = 240;

// With the level on screen, playing and idle, and nothing in front of its board.
bool IsAtRest() {
    const Ref<GameScene> scene = GameScene::Instance();
    if (!scene || SceneManager::Instance()->IsChangingScene()) return false;
    const Ref<GameStateManager> session = scene->GameStateManager();
    if (!session || !session->Gamelogic() || !session->IsLevelLoaded()) return false;
    return session->HasTurnEnded() && !scene->GameActionHandler()->IsBusy();
}

bool IsInPlay() {
    const rules::Gamelogic* rules = GameScene::Instance()->GameStateManager()->Gamelogic();
    return !rules->IsLevelCompleted() && !rules->IsLevelFailed() && PopupHost::Empty() && !FTUE::IsBlocking();
}

}  // namespace

Ref<InputChaos> InputChaos::Start(const Options& options) {
    const Ref<InputChaos> chaos = SceneObject::Create("InputChaos")->AddComponent<InputChaos>();
    KeepAcrossScenes(chaos);
    chaos->m_options = options;
    chaos->m_random.seed(options.seed);
    RunRoutine(chaos, chaos->CoRun());
    return chaos;
}

Steps InputChaos::CoRun() {
    for (;;) {
        co_yield Co::WaitUntil([] { return GameScene::Instance() != nullptr; });
        co_yield CoBurst();
        co_yield CoRest();
    }
}

Steps InputChaos::CoBurst() {
    for (int gestures = Between(3, 30); gestures > 0; --gestures) {
        ++m_gestures;
        const int roll = Between(0, 99);
        if (roll < 60) {
            co_yield CoDrag();
        } else if (roll < 88) {
            co_yield CoClick();
        } else if (roll < 94 && m_options.resizesScreen) {
            Resize();
            co_yield {};
        } else {
            co_yield CoLoseFocus();
        }
        for (int idle = Between(0, 20); idle > 0; --idle) co_yield {};
    }
}

// Mostly a short stroke of about a cell, as a player swaps; now and then a long one, or one that turns back.
Steps InputChaos::CoDrag() {
    const Vec2 from = RandomPoint();
    const float cell = Screen::Size().y / 10.8f;
    const bool isAlongX = Between(0, 1) == 0;
    const float length = Between(0, 9) == 0 ? Between(-6.0f, 6.0f) : Between(-1.6f, 1.6f);
    const Vec2 to = from + (isAlongX ? Vec2(length, 0) : Vec2(0, length)) * cell;
    const bool turnsBack = Between(0, 5) == 0;

    Input::FeedTouch(MOUSE, TouchPhase::Began, from);
    co_yield {};
    const int frames = Between(1, 12);
    for (int frame = 1; frame <= frames; ++frame) {
        const float share = static_cast<float>(frame) / static_cast<float>(frames);
        Input::FeedTouch(MOUSE, TouchPhase::Moved, Lerp(from, to, turnsBack ? 1 - std::abs(2 * share - 1) : share));
        co_yield {};
    }
    Input::FeedTouch(MOUSE, TouchPhase::Ended, turnsBack ? from : to);
    co_yield {};
}

Steps InputChaos::CoClick() {
    const Vec2 point = RandomPoint();
    Input::FeedTouch(MOUSE, TouchPhase::Began, point);
    if (Between(0, 2) > 0) co_yield {};
    Input::FeedTouch(MOUSE, TouchPhase::Ended, point);
    co_yield {};
}

// As the window does: whatever is held is let go, and the focus comes back some frames later.
Steps InputChaos::CoLoseFocus() {
    if (Between(0, 1) == 0) {
        Input::FeedTouch(MOUSE, TouchPhase::Began, RandomPoint());
        co_yield {};
    }
    Input::FeedReleaseAll();
    Application::Current().SetFocus(false);
    for (int frames = Between(1, 40); frames > 0; --frames) co_yield {};
    Application::Current().SetFocus(true);
}

void InputChaos::Resize() {
    const int width = Between(SMALLEST_SIDE, 2400);
    Screen::SetSize(width, std::clamp(Between(SMALLEST_SIDE, 1400), width / 4, width * 3));
}

// A popup is sent away with the back key, which never ends a level by itself.
Steps InputChaos::CoRest() {
    for (int frame = 0; frame < FRAMES_TO_REST; ++frame) {
        if (IsAtRest() && !PopupHost::Empty() && frame % 60 == 59) {
            Input::FeedKey(Key::Escape, true);
            co_yield {};
            Input::FeedKey(Key::Escape, false);
        }
        if (IsAtRest() && IsInPlay()) break;
        co_yield {};
    }
    // What is left to settle after the turn has ended: a praise, the objectives' counters.
    for (int frame = 0; frame < 30; ++frame) co_yield {};
    if (IsAtRest() && IsInPlay()) CheckBoardTakesInput();
}

void InputChaos::CheckBoardTakesInput() {
    const Ref<GameScene> scene = GameScene::Instance();
    const Ref<GridInput> input = scene->GridInput();
    if (scene->IsInputLocked()) {
        Log::Error("Input stayed locked at rest, by {}", fmt::join(scene->InputLocks(), ", "));
    } else if (input->IsTouching()) {
        Log::Error("The board holds on to a touch that has ended");
    } else if (!input->IsInputEnabled()) {
        Log::Error("The board's input stayed off at rest");
    } else {
        ++m_rests;
    }
}

Vec2 InputChaos::RandomPoint() {
    const Vec2 size = Screen::Size();
    // Most of it over the board, which fills the middle of the screen.
    if (Between(0, 9) < 8) return {Between(0.25f, 0.75f) * size.x, Between(0.05f, 0.95f) * size.y};
    return {Between(0.0f, size.x - 1), Between(0.0f, size.y - 1)};
}

}  // namespace quillby::dev
