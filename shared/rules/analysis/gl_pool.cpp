/*
 * Keeps spare copies of a level in buckets and hands them out for analyses. Each call queues one
 * drawing task, followed by one update task per bucket that makes more copies and replays the log
 * on them. The buckets have no lock: waiting on futures keeps a drawing and the updates around it
 * from touching them at once.
 */
#include "shared/rules/analysis/gl_pool.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "base/task_pool.h"
#include "shared/config/board/lists.h"
#include "shared/rules/analysis/input_log_snapshot.h"
#include "shared/rules/gamelogic.h"

namespace quillby::rules {

std::unique_ptr<Gamelogic> LoadLevelCopy(const ConfigurationSnapshot& configuration) {
    auto copy = std::make_unique<Gamelogic>(configuration);
    copy->SetIsLevelAnalyzer(true);
    return copy;
}

GlPool::GlPool(ConfigurationSnapshot configuration, int simulationGlCount, int targetSimulations, int capacity,
               int taskCount)
    : m_configuration(std::move(configuration)),
      m_simulationGlCount(simulationGlCount),
      m_targetSimulations(targetSimulations),
      m_buckets(std::max(taskCount, 1)) {
    // Shares the capacity out without losing the remainder: 10 over 4 buckets gives sizes 3, 3, 2
    // and 2. There is at least one bucket, which the divisions by the bucket count rely on.
    for (int remaining = Count(m_buckets); remaining > 0; --remaining) {
        m_buckets[remaining - 1].size = capacity / remaining;
        capacity -= capacity / remaining;
    }
}

GlPool::~GlPool() = default;

std::shared_future<void> GlPool::DrawAndUpdate(TaskPool& tasks, std::shared_ptr<Drawn> drawn,
                                               std::shared_ptr<const InputLogSnapshot> log, int movesLeft) {
    // The drawing takes over the previous round's update futures and waits for them, because they
    // may still be changing the buckets. The exchange also empties the list for the new round.
    const std::shared_future<void> drawing = tasks.Run([this, drawn, updates = std::exchange(m_bucketTasks, {})] {
        for (const std::shared_future<void>& update : updates) update.wait();
        Draw(*drawn);
    });
    for (Bucket& bucket : m_buckets) {
        m_bucketTasks.push_back(tasks.Run([this, &bucket, drawing, drawn, log, movesLeft] {
            drawing.wait();
            // Must be read after the wait, since the drawing fills `poolSize`. The share rounds
            // up, so a target of 10 over 4 buckets asks each for 3.
            const int target = std::max(drawn->poolSize, ApproximateRequiredActiveGamelogics(movesLeft));
            UpdateGlCopies(bucket, (target + Count(m_buckets) - 1) / Count(m_buckets), *log);
        }));
    }
    return drawing;
}

void GlPool::Draw(Drawn& drawn) {
    // Starts after the copies that the caller already put in, so only the gap is filled. An empty
    // bucket gets a fresh copy, which has the whole log still to replay.
    for (int index = Count(drawn.copies); index < m_simulationGlCount; ++index) {
        LevelCopies& held = m_buckets[index % Count(m_buckets)].copies;
        if (held.empty()) held.push_back(LoadLevelCopy(m_configuration));
        drawn.copies.push_back(std::move(held.back()));
        held.pop_back();
    }
    for (const Bucket& bucket : m_buckets) {
        drawn.poolSize += Count(bucket.copies);
        // The buckets are updated by separate tasks, so the slowest one is reported, not the sum.
        // The figure comes from the round before this drawing.
        drawn.updateCostMilliseconds = std::max(drawn.updateCostMilliseconds, bucket.updateCostMilliseconds);
    }
}

// One analysis, and half of those that the rest of the level is expected to need.
int GlPool::ApproximateRequiredActiveGamelogics(int movesLeft) const {
    const float remaining =
        static_cast<float>(movesLeft) / static_cast<float>(m_configuration.levelConfiguration->turns);
    const float copies = static_cast<float>(m_simulationGlCount);
    // With 10 of 20 turns left, 4 target simulations and 3 copies for each, this is 0.5 * 4 * 0.5
    // * 3 + 3 = 6.
    return static_cast<int>(std::ceil(remaining * static_cast<float>(m_targetSimulations) * 0.5f * copies + copies));
}

void GlPool::UpdateGlCopies(Bucket& bucket, int share, const InputLogSnapshot& log) const {
    const auto start = std::chrono::steady_clock::now();
    for (; bucket.made < bucket.size && Count(bucket.copies) < share; ++bucket.made) {
        bucket.copies.push_back(LoadLevelCopy(m_configuration));
    }
    // Older copies are brought forward too. Whether they arrive is not checked here, since
    // `RunCandidateCascade` tests that before it uses a copy.
    for (const std::unique_ptr<Gamelogic>& copy : bucket.copies) log.FastForward(*copy);
    bucket.updateCostMilliseconds =
        static_cast<int>((std::chrono::steady_clock::now() - start) / std::chrono::milliseconds(1));
}

}  // namespace quillby::rules
