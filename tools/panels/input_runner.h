#pragma once

#include <string>

#include "game/backend/cheat.h"

namespace quillby::panels {

using namespace korvel;

// Plays a level again from an input log that a tester pasted: the log of a report, of another device or of an earlier
// session. The running level is rebuilt from the log's configurations and given its commands at their steps. It also
// prints the running level's own log into the analytics' logs, which a sent log carries.
//
//     runner->inputJson = text;
//     runner->Run();
class InputRunner : public game::Cheat {
public:
    static void Describe(Fields<InputRunner>& fields);

    // Replays `inputJson` in the running level. Throws, having replayed nothing, for text that is not a log, and
    // outside a level.
    void Run();
    // Writes the running level's input log to the analytics' level-inputs log.
    void Print();

    // The log as JSON, or that JSON in base64.
    std::string inputJson;
};

}  // namespace quillby::panels
