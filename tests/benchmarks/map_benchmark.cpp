#include <benchmark/benchmark.h>
#include <time.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <vector>

#include "apps/game_program.h"
#include "engine/application.h"
#include "engine/input/input.h"
#include "engine/platform/window.h"
#include "engine/render/draw_list.h"
#include "engine/render/graphics.h"
#include "engine/text/font.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/events/event_system.h"
#include "framework/ui/scroll/snapping_scroll_rect.h"
#include "game/events/leaderboard_view.h"
#include "game/events/secrets/leaderboard_popup.h"
#include "game/flow_api/game_flow.h"
#include "game/launch.h"
#include "game/level/game_scene.h"
#include "game/level/game_state_manager.h"
#include "game/level_ui/popups/level_exit_popup.h"
#include "game/scene_manager/scene_manager.h"
#include "game/scenes/world_scene.h"
#include "game/story/case/case_popup.h"
#include "game/story/case/normal_case_view.h"
#include "game/story/story_quests.h"
#include "game/tutorial/ftue.h"
#include "standins/stand_ins.h"
#include "tests/support/folders.h"
#include "tools/dev/launch_timer.h"
#include "tools/dev/level_series.h"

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

// From 0 to 1 and back in four seconds of frames.
float PingPong(int frame) {
    const float phase = static_cast<float>(frame % 240) / 120.0f;
    return phase <= 1 ? phase : 2 - phase;
}

bool IsMapAtRest() {
    const Ref<WorldScene> scene = WorldScene::Instance();
    return scene && !scene->IsEntryFlow() && scene->IsInputEnabled() && !SceneManager::Instance()->IsChangingScene();
}

bool IsLevelOnScreen() {
    const Ref<GameScene> scene = GameScene::Instance();
    return scene && !SceneManager::Instance()->IsChangingScene() && scene->GameStateManager() &&
           scene->GameStateManager()->IsLevelLoaded();
}

struct Summary {
    std::vector<double> times;  // in milliseconds
    std::vector<double> drawCalls;

    void Add(double milliseconds, const engine::FrameStats& stats) {
        times.push_back(milliseconds);
        drawCalls.push_back(stats.drawCalls);
    }

    void Report(benchmark::State& state) const {
        state.counters["frames"] = static_cast<double>(times.size());
        state.counters["p50_ms"] = Percentile(times, 0.5);
        state.counters["p99_ms"] = Percentile(times, 0.99);
        state.counters["max_ms"] = times.empty() ? 0 : std::ranges::max(times);
        state.counters["drawCalls_p99"] = Percentile(drawCalls, 0.99);
        state.counters["drawCalls_max"] = drawCalls.empty() ? 0 : std::ranges::max(drawCalls);
    }
};

// A new player, from the splash's button to the map of the first case. The frames keep a fixed length either way; in
// a window each one is drawn too.
class Game {
public:
    enum class Screen { None, Window };

    // A player who has played through the first levels, whom the map shows with its HUD and quest list; a new player
    // arrives with neither.
    explicit Game(Screen screen = Screen::None, int levelsPlayed = 2) {
        const std::string folder = m_data.Path().string();
        const char* arguments[] = {"map_benchmark", "--data-dir", folder.c_str()};
        m_commandLine.parse(3, arguments);
        m_application.emplace(m_program.ApplicationOptions(true));
        game::UseDeveloperBuild();
        standins::StandIns::Start().AcceptTermsUnseen();
        if (screen == Screen::Window) engine::Window::Open({.title = "map_benchmark", .verticalSync = false});
        m_program.Start(true);
        const Ref<dev::LevelSeries> series = dev::LevelSeries::Start(levelsPlayed, false);
        StepUntil([&] { return series->IsOver(); });
        if (static_cast<int>(series->Results().size()) != levelsPlayed)
            throw std::runtime_error("The first levels were not played");
        StepUntil([] {
            if (FTUE::IsBlocking()) FTUE::Instance()->Skip();
            if (const Ref<Popup> top = PopupHost::TopmostPopup(); top && !top->IsAppearing() && !top->IsDisappearing())
                top->Close();
            return PopupHost::Empty() && IsMapAtRest();
        });
        // Whatever the arrival started plays out.
        for (int frame = 0; frame < 120; ++frame) m_application->StepFrame();
        PrepareGlyphs();
    }

    // Gives the time on the processor that the frames took. The stand-in servers answer in real time while frames
    // come as fast as they go, so the wait is bounded by the clock on the wall; a condition never met fails the run
    // rather than letting it measure some other screen.
    double StepUntil(const std::function<bool()>& condition, std::string_view what = "the screen") {
        const double start = ProcessorSeconds();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline)
                throw std::runtime_error(fmt::format("The benchmark waited for {} in vain", what));
            m_application->StepFrame();
        }
        return ProcessorSeconds() - start;
    }

    // Steps one frame and gives the time on the processor that it took, until its batches would go to the graphics
    // library; the counts of what it would draw are then in Graphics::LastFrame.
    double MeasureFrame() {
        const double start = ProcessorSeconds();
        m_application->StepFrame();
        engine::Graphics::Measure();
        return (ProcessorSeconds() - start) * 1e3;
    }

    engine::Application& Application() { return *m_application; }

private:
    // A window draws the common glyphs' fields ahead, one a frame once a screen does not only wait, and a later start
    // reads them from the cache; without a window nothing asks for them until a measured frame does, which then draws a
    // screenful of them at once. The same glyphs are made here, before anything is measured.
    static void PrepareGlyphs() {
        const Ref<engine::Font> font = engine::Font::Default();
        for (char32_t character = U'!'; character <= U'~'; ++character) {
            for (const engine::Typeface::Glyph& glyph :
                 font->GetTypeface().Shape(std::u32string(1, character), 0, 1, false))
                font->ImageOf(glyph.id);
        }
    }

    test::TemporaryFolder m_data;
    CLI::App m_commandLine;
    GameProgram m_program{m_commandLine};
    std::optional<engine::Application> m_application;
};

// The map at rest with its HUD and quest list, its lamps flickering and water glinting. Each frame is timed on the
// processor from its start until the renderer would hand its batches to the graphics library.
void MapFrame(benchmark::State& state) {
    Summary summary;
    for (auto _ : state) {
        Game game;
        for (int frame = 0; frame < MAP_FRAMES; ++frame)
            summary.Add(game.MeasureFrame(), engine::Graphics::LastFrame());
    }
    summary.Report(state);
}
BENCHMARK(MapFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// A leaderboard of a hundred players over the map, the player among them, scrolled from end to end and back, a little
// every frame. The rows are built before the first measured frame.
void LeaderboardScroll(benchmark::State& state) {
    constexpr int ROWS = 100;
    Summary summary;
    for (auto _ : state) {
        Game game;
        const ContentTable content{
            {LeaderboardPopup::LEADERBOARD,
             LeaderboardPopup::GenerateDebugLeaderboard(ROWS / 2, ROWS, ROWS, LeaderboardView::LocalPlayerTag())},
            {LeaderboardPopup::END_TIME, FrameTime::UtcNow() + TimeSpan::FromSeconds(3600)}};
        const Ref<LeaderboardPopup> popup = PopupHost::Show<LeaderboardPopup>(content);
        Ref<LeaderboardView> board;
        game.StepUntil(
            [&] {
                board = popup ? popup->GetComponentInChildren<LeaderboardView>() : nullptr;
                return board && std::ssize(board->Views()) == ROWS && !popup->IsAppearing();
            },
            "the leaderboard's rows");
        if (!board->PlayerView()) throw std::runtime_error("The player has no row on the leaderboard");
        const Ref<ScrollView> scroller = popup->GetComponentInChildren<ScrollView>();
        for (int frame = 0; frame < MAP_FRAMES; ++frame) {
            scroller->SetVerticalNormalizedPosition(PingPong(frame));
            summary.Add(game.MeasureFrame(), engine::Graphics::LastFrame());
        }
    }
    summary.Report(state);
}
BENCHMARK(LeaderboardScroll)->Iterations(1)->Unit(benchmark::kMillisecond);

// The case file as its button on the map opens it, until it has appeared with its pages built: the work of the main
// thread, the first time and the times after.
Ref<CasePopup> OpenCaseFile(Game& game) {
    const Ref<CasePopup> popup = StoryMap::ShowCollectionPopup().As<CasePopup>();
    if (!popup) throw std::runtime_error("The map opened no case file");
    game.StepUntil([&] { return !popup || (!popup->IsFillingPages() && !popup->IsAppearing()); });
    if (!popup) throw std::runtime_error("The case file closed as it opened");
    return popup;
}

void CaseFileOpen(benchmark::State& state) {
    std::vector<double> opening;
    for (auto _ : state) {
        Game game;
        for (int time = 0; time < 3; ++time) {
            const double start = ProcessorSeconds();
            const Ref<CasePopup> popup = OpenCaseFile(game);
            opening.push_back(ProcessorSeconds() - start);
            popup->Close();
            game.StepUntil([] { return PopupHost::Empty() && IsMapAtRest(); });
        }
    }
    state.counters["first_open_s"] = opening.empty() ? 0 : opening.front();
    state.counters["open_max_s"] = opening.empty() ? 0 : std::ranges::max(opening);
}
BENCHMARK(CaseFileOpen)->Iterations(1)->Unit(benchmark::kMillisecond);

// The case file open over the map, its strip of pages swept from the first case to the last and back, and the boards
// of the case's own page scrolled meanwhile, a little every frame.
void CasePagesScroll(benchmark::State& state) {
    Summary summary;
    for (auto _ : state) {
        Game game;
        const Ref<CasePopup> popup = OpenCaseFile(game);
        const Ref<korvel::SnappingScrollRect> pages = popup->CasesScroller();
        if (!pages) throw std::runtime_error("The case file has no strip of pages");
        for (int frame = 0; frame < MAP_FRAMES; ++frame) {
            pages->StopMovement();
            pages->SetHorizontalNormalizedPosition(PingPong(frame));
            if (const Ref<NormalCaseView> page = popup->CurrentNormalCaseView(); page && page->CollectionScroller()) {
                const Ref<ScrollView> boards = page->CollectionScroller();
                boards->SetNormalizedPosition(boards->IsHorizontal() ? Axis::Horizontal : Axis::Vertical,
                                              PingPong(frame + 60));
            }
            summary.Add(game.MeasureFrame(), engine::Graphics::LastFrame());
        }
    }
    summary.Report(state);
}
BENCHMARK(CasePagesScroll)->Iterations(1)->Unit(benchmark::kMillisecond);

// From the map into a level until its board is on screen, and out of it until the map is at rest again: the work
// of the main thread in each direction.
void MapToLevelAndBack(benchmark::State& state) {
    std::vector<double> into;
    std::vector<double> back;
    for (auto _ : state) {
        Game game;
        for (int trip = 0; trip < 3; ++trip) {
            const double start = ProcessorSeconds();
            game.StepUntil([] { return WorldScene::Instance()->OpenLevel(1); }, "the map to open the level");
            game.StepUntil(IsLevelOnScreen, "the level");
            into.push_back(ProcessorSeconds() - start);
            game.StepUntil(
                [] {
                    if (FTUE::IsBlocking()) FTUE::Instance()->Skip();
                    return PopupHost::Empty();
                },
                "the level without popups");
            const double leave = ProcessorSeconds();
            // Leaving asks first.
            GameScene::Instance()->GameStateManager()->ExitLevel();
            game.StepUntil([] { return PopupHost::IsOpen<LevelExitPopup>(); }, "the question whether to leave");
            PopupHost::Get<LevelExitPopup>()->GiveUp();
            // The map is back once its arrival is over, or once it offers the level again.
            game.StepUntil(
                [] {
                    const Ref<WorldScene> scene = WorldScene::Instance();
                    return scene && !GameScene::Instance() && !SceneManager::Instance()->IsChangingScene() &&
                           ((!scene->IsEntryFlow() && scene->IsInputEnabled()) || !PopupHost::Empty());
                },
                "the map");
            back.push_back(ProcessorSeconds() - leave);
            // The next trip starts from the bare map.
            game.StepUntil(
                [] {
                    if (const Ref<Popup> top = PopupHost::TopmostPopup(); top && !top->IsDisappearing()) top->Close();
                    return PopupHost::Empty() && IsMapAtRest();
                },
                "the bare map");
        }
    }
    state.counters["into_level_max_s"] = into.empty() ? 0 : std::ranges::max(into);
    state.counters["back_to_map_max_s"] = back.empty() ? 0 : std::ranges::max(back);
}
BENCHMARK(MapToLevelAndBack)->Iterations(1)->Unit(benchmark::kMillisecond);

// What the map and a level's board hand to the graphics library in a real window, and how long a frame takes with
// it: the draw calls of each frame with one texture a batch and with eight, as a graphics card takes them. The two
// take turns, so that a change in the machine's load falls on both alike. Needs a display.
// A new player's map, which software rendering draws in reasonable time; it lacks the HUD of a later one.
void DrawnInWindow(benchmark::State& state) {
    constexpr int ROUNDS = 6, FRAMES = 40;
    Summary summaries[2];
    for (int round = 0; round <= ROUNDS; ++round) {
        for (const int way : {0, 1}) {
            engine::Graphics::SetTexturesPerBatch(way == 0 ? 1 : engine::Batch::MAX_TEXTURES);
            for (int frame = 0; frame < FRAMES; ++frame) {
                const double start = dev::WallSeconds();
                engine::Application::Current().StepFrame();
                // The first round only warms both ways up.
                if (round > 0) summaries[way].Add((dev::WallSeconds() - start) * 1000, engine::Graphics::LastFrame());
            }
        }
    }
    for (const int way : {0, 1}) {
        const std::string name = way == 0 ? "1" : "8";
        state.counters["drawCalls" + name + "_p50"] = Percentile(summaries[way].drawCalls, 0.5);
        state.counters["drawCalls" + name + "_max"] = std::ranges::max(summaries[way].drawCalls);
        state.counters["frame" + name + "_ms_p50"] = Percentile(summaries[way].times, 0.5);
        state.counters["frame" + name + "_ms_p90"] = Percentile(summaries[way].times, 0.9);
    }
}

bool HasDisplay(benchmark::State& state) {
    if (std::getenv("DISPLAY")) return true;
    state.SkipWithError("needs a display");
    return false;
}

void MapInWindow(benchmark::State& state) {
    for (auto _ : state) {
        if (!HasDisplay(state)) return;
        Game game(Game::Screen::Window, 0);
        DrawnInWindow(state);
    }
}
BENCHMARK(MapInWindow)->Iterations(1)->Unit(benchmark::kMillisecond);

// The board of the first level once its banner has gone, before the first move.
void BoardInWindow(benchmark::State& state) {
    for (auto _ : state) {
        if (!HasDisplay(state)) return;
        Game game(Game::Screen::Window, 0);
        game.StepUntil([] { return WorldScene::Instance()->OpenLevel(1); });
        game.StepUntil(IsLevelOnScreen);
        // Its lesson is read at once.
        game.StepUntil([] {
            if (FTUE::IsBlocking()) FTUE::Instance()->Skip();
            return !GameScene::Instance()->IsObjectivesBannerVisible() && !FTUE::IsBlocking();
        });
        DrawnInWindow(state);
    }
}
BENCHMARK(BoardInWindow)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillby
