#pragma once

#include <memory>

#include "game/prelude.h"

namespace quillby::meta {
class SecretsEvent;
}

namespace quillby::game {

// What the Secrets widgets see of the mode's flow: the running week, and the three moments of its end.
class ISecretsGameFlow {
public:
    using EventDelegate = Signal<std::shared_ptr<meta::SecretsEvent>>;

    virtual ~ISecretsGameFlow() = default;

    // The week's end time has passed.
    virtual EventDelegate& OnEventOutOfTime() = 0;
    // The end of the week has begun to play.
    virtual EventDelegate& OnEventEnded() = 0;
    // The week's results have been shown.
    virtual EventDelegate& OnEventFinalized() = 0;
    virtual std::shared_ptr<meta::SecretsEvent> GetSecretsEvent() const = 0;
    // From the moment the week's end begins to play until the map has moved on to the next week or to a new case.
    virtual bool IsEventEnding() const = 0;
};

}  // namespace quillby::game
