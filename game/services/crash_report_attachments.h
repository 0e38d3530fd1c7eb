#pragma once

#include <string>

#include "game/prelude.h"

namespace quillby::game {

// Tells the crash reporter who is playing, and adds to each report where they were: in a level, with the inputs that
// replay it.
class CrashReportAttachments : public Behaviour {
public:
    static constexpr char FILE_NAME[] = "context.txt";

    static std::string DescribeContext();

protected:
    void OnStart() override;
    void OnDestroyed() override;

private:
    void VantorSessionInitialized();
};

}  // namespace quillby::game
