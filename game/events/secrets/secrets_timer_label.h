#pragma once

#include <memory>

#include "game/prelude.h"

namespace quillby::meta {
class SecretsEvent;
}

namespace quillby::game {

// The time left in the running Secrets event, after a clock. Once the event is over it shows no time, and then follows
// the next week's event as soon as there is one.
class SecretsTimerLabel : public UIView {
public:
    static void Describe(Fields<SecretsTimerLabel>& fields);

    void OnUpdate() override;

protected:
    void OnStart() override;

private:
    Ref<Text> m_countdown;
    std::shared_ptr<meta::SecretsEvent> m_secretsEvent;
};

}  // namespace quillby::game
