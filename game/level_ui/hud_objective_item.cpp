/*
 * Keeps the shown state of one objective and turns each change into text, sound, effects and a
 * bounce. Whole statuses come in through InitStatus and SetStatus, single steps through
 * AddProgress, and all of them end in UpdateText, which also decides when the completion plays.
 * Mode and locks have to be set before a status arrives, since both decide whether it counts as
 * completed.
 */
#include "game/level_ui/hud_objective_item.h"

#include "engine/animation/animation.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "framework/util/formatting.h"
#include "game/audio/audio_wrapper.h"
#include "game/content/localization/localized_text.h"
#include "game/services/game_events.h"
#include "game/widgets/hit_effects.h"
#include "game/widgets/shared_particle_system_cache.h"

namespace quillby::game {

namespace {

// Any link of a template may be left empty.
void SetActiveIfLinked(Ref<SceneElement> element, bool active) {
    if (element) element->SetActive(active);
}

void SetEnabledIfLinked(Ref<Component> component, bool enabled) {
    if (component) component->SetEnabled(enabled);
}

}  // namespace

COMPONENT(HudObjectiveItem);
COMPONENT(HudScoreObjectiveItem);
COMPONENT(HudDummyObjectiveItem);

void HudObjectiveItem::BounceConfig::Describe(Fields<BounceConfig>& fields) {
    FIELD(scale);
    FIELD(duration);
}

void HudObjectiveItem::ObjectLinks::Describe(Fields<ObjectLinks>& fields) {
    FIELD(iconImage);
    FIELD(objectiveStatusPanel);
    FIELD(statusAmountLabel);
    FIELD(targetAmountLabel);
    FIELD(completedAnimation);
    FIELD(objectiveGroup);
    FIELD(winCoinsTextSceneObject);
    FIELD(winCoinsText);
    FIELD(completed);
    FIELD(failed);
}

void HudObjectiveItem::Describe(Fields<HudObjectiveItem>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_incrementFx);
    FIELD(m_completedFx);
    FIELD(m_bounce);
    FIELD(m_tweenTarget);
    FIELD(m_canvas);
    FIELD(m_objectLinks);
}

void HudObjectiveItem::OnAwake() {
    SetActiveIfLinked(m_objectLinks.completedAnimation, false);
}

// With a canvas of its own the item stands above the board, except under a banner or the power-up dimming.
void HudObjectiveItem::OnStart() {
    using namespace GameEvents::Ingame;
    if (!m_canvas) return;

    const auto standOut = [this](bool standsOut) {
        // The canvas is tested again on each call, as a banner destroys the canvases of the items
        // it builds.
        if (m_canvas) m_canvas->SetOverrideSorting(standsOut);
    };
    standOut(false);
    EventManager::Register<ObjectivesBannerAppearing>(this, [standOut] { standOut(false); });
    EventManager::Register<ObjectivesBannerDisappeared>(this, [standOut] { standOut(true); });
    EventManager::Register<PowerUpHighlighted>(this, [standOut](bool isDimmed) { standOut(!isDimmed); });
}

void HudObjectiveItem::SetIcon(Ref<Sprite> icon) {
    m_icon = icon;
    if (m_objectLinks.iconImage) m_objectLinks.iconImage->SetSprite(icon);
}

Ref<SceneObject> HudObjectiveItem::IconObject() const {
    return m_objectLinks.iconImage ? m_objectLinks.iconImage->GetSceneObject() : GetSceneObject();
}

int64_t HudObjectiveItem::ProgressLeft() const {
    // Overshoot reads as nothing left: 12 collected of 10 gives 0, not -2.
    return std::max<int64_t>(0, m_status.target - m_status.current);
}

bool HudObjectiveItem::IsCompleted() const {
    return m_mode != ModeType::Counter && ProgressLeft() == 0 && !IsLocked();
}

// Compares what has been promised, not what has arrived. With a target of 10 and 10 reserved this
// is true while the pieces are still in flight, and IsCompleted stays false until they land.
bool HudObjectiveItem::IsReservedForCompletion() const {
    return m_mode == ModeType::Status && m_status.reserved >= m_status.target;
}

void HudObjectiveItem::Reserve(int amount) {
    if (m_mode == ModeType::Status) m_status.reserved += amount;
}

void HudObjectiveItem::AddProgress(int amount, bool bounceLabelOnly) {
    // A counter grows its target and leaves current at 0, so ProgressLeft is the count: adding 3
    // and then 4 shows 7.
    if (m_mode == ModeType::Counter) m_status.target += amount;
    if (m_mode == ModeType::Status) m_status.current += amount;
    UpdateText();
    OnValueChanged(m_status.current);
    Bounce(bounceLabelOnly);
}

void HudObjectiveItem::SetCount(int64_t count) {
    if (m_mode != ModeType::Counter) return;
    m_status.target = count;
    UpdateText();
    OnValueChanged(m_status.current);
}

// A negative delta releases locks. The completed look and its flag are cleared before UpdateText,
// so when the last lock goes and nothing is left to do, the completion plays again.
void HudObjectiveItem::AddLock(int delta) {
    m_lockRefCount += delta;
    SetCompletedState(false);
    m_isCompletedProcessed = false;
    UpdateText();
}

void HudObjectiveItem::IncreaseProgressTarget(int amount) {
    m_status.target += amount;
    UpdateText();
    Bounce(true);
}

void HudObjectiveItem::InitStatus(const rules::ObjectiveStatus& status, bool end) {
    // Taken first, because the score and completion tests below read it.
    TakeStatus(status);
    SetActiveIfLinked(m_objectLinks.completed, end && IsCompleted());
    SetActiveIfLinked(m_objectLinks.failed, end && !IsCompleted());
    if (end) SetEnabledIfLinked(m_objectLinks.targetAmountLabel, false);

    if (IsScore()) {
        // Works from the present width, so InitStatus should run once on a score item: a second
        // call would take 100 to 400 instead of 200.
        DoubleWidth();
        if (m_isPopupItem) {
            InitPopupItem();
            ShowScoreToWin();
            // A popup score item shows only the score to reach, so the labels and the completion
            // in UpdateText are skipped.
            return;
        }
        SetEnabledIfLinked(m_objectLinks.statusAmountLabel, true);
        SetEnabledIfLinked(m_objectLinks.targetAmountLabel, false);
    }
    UpdateText();
}

void HudObjectiveItem::SetStatus(const rules::ObjectiveStatus& status) {
    // A status that lags behind is ignored whole, its target included: with 5 shown, one that says
    // 3 changes nothing. An equal count still passes, so a new target can come through.
    if (status.current < m_status.current) return;

    TakeStatus(status);
    if (m_isPopupItem && IsScore()) {
        ShowScoreToWin();
    } else {
        UpdateText();
    }
    // The first status only sets the starting point. The flag is still false during its
    // UpdateText, so it brings no increment effect, no tick sound and no bounce.
    if (std::exchange(m_isInitialized, true)) Bounce(false);
}

void HudObjectiveItem::InitPopupItem() {
    SetActiveIfLinked(m_objectLinks.objectiveGroup, false);
    SetActiveIfLinked(m_objectLinks.winCoinsTextSceneObject, true);
}

void HudObjectiveItem::UpdateText() {
    // The flag makes the completion play once, however often the text is refreshed afterwards.
    // Counters never complete.
    if (!m_isCompletedProcessed && m_mode != ModeType::Counter) {
        if (IsCompleted()) {
            PlayCompletion();
        } else if (m_isInitialized) {
            SpawnIncrementFx();
        }
    }
    // Once completed, the labels are left alone, as writing to them would serve nothing under the
    // completed mark.
    if (IsCompleted()) return;

    if (IsScore() && m_mode == ModeType::Status) {
        if (!m_objectLinks.statusAmountLabel) return;
        m_objectLinks.statusAmountLabel->SetText(fmt::format("{} / {}", Formatting::FormatScore(m_status.current),
                                                             Formatting::FormatScore(m_status.target)));
    } else {
        // Unlike most links, this label is not tested, so a template that reaches this branch must
        // have it.
        m_objectLinks.targetAmountLabel->SetText(std::to_string(ProgressLeft()));
        if (m_isInitialized) AudioWrapper::Instance()->PostEvent("sfx/gameplay/tile_generic");
    }
}

void HudObjectiveItem::TakeStatus(const rules::ObjectiveStatus& status) {
    m_status = status;
    // Reservations belong to the old status, so they start again from zero with each new one.
    m_status.reserved = 0;
}

void HudObjectiveItem::DoubleWidth() {
    const Ref<RectTransform> rect = RectTransform::Of(this);
    rect->SetSizeDelta({rect->Width() * 2, rect->Height()});
}

void HudObjectiveItem::ShowScoreToWin() {
    if (!m_objectLinks.winCoinsText) return;
    m_objectLinks.winCoinsText->SetArgument("number", Formatting::FormatScore(m_status.target));
}

void HudObjectiveItem::SetCompletedState(bool visible) {
    SetEnabledIfLinked(m_objectLinks.statusAmountLabel, !visible);
    SetEnabledIfLinked(m_objectLinks.targetAmountLabel, !visible);
    SetActiveIfLinked(m_objectLinks.completedAnimation, visible);
}

void HudObjectiveItem::PlayCompletion() {
    // Set before anything else, so that a template without a completion animation also counts as
    // processed and does not repeat the sound.
    m_isCompletedProcessed = true;
    AudioWrapper::Instance()->PostEvent("sfx/ui/ui_levelgoal_reached");
    if (!m_objectLinks.completedAnimation) return;

    SetCompletedState(true);
    m_objectLinks.completedAnimation->Play();
    if (!m_completedFx) return;

    const Ref<Transform> effect = SceneObjectPool::New(m_completedFx)->GetTransform();
    effect->SetParent(m_objectLinks.objectiveStatusPanel);
    // Position and scale are set after the parent, so they hold under the new one.
    effect->SetPosition(IconObject()->GetTransform()->Position());
    effect->SetLocalScale(1);
}

void HudObjectiveItem::SpawnIncrementFx() {
    if (!m_incrementFx) return;
    SharedParticleSystemCache::Instance()->Emit(m_incrementFx, WorldPositionOf(*IconObject()),
                                                GameTimeManager::GameUIClock());
}

void HudObjectiveItem::Bounce(bool countOnly) {
    const Ref<Transform> bounced = countOnly ? Ref<Transform>(m_objectLinks.objectiveStatusPanel) : GetTransform();
    // One handle serves both the whole item and its panel. While a bounce runs further ones are
    // dropped, so quick hits do not stack their scaling.
    if (!bounced || m_bounceTween.IsRunning()) return;
    m_bounceTween = Tween::Scale(bounced, m_bounce.scale, m_bounce.duration).Ease(Ease::InSine).PingPong(2);
}

void HudScoreObjectiveItem::Describe(Fields<HudScoreObjectiveItem>& fields) {
    fields.Base<HudObjectiveItem>();
    FIELD(m_fill);
}

void HudScoreObjectiveItem::UpdateText() {
    HudObjectiveItem::UpdateText();
    const rules::ObjectiveStatus& status = Status();
    // The bar is set even when the base method returned early for a completed item. 250 of 1000
    // fills a quarter, and a target of 0 counts as full instead of dividing by zero.
    m_fill->SetFillAmount(status.target > 0 ? static_cast<float>(status.current) / static_cast<float>(status.target)
                                            : 1);
}

}  // namespace quillby::game
