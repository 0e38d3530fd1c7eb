// Reads, validates and loads a level. Any of the three may refuse it with an exception; none may crash or hang.
// The shipped levels make a good first corpus.

#include "shared/rules/gamelogic.h"
#include "tools/sim/rule_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const quillby::sim::RuleData data;
    try {
        const auto level = data.ParseLevel({reinterpret_cast<const char*>(bytes), size}, "input");
        const quillby::rules::Gamelogic game(data.Configure(level, 1));
    } catch (const std::runtime_error&) {
    }
    return 0;
}
