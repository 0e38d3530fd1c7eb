#pragma once

#include "game/prelude.h"

namespace quillby::game {

// The Secrets event's progress on the map: how many tokens the player has of the next reward.
//
// TODO: it only says what the event is; the progress, the reward at its end and the timer come with the live events.
class SecretsProgressBar : public UIView {
public:
    static void Describe(Fields<SecretsProgressBar>& fields);

    void ShowTooltip();

private:
    std::string m_tooltipText = "SECRETS/progressTooltip";
};

}  // namespace quillby::game
