#pragma once

#include <future>
#include <memory>
#include <vector>

#include "shared/rules/configuration_snapshot.h"

namespace quillby {
class TaskPool;
}

namespace quillby::rules {

struct InputLogSnapshot;

using LevelCopies = std::vector<std::unique_ptr<Gamelogic>>;

// A level at its beginning, with no one listening and no statistics, for the analyzer to play.
std::unique_ptr<Gamelogic> LoadLevelCopy(const ConfigurationSnapshot& configuration);

// Keeps copies of the running level caught up with it in the background, so that an analysis need not replay the whole
// level. The copies lie in buckets, each brought up to date by a task of its own. What a copy does depends only on the
// log that it is given, so the pool changes how long an analysis takes and never its result.
class GlPool {
public:
    struct Drawn {
        LevelCopies copies;
        int poolSize = 0;
        int updateCostMilliseconds = 0;
    };

    GlPool(ConfigurationSnapshot configuration, int simulationGlCount, int targetSimulations, int capacity,
           int taskCount);
    ~GlPool();

    // Fills `drawn` with the copies for one analysis, then tops the pool up. The future is ready once `drawn` is
    // filled. The pool must outlive the tasks.
    std::shared_future<void> DrawAndUpdate(TaskPool& tasks, std::shared_ptr<Drawn> drawn,
                                           std::shared_ptr<const InputLogSnapshot> log, int movesLeft);

private:
    struct Bucket {
        LevelCopies copies;
        int size = 0;  // How many it may make in all.
        int made = 0;
        int updateCostMilliseconds = 0;
    };

    void Draw(Drawn& drawn);
    int ApproximateRequiredActiveGamelogics(int movesLeft) const;
    void UpdateGlCopies(Bucket& bucket, int share, const InputLogSnapshot& log) const;

    ConfigurationSnapshot m_configuration;
    int m_simulationGlCount;
    int m_targetSimulations;
    std::vector<Bucket> m_buckets;
    std::vector<std::shared_future<void>> m_bucketTasks;
};

}  // namespace quillby::rules
