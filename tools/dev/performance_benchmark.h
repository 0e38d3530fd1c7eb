#pragma once

#include <string>
#include <vector>

#include "game/prelude.h"

namespace quillby::dev {

// Lets the bot play each of a few saga levels once for every seed, and measures for each run how long the level took
// to load, and the frame rate and the pooled objects created a frame, apart for the play and for the completion that
// follows. A run that the bot loses or never finishes is recorded as failed, and the next one goes on. At the end it
// logs and prints the report and shows its duration; once that is closed the map opens again and the runner goes.
//
//     PerformanceBenchmarkRunner::Start({.levels = {13, 16}, .seeds = {1, 2}});
class PerformanceBenchmarkRunner : public korvel::Behaviour {
public:
    struct Stats {
        float min = 0, max = 0, average = 0, median = 0;
        bool operator==(const Stats&) const = default;
    };

    struct BenchmarkResults {
        std::string levelName;
        int seed = 0;
        float loadTime = 0;
        Stats levelFps, levelCompleteFps, levelInstantiations, levelCompleteInstantiations;
        bool isFailed = false;  // lost, or not over in time
    };

    struct Options {
        std::vector<int> levels = {13, 16, 20};  // in the saga
        std::vector<int> seeds = {1, 2, 3};
        bool quitsWhenDone = false;
    };

    // Game-clock seconds after which a run that has not ended counts as failed.
    static constexpr double RUN_TIMEOUT_SECONDS = 300;

    static korvel::Ref<PerformanceBenchmarkRunner> Start(Options options);

    static Stats StatsOf(std::vector<float> samples);
    static std::string ReportText(const std::vector<BenchmarkResults>& results);

    const std::vector<BenchmarkResults>& Results() const { return m_results; }
    // The report is out.
    bool IsOver() const { return m_isOver; }

    void OnDestroyed() override;

private:
    korvel::Steps CoRun();
    korvel::Steps CoPlay(int level, int seed);
    void Sample();
    void LevelEnded(bool isCompleted);

    Options m_options;
    std::vector<BenchmarkResults> m_results;
    std::vector<float> m_fpsSamples;
    std::vector<float> m_instantiationSamples;
    double m_lastFrameTime = 0;
    bool m_hasLevelEnded = false;
    bool m_isLevelCompleted = false;
    bool m_isOver = false;
    Stats m_levelFps, m_levelInstantiations;
};

}  // namespace quillby::dev
