/*
 * Runs one activation of a booster from its sound to its end state. A combination's own figure, if
 * there is one, plays first and holds up the board's booster steps; then effects, shockwave and
 * clips start together, and the activation ends when the clips and the effects it waits for are
 * done. EndActivation either hides the view for good or prepares the booster for a second
 * activation, with combo visuals behind it. Delays given in booster steps are turned into time by
 * the board's step duration, so they shrink and grow with it.
 */
#include <algorithm>

#include "base/text.h"
#include "game/board_view/board_time.h"
#include "game/board_view/boosters/booster_view.h"
#include "game/board_view/visuals/boosters/booster_animation_visuals.h"
#include "game/board_view/visuals/boosters/combinations/booster_combo_override_animation.h"
#include "game/board_view/visuals/common/skeleton_overrides.h"
#include "game/board_view/visuals/effects/motion/move.h"
#include "game/board_view/visuals/effects/screen/shockwave_effects.h"
#include "game/content/game_data.h"

namespace quillby::game {
namespace {

using ShockwaveConfig = BoosterAnimationVisuals::ComboShockwaveDelayConfig;

BoosterTimingVariant ConfiguredTiming() {
    return GameData::Get()->GetClientConfiguration()->core.boosterTimingVariant;
}

// A level may have been started with a timing other than the configured one.
BoosterTimingVariant TimingOf(const GridView& board) {
    return board.RulesPlaying() ? board.PlayedCoreConfiguration().boosterTimingVariant : ConfiguredTiming();
}

const ShockwaveConfig* FindLast(const std::vector<ShockwaveConfig>& configs, BoosterCombinations combination) {
    const auto found = std::ranges::find(configs.rbegin(), configs.rend(), combination, &ShockwaveConfig::combo);
    return found != configs.rend() ? &*found : nullptr;
}

}  // namespace

int BoosterAnimationVisuals::ActivationFX::GetDelayBoosterSteps(BoosterTimingVariant timing) const {
    switch (timing) {
        case BoosterTimingVariant::HalfDuration: return delayBoosterStepsHalfDuration;
        case BoosterTimingVariant::Immediate: return delayBoosterStepsImmediate;
        default: return delayBoosterSteps;
    }
}

Steps BoosterAnimationVisuals::CoActivated(BoosterCombinations combination, bool willActivateAgain) {
    const Ref<BoosterView> boosterView = m_view.As<BoosterView>();
    const auto comboOverride = GetComponent<BoosterComboOverrideAnimation>();
    // A booster that goes off alone is never overridden, even if a figure is set up for None.
    const bool isOverridden =
        combination != BoosterCombinations::None && comboOverride && comboOverride->BlockFor(combination);

    // Counted before the first wait, so that glow, match, damage and suggestion clips are refused
    // from here on.
    ++m_activationCount;
    TakeOverDisposal();
    // The steps are held from here, through the delay below, until the figure has finished.
    if (isOverridden) boosterView->SetBlockStepping(true);
    SetVisible(true);
    // On a second activation the booster stays in view, with its combo visuals, until this delay
    // is over; that is why hiding comes after it.
    if (const float delay = GetSecondActivationDelay(); m_activationCount > 1 && delay > 0) co_yield Co::Wait(delay);
    HideForActivation();

    // Measured once and handed on by value: blockers that disappear later do not widen the bounds
    // of this activation.
    const MoveBounds bounds = m_useActivationBounds ? GetActivationBounds(Board(), m_view->Position()) : MoveBounds{};
    const ActivationFX* activationFx = FindActivationFX(combination);
    // An event made of blanks counts as empty, and the booster's own sound is posted instead.
    PostSound(activationFx && !Trim(activationFx->audioEvent).empty() ? activationFx->audioEvent
                                                                      : m_activationAudioEvent);

    if (isOverridden) {
        // The figure takes the booster's place. The booster's object stays off until EndActivation
        // or Dispose switches it on.
        if (m_skeletonOverrides) m_skeletonOverrides->Animator()->SetActive(false);
        co_yield comboOverride->CoActivate(combination);
        boosterView->SetBlockStepping(false);
    }

    Routine effects;
    // Runs beside the clips and is waited for after them, so the longer one decides: clips of 1
    // second and effects of 1.5 seconds take 1.5 seconds in all.
    if (activationFx && MayShowEffects()) effects = RunGameGridRoutine(this, CoPlayActivationFX(activationFx, bounds));
    StartShockwave(combination);
    if (m_playActivation) co_yield CoPlayActivationClips();
    if (effects) co_yield effects;
    EndActivation(combination, willActivateAgain);
}

void BoosterAnimationVisuals::HideForActivation() {
    if (m_comboAnchor) m_comboAnchor->SetActive(false);
    const Ref<TileView> tile = m_view.As<TileView>();
    // A tile that will be collected is left visible under the second setting, since it still has
    // to fly to its counter. The first setting hides it regardless. A view that is no tile counts
    // as not collected.
    if (m_hideRendererOnActivate || (m_hideRendererOnCleared && !(tile && tile->WillBeCollected()))) {
        SetVisible(false);
        m_visible = false;
    }
}

Steps BoosterAnimationVisuals::CoPlayActivationFX(const ActivationFX* activationFx, MoveBounds bounds) {
    if (const int steps = activationFx->GetDelayBoosterSteps(TimingOf(*Board())); steps > 0) {
        // For example, 3 steps of 0.1 seconds delay the effects by 0.3 seconds.
        co_yield Co::Wait(float(steps) * Board()->BoosterStepDuration());
    }
    std::vector<Routine> effects;
    for (const FX& fx : activationFx->fx) {
        // Run on the board and not on this object, so that the end of the booster does not cut
        // them short. The effect is passed by value for the same reason.
        effects.push_back(RunGameGridRoutine(Board(), CoPlayActivationFX(fx, bounds, activationFx->useCache)));
    }
    if (activationFx->waitToFinish) co_yield CoWaitAll(effects);
}

Steps BoosterAnimationVisuals::CoPlayActivationFX(FX fx, MoveBounds bounds, bool useCache) {
    // A late effect may outlive the booster.
    const Ref<GridView> board = Board();
    // The place is settled before the delay, while the view can still be asked for its cell. From
    // a booster at (4, 3), offsets of 1 and -1 lead to cell (5, 2).
    const Vec3 position = useCache ? m_visualsRoot->Position()
                                   : board->PointToWorldPosition(m_view->Position() + Point{fx.xOffset, fx.yOffset});
    if (fx.delay > 0) co_yield Co::Wait(fx.delay);
    if (useCache) co_return EmitFx(fx.source, position);

    const Ref<SceneObject> effect = SpawnFx(fx.source, board, position);
    if (!effect) co_return;
    if (const Ref<Move> move = effect->GetComponent<Move>()) {
        // If a step takes half the base duration the scale is 2, and the effect moves twice as
        // fast to keep up with the hits.
        move->SetTimeScale(GridView::BASE_BOOSTER_STEP_DURATION / board->BoosterStepDuration());
    }
    if (const Ref<MoveStopper> stopper = effect->GetComponent<MoveStopper>()) stopper->SetBounds(bounds);
}

Steps BoosterAnimationVisuals::CoPlayActivationClips() {
    SetSortingLayer(SortingLayerId::BoosterActivation);
    // The trigger clip is waited for in full before the activation clip starts. Timings without a
    // trigger clip give null and go straight on.
    if (const Animation* trigger = GetTriggerAnimation(); trigger && HasAnimation(*trigger)) {
        co_yield Co::Wait(SetAnimation(*trigger, false));
    }
    if (const Animation& activation = GetActivationAnimation(); HasAnimation(activation)) {
        const Routine clip = SetAnimation(activation, true);
        if (m_waitActivationAnimation) co_yield Co::Wait(clip);
    }
}

void BoosterAnimationVisuals::StartShockwave(BoosterCombinations combination) const {
    const ShockwaveConfig* config = nullptr;
    if (m_shockwaveEffect && !GameData::Get()->IsLegacy()) {
        config = FindLast(m_comboShockwaveDelayConfigs, combination);
        // A combination without an entry falls back to the one for the booster alone; with
        // neither, the wave starts without delay and nothing shakes.
        if (!config) config = FindLast(m_comboShockwaveDelayConfigs, BoosterCombinations::None);
        m_shockwaveEffect->PlayDetonate(config ? config->shockwaveDelay : 0);
    } else {
        // Without a shockwave just the shake is left. There is no fallback here: the entry has to
        // match the combination and name a shake.
        const auto shaking = std::ranges::find_if(m_comboShockwaveDelayConfigs, [&](const ShockwaveConfig& each) {
            return each.combo == combination && each.screenshake != SimpleScreenshake::ShakeType::None;
        });
        if (shaking != m_comboShockwaveDelayConfigs.end()) config = &*shaking;
    }
    // The shake gets the same delay as the wave, so that both come together.
    if (config) SimpleScreenshake::ShakeMainCamera(config->screenshake, config->shockwaveDelay);
}

void BoosterAnimationVisuals::EndActivation(BoosterCombinations combination, bool willActivateAgain) {
    if (m_shouldDisposeAfterActivation && !willActivateAgain) {
        m_view->SetVisible(false);
        // Tells CoCollected that the booster is no longer going off.
        m_shouldDisposeAfterActivation = false;
    } else {
        // Has to come before SetComboVisuals, which gives the layer stored by this call to the new
        // visuals.
        SetSortingLayer(SortingLayerId::GridMatchables);
    }
    m_isActivationEnded = true;
    // While this is set, the cascade methods start no clips, which leaves the triggered clip below
    // running.
    m_willActivateAgain = willActivateAgain;
    if (!willActivateAgain) return;

    // A combination's own figure has stood in for it.
    if (m_skeletonOverrides) m_skeletonOverrides->Animator()->SetActive(true);
    if (combination != BoosterCombinations::None) SetComboVisuals(combination);
    SetAnimation(m_animations.triggered, false);
}

void BoosterAnimationVisuals::SetComboVisuals(BoosterCombinations combo) {
    const auto config = std::ranges::find(m_comboVisualConfigs, combo, &ComboVisualConfig::combo);
    // Without an entry, a template or an anchor nothing changes, and earlier combo visuals stay as
    // they are.
    if (config == m_comboVisualConfigs.end() || !config->source || !m_comboAnchor) return;
    ReleaseComboVisuals();
    // HideForActivation has switched the anchor off.
    m_comboAnchor->SetActive(true);
    m_comboVisuals = Spawn(config->source, m_comboAnchor);
    m_comboVisuals->Init(m_view, m_comboAnchor, false);
    m_comboVisuals->SetSortingLayer(m_sortingLayer);
    m_comboVisuals->SetSortingOrder(m_sortingOrder + COMBO_SORTING_OFFSET);
}

void BoosterAnimationVisuals::ReleaseComboVisuals() {
    // The member is emptied as it is handed over, so a further call does nothing.
    if (m_comboVisuals) Release(std::exchange(m_comboVisuals, nullptr), true);
}

// The first entry for the combination wins, and there is no fallback to None: null means no
// effects and the booster's own sound. The pointer is held across waits, so the list must not
// change during an activation.
const BoosterAnimationVisuals::ActivationFX* BoosterAnimationVisuals::FindActivationFX(
    BoosterCombinations combination) const {
    const auto found = std::ranges::find(m_activationFx, combination, &ActivationFX::combination);
    return found != m_activationFx.end() ? &*found : nullptr;
}

const AnimationVisuals::Animation* BoosterAnimationVisuals::GetTriggerAnimation() const {
    switch (ConfiguredTiming()) {
        case BoosterTimingVariant::Full: return &m_animations.trigger;
        case BoosterTimingVariant::HalfDuration: return &m_animations.triggerHalfDuration;
        default: return nullptr;
    }
}

const AnimationVisuals::Animation& BoosterAnimationVisuals::GetActivationAnimation() const {
    // A booster that was refused permission plays the low priority clip, and CoActivated leaves
    // out its effects.
    return MayShowEffects() ? m_animations.activated : m_animations.activatedLowPrio;
}

float BoosterAnimationVisuals::GetSecondActivationDelay() const {
    const std::vector<ComponentConfig>& components = ObjectView()->Config().components;
    const auto booster = std::ranges::find_if(components, [](const ComponentConfig& component) {
        return component.type == ComponentType::BoosterBomb || component.type == ComponentType::BoosterLineCleaner;
    });
    if (booster == components.end()) return 0;
    const auto steps = std::ranges::find(booster->config, "secondActivationDelay", &KeyValue::key);
    // The setting counts booster steps: "2" with steps of 0.1 seconds gives 0.2 seconds. It has to
    // start with a whole number, as std::stoi throws otherwise. Without the key there is no delay.
    return steps != booster->config.end() ? float(std::stoi(steps->value)) * Board()->BoosterStepDuration() : 0;
}

}  // namespace quillby::game
