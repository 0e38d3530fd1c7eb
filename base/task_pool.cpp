/*
 * Worker threads share one queue under m_mutex, sleep on m_changed while it is empty, and leave
 * once the destructor sets m_stopping.
 */
#include "base/task_pool.h"

#include <algorithm>

namespace quillby {

TaskPool::TaskPool(int threads) {
    for (int count = 0; count < std::max(threads, 1); ++count) m_threads.emplace_back(&TaskPool::Work, this);
}

TaskPool::~TaskPool() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    for (std::thread& thread : m_threads) thread.join();
}

void TaskPool::Enqueue(std::function<void()> task) {
    {
        const std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(task));
    }
    m_changed.notify_one();
}

void TaskPool::Work() {
    while (true) {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        // Tested before the queue, so waiting tasks are dropped and their futures report a broken
        // promise.
        if (m_stopping) return;
        const std::function<void()> task = std::move(m_queue.front());
        m_queue.pop_front();
        // Lets other workers fetch tasks meanwhile, and lets the task itself call Run.
        lock.unlock();
        task();
    }
}

}  // namespace quillby
