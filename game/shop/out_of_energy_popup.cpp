/*
 * Shows the player's energy, keeps it current by polling, and sells a refill for coins. SetContent
 * fills the tags and starts the repeating UpdateAmount, which may close the popup by itself.
 * PurchaseClicked hands Buy to the inventory system as the step that grants the energy. A
 * successful Buy leaves through Popup::Close, while other closes go through this class's own
 * Close, which reports the cancel and may bring up further popups.
 */
#include "game/shop/out_of_energy_popup.h"

#include "engine/animation/animation.h"
#include "framework/util/formatting.h"
#include "game/audio/audio_wrapper.h"
#include "game/backend/player.h"
#include "game/content/game_data.h"
#include "game/services/analytics/analytics_name.h"
#include "game/shop/ads.h"
#include "game/shop/inventory_system.h"
#include "game/shop/local_notification_permission_popup.h"
#include "game/widgets/reward_flight.h"
#include "shared/config/economy/economy_configuration.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {

namespace {

// Both the wait before the first poll and the gap between polls.
constexpr float ENERGY_POLL_SECONDS = 0.2f;

}  // namespace

COMPONENT(OutOfEnergyPopup);

void OutOfEnergyPopup::Describe(Fields<OutOfEnergyPopup>& fields) {
    fields.Base<Popup>();
    FIELD(m_animation);
    FIELD(m_requiredEnergy);
    METHOD(PurchaseClicked);
}

void OutOfEnergyPopup::OnStart() {
    Popup::OnStart();
    AudioWrapper::Instance()->PostEvent("sfx/ui/ui_outoflives");
}

void OutOfEnergyPopup::OnEnabled() {
    Popup::OnEnabled();
    if (m_animation) RunRoutine(this, CoAnimateHeart());
}

Steps OutOfEnergyPopup::CoAnimateHeart() {
    m_animation->Play("OutOfEnergyPopup_heart_show");
    co_yield Co::Wait(1.f);
    // Tested again because a second has passed since the check in OnEnabled.
    if (m_animation) m_animation->Play("OutOfEnergyPopup_heart_idle");
}

void OutOfEnergyPopup::SetContent(ContentTable content) {
    Popup::SetContent(content);
    m_keepOpen = GetContentValue<bool>("keepOpen");
    // A template that sets no required energy gets the title about more energy, and UpdateAmount
    // then leaves "energyRequired" alone.
    SetTagContent("title", m_requiredEnergy > 0 ? "ENERGY/outOfEnergyTitle" : "ENERGY/moreEnergyTitle");
    SetTagContent("iapAmount", Player::Instance()->MetaGame()->MaxEnergy());
    m_iap = GameData::Get()->GetEconomyConfiguration()->energyRefill.value_or(SoftIAP());
    SetTagContent("iapPrice", Formatting::FormatConsumableWithIcon(m_iap.price, 1));
    // Called directly so that the amounts don't wait for the first poll. It reads m_keepOpen,
    // which must be set by now: with energy in hand and no "keepOpen", this call already closes
    // the popup.
    UpdateAmount();
    InvokeRepeatingRealtime(this, {this, &OutOfEnergyPopup::UpdateAmount}, ENERGY_POLL_SECONDS, ENERGY_POLL_SECONDS);
}

void OutOfEnergyPopup::UpdateAmount() {
    // A poll can still arrive while the popup is going away; it must neither change the amounts
    // nor close it again.
    if (IsDisappearing()) return;
    const Player::EnergyStatus energy = Player::GetEnergyStatus();
    m_currentEnergy = energy.amount;
    if (m_requiredEnergy > 0) {
        if (m_currentEnergy >= m_requiredEnergy && !m_keepOpen) return Close();
        SetTagContent("energyRequired", m_requiredEnergy);
    }
    SetTagContent("energyAmount", m_currentEnergy);
    SetTagContent("energyTimer", energy.nextEnergyTime - Player::Instance()->MetaGame()->Now());
    if (m_currentEnergy > 0 && !m_keepOpen) Close();
}

void OutOfEnergyPopup::PurchaseClicked() {
    // A point may have come since the last poll. The popup then closes without taking coins, even
    // when it was asked to stay open.
    if (Player::GetEnergy() > 0) return Close();
    const int64_t maxEnergy = Player::Instance()->MetaGame()->MaxEnergy();
    InventorySystem::Instance()->TryPurchase(m_iap.price, Analytics::CurrencyUseTarget::Energy, maxEnergy,
                                             ShopOpenSource::OutOfEnergy, AnalyticsNameOf(m_iap),
                                             {this, &OutOfEnergyPopup::Buy}, {this, [](bool) {}});
}

void OutOfEnergyPopup::Buy(Callback<> log) {
    // The balance and the button's position are taken before the purchase and the close change
    // them. From 0 energy before and 5 after, ShowRefill gets 5. Without a "Refill" object the
    // flight starts at the popup itself.
    const int64_t energyBefore = Player::GetEnergy();
    const Ref<SceneObject> refill = FindDescendant("Refill");
    const Vec3 from = (refill ? refill : GetSceneObject())->GetTransform()->Position();
    // On failure the popup stays open, and neither "OnPurchase" nor the log callback runs.
    if (!Player::Instance()->MetaGame()->PurchaseSoftIAP(m_iap.id)) {
        Log::Error("Soft IAP purchase failed: {}", m_iap.id);
        return;
    }
    RunCallback("OnPurchase");
    // Without the cancel callback: the player has bought.
    Popup::Close();
    AudioWrapper::Instance()->PostEvent("sfx/ui/ui_purchase");
    ShowRefill(Player::GetEnergy() - energyBefore, from);
    log();
    const int64_t maxEnergy = Player::Instance()->MetaGame()->MaxEnergy();
    InventorySystem::Instance()->LogGained(ConsumableBalance{ConsumableType::Energy, maxEnergy},
                                           ConsumableGainType::Paid, Analytics::CurrencyGainAction::IAP,
                                           Analytics::CurrencyGainSource::Purchase, AnalyticsNameOf(m_iap));
}

// Shown as well as heard, for a player with the sound off: the coins leave their counter and the energy flies from the
// button into its bar. Off the map there is no bar to show it on.
void OutOfEnergyPopup::ShowRefill(int64_t energy, Vec3 from) {
    const Ref<RewardFlight> bar = RewardFlight::Instance();
    // A refill that added nothing has nothing to fly.
    if (!bar || energy <= 0) return;
    ItemBundle bought;
    bought.consumables = {{ConsumableType::Energy, energy}};
    bar->ShowCoinPurchase(RewardFlight::CombineRewards(std::span<const ItemBundle>(&bought, 1)), from);
}

void OutOfEnergyPopup::Close() {
    // Ignoring a repeated close keeps "OnCancel" from being reported twice, for instance by a tap
    // during the disappearance.
    if (IsDisappearing()) return;
    RunCallback("OnCancel", false);
    Popup::Close();
    // The cross promotion waits until the player has answered the notification question, while the
    // permission popup is tried either way. A purchase skips both, since Buy calls Popup::Close.
    if (Player::Instance()->Data().localData.localNotificationQuestionAnswered) Ads::Instance()->ShowCrossPromo();
    LocalNotificationPermissionPopup::TryShow();
}

Steps OutOfEnergyPopup::CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) {
    // A fixed 1 hour, 1 minute and 5 seconds, so that each unit of the timer has something to show
    // whatever the player's real wait.
    SetTagContent("energyTimer", TimeSpan::FromSeconds(3665));
    co_yield TakeScreenshotOf(this, screenshots, "UI/OutOfEnergyPopup/OutOfLives");
}

}  // namespace quillby::game
