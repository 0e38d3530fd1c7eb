#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/files.h"
#include "base/record/record.h"
#include "framework/runtime/singleton.h"

namespace quillby::korvel {

// Reads and writes JSON on a thread of its own, so that large documents never hold up a frame. Callbacks come on the
// main thread, in a later update and in order of submission. Any failure gives them nothing, and is not logged.
// Under a fixed step the next update waits for the work, so that a run takes the same frames every time.
class JsonProcessor : public SingletonBehaviour<JsonProcessor> {
public:
    JsonProcessor();
    ~JsonProcessor() override;

    // Takes the record by value; pass a shared_ptr to one that is large and will not change meanwhile.
    template <class T>
    static void Serialize(T record, Callback<std::optional<std::string>> callback) {
        const auto kept = std::make_shared<T>(std::move(record));
        Submit<std::optional<std::string>>([kept] { return ToJson(*kept); }, std::move(callback));
    }

    template <class T>
    static void Deserialize(std::string json, Callback<std::shared_ptr<T>> callback) {
        Submit<std::shared_ptr<T>>([json = std::move(json)] { return FromJson<std::shared_ptr<T>>(json); },
                                   std::move(callback));
    }

    template <class T>
    static void DeserializeFromFile(Path file, Callback<std::shared_ptr<T>> callback) {
        Submit<std::shared_ptr<T>>([file = std::move(file)] { return FromJson<std::shared_ptr<T>>(ReadFile(file)); },
                                   std::move(callback));
    }

    void OnUpdate() override;

protected:
    void OnDestroyed() override;

private:
    struct Task {
        std::function<void()> run;
        std::function<void()> callBack;
    };

    template <class Result, class Work>
    static void Submit(Work work, Callback<Result> callback) {
        const auto result = std::make_shared<Result>();
        Queue({[result, work = std::move(work)] { *result = work(); },
               [result, callback = std::move(callback)] { callback(std::move(*result)); }});
    }

    // The thread and the queues that it shares with the main thread.
    struct Worker;

    static void Queue(Task task);
    void StopWorker();

    std::unique_ptr<Worker> m_worker;
};

}  // namespace quillby::korvel
