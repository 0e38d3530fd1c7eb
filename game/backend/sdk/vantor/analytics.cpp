/*
 * Queues events as lines of JSON, mirrors the queue in a file and sends it in batches from the
 * front. Log adds to both the queue and the file, Update decides when to send, and an accepted
 * batch is removed by Drop, which rewrites the file. The queue is changed by the service's own
 * calls, while file work goes to a single writer thread in the order it was asked for. Events left
 * in the file are read back by the next instance.
 */
#include "game/backend/sdk/vantor/analytics.h"

#include <future>
#include <stdexcept>

#include "base/crypto.h"
#include "base/task_pool.h"
#include "base/text.h"
#include "engine/platform/device.h"
#include "game/backend/sdk/vantor/application.h"
#include "game/backend/sdk/vantor/runtime.h"
#include "game/backend/sdk/vantor/session.h"

namespace quillby::game::Vantor {
namespace {

constexpr size_t EVENTS_PER_SEND = 500;
constexpr int BAD_REQUEST = 400;

Path QueueFile() {
    return NimbexSDK::StorageFolder() / "analytics.bin";
}

// Filters the lines read back from the file. SendQueuedEvents parses queued lines without catching
// errors, so a damaged one must not get into the queue.
bool IsEvent(const std::string& line) {
    try {
        return Json::Parse(line).Find("type") != nullptr;
    } catch (const JsonError&) {
        return false;
    }
}

// Events that do not reach the file are still sent, if the game lasts that long.
void TryToStore(const std::function<void()>& write) {
    try {
        write();
    } catch (const FileError& error) {
        Log::Warning("Analytics events are not being kept: {}", error.what());
    }
}

}  // namespace

struct Analytics::Writer {
    TaskPool thread{1};
    std::shared_future<void> last;
};

Analytics::Analytics(Session& session)
    : m_session(&session),
      m_nextSendTime(FrameTime::Realtime() + FIRST_SEND_SECONDS),
      m_eventsPerSend(EVENTS_PER_SEND),
      m_writer(std::make_unique<Writer>()) {
    Runtime& runtime = Runtime::Get();
    if (runtime.analytics) throw std::logic_error("Only one analytics service may exist at a time");
    runtime.analytics = this;
    runtime.Updated.Add(this, &Analytics::Update);
    runtime.Activated.Add(this, &Analytics::OnActivated);
    runtime.Suspended.Add(this, &Analytics::OnSuspended);

    // Must come before the first Log, so that events from the last run stay ahead of the new ones.
    const std::string stored = TryReadFile(QueueFile()).value_or("");
    std::ranges::copy_if(Split(stored, '\n'), std::back_inserter(m_queue), IsEvent);
    const bool wasCutShort = !stored.empty() && !stored.ends_with('\n');
    // Removes no event but rewrites the file from the queue. Without this the next line would be
    // appended to the unfinished one and both would be lost.
    if (wasCutShort) Drop(0);

    AnnounceSession();
    Log("sdk_system_info", {{"sdk_version", std::string(NimbexSDK::VERSION)}, {"os", Device::OperatingSystem()}});
}

// With one thread running tasks in order, waiting for the last one means that all the earlier
// writes are done too.
Analytics::~Analytics() {
    if (m_writer->last.valid()) m_writer->last.wait();
}

// The tasks run one after another, so that the file takes each change in the order made.
void Analytics::Store(std::function<void()> write) {
    m_writer->last = m_writer->thread.Run([write = std::move(write)] { TryToStore(write); });
}

void Analytics::Log(std::string_view eventName, const Parameters& parameters) {
    // A full queue loses its oldest tenth, which spares a rewrite of the file for every further
    // event. During a send the front must stay put, because the answer drops `count` events from
    // there; the queue may then grow past the limit.
    if (!m_isSending && m_queue.size() >= MAX_QUEUED_EVENTS) Drop(MAX_QUEUED_EVENTS / 10);

    const Json event = Json::MakeObject({{"type", eventName},
                                         {"timestamp", FrameTime::UtcNow().UnixMilliseconds()},
                                         {"tz", int(FrameTime::WallClock().UtcOffset().TotalSeconds())},
                                         {"parameters", ToJsonValue(parameters)}});
    m_queue.push_back(event.Dump());
    Store([file = QueueFile(), line = m_queue.back() + '\n'] {
        std::error_code missing;
        // Measured before the append, so that a failed write can be cut back to this size, or to 0
        // if there was no file.
        const std::uintmax_t size = std::filesystem::file_size(file, missing);
        try {
            AppendToFile(file, line);
        } catch (const FileError&) {
            // What part of the line reached the file would run into the next, which would then read as damaged.
            std::error_code ignored;
            std::filesystem::resize_file(file, missing ? 0 : size, ignored);
            throw;
        }
    });
}

void Analytics::LogPostInstallEvent(std::string_view eventName) {
    Log("attribution_info", {{"event", std::string(eventName)}});
}

// Lets other services log without holding an instance; with no analytics service the event is
// dropped silently.
void Analytics::LogSdkEvent(std::string_view eventName, const Parameters& parameters) {
    if (const Ref<Analytics> analytics = Runtime::Get().analytics) analytics->Log(eventName, parameters);
}

void Analytics::OnActivated() {
    // Taken and cleared together, so one suspension is counted once. An activation with no
    // suspension before it announces no new session.
    const std::optional<DateTime> suspendedAt = std::exchange(m_suspendedAt, std::nullopt);
    if (suspendedAt && (FrameTime::UtcNow() - *suspendedAt).TotalSeconds() > SESSION_TIMEOUT_SECONDS) AnnounceSession();
    Log("App Comes Foreground");
}

void Analytics::OnSuspended() {
    m_suspendedAt = FrameTime::UtcNow();
    Log("App Goes Background");
}

void Analytics::AnnounceSession() {
    Log("session_started", {{"session_id", NewUuid()}});
}

// While the queue is empty or the session is not initialized, the send time is not moved on, so a
// send that is already due goes out at the first update that allows it.
void Analytics::Update() {
    if (m_isSending || FrameTime::Realtime() < m_nextSendTime) return;
    if (m_queue.empty() || !m_session || !m_session->IsInitialized()) return;
    // Set before the answer is known, so a failed send is tried again after the interval and not
    // at the next update.
    m_nextSendTime = FrameTime::Realtime() + SEND_INTERVAL_SECONDS;
    SendQueuedEvents();
}

void Analytics::SendQueuedEvents() {
    const size_t count = std::min(m_queue.size(), m_eventsPerSend);
    Json events = Json::MakeArray();
    for (size_t index = 0; index < count; ++index) events.Push(Json::Parse(m_queue[index]));
    const Json batch = Json::MakeObject({{"accessToken", m_session->GetAccessToken().m_accesstoken},
                                         {"appEnv", m_session->GetEncodedAppEnvironment()},
                                         {"events", std::move(events)}});

    const auto onAnswer = [this, count](const std::string&) {
        m_isSending = false;
        Drop(count);
        // A full batch suggests that more is waiting, so the next update sends at once: 1200
        // events go as 500, 500 and 200. The comparison must come before the size is reset below.
        if (count == m_eventsPerSend) m_nextSendTime = 0;
        m_eventsPerSend = EVENTS_PER_SEND;
    };
    // Holds a Ref and not a bare pointer, as the failure may arrive after the service has gone.
    const auto onFailure = [self = Ref(this), count](const Failure& failure) {
        if (!self) return;
        self->m_isSending = false;
        // Any other failure keeps the events and the batch size, and the same events go again
        // later.
        if (failure.status != BAD_REQUEST) return;
        // What the cloud will never take must not hold up all that follows. It refuses a post for one event, so the
        // post is halved until that one goes alone, and only it is dropped.
        if (count == 1) return self->Drop(count);
        // Repeated refusals shrink a batch of 500 to 250, 125, 62 and so on down to 1; the first
        // success restores the full size.
        self->m_eventsPerSend = count / 2;
    };
    m_isSending = true;
    SendForPlayer(m_session,
                  {.method = "POST",
                   .service = "analytics",
                   .version = 2,
                   .path = "events/player",
                   .body = Json::MakeObject({{"batches", Json::MakeArray({batch})}}),
                   .gzip = true},
                  onAnswer, onFailure);
}

// Removes events from the front, so `count` must not exceed the queue's size. The remaining lines
// are copied here, which means the writer thread never reads the queue itself, and the rewrite
// runs after any appends already asked for.
void Analytics::Drop(size_t count) {
    m_queue.erase(m_queue.begin(), m_queue.begin() + static_cast<ptrdiff_t>(count));
    std::string lines;
    for (const std::string& line : m_queue) lines += line + '\n';
    Store([file = QueueFile(), lines = std::move(lines)] { WriteFileAtomically(file, lines); });
}

}  // namespace quillby::game::Vantor
