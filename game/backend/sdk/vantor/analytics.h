#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/ordered_map.h"
#include "game/backend/sdk/vantor/async_service.h"

namespace quillby::game::Vantor {

// Carries events to the cloud. They wait in a file until the cloud has taken them, so neither a spell offline nor the
// end of the program loses any. The file is written on a thread of its own, in order, so that a slow disk never holds
// up a frame; the service's end waits for it. There is one at a time.
class Analytics : public AsyncService {
public:
    using Parameters = OrderedMap<std::string, std::string>;

    static constexpr double FIRST_SEND_SECONDS = 10;
    static constexpr double SEND_INTERVAL_SECONDS = 60;
    static constexpr double SESSION_TIMEOUT_SECONDS = 600;
    // Beyond this the oldest are dropped, so that a device that stays offline does not fill up.
    static constexpr size_t MAX_QUEUED_EVENTS = 5000;

    explicit Analytics(Session& session);
    ~Analytics() override;

    void Log(std::string_view eventName, const Parameters& parameters = {});
    void LogPostInstallEvent(std::string_view eventName);

    // For the SDK's own events, which are dropped while there is no service.
    static void LogSdkEvent(std::string_view eventName, const Parameters& parameters);

private:
    void Update();
    void OnActivated();
    void OnSuspended();
    void AnnounceSession();
    void SendQueuedEvents();
    void Drop(size_t count);
    void Store(std::function<void()> write);

    Ref<Session> m_session;
    std::deque<std::string> m_queue;  // Each a line of JSON, as in the file.
    double m_nextSendTime = 0;
    size_t m_eventsPerSend;
    bool m_isSending = false;
    std::optional<DateTime> m_suspendedAt;
    struct Writer;
    std::unique_ptr<Writer> m_writer;
};

}  // namespace quillby::game::Vantor
