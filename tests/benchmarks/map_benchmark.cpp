#include <benchmark/benchmark.h>
#include <time.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <vector>

#include "apps/game_program.h"
#include "engine/application.h"
#include "engine/input/input.h"
#include "engine/render/graphics.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/events/event_system.h"
#include "game/events/leaderboard_popup.h"
#include "game/flow/game_flow.h"
#include "game/launch.h"
#include "game/level/game_scene.h"
#include "game/level/game_state_manager.h"
#include "game/level_ui/popups/level_exit_popup.h"
#include "game/scenes/scene_manager.h"
#include "game/scenes/world_scene.h"
#include "standins/stand_ins.h"
#include "tests/support/folders.h"
#include "tools/dev/launch_timer.h"

namespace quillby {
namespace {

using namespace game;

constexpr int MAP_FRAMES = 600;

double ProcessorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    const auto at = values.begin() + static_cast<ptrdiff_t>(share * static_cast<double>(values.size() - 1));
    std::ranges::nth_element(values, at);
    return *at;
}

bool IsMapAtRest() {
    const Ref<WorldScene> scene = WorldScene::Instance();
    return scene && !scene->IsEntryFlow() && scene->IsInputEnabled() && !SceneManager::Instance()->IsChangingScene();
}

bool IsLevelOnScreen() {
    const Ref<GameScene> scene = GameScene::Instance();
    return scene && !SceneManager::Instance()->IsChangingScene() && scene->GetGameStateManager() &&
           scene->GetGameStateManager()->IsLevelLoaded();
}

// A new player in the headless client, from the splash's button to the map of the first case.
class Game {
public:
    Game() {
        const std::string folder = m_data.Path().string();
        const char* arguments[] = {"map_benchmark", "--data-dir", folder.c_str()};
        m_commandLine.parse(3, arguments);
        m_application.emplace(m_program.ApplicationOptions(true));
        game::UseDeveloperBuild();
        standins::StandIns::Start().AcceptTermsUnseen();
        m_program.Start(true);
        StepUntil([] { return dev::LivePlayButton() != nullptr; });
        const Vec2 play = EventSystem::ScreenPositionOf(dev::LivePlayButton());
        Input::FeedTouch(Touch::MOUSE_ID, TouchPhase::Began, play);
        m_application->StepFrame();
        Input::FeedTouch(Touch::MOUSE_ID, TouchPhase::Ended, play);
        StepUntil(IsMapAtRest);
    }

    // Gives the time on the processor that the frames took.
    double StepUntil(const std::function<bool()>& condition) {
        const double start = ProcessorSeconds();
        for (int frame = 0; frame < 60 * 120 && !condition(); ++frame) m_application->StepFrame();
        return ProcessorSeconds() - start;
    }

    engine::Application& Application() { return *m_application; }

private:
    test::TemporaryFolder m_data;
    CLI::App m_commandLine;
    GameProgram m_program{m_commandLine};
    std::optional<engine::Application> m_application;
};

// The map at rest with its HUD and quest list, its lamps flickering and water glinting. Each frame is timed on the
// processor from its start until the renderer would hand its batches to the graphics library.
void MapFrame(benchmark::State& state) {
    std::vector<double> times;
    std::vector<double> drawCalls;
    for (auto _ : state) {
        Game game;
        for (int frame = 0; frame < MAP_FRAMES; ++frame) {
            const double start = ProcessorSeconds();
            game.Application().StepFrame();
            const engine::FrameStats stats = engine::Graphics::Measure();
            times.push_back((ProcessorSeconds() - start) * 1e3);
            drawCalls.push_back(stats.drawCalls);
        }
    }
    state.counters["frames"] = static_cast<double>(times.size());
    state.counters["p50_ms"] = Percentile(times, 0.5);
    state.counters["p99_ms"] = Percentile(times, 0.99);
    state.counters["drawCalls_p99"] = Percentile(drawCalls, 0.99);
    state.counters["drawCalls_max"] = drawCalls.empty() ? 0 : std::ranges::max(drawCalls);
}
BENCHMARK(MapFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// A leaderboard of a hundred players over the map, scrolled from end to end and back, a little every frame.
void LeaderboardScroll(benchmark::State& state) {
    constexpr int ROWS = 100;
    std::vector<double> times;
    for (auto _ : state) {
        Game game;
        const ContentTable content{
            {LeaderboardPopup::LEADERBOARD, LeaderboardPopup::GenerateDebugLeaderboard(50, ROWS, ROWS, "player")},
            {LeaderboardPopup::END_TIME, FrameTime::UtcNow() + TimeSpan::FromSeconds(3600)}};
        const Ref<LeaderboardPopup> popup = PopupHost::Show<LeaderboardPopup>(content);
        game.StepUntil([&] { return popup && !popup->IsAppearing(); });
        const Ref<ScrollView> scroller = popup->GetComponentInChildren<ScrollView>();
        for (int frame = 0; frame < MAP_FRAMES; ++frame) {
            const float phase = static_cast<float>(frame % 240) / 120.0f;
            scroller->SetVerticalNormalizedPosition(phase <= 1 ? phase : 2 - phase);
            const double start = ProcessorSeconds();
            game.Application().StepFrame();
            engine::Graphics::Measure();
            times.push_back((ProcessorSeconds() - start) * 1e3);
        }
    }
    state.counters["frames"] = static_cast<double>(times.size());
    state.counters["p50_ms"] = Percentile(times, 0.5);
    state.counters["p99_ms"] = Percentile(times, 0.99);
}
BENCHMARK(LeaderboardScroll)->Iterations(1)->Unit(benchmark::kMillisecond);

// From the map into a level until its board is on screen, and out of it until the map is at rest again: the work
// of the main thread in each direction.
void MapToLevelAndBack(benchmark::State& state) {
    std::vector<double> into;
    std::vector<double> back;
    for (auto _ : state) {
        Game game;
        for (int trip = 0; trip < 3; ++trip) {
            const double start = ProcessorSeconds();
            game.StepUntil([] { return WorldScene::Instance()->OpenLevel(1); });
            game.StepUntil(IsLevelOnScreen);
            into.push_back(ProcessorSeconds() - start);
            game.StepUntil([] { return PopupHost::Empty(); });
            const double leave = ProcessorSeconds();
            // Leaving asks first.
            GameScene::Instance()->GetGameStateManager()->ExitLevel();
            game.StepUntil([] { return PopupHost::IsOpen<LevelExitPopup>(); });
            PopupHost::Get<LevelExitPopup>()->GiveUp();
            game.StepUntil(IsMapAtRest);
            back.push_back(ProcessorSeconds() - leave);
            // The map may offer the level again; the next trip starts from the bare map.
            while (!PopupHost::Empty()) {
                for (const Ref<Popup>& popup : PopupHost::VisiblePopups()) popup->Close();
                game.StepUntil([] { return PopupHost::Empty() || !PopupHost::VisiblePopups().empty(); });
            }
        }
    }
    state.counters["into_level_max_s"] = into.empty() ? 0 : std::ranges::max(into);
    state.counters["back_to_map_max_s"] = back.empty() ? 0 : std::ranges::max(back);
}
BENCHMARK(MapToLevelAndBack)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillby
