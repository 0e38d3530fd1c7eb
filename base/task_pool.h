#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace quillby {

// Runs tasks on a fixed number of threads, starting them in the order they were given. A task may therefore wait for
// any task given before it, even with one thread. Destruction drops the tasks that have not started and waits for the
// others.
class TaskPool {
public:
    explicit TaskPool(int threads);
    ~TaskPool();

    // The future gives the task's result, or throws what it threw.
    template <class Task>
    auto Run(Task task) {
        auto packaged = std::make_shared<std::packaged_task<decltype(task())()>>(std::move(task));
        Enqueue([packaged] { (*packaged)(); });
        return packaged->get_future().share();
    }

private:
    void Enqueue(std::function<void()> task);
    void Work();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::function<void()>> m_queue;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

}  // namespace quillby
