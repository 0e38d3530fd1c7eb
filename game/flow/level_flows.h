#pragma once

#include <memory>

namespace quillby {
struct Quest;
}

namespace quillby::game {

class IEventFlow;
class ILevelFlow;

namespace LevelFlows {

// Makes the flow of a quest, of the class that its type asks for in the mode at hand.
class IQuestFlowBuilder {
public:
    virtual ~IQuestFlowBuilder() = default;
    // Throws for a type that the mode does not play.
    virtual std::shared_ptr<ILevelFlow> Build(const Quest& quest, std::shared_ptr<IEventFlow> eventFlow) = 0;
};

// What the running live events add to every level flow, as one flow. Never null.
std::shared_ptr<IEventFlow> GetEventFlow();

}  // namespace LevelFlows
}  // namespace quillby::game
