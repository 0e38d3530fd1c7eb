#pragma once

#include <memory>

#include "shared/rules/forward.h"

namespace quillby::rules {

// Hears each command that the automated player runs, before and after it runs. `Tobbin::IEventHandler` names it too.
class ITobbinEventHandler {
public:
    virtual ~ITobbinEventHandler() = default;
    virtual void OnBeforeTobbinCommandRun(const std::shared_ptr<CommandInput>& input) = 0;
    virtual void OnTobbinCommandRun(const std::shared_ptr<CommandInput>& input, int spin, int move) = 0;
};

}  // namespace quillby::rules
