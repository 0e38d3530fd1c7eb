#pragma once

#include <string>

#include "engine/animation/animation.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/prelude.h"
#include "shared/config/board/board_enums.h"

namespace quillby::game {

// The flourish where two boosters are swapped into each other: their pictures circle and collide. It plays when it is
// taken from the pool, and goes back by itself.
class BoosterCrossoverGenericView : public Component {
public:
    // By the pace that boosters are configured to have.
    struct Animations {
        static void Describe(Fields<Animations>& fields);

        std::string normal;
        std::string halfDuration;
    };

    static void Describe(Fields<BoosterCrossoverGenericView>& fields);

    // A kind that has no picture leaves its placeholder as it is.
    void SetViews(BoosterType type1, BoosterType type2);

    // For the clips to call.
    void TurnOnSplash();
    void ActivateShockWave();

protected:
    void OnEnabled() override;

private:
    Steps CoPlay();
    Ref<Sprite> SpriteFor(BoosterType type) const;

    bool m_isSplashBig = false;
    Ref<ParticleSystem> m_splash;
    Ref<ParticleSystem> m_splashBig;
    std::string m_effectName;
    Ref<SpriteRenderer> m_placeholderA;
    Ref<SpriteRenderer> m_placeholderB;
    Ref<Sprite> m_bombSprite;
    Ref<Sprite> m_discoballSprite;
    Ref<Sprite> m_planeSprite;
    Ref<Sprite> m_rocketSprite;
    Ref<Animation> m_animator;
    Animations m_animations;
};

}  // namespace quillby::game
