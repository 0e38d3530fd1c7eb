/*
 * Plays each chosen level with each chosen seed by bot and reports load time, frame rate and
 * pooled copies per run. CoRun waits for the login, then runs CoPlay for one level and seed at a
 * time, and CoPlay enters the level through LevelRun. Meanwhile Sample fills two shared lists at
 * the end of every frame. LevelEnded cuts those lists in two: what was gathered before it becomes
 * the level's figures, and what comes after it belongs to the completion. CoPlay stores both
 * halves as one result, and ReportText prints them all at the end.
 */
#include "tools/dev/performance_benchmark.h"

#include <algorithm>
#include <numeric>

#include "framework/runtime/scene_object_pool.h"
#include "game/backend/login/player_login_system.h"
#include "game/flow_api/game_flow.h"
#include "game/flow_api/world_scene_data.h"
#include "game/level/game_scene.h"
#include "game/level/game_state_manager.h"
#include "game/scene_manager/scene_manager.h"
#include "game/services/game_events.h"
#include "game/tutorial/ftue.h"
#include "shared/config/board/level_configuration.h"
#include "shared/rules/gamelogic.h"
#include "tools/dev/launch_timer.h"
#include "tools/dev/level_run.h"
#include "tools/panels/debug_popups.h"

namespace quillby::dev {

using namespace game;

namespace {

// Room reserved in each sample list before a level is played, about 68 seconds at 60 frames a
// second. It is no limit, as a longer run grows the lists.
constexpr std::size_t SAMPLE_CAPACITY = 4096;

}  // namespace

Ref<PerformanceBenchmarkRunner> PerformanceBenchmarkRunner::Start(Options options) {
    const Ref<PerformanceBenchmarkRunner> runner =
        SceneObject::Create("PerformanceBenchmarkRunner")->AddComponent<PerformanceBenchmarkRunner>();
    KeepAcrossScenes(runner);
    runner->m_options = std::move(options);
    // Both subscriptions hold the bare pointer of the runner, so OnDestroyed has to undo each of
    // them.
    EventManager::Register<GameEvents::Ingame::LevelEnded>(runner.Get(), &PerformanceBenchmarkRunner::LevelEnded);
    OnFrame(FramePhase::EndOfFrame).Add(runner.Get(), [runner = runner.Get()] { runner->Sample(); });
    RunRoutine(runner, runner->CoRun());
    return runner;
}

void PerformanceBenchmarkRunner::OnDestroyed() {
    EventManager::Unregister<GameEvents::Ingame::LevelEnded>(this, &PerformanceBenchmarkRunner::LevelEnded);
    OnFrame(FramePhase::EndOfFrame).RemoveAll(this);
}

// Takes its own copy, since it sorts. An empty list gives the default Stats. The median of an even
// count is the mean of the middle two: with 4 samples middle is 1, so samples 1 and 2 are
// averaged; with 5 it is 2, the sample itself.
PerformanceBenchmarkRunner::Stats PerformanceBenchmarkRunner::StatsOf(std::vector<float> samples) {
    if (samples.empty()) return {};
    std::ranges::sort(samples);
    const std::size_t middle = (samples.size() - 1) / 2;
    return {.min = samples.front(),
            .max = samples.back(),
            .average = std::accumulate(samples.begin(), samples.end(), 0.0f) / static_cast<float>(samples.size()),
            .median = samples.size() % 2 == 1 ? samples[middle] : (samples[middle] + samples[middle + 1]) / 2};
}

std::string PerformanceBenchmarkRunner::ReportText(const std::vector<BenchmarkResults>& results) {
    std::string text;
    const auto line = [&text](const std::string& title, const Stats& stats) {
        text += fmt::format("      - {}: {:.1f} ({:.1f}-{:.1f}, median: {:.1f})\n", title, stats.average, stats.min,
                            stats.max, stats.median);
    };
    for (std::size_t i = 0; i < results.size(); ++i) {
        const BenchmarkResults& result = results[i];
        // A level's heading is printed only where the name changes, so this relies on CoRun
        // playing all the seeds of a level in a row.
        if (i == 0 || results[i - 1].levelName != result.levelName) text += "  * Level: " + result.levelName + "\n";
        text += fmt::format("    - Seed: {}{}\n", result.seed, result.isFailed ? " (failed)" : "");
        text += fmt::format("      - Load time: {:.1f}\n", result.loadTime);
        line("Level FPS", result.levelFps);
        line("Level Instantiations", result.levelInstantiations);
        line("Completion FPS", result.levelCompleteFps);
        line("Completion Instantiations", result.levelCompleteInstantiations);
    }
    return text;
}

// After each frame: its rate by the clock on the wall, which a fixed step leaves as it is, and the pool's new copies.
void PerformanceBenchmarkRunner::Sample() {
    const double now = WallSeconds();
    // The last time moves on even when the frame is not recorded, so the first sample of a level
    // covers one frame and not the time since the last level. A frame of 0.02 s counts as 50.
    const double frame = now - std::exchange(m_lastFrameTime, now);
    if (!GameScene::Instance() || frame <= 0) return;
    m_fpsSamples.push_back(static_cast<float>(1 / frame));
    const Ref<SceneObjectPool> pool = SceneObjectPool::Instance();
    // The pool's count belongs to the frame stamped on it. With an older stamp nothing was copied
    // in this frame, and 0 is recorded, so both lists stay equally long.
    const bool isThisFrame = pool && pool->Stats().frame == FrameTime::FrameCount();
    m_instantiationSamples.push_back(isThisFrame ? static_cast<float>(pool->Stats().count) : 0);
}

void PerformanceBenchmarkRunner::LevelEnded(bool isCompleted) {
    // Only the first end of a run counts. CoPlay also calls this itself, and a second call would
    // overwrite the level's figures with those of the completion.
    if (m_hasLevelEnded) return;
    m_hasLevelEnded = true;
    m_isLevelCompleted = isCompleted;
    m_levelFps = StatsOf(std::exchange(m_fpsSamples, {}));
    m_levelInstantiations = StatsOf(std::exchange(m_instantiationSamples, {}));
}

Steps PerformanceBenchmarkRunner::CoRun() {
    co_yield Co::WaitUntil(PlayerLoginSystem::HasFinished);
    const double started = WallSeconds();
    for (const int level : m_options.levels) {
        for (const int seed : m_options.seeds) co_yield CoPlay(level, seed);
    }
    const std::string header = fmt::format("Benchmark finished in {:.1f} minutes", (WallSeconds() - started) / 60);
    const std::string report = ReportText(m_results);
    Log::Info("{}:\n{}", header, report);
    fmt::print("{}:\n{}", header, report);
    std::fflush(stdout);
    const Ref<panels::DebugPopup> results = panels::DebugPopup::Show("Results", header);
    m_isOver = true;
    if (m_options.quitsWhenDone) {
        Application::Quit();
        co_return;
    }
    // The last level stays on the screen behind the results; the map comes back once they are read.
    co_yield Co::WaitUntil([results] { return !results; });
    LoadWorldScene(std::nullopt, {});
    Destroy(GetSceneObject());
}

Steps PerformanceBenchmarkRunner::CoPlay(int level, int seed) {
    m_hasLevelEnded = false;
    m_isLevelCompleted = false;
    m_levelFps = m_levelInstantiations = {};
    // Counts as failed until the end of the run shows otherwise, so a level that cannot be entered
    // is reported as failed with zero figures.
    BenchmarkResults result{.levelName = fmt::format("Level {}", level), .seed = seed, .isFailed = true};
    const Ref<GameScene> previous = GameScene::Instance();
    const double loading = WallSeconds();
    try {
        LevelRun::EnterLevel({.number = level, .seed = seed, .useBot = true});
    } catch (const std::exception& error) {
        Log::Error("Benchmark, level {}: {}", level, error.what());
        m_results.push_back(result);
        co_return;
    }
    // The scene of the run before may still be there with its level loaded. Without the comparison
    // the wait could end on it at once, and the load time would be far too short.
    co_yield Co::WaitUntil([previous] {
        const Ref<GameScene> scene = GameScene::Instance();
        return scene && scene != previous && scene->GameStateManager()->IsLevelLoaded();
    });
    result.loadTime = static_cast<float>(WallSeconds() - loading);
    const Ref<GameStateManager> session = GameScene::Instance()->GameStateManager();
    result.levelName = session->LevelConfiguration().name;
    session->SetTobbinSeed(seed);
    session->SetTobbinEnabled(true);
    // Sample records as soon as any level scene exists, so frames from the loading are dropped
    // here.
    m_fpsSamples.clear();
    m_instantiationSamples.clear();
    m_fpsSamples.reserve(SAMPLE_CAPACITY);
    m_instantiationSamples.reserve(SAMPLE_CAPACITY);

    // The completion ends where the level would hand over to what follows it: its turn is over.
    const double start = FrameTime::Now();
    // A lost level is over as soon as its end is known, while a won one goes on until its turn has
    // ended, which gives the completion its samples.
    const auto isOver = [this, &session] {
        return !session || (m_hasLevelEnded && (!m_isLevelCompleted || session->HasTurnEnded()));
    };
    while (!isOver() && FrameTime::Now() - start < RUN_TIMEOUT_SECONDS) {
        if (FTUE::IsBlocking()) FTUE::Instance()->Skip();
        // Out of moves is the end of the run too: the bot buys none.
        if (session->HasTurnEnded() && session->Gamelogic()->IsLevelFailed()) LevelEnded(false);
        // Popups are closed only while the level is being played. Those that come after its end
        // stay up during the completion and are closed once the result is stored.
        if (!m_hasLevelEnded && !PopupHost::Empty()) PopupHost::CloseAll();
        co_yield {};
    }
    result.isFailed = !(m_hasLevelEnded && m_isLevelCompleted && session);
    // After a timeout no end was reported, so the samples are booked as the level's here, and the
    // completion's figures below come out as zeros.
    if (!m_hasLevelEnded) LevelEnded(false);
    result.levelFps = m_levelFps;
    result.levelInstantiations = m_levelInstantiations;
    result.levelCompleteFps = StatsOf(std::exchange(m_fpsSamples, {}));
    result.levelCompleteInstantiations = StatsOf(std::exchange(m_instantiationSamples, {}));
    m_results.push_back(std::move(result));
    if (!PopupHost::Empty()) PopupHost::CloseAll();
}

}  // namespace quillby::dev
