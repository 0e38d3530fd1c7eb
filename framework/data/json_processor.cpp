#include "framework/data/json_processor.h"

#include <algorithm>
#include <iterator>

#include "engine/application.h"
#include "engine/scene/frame_time.h"

namespace quillby::korvel {

JsonProcessor::~JsonProcessor() {
    StopWorker();
}

void JsonProcessor::Queue(Task task) {
    const auto processor = Instance();
    if (!processor) return;
    if (!processor->m_workerThread.joinable()) {
        processor->m_workerThread = std::thread(&JsonProcessor::Work, processor.Get());
        processor->RegisterUpdate();
    }
    const std::scoped_lock lock(processor->m_mutex);
    processor->m_workQueue.push_back(std::move(task));
    processor->m_changed.notify_all();
}

void JsonProcessor::Work() {
    std::unique_lock lock(m_mutex);
    while (true) {
        m_changed.wait(lock, [this] { return m_isStopping || !m_workQueue.empty(); });
        if (m_isStopping) return;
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
    std::unique_lock lock(m_mutex);
    if (FrameTime::IsFixedStep()) m_changed.wait(lock, [this] { return !m_isWorking && m_workQueue.empty(); });
    const std::vector<Task> finished = std::exchange(m_finishedTasks, {});
    lock.unlock();
    for (const Task& task : finished) Guarded(task.callBack);
}

void JsonProcessor::OnDestroyed() {
    StopWorker();
    SingletonBehaviour::OnDestroyed();
}

void JsonProcessor::StopWorker() {
    if (!m_workerThread.joinable()) return;
    {
        const std::scoped_lock lock(m_mutex);
        m_isStopping = true;
    }
    m_changed.notify_all();
    m_workerThread.join();
}

}  // namespace quillby::korvel
