#pragma once

#include "game/prelude.h"

namespace quillby::game {

class WinStreakReward;

// What a lost level costs the win streak: the reward level that the player holds beside the one below it. It stays
// hidden until its popup shows it, and hides again when there is no streak to show.
class WinStreakLevelFailOverlay : public UIView {
public:
    static void Describe(Fields<WinStreakLevelFailOverlay>& fields);

protected:
    void OnStart() override;
    void OnEnabled() override;

private:
    Ref<WinStreakReward> m_currentReward;
    Ref<WinStreakReward> m_regressedReward;
    bool m_waitsForHost = false;
};

}  // namespace quillby::game
