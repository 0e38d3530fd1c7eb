/*
 * Keeps at most one triggered offer for each placement and decides when a new one may start. Game
 * events call TryTriggerOffer, which drops what has run out, picks the first matching offer from
 * m_availableOffers and records its timing. The timing outlives the offer and holds the placement
 * back through the cool-down. Both are saved as soon as a trigger, an expiry or a sale changes
 * them. The configured offers are read once the player login is ready, and nothing triggers before
 * GameLoaded has run and the store catalogue is filled.
 */
#include "game/shop/offer_system.h"

#include <ranges>

#include "game/backend/login/player_login_system.h"
#include "game/backend/login/vantor_login_system.h"
#include "game/backend/player.h"
#include "game/backend/sdk/session_manager.h"
#include "game/content/game_data.h"
#include "game/services/game_events.h"
#include "game/services/offers.h"
#include "game/shop/inventory_system.h"
#include "game/shop/shop_popup.h"
#include "shared/config/client/client_configuration.h"

namespace quillby::game {

namespace {

using Placement = Offer::Placement;
using Trigger = Offer::Trigger;
using Comparator = Offer::Comparator;
using Product = Vantor::Billing::Product;

// The live value stands on the left: 40 coins against a configured 50 pass LessThanOrEqual. A
// comparator outside the list matches nothing.
bool Compare(int64_t value, Comparator comparator, int64_t configured) {
    switch (comparator) {
        case Comparator::Equal: return value == configured;
        case Comparator::LessThan: return value < configured;
        case Comparator::LessThanOrEqual: return value <= configured;
        case Comparator::GreaterThan: return value > configured;
        case Comparator::GreaterThanOrEqual: return value >= configured;
    }
    return false;
}

// An initialized store with an empty list counts as no catalogue, so no trigger uses up an offer
// before there are products.
bool HasCatalogue() {
    const Ref<SessionManager> session = SessionManager::Instance();
    return session && session->IsBillingInitialized() && !session->Billing().GetProducts().empty();
}

std::optional<Product> FindProduct(const std::string& name) {
    const Ref<SessionManager> session = SessionManager::Instance();
    if (!session || !session->IsBillingInitialized()) return std::nullopt;
    const std::vector<Product>& catalogue = session->Billing().GetProducts();
    const auto product = std::ranges::find(catalogue, name, &Product::VirtualProductName);
    return product == catalogue.end() ? std::nullopt : std::optional(*product);
}

}  // namespace

COMPONENT(OfferSystem);

Ref<OfferSystem> OfferSystem::Instance() {
    return SingletonBehaviour::Instance();
}

double Offers::TriggeredOfferLifetime(Offer::Placement placement) {
    return OfferSystem::Instance()->GetTriggeredOfferLifetime(placement);
}

const Offer* Offers::TriggeredOffer(Offer::Placement placement) {
    return OfferSystem::Instance()->GetTriggeredOffer(placement);
}

std::optional<ContentTable> Offers::TriggeredOfferContent(Offer::Placement placement) {
    return OfferSystem::Instance()->GetTriggeredOfferContent(placement);
}

std::optional<ContentTable> Offers::OfferContent(const Offer& offer) {
    return OfferSystem::OfferContent(offer);
}

void Offers::OfferPurchased(const HardIAP& iap, Offer::Placement placement) {
    OfferSystem::Instance()->OfferPurchased(iap, placement);
}

void OfferSystem::OnAwake() {
    m_dependencyManager.Start({VantorLoginSystem::Instance()});
    EventManager::Register<GameEvents::WorldSceneEntryFlowFinished>(this, &OfferSystem::GameLoaded);
    EventManager::Register<GameEvents::WorldSceneLevelCompleteFinished>(this, &OfferSystem::LevelCompleted);
    EventManager::Register<GameEvents::ConsumableUpdated>(this, &OfferSystem::ConsumableUpdated);
    EventManager::Register<GameEvents::Ingame::OutOfMoves>(this, &OfferSystem::OutOfMoves);
    EventManager::Register<GameEvents::Ingame::MovesPurchased>(this, &OfferSystem::MovesPurchased);
    EventManager::Register<GameEvents::LevelStartPopupPreAppear>(this, &OfferSystem::LevelStartPopupPreAppear);
    EventManager::Register<GameEvents::SceneWillChange>(this, &OfferSystem::SceneWillChange);
    EventManager::Register<GameEvents::LocalSaveLoaded>(this, &OfferSystem::LocalSaveLoaded);
    PlayerLoginSystem::Instance()->DependencyManager().WaitInitialization({this, &OfferSystem::InitializeOffers});
}

void OfferSystem::OnDestroyed() {
    SaveTriggeredOfferTimings();
    SaveTriggeredOffer();
}

// Reports itself finished once the stored offers are back, so that nothing waits on it for ever.
void OfferSystem::Initialize(SystemDependencyManager& dependencyManager) {
    LoadTriggeredOfferTimings();
    LoadTriggeredOffer();
    dependencyManager.InitializeFinished();
}

// The offers are the save's: another save, as after a switch of accounts or a save restored, brings its own, and the
// one left behind keeps what it had.
void OfferSystem::LocalSaveLoaded() {
    // Before that, Initialize has still to read the stored offers itself, so loading here would be
    // too early.
    if (!m_dependencyManager.IsSystemInitialized()) return;
    LoadTriggeredOfferTimings();
    LoadTriggeredOffer();
}

void OfferSystem::InitializeOffers() {
    // CheatReset calls this again, and without the clear each offer would be listed twice.
    m_availableOffers.clear();
    const auto client = GameData::Get()->GetClientConfiguration();
    if (!client || !client->shop) return;
    // List order matters, because GetNewOffer takes the first match. Either list may be absent.
    for (const auto* list : {&client->shop->offers, &client->shop->offersOutOfMoves}) {
        if (*list) m_availableOffers.insert(m_availableOffers.end(), (*list)->begin(), (*list)->end());
    }
}

const Offer* OfferSystem::GetTriggeredOffer(Placement placement) const {
    const auto& offer = m_triggeredOffer[OfferPlacementToInt(placement)];
    return offer ? &*offer : nullptr;
}

void OfferSystem::SetTriggeredOffer(Placement placement, std::optional<Offer> offer) {
    m_triggeredOffer[OfferPlacementToInt(placement)] = std::move(offer);
}

// Finds the timing by offer id rather than by position, and gives null without an offer or a
// match. The pointer goes into the timings vector, so adding or erasing timings can invalidate it.
const OfferSystem::OfferTiming* OfferSystem::GetTriggeredOfferTiming(Placement placement) const {
    const Offer* offer = GetTriggeredOffer(placement);
    if (!offer || offer->OfferID.empty()) return nullptr;
    const auto& timings = m_offerTimings[OfferPlacementToInt(placement)].OfferTimings;
    const auto timing = std::ranges::find(timings, offer->OfferID, &OfferTiming::OfferID);
    return timing == timings.end() ? nullptr : &*timing;
}

bool OfferSystem::IsTriggeredOfferSold(Placement placement) const {
    const OfferTiming* timing = GetTriggeredOfferTiming(placement);
    return timing && timing->Sold;
}

double OfferSystem::GetTriggeredOfferLifetime(Placement placement) const {
    const OfferTiming* timing = GetTriggeredOfferTiming(placement);
    if (!timing || timing->Sold) return 0;
    // A timing implies an offer, so the dereference holds. A duration of 3600 seconds, shown 600
    // seconds ago, leaves 3000; after 3700 it gives -100, so callers test for above 0 rather than
    // for not 0.
    return GetTriggeredOffer(placement)->DurationSeconds - (FrameTime::UtcNow() - timing->ShowTime()).TotalSeconds();
}

std::pair<std::optional<Product>, std::optional<Product>> OfferSystem::GetTriggeredOfferAndReferenceProducts(
    Placement placement) const {
    const Offer* offer = GetTriggeredOffer(placement);
    const auto client = GameData::Get()->GetClientConfiguration();
    if (!offer || !client || !client->shop) return {};
    return {FindProduct(offer->IapID), FindProduct(offer->ReferenceIapID)};
}

bool OfferSystem::IsTriggeredOfferVisible(Placement placement) const {
    const auto [product, reference] = GetTriggeredOfferAndReferenceProducts(placement);
    // Both products are needed, because the offer's price is shown beside the one it is compared
    // with.
    return product && reference && GetTriggeredOfferLifetime(placement) > 0;
}

int OfferSystem::CalculateDiscount(const Product& product, const Product& referenceProduct) {
    const auto reference = static_cast<int64_t>(referenceProduct.Price.AmountMicros);
    if (reference == 0) return 0;
    // Multiplies before dividing, since integer division would otherwise give 0 for a paid product
    // cheaper than its reference. (4,990,000 - 1,990,000) * 100 / 4,990,000 is 60, cut off from
    // 60.1. A product dearer than its reference gives a negative result.
    return static_cast<int>((reference - static_cast<int64_t>(product.Price.AmountMicros)) * 100 / reference);
}

std::optional<ContentTable> OfferSystem::GetTriggeredOfferContent(Placement placement) const {
    const Offer* offer = GetTriggeredOffer(placement);
    const auto client = GameData::Get()->GetClientConfiguration();
    if (!offer || !client || !client->shop) return std::nullopt;
    return OfferContent(*offer);
}

std::optional<ContentTable> OfferSystem::OfferContent(const Offer& offer) {
    const std::optional<Product> product = FindProduct(offer.IapID);
    const std::optional<Product> reference = FindProduct(offer.ReferenceIapID);
    if (!product || !reference) return std::nullopt;
    return ContentTable{{"offerImageId", offer.OfferImage},
                        {"name", HardIAPShopItem::GetLocalizationName(offer.IapID)},
                        {"baseIAP", VantorExtensions::ToHardIAP(*product)},
                        {"hardIapPrice", product->Price.LocalizedPrice},
                        {"referenceIapPrice", reference->Price.LocalizedPrice},
                        {"discount", std::to_string(-CalculateDiscount(*product, *reference)) + "%"},
                        {"product", *product}};
}

void OfferSystem::TryTriggerOffer(Trigger triggerType, Placement placement, int64_t triggerValue, Comparator comparator,
                                  bool canOpenOnPopups, const std::optional<std::string>& offerId) {
    if (!m_gameLoaded || !HasCatalogue()) return;
    // A running offer is left alone. Otherwise this has cleared the expired or sold one, so the
    // placement is empty before a new offer is chosen.
    if (UpdateTriggeredOffer(placement)) return;
    std::optional<Offer> offer = GetNewOffer(triggerType, placement, triggerValue, comparator, offerId);
    if (!offer) return;

    // Only the map's offer has a button that waits for its popup; an offer of the out-of-moves popup leaves it be.
    if (placement == Placement::Meta) m_hasShownOfferPopup = false;
    const DateTime now = FrameTime::UtcNow();
    // With a duration of 3600 seconds and a cool-down of 7200, the timing is kept for three hours
    // from now, two of them after the offer has ended.
    const DateTime end = now + TimeSpan::FromSeconds(offer->DurationSeconds + offer->CooldownSeconds);
    m_offerTimings[OfferPlacementToInt(placement)].OfferTimings.push_back(
        {offer->OfferID, OfferTiming::WriteTime(now), OfferTiming::WriteTime(end), false});
    SetTriggeredOffer(placement, std::move(offer));
    SaveTriggeredOfferTimings();
    SaveTriggeredOffer();

    if (placement != Placement::Meta) return;
    // Set before the routine starts, so that LevelStartPopupPreAppear sees it right after this
    // call and makes the level popup wait.
    m_isShowingOfferPopup = true;
    RunRoutine(this, CoShowTriggeredOfferPopup(canOpenOnPopups, placement));
}

void OfferSystem::UpdateTriggeredOfferTimings(Placement placement) {
    const DateTime now = FrameTime::UtcNow();
    if (std::erase_if(m_offerTimings[OfferPlacementToInt(placement)].OfferTimings,
                      [now](const OfferTiming& timing) { return timing.ClearTime() < now; }) > 0) {
        SaveTriggeredOfferTimings();
    }
}

bool OfferSystem::UpdateTriggeredOffer(Placement placement) {
    UpdateTriggeredOfferTimings(placement);
    // A sold or expired offer is cleared here while its timing stays until the cool-down ends. In
    // that span this returns false, and GetNewOffer is what refuses a new offer.
    if (GetTriggeredOfferLifetime(placement) > 0) return true;
    if (GetTriggeredOffer(placement)) {
        SetTriggeredOffer(placement, std::nullopt);
        SaveTriggeredOffer();
    }
    return false;
}

std::optional<Offer> OfferSystem::GetNewOffer(Trigger triggerType, Placement placement, int64_t triggerValue,
                                              Comparator comparator, const std::optional<std::string>& offerId) {
    UpdateTriggeredOfferTimings(placement);
    // A placement rests until the last offer's duration and cool-down have passed.
    if (!m_offerTimings[OfferPlacementToInt(placement)].OfferTimings.empty()) return std::nullopt;
    for (const Offer& offer : m_availableOffers) {
        if (offer.TriggerType != triggerType || offer.OfferPlacement != placement) continue;
        // A negative value means the trigger has nothing to compare, as for GameStart and
        // OutOfLives, which pass -1.
        if (triggerValue >= 0 && !Compare(triggerValue, comparator, offer.TriggerValue)) continue;
        if (offerId && offer.OfferID != *offerId) continue;
        return offer;
    }
    return std::nullopt;
}

// Not over the lesson that opens the Secrets.
void OfferSystem::GameLoaded() {
    // Set even when the lesson comes first, so later events can still trigger offers.
    m_gameLoaded = true;
    if (Player::Instance()->ShouldShowSecretsFTUE()) return;
    TryTriggerOffer(Trigger::GameStart, Placement::Meta, -1, Comparator::Equal, false, std::nullopt);
}

void OfferSystem::LevelCompleted(int levelNumber) {
    // An exact match: an offer set to level 12 starts only when level 12 is completed.
    TryTriggerOffer(Trigger::LevelComplete, Placement::Meta, levelNumber, Comparator::Equal, false, std::nullopt);
}

void OfferSystem::ConsumableUpdated() {
    const Ref<InventorySystem> inventory = InventorySystem::Instance();
    // Both triggers may fit one update. The coin offer goes first, and if it starts, the energy
    // trigger finds the placement taken.
    TryTriggerOffer(Trigger::CoinBalanceUnder, Placement::Meta, inventory->GetAmount(ConsumableType::Coins),
                    Comparator::LessThanOrEqual, true, std::nullopt);
    if (inventory->GetAmount(ConsumableType::Energy) == 0) {
        TryTriggerOffer(Trigger::OutOfLives, Placement::Meta, -1, Comparator::Equal, true, std::nullopt);
    }
}

void OfferSystem::OutOfMoves(int /*levelNumber*/) {
    // Counts failures for LevelFailsInSession; MovesPurchased takes one back when the player plays
    // on.
    ++m_levelFailCount;
    const auto client = GameData::Get()->GetClientConfiguration();
    if (!client || !client->oomV2 || !client->oomV2->triggerOffer) return;
    // A configured id narrows the choice, and the offer's level is a lower bound: level 30 passes
    // an offer set to 20.
    TryTriggerOffer(Trigger::FailAfterLevel, Placement::OutOfMoves, Player::Instance()->CurrentLevelNumber(),
                    Comparator::GreaterThanOrEqual, true, client->oomV2->offerId);
}

void OfferSystem::MovesPurchased() {
    --m_levelFailCount;
}

Routine OfferSystem::LevelStartPopupPreAppear(int levelNumber, LevelEndReason reason) {
    if (reason != LevelEndReason::Failed) return {};
    // The fail count must equal the configured one. This trigger goes first, so when it starts an
    // offer the level trigger below does nothing.
    TryTriggerOffer(Trigger::LevelFailsInSession, Placement::Meta, m_levelFailCount, Comparator::Equal, true,
                    std::nullopt);
    TryTriggerOffer(Trigger::FailAfterLevel, Placement::Meta, levelNumber, Comparator::GreaterThanOrEqual, true,
                    std::nullopt);
    // The flag may also come from an offer popup begun by an earlier event. The returned routine
    // is what the caller can wait on; an empty one means no wait.
    if (!m_isShowingOfferPopup) return {};
    return RunRoutine(this, CoWaitWhileShowingOfferPopup());
}

Steps OfferSystem::CoWaitWhileShowingOfferPopup() {
    co_yield Co::WaitUntil([this] { return !m_isShowingOfferPopup; });
}

void OfferSystem::SceneWillChange() {
    // Stopping the routines also ends the one showing the offer popup, so the flag is cleared
    // here, or a later level popup could wait without end.
    m_isShowingOfferPopup = false;
    StopAllRoutines(this);
}

void OfferSystem::MarkSold(const HardIAP& iap, Placement placement) {
    const Offer* offer = GetTriggeredOffer(placement);
    if (!offer || offer->IapID != iap.id) return;
    auto& timings = m_offerTimings[OfferPlacementToInt(placement)].OfferTimings;
    const auto timing = std::ranges::find(timings, offer->OfferID, &OfferTiming::OfferID);
    if (timing == timings.end()) return;
    // The timing is marked, not removed: the lifetime drops to 0 at once, while the placement
    // still rests for the full duration and cool-down.
    timing->Sold = true;
    SaveTriggeredOfferTimings();
}

void OfferSystem::CheatReset() {
    m_hasShownOfferPopup = false;
    m_triggeredOffer = {};
    m_offerTimings = {};
    // Saved empty, so that the next load does not bring the old offers back.
    SaveTriggeredOffer();
    SaveTriggeredOfferTimings();
    InitializeOffers();
}

}  // namespace quillby::game
