#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/board_view/effects/simple_screenshake.h"
#include "game/board_view/grid_view.h"
#include "game/board_view/visuals/common/animation_visuals.h"
#include "game/board_view/visuals/effects/motion/move_stopper.h"
#include "shared/config/core_configuration.h"

namespace quillby::game {

class ShockwaveEffectSkeleton;

// A booster piece. Besides the clips of any piece it plays its activation, which for each combination has effects, a
// sound, a shockwave and a shake of its own. Effects are timed in booster steps, so that they keep pace with the hits.
class BoosterAnimationVisuals : public AnimationVisuals {
public:
    // One effect, on a cell at an offset from the booster's. Unless it is cached it has to remove itself.
    struct FX {
        static void Describe(Fields<FX>& fields);

        Ref<SceneObject> source;  // Stored as "template".
        float delay = 0;
        int xOffset = 0;
        int yOffset = 0;
    };

    // The effects of one combination; `None` is the booster alone.
    struct ActivationFX {
        static void Describe(Fields<ActivationFX>& fields);

        int GetDelayBoosterSteps(BoosterTimingVariant timing) const;

        BoosterCombinations combination = BoosterCombinations::None;
        std::vector<FX> fx;
        std::string audioEvent;  // In place of the booster's own.
        bool waitToFinish = true;
        int delayBoosterSteps = 0;
        int delayBoosterStepsHalfDuration = 0;
        int delayBoosterStepsImmediate = 0;
        bool useCache = false;  // Then they are emitted at the booster, whatever their offsets.
    };

    // What a combined booster shows behind itself while it waits to go off again.
    struct ComboVisualConfig {
        static void Describe(Fields<ComboVisualConfig>& fields);

        BoosterCombinations combo = BoosterCombinations::None;
        Ref<Visuals> source;  // Stored as "template".
    };

    struct ComboShockwaveDelayConfig {
        static void Describe(Fields<ComboShockwaveDelayConfig>& fields);

        BoosterCombinations combo = BoosterCombinations::None;
        float shockwaveDelay = 1.52f;
        SimpleScreenshake::ShakeType screenshake = SimpleScreenshake::ShakeType::None;
    };

    static void Describe(Fields<BoosterAnimationVisuals>& fields);

    // How far, in the board's space, an effect that starts on that cell can go before it meets a booster blocker.
    static MoveBounds GetActivationBounds(Ref<GridView> gridView, Point position);
    static float FindBound(Ref<GridView> gridView, std::span<const Ref<TileView>> blocks, Point position, int dx,
                           int dy);

    void Init(Ref<ElementView> view, Ref<Transform> visualsRoot, bool isOverlay) override;
    void PostInit(MatchGroup group) override;
    void Dispose(bool immediate) override;
    void SetSortingLayer(SortingLayerId layer) override;
    void SetSortingOrder(int order) override;

    void CascadeStarted() override;
    Steps CoCreated() override;
    Steps CoStartGlow() override;
    Steps CoMatched(int indexInMatch) override;
    Steps CoDamaged(int hitPointsLeft, MatchGroup damageGroup) override;
    Steps CoCollected() override;
    Steps CoActivated(BoosterCombinations combination, bool willActivateAgain) override;
    Steps CoSuggest(std::optional<Point> target) override;
    Steps CoCascaded() override;

    // Gives way to its turned variant, if it has one.
    void Rotate();
    // Such boosters go off by the dozen, so they make no shockwave and may have to do without their effects.
    void CreatedByLightningCombo();

    void CheckContent(ContentCheck& check) override;

protected:
    void OnAwake() override;

    bool IsActivated() const { return m_activationCount > 0; }
    Steps CoMatched(int indexInMatch, bool clearTracks);
    virtual Steps CoPlayActivationFX(FX fx, MoveBounds bounds, bool useCache);

private:
    static constexpr int BOOSTER_SORTING_OFFSET = 50;
    static constexpr int COMBO_SORTING_OFFSET = -10;

    Steps CoDeferCascadeStarted();
    Steps CoRayHit();

    // The activation, in booster_animation_visuals_activation.cpp.
    void HideForActivation();
    Steps CoPlayActivationFX(const ActivationFX* activationFx, MoveBounds bounds);
    Steps CoPlayActivationClips();
    void StartShockwave(BoosterCombinations combination) const;
    void EndActivation(BoosterCombinations combination, bool willActivateAgain);
    void SetComboVisuals(BoosterCombinations combo);
    void ReleaseComboVisuals();
    const ActivationFX* FindActivationFX(BoosterCombinations combination) const;
    const Animation* GetTriggerAnimation() const;
    const Animation& GetActivationAnimation() const;
    float GetSecondActivationDelay() const;
    bool MayShowEffects() const { return !m_effectPermission || m_effectPermission->IsAllowed(); }

    Ref<SceneObject> m_creationFx;  // It has to remove itself.
    std::vector<ActivationFX> m_activationFx;
    bool m_hideRendererOnCreate = false;
    bool m_hideRendererOnActivate = false;
    bool m_playActivation = false;
    bool m_waitActivationAnimation = true;
    bool m_disposeAfterActivation = true;
    bool m_hideRendererOnCleared = true;  // As it goes off, unless it will fly to a counter afterwards.
    bool m_autoSkin = false;
    Ref<Visuals> m_rotatedVisuals;
    std::string m_activationAudioEvent;
    bool m_askLightningEffectPermission = false;
    bool m_useActivationBounds = false;
    Ref<Transform> m_comboAnchor;
    std::vector<ComboVisualConfig> m_comboVisualConfigs;
    std::vector<ComboShockwaveDelayConfig> m_comboShockwaveDelayConfigs;

    int m_activationCount = 0;
    bool m_isActivationEnded = false;
    bool m_willActivateAgain = false;
    bool m_shouldDisposeAfterActivation = false;
    bool m_isCascading = false;
    SortingLayerId m_sortingLayer = SortingLayerId::GridMatchables;
    int m_sortingOrder = 0;
    Ref<Visuals> m_comboVisuals;
    Ref<ShockwaveEffectSkeleton> m_shockwaveEffect;
    std::shared_ptr<GridView::IEffectPermission> m_effectPermission;
};

}  // namespace quillby::game
