#pragma once

#include <string>
#include <vector>

#include "base/record/enumeration.h"
#include "engine/scene/callback.h"

namespace quillby::engine {

// The kinds that a developer's log tells apart. An exception is what the engine caught on the game's behalf.
ENUMERATION(LogKind, Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4);

struct LogMessage {
    LogKind kind = LogKind::Log;
    std::string message;
    std::string stackTrace;  // Where it was logged, innermost call first.
};

// Hands what the main thread logs to its listeners, with its kind and where it was said, one message at a time. What a
// listener logs meanwhile comes after the message in hand, so that none is called inside itself and none is lost.
// Other threads' messages stay out of it.
class LogMessages {
public:
    // The application calls it first, so that the messages from before the first listener are kept for it.
    static void Start();
    static Signal<const LogMessage&>& Received();
    // What was logged before anyone asked for Received, in order, once.
    static std::vector<LogMessage> TakeUnheard();

    // The last kind, in LogKind's order, that is handed on: Error hands on errors alone, Warning errors, asserts and
    // warnings. Exceptions always pass; by default, Exception, so does everything. What is held back is not kept.
    static LogKind Filter();
    static void SetFilter(LogKind last);

    // The engine's report of an exception that it caught, while it is logged.
    class ExceptionReport {
    public:
        ExceptionReport();
        ~ExceptionReport();
        ExceptionReport(const ExceptionReport&) = delete;
    };
};

}  // namespace quillby::engine
