/*
 * Hands tasks from a queue to one worker thread and brings their callbacks back through OnUpdate.
 * The worker takes all waiting tasks as a batch, runs them in order and moves them to the finished
 * list, which the next update empties. One mutex guards both lists and the two flags.
 */
#include "framework/data/json_processor.h"

#include <algorithm>
#include <condition_variable>
#include <iterator>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/application.h"
#include "engine/scene/frame_time.h"

namespace quillby::korvel {

struct JsonProcessor::Worker {
    void Work();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Task> m_workQueue;
    std::vector<Task> m_finishedTasks;
    bool m_isWorking = false;
    bool m_isStopping = false;
    std::thread m_workerThread;
};

JsonProcessor::JsonProcessor() : m_worker(std::make_unique<Worker>()) {}

JsonProcessor::~JsonProcessor() {
    StopWorker();
}

void JsonProcessor::Queue(Task task) {
    const auto processor = Instance();
    // Without an instance the task is dropped and its callback never runs.
    if (!processor) return;
    Worker& worker = *processor->m_worker;
    // The thread and the updates start with the first task, so a processor that is never used
    // costs neither.
    if (!worker.m_workerThread.joinable()) {
        worker.m_workerThread = std::thread(&Worker::Work, &worker);
        processor->RegisterUpdate();
    }
    const std::scoped_lock lock(worker.m_mutex);
    worker.m_workQueue.push_back(std::move(task));
    worker.m_changed.notify_all();
}

void JsonProcessor::Worker::Work() {
    std::unique_lock lock(m_mutex);
    while (true) {
        m_changed.wait(lock, [this] { return m_isStopping || !m_workQueue.empty(); });
        if (m_isStopping) return;
        // The batch leaves the queue under the lock but runs without it, so Queue never waits for
        // a running task.
        std::vector<Task> batch = std::exchange(m_workQueue, {});
        m_isWorking = true;
        lock.unlock();
        for (const Task& task : batch) {
            try {
                task.run();
            } catch (...) {
                // The task's result stays empty, which is how its caller learns of it. Whatever was thrown, the
                // thread goes on: the tasks behind this one, server answers among them, still wait for it.
            }
        }
        lock.lock();
        std::ranges::move(batch, std::back_inserter(m_finishedTasks));
        m_isWorking = false;
        m_changed.notify_all();
        engine::WakeMainThread();
    }
}

void JsonProcessor::OnUpdate() {
    Worker& worker = *m_worker;
    std::unique_lock lock(worker.m_mutex);
    if (FrameTime::IsFixedStep()) {
        // An empty queue is not enough: the worker empties it before it runs the batch, and
        // m_isWorking covers that time.
        worker.m_changed.wait(lock, [&worker] { return !worker.m_isWorking && worker.m_workQueue.empty(); });
    }
    const std::vector<Task> finished = std::exchange(worker.m_finishedTasks, {});
    // Callbacks run unlocked because they may queue further tasks, which would lock the same mutex
    // again.
    lock.unlock();
    for (const Task& task : finished) Guarded(task.callBack);
}

void JsonProcessor::OnDestroyed() {
    StopWorker();
    SingletonBehaviour::OnDestroyed();
}

void JsonProcessor::StopWorker() {
    Worker& worker = *m_worker;
    // After the join the thread is no longer joinable, so the destructor may call this again after
    // OnDestroyed.
    if (!worker.m_workerThread.joinable()) return;
    {
        const std::scoped_lock lock(worker.m_mutex);
        // Set under the lock, or the worker could miss the notification between its check and its
        // wait. Tasks still in the queue are then not run.
        worker.m_isStopping = true;
    }
    worker.m_changed.notify_all();
    worker.m_workerThread.join();
}

}  // namespace quillby::korvel
