/*
 * Adds a waiting pulse, a colour-dependent clip and combination effects to the base booster
 * animation. PostInit dresses the booster in its own colour, and CoCharged starts the pulse that
 * CoActivated later stops. CoActivated wraps the base activation: the clip override and the
 * accompanying effects are set up before it, then released after it, when the final effect is
 * emitted. Dispose releases the same effects if the activation never got that far.
 */
#include "game/board_view/visuals/boosters/lightning_booster_animation_visuals.h"

#include <algorithm>

#include "game/board_view/board_time.h"
#include "game/board_view/boosters/lightning_booster_view.h"
#include "game/board_view/visuals/boosters/combinations/obfuscation_disco_bomb_combo_controller.h"
#include "game/board_view/visuals/common/skeleton_overrides.h"
#include "game/content/game_data.h"

namespace quillby::game {
namespace {

constexpr std::string_view ACTIVATED = "activated";
constexpr float PULSE_SECONDS = 0.2f;

}  // namespace

COMPONENT(LightningBoosterAnimationVisuals);

void LightningBoosterAnimationVisuals::GroupConfig::Describe(Fields<GroupConfig>& fields) {
    FIELD(group);
    FIELD(material);
    FIELD(outline);
    FIELD(overrideActivate);
}

void LightningBoosterAnimationVisuals::ComboActivationFxConfigs::Describe(Fields<ComboActivationFxConfigs>& fields) {
    FIELD(combo);
    FIELD(fxTemplateDuringActivationAnimation);
    FIELD(fxTemplateEndOfActivation);
    FIELD(fxTemplateBackground);
    FIELD(fxTemplateBackgroundDestroyDelay);
    FIELD(offset);
}

void LightningBoosterAnimationVisuals::Describe(Fields<LightningBoosterAnimationVisuals>& fields) {
    fields.Base<BoosterAnimationVisuals>();
    FIELD(m_groupConfigs);
    FIELD(m_outlineRenderer);
    FIELD(m_sphereRenderer);
    FIELD(m_lightingActivationFx);
}

void LightningBoosterAnimationVisuals::PostInit(MatchGroup group) {
    BoosterAnimationVisuals::PostInit(group);
    if (const GroupConfig* config = GetGroupConfig(group); config && m_sphereRenderer && m_outlineRenderer) {
        // Both renderers are needed: if either is missing, or the colour has no entry, the look is
        // left as it was.
        m_sphereRenderer->SetMaterial(config->material);
        m_outlineRenderer->SetColor(config->outline);
    }
}

void LightningBoosterAnimationVisuals::Dispose(bool immediate) {
    m_chargedTween = {};
    ReleaseActivationFx(0);
    BoosterAnimationVisuals::Dispose(immediate);
}

Steps LightningBoosterAnimationVisuals::CoCharged() {
    // A pulse that is still running is cancelled first, or two tweens would drive the scale of the
    // same transform.
    m_chargedTween.Cancel();
    // The scale swings between 1.1 and 0.8, taking PULSE_SECONDS for each way.
    m_chargedTween = Tween::Scale(m_visualsRoot, 0.8f, PULSE_SECONDS)
                         .From(Vec3::ONE * 1.1f)
                         .Ease(Ease::InOutSine)
                         .Clock(GridClock())
                         .PingPong();
    return BoosterAnimationVisuals::CoCharged();
}

Steps LightningBoosterAnimationVisuals::CoMatched(int indexInMatch) {
    if (GameData::Get()->IsLegacy()) co_yield BoosterAnimationVisuals::CoMatched(indexInMatch, false);
    // This is asked after the legacy wait, so a booster that went off in the meantime does not
    // have its activation clip replaced by the matched one.
    if (IsActivated()) co_return;
    SetSortingLayer(ObjectView()->CollectSorting().layer);
    co_yield Co::Wait(SetAnimation(m_animations.matched, false));
}

Steps LightningBoosterAnimationVisuals::CoActivated(BoosterCombinations combination, bool willActivateAgain) {
    StopChargedPulse();
    // The override has to be in place before the base routine below starts the activation.
    TakeColourOfTargets();
    // The pointer leads into m_lightingActivationFx and is used again after the wait, so that
    // vector must not change while an activation runs.
    const ComboActivationFxConfigs* config = GetFxConfig(combination);
    if (config) SpawnPreActivationFx(*config);
    co_yield BoosterAnimationVisuals::CoActivated(combination, willActivateAgain);
    if (config) SpawnPostActivationFx(*config);
    if (m_skeletonOverrides) m_skeletonOverrides->ResetOverride(ACTIVATED);
}

void LightningBoosterAnimationVisuals::StopChargedPulse() {
    std::exchange(m_chargedTween, {}).Cancel();
    // Cancelling can leave the scale anywhere between 0.8 and 1.1, so a second tween brings it to
    // 1.
    Tween::Scale(m_visualsRoot, 1, PULSE_SECONDS).Clock(GridClock());
}

void LightningBoosterAnimationVisuals::TakeColourOfTargets() {
    const Ref<LightningBoosterView> view = m_view.As<LightningBoosterView>();
    if (!view || !m_skeletonOverrides || GameData::Get()->IsLegacy()) return;
    const MatchGroup group = view->GetMatchGroup();
    // None is not looked up, because an entry whose group was left at its default would match it.
    const GroupConfig* config = group != MatchGroup::None ? GetGroupConfig(group) : nullptr;
    if (config && !config->overrideActivate.empty()) {
        m_skeletonOverrides->SetOverride(ACTIVATED, config->overrideActivate);
    }
}

void LightningBoosterAnimationVisuals::SpawnPreActivationFx(const ComboActivationFxConfigs& config) {
    const Vec3 position = GetTransform()->Position() + config.offset;
    m_postActivationFx = SpawnFx(config.fxTemplateDuringActivationAnimation, this, position);
    m_activationBackgroundFx = SpawnFx(config.fxTemplateBackground, Board(), position);
}

void LightningBoosterAnimationVisuals::SpawnPostActivationFx(const ComboActivationFxConfigs& config) {
    ReleaseActivationFx(config.fxTemplateBackgroundDestroyDelay);
    const Ref<SceneObject> finale = config.fxTemplateEndOfActivation;
    if (!finale) return;
    // The reset must precede EmitFx: the material is shared, so the new copy would otherwise begin
    // with the hole that the last one left.
    if (const auto veil = finale->GetComponent<ObfuscationDiscoBombComboController>()) veil->ObfuscationReset();
    EmitFx(finale, m_visualsRoot->Position() + config.offset);
}

// Each reference is cleared as its object is handed to the pool, so a second call, such as Dispose
// after a finished activation, does nothing. Only the background outlives the call, by
// backgroundDelay on the grid's clock.
void LightningBoosterAnimationVisuals::ReleaseActivationFx(float backgroundDelay) {
    if (m_postActivationFx) SceneObjectPool::Dispose(std::exchange(m_postActivationFx, nullptr));
    if (m_activationBackgroundFx) {
        SceneObjectPool::Dispose(std::exchange(m_activationBackgroundFx, nullptr), backgroundDelay, GridClock());
    }
}

const LightningBoosterAnimationVisuals::GroupConfig* LightningBoosterAnimationVisuals::GetGroupConfig(
    MatchGroup group) const {
    const auto found = std::ranges::find(m_groupConfigs, group, &GroupConfig::group);
    return found != m_groupConfigs.end() ? &*found : nullptr;
}

const LightningBoosterAnimationVisuals::ComboActivationFxConfigs* LightningBoosterAnimationVisuals::GetFxConfig(
    BoosterCombinations combination) const {
    const ComboActivationFxConfigs* best = nullptr;
    for (const ComboActivationFxConfigs& config : m_lightingActivationFx) {
        // An exact match replaces whatever was found before, while a None entry is taken only if
        // nothing was. The order of the entries therefore does not matter: with {None, X} or {X,
        // None}, asking for X gives X, and asking for a combination that is not listed gives None.
        // The result is null when there is neither.
        if (config.combo == combination || (config.combo == BoosterCombinations::None && !best)) best = &config;
    }
    return best;
}

}  // namespace quillby::game
