#pragma once

#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "game/board_view/visuals/boosters/booster_animation_visuals.h"

namespace quillby::game {

// The booster that clears a colour. It pulses while it waits for its turn, goes off in the colour that it strikes, and
// has effects that last for as long as its activation does.
class LightningBoosterAnimationVisuals : public BoosterAnimationVisuals {
public:
    struct GroupConfig {
        static void Describe(Fields<GroupConfig>& fields);

        MatchGroup group = MatchGroup::None;
        // Its look when it has that colour itself.
        Ref<Material> material;
        Color outline;
        std::string overrideActivate;  // The clip that it goes off with when it strikes that colour.
    };

    struct ComboActivationFxConfigs {
        static void Describe(Fields<ComboActivationFxConfigs>& fields);

        BoosterCombinations combo = BoosterCombinations::None;  // None serves every combination without an entry.
        Ref<SceneObject> fxTemplateDuringActivationAnimation;
        Ref<SceneObject> fxTemplateEndOfActivation;  // Through the shared cache.
        Ref<SceneObject> fxTemplateBackground;
        float fxTemplateBackgroundDestroyDelay = 0;
        Vec3 offset;
    };

    static void Describe(Fields<LightningBoosterAnimationVisuals>& fields);

    void PostInit(MatchGroup group) override;
    void Dispose(bool immediate) override;

    Steps CoMatched(int indexInMatch) override;
    Steps CoDamaged(int /*hitPointsLeft*/, MatchGroup /*damageGroup*/) override { return {}; }
    Steps CoActivated(BoosterCombinations combination, bool willActivateAgain) override;
    Steps CoCharged() override;

private:
    const GroupConfig* GetGroupConfig(MatchGroup group) const;
    const ComboActivationFxConfigs* GetFxConfig(BoosterCombinations combination) const;
    void StopChargedPulse();
    void TakeColourOfTargets();
    void SpawnPreActivationFx(const ComboActivationFxConfigs& config);
    void SpawnPostActivationFx(const ComboActivationFxConfigs& config);
    void ReleaseActivationFx(float backgroundDelay);

    std::vector<GroupConfig> m_groupConfigs;
    Ref<SpriteRenderer> m_outlineRenderer;
    Ref<Renderer> m_sphereRenderer;
    std::vector<ComboActivationFxConfigs> m_lightingActivationFx;

    TweenHandle m_chargedTween;
    Ref<SceneObject> m_postActivationFx;
    Ref<SceneObject> m_activationBackgroundFx;
};

}  // namespace quillby::game
