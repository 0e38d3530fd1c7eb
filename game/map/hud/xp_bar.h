#pragma once

#include "engine/animation/tween.h"
#include "game/prelude.h"

namespace quillby::game {

// The player's experience level and how far the next one is.
class XPBar : public UIView {
public:
    static void Describe(Fields<XPBar>& fields);

    Ref<RectTransform> TweenTarget() const { return m_tweenTarget; }
    int64_t Value() const { return m_value; }
    bool IsAnimating() const { return m_valueTween.IsRunning(); }

    void Init();
    void SetXPLevel(int xpLevel);
    // Shows `xp` points into the current level, a negative amount reaching back into the levels below.
    void LockValue(int64_t xp, bool animate);
    void UnlockValue();
    // The level and the points within it that `xp` points into the current level come to.
    static void RollBackXP(int64_t xp, int& rolledBackXPLevel, int64_t& rolledBackXP);

protected:
    void OnStart() override;

private:
    Ref<RectTransform> m_tweenTarget;
    bool m_isLocked = false;
    int64_t m_value = 0;
    float m_progress = 0;
    TweenHandle m_valueTween;
};

}  // namespace quillby::game
