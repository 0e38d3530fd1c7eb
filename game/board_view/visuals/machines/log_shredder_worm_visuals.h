#pragma once

#include <string>

#include "game/prelude.h"

namespace quillby::game {

class QuillbySkeletonAnimation;

// The worm that may live in a log. It fidgets now and then, and gets out before the shredder reaches it.
class LogShredderWormVisuals : public Behaviour {
public:
    static void Describe(Fields<LogShredderWormVisuals>& fields);

    void Show(bool isShown);
    bool IsAtHome() const { return IsActiveSelf() && !m_escaped; }
    void Escape();

    void OnUpdate() override;

private:
    void ScheduleVariation();
    Steps CoFlee();

    Ref<QuillbySkeletonAnimation> m_skeletonAnimation;
    std::string m_idleAnimation = "idle";
    std::string m_idleVariationAnimation = "fidget";
    std::string m_escapeAnimation = "escape";
    Ref<ParticleSystem> m_escapeParticles;
    Ref<SpriteRenderer> m_holeSprite;
    float m_idleLoopMin = 1;
    float m_idleLoopMax = 4;

    float m_nextIdleTimestamp = 0;
    bool m_escaped = false;
};

}  // namespace quillby::game
