/*
 * Shows one booster slot and decides what a tap on it does: explain, select or offer more.
 * SetBooster stores the config and starts a repeating UpdateAmount, which reads the inventory and
 * the running effect anew and writes the result into the view's tags. Clicked then chooses by the
 * state that the last update left in m_amount and m_isTemporary. One pooled tooltip at most is
 * open at a time, and every way of closing it goes through DisposeTooltip.
 */
#include "game/level_ui/pre_game_booster_view.h"

#include "engine/render/sprite.h"
#include "framework/input/input_manager.h"
#include "framework/util/formatting.h"
#include "game/audio/audio_wrapper.h"
#include "game/backend/inventory.h"
#include "game/backend/player.h"
#include "game/content/data/pre_game_booster_data.h"
#include "game/content/data/static_data.h"
#include "game/content/game_data.h"
#include "game/services/game_events.h"
#include "game/tutorial/ftue.h"
#include "game/tutorial/ftue_action_target.h"
#include "game/widgets/basic_button.h"
#include "shared/config/client/client_configuration.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {

namespace {

// Both the wait before the first refresh and the time between refreshes, so a countdown is at most
// about this far behind.
constexpr float REFRESH_SECONDS = 0.2f;
constexpr float BOOSTER_TOOLTIP_SECONDS = 3;

// What sets some boosters apart: the effect that makes them free for a time, and their part in the legacy tutorial.
struct BoosterTraits {
    std::string_view id;
    TemporaryEffectGroup effect = TemporaryEffectGroup::None;
    UIAction legacyAction = UIAction::None;
};

BoosterTraits TraitsOf(std::string_view id) {
    static constexpr BoosterTraits TRAITS[] = {
        {"PreGameBoosterRocketBomb", TemporaryEffectGroup::RocketBombRegeneration, UIAction::ActivateRocketBomb},
        {"PreGameBoosterLightning", TemporaryEffectGroup::DiscoballRegeneration, UIAction::ActivateDisco},
        {"PreGameBoosterDoublePlane", TemporaryEffectGroup::PaperplaneRegeneration, UIAction::ActivateDoublePlane},
        {"PreGameBoosterBomb", TemporaryEffectGroup::BombRegeneration},
        {"PreGameBoosterRocketRandom", TemporaryEffectGroup::RocketRandomRegeneration},
    };
    const auto found = std::ranges::find(TRAITS, id, &BoosterTraits::id);
    // An unknown id is no error: it gets traits with no effect and no tutorial action.
    return found != std::end(TRAITS) ? *found : BoosterTraits{id};
}

}  // namespace

COMPONENT(PreGameBoosterView);

TemporaryEffectGroup PreGameBoosterView::TemporaryEffectGroupOf(std::string_view id) {
    return TraitsOf(id).effect;
}

void PreGameBoosterView::Describe(Fields<PreGameBoosterView>& fields) {
    fields.Base<UIView>();
    FIELD(m_purchaseFx);
    FIELD(m_tooltipContainer);
    FIELD(m_tooltipTemplate);
    FIELD(m_button);
    FIELD(m_lockedTooltip);
    METHOD(Clicked);
}

void PreGameBoosterView::OnAwake() {
    UIView::OnAwake();
    EventManager::Register<GameEvents::TemporaryEffectsUpdated>(this, &PreGameBoosterView::UpdateAmount);
    EventManager::Register<GameEvents::ServerTimeUpdated>(this, [this] {
        // Server time can arrive before the inventory is ready to be read, so such an update is
        // skipped.
        if (Inventory::HasFinished()) UpdateAmount();
    });
}

void PreGameBoosterView::OnDestroyed() {
    DisposeTooltip();
}

bool PreGameBoosterView::IsFree() const {
    // Free either because the caller said so or because the configured price is zero.
    return m_isFree || m_config.price.amount == 0;
}

void PreGameBoosterView::SetBooster(const PreGameBoosterConfig& config, bool isFree) {
    const Ref<GameData> gameData = GameData::Get();
    const Ref<PreGameBoosterData> data = gameData->staticConfig->PreGameBoosterData(config.id);
    // The slot still works without its record, and shows no picture.
    if (!data) Log::Error("Missing pre-game booster data: {}", config.id);

    m_config = config;
    m_isFree = isFree;
    // UpdateTemporaryState returns early for a locked booster or one without an effect, so a flag
    // left from the slot's previous booster would otherwise survive.
    m_isTemporary = false;
    m_unlockLevel = gameData->GetClientConfiguration()->GetFeatureUnlockLevel(config.FeatureId());
    // The unlock level itself counts as open: with an unlock level of 10, a player at 10 has the
    // booster and one at 9 does not.
    m_unlocked = Player::Instance()->CurrentLevelNumber() >= m_unlockLevel;

    if (data) SetTagContent("icon", gameData->IsLegacy() ? data->LegacyIcon() : data->Icon());
    SetTagContent("isFree", IsFree());
    SetTagContent("isSelected", m_isSelected);
    SetTagContent("isAvailable", m_unlocked);
    SetTagContent("unlockLevel", std::to_string(m_unlockLevel));
    // A locked slot still takes taps when it has a tooltip to explain the lock.
    SetTagContent("isInteractable", m_unlocked || m_lockedTooltip);
    UpdateAmount();
    // SetBooster may run again on the same slot; without this check each run would add another
    // repeating update.
    if (!m_timerCo) {
        m_timerCo =
            InvokeRepeatingRealtime(this, {this, &PreGameBoosterView::UpdateAmount}, REFRESH_SECONDS, REFRESH_SECONDS);
    }

    m_ftueActionTarget = GetOrAddComponent<FTUEActionTarget>();
    m_ftueActionTarget->SetAction(gameData->IsLegacy() ? TraitsOf(config.id).legacyAction : UIAction::None);
}

void PreGameBoosterView::UpdateAmount() {
    // A price without a type names nothing to look up, so the count is 0.
    m_amount = m_config.price.type.empty() ? 0 : Inventory::GetAmount(m_config.price.type);
    UpdateTemporaryState();

    const std::string owned = m_amount < 1 ? "+" : std::to_string(m_amount);
    SetTagContent("amount", m_isTemporary ? "--" : owned);
    // A locked booster hides the "+", since more cannot be had yet, but still shows a count the
    // player owns: 0 shows nothing, 2 shows "2".
    SetTagContent("showAmount", !m_isTemporary && (m_unlocked || m_amount > 0));
    SetTagContent("timerVisible", m_isTemporary);
}

void PreGameBoosterView::UpdateTemporaryState() {
    const TemporaryEffectGroup effect = TraitsOf(Id()).effect;
    if (!m_unlocked || effect == TemporaryEffectGroup::None) return;

    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    const TimeSpan timeLeft = metaGame->Inventory().GetTemporaryEffectEndTime(effect) - metaGame->Now();
    // Exactly zero time left already counts as over, and the next refresh brings the amount back.
    m_isTemporary = timeLeft > TimeSpan();
    if (m_isTemporary) SetTagContent("timer", Formatting::FormatCountdownBooster(timeLeft));
}

void PreGameBoosterView::SetInputEnabled(bool enabled) {
    m_button->SetEnabled(enabled);
}

void PreGameBoosterView::Clicked() {
    const bool isAllowed = FTUE::TryAction(m_ftueActionTarget->Action());
    // The tutorial's verdict blocks the tap only in legacy mode. A free booster that is selected
    // stays so, as there is nothing to save by putting it back.
    if ((!isAllowed && GameData::Get()->IsLegacy()) || (IsFree() && m_isSelected)) return;

    // Comes first because a temporary booster already counts as selected in IsSelected, whatever
    // m_isSelected says, so a tap only explains it.
    if (m_isTemporary) {
        ShowTooltip(m_tooltipTemplate);
    } else if (!m_unlocked && m_lockedTooltip) {
        ShowLockedTooltip();
    } else if (m_amount > 0 || IsFree()) {
        SetSelected(!m_isSelected, false);
    } else if (m_amount == 0 && m_unlocked) {
        OfferMore();
    }
}

void PreGameBoosterView::SetSelected(bool selected, bool animate) {
    // Set at once, even when the picture follows later, so that IsSelected is right during the
    // press animation.
    m_isSelected = selected;
    AudioWrapper::Instance()->PostEvent(selected ? "sfx/ui/ui_pregamebooster_select"
                                                 : "sfx/ui/ui_pregamebooster_deselect");
    if (selected && animate) {
        RunRoutine(this, CoAnimatePress());
    } else {
        SetTagContent("isSelected", selected);
    }
}

Steps PreGameBoosterView::CoAnimatePress() {
    const Ref<BasicButton> button = GetComponent<BasicButton>();
    if (!button) co_return;

    while (!button->Initialized()) co_yield nullptr;
    button->OnFakePointerDown();
    co_yield Co::Wait(BasicButton::BUTTON_PRESS_TIME);
    // Reads the member rather than assuming true, so a deselection made during the press is not
    // painted over.
    SetTagContent("isSelected", m_isSelected);
    button->OnFakePointerUp();
}

void PreGameBoosterView::OfferMore() {
    // The purchase itself is ignored: Purchased counts the inventory again instead of adding up
    // what was bought.
    Inventory::ShowItemInfo(m_config.price.type, {this, [this](const SoftIAP&) { Purchased(); }});
}

void PreGameBoosterView::Purchased() {
    UpdateAmount();
    if (m_purchaseFx) Instantiate(m_purchaseFx, this);
}

void PreGameBoosterView::ShowLockedTooltip() {
    ShowTooltip(m_lockedTooltip);
    // Must follow ShowTooltip, which sets m_tooltip to the new object.
    m_tooltip->GetComponent<UIView>()->SetTagContent("unlockLevel", std::to_string(m_unlockLevel));
}

void PreGameBoosterView::ShowTooltip(Ref<SceneObject> source) {
    DisposeTooltip();
    m_tooltip = SceneObjectPool::New(source);
    SetUIParent(m_tooltip, m_tooltipContainer);
    // The container decides the parent, but the tooltip appears at this slot's own position.
    m_tooltip->GetTransform()->SetPosition(GetTransform()->Position());

    // The timeout belongs to the tooltip, not to this view, so DisposeTooltip can stop it without
    // also stopping the refresh timer.
    Invoke(m_tooltip, {this, &PreGameBoosterView::DisposeTooltip}, BOOSTER_TOOLTIP_SECONDS);
    InputManager::AddTouchHandler({this, &PreGameBoosterView::OnTouch});
}

void PreGameBoosterView::OnTouch(Vec2 /*position*/) {
    DisposeTooltip();
}

void PreGameBoosterView::DisposeTooltip() {
    // The member is cleared first, so a touch, the timeout and OnDestroyed may each call this in
    // any order and only the first does the work. Stopping the routines before the return to the
    // pool keeps an old timeout from closing a later tooltip.
    const Ref<SceneObject> tooltip = std::exchange(m_tooltip, nullptr);
    if (!tooltip) return;

    InputManager::RemoveTouchHandler({this, &PreGameBoosterView::OnTouch});
    StopAllRoutines(tooltip);
    SceneObjectPool::Dispose(tooltip);
}

}  // namespace quillby::game
