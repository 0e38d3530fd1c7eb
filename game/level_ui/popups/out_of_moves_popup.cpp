/*
 * Fills the out-of-moves popup from its content table and routes its buttons. Paying and watching
 * a video are handed to the level through callbacks; the popup stays up until the level answers
 * with OnPurchased, which closes it. GiveUp can take three presses, as two separate warnings may
 * each hold it back once. OnStart and Close are a pair: what the first hides and registers, the
 * second restores and unregisters.
 */
#include "game/level_ui/popups/out_of_moves_popup.h"

#include "engine/ui/image.h"
#include "game/audio/audio_wrapper.h"
#include "game/audio/music_director_events.h"
#include "game/backend/inventory.h"
#include "game/content/content_database.h"
#include "game/content/game_data.h"
#include "game/content/story/character_data.h"
#include "game/content/story/character_visuals.h"
#include "game/flow_api/event_flow.h"
#include "game/flow_api/level_flow.h"
#include "game/level_ui/more_moves_button_handler.h"
#include "game/level_ui/objective_item_templates.h"
#include "game/level_ui/objective_items.h"
#include "game/level_ui/popups/loss_aversion_overlay.h"
#include "game/level_ui/running_level.h"
#include "game/services/analytics/analytics.h"
#include "game/services/analytics/analytics_name.h"
#include "game/services/offers.h"
#include "game/tutorial/ftue.h"
#include "shared/config/client/client_configuration.h"

namespace quillby::game {

namespace {

constexpr char OUT_OF_MOVES_LOCK[] = "OutOfMovesPopup";

// Reads the configuration on each call and returns a copy, with default values when there is no
// oomV2 section, so callers need no test of their own.
OutOfMovesV2 Settings() {
    return GameData::Get()->GetClientConfiguration()->oomV2.value_or(OutOfMovesV2());
}

}  // namespace

COMPONENT(OutOfMovesPopup);

void OutOfMovesPopup::Describe(Fields<OutOfMovesPopup>& fields) {
    fields.Base<Popup>();
    FIELD(m_objectiveTemplates);
    FIELD(m_itemsParent);
    FIELD(m_character);
    FIELD(m_outOfMovesOffer);
    fields.Add("lossAversionOvelay", &OutOfMovesPopup::m_lossAversionOverlay);
    METHOD(Purchase);
    METHOD(WatchAd);
    METHOD(GiveUp);
}

void OutOfMovesPopup::SetContent(ContentTable content) {
    Popup::SetContent(content);
    // The flow may be null; the methods below that use it test it first.
    m_levelFlow = GetContent<std::shared_ptr<ILevelFlow>>("levelFlow");
    m_product = GetContent<SoftIAP>("product");
    m_adProduct = GetContent<SoftIAP>("adProduct");

    const OutOfMovesV2 settings = Settings();
    SetTagContent("price", m_product.price.amount);
    if (const Ref<MoreMovesButtonHandler> buttons = GetComponent<MoreMovesButtonHandler>()) {
        buttons->Show(m_product, m_adProduct);
    }
    SetTagContent("showLevelGoals", !settings.hideLevelObjectives);
    SetTagContent("showTimer", settings.showPopupTimer);
    // Shows the full time until the first update replaces it.
    SetTagContent("timerValue", std::to_string(settings.popupTimer));
    ShowOffer();
    RestartTimer();

    AddObjectiveItems(*this, *m_objectiveTemplates, m_itemsParent, false);
    ShowCharacter();
}

void OutOfMovesPopup::ShowOffer() {
    if (!m_outOfMovesOffer) return;
    // The card needs both the setting and an offer with time left. Without either, or without
    // content for the offer, it is hidden.
    const bool shown = Settings().triggerOffer && Offers::TriggeredOfferLifetime(Offer::Placement::OutOfMoves) > 0;
    const std::optional<ContentTable> content =
        shown ? Offers::TriggeredOfferContent(Offer::Placement::OutOfMoves) : std::nullopt;
    m_outOfMovesOffer->SetShown(content.has_value());
    if (!content) return;
    // The content found is const, so a copy takes the extra entry.
    ContentTable offer = *content;
    offer["shopOpenSource"] = ShopOpenSource::OutOfMoves;
    m_outOfMovesOffer->SetContent(offer);
    m_outOfMovesOffer->OnPurchased().Add(this, &OutOfMovesPopup::OnOfferPurchased);
    // Reached only with content in hand, so the triggered offer is taken to exist.
    Analytics::Instance()->OfferShown(Offers::TriggeredOffer(Offer::Placement::OutOfMoves)->OfferID,
                                      Analytics::OfferEntryPoint::Trigger);
}

// The moves reach the level through the purchase itself; the level only hears that they have come.
void OutOfMovesPopup::OnOfferPurchased(const HardIAP& iap) {
    Offers::OfferPurchased(iap, Offer::Placement::OutOfMoves);
    m_outOfMovesOffer->SetShown(false);
    // An offer that holds no moves only hides its card: the popup stays open, and the player must
    // still pay or give up.
    if (MovesIn(iap.items) > 0) RunCallback("OnMoveOfferPurchase", Ref(this));
}

// The player's character takes the place of the picture, with the face asked for: sad unless the level says otherwise.
void OutOfMovesPopup::ShowCharacter() {
    // Removes the figure of an earlier call, so that a second SetContent does not stack two of
    // them.
    if (m_characterVisuals) Destroy(m_characterVisuals->GetSceneObject());
    m_characterVisuals = nullptr;
    const Ref<CharacterData> character =
        ContentDatabase::FindCharacter(m_levelFlow ? m_levelFlow->PlayerCharacterId() : "CHR_Player");
    if (!character || !m_character) return;
    // A character without visuals falls back to a flat sprite. If that is missing too, the picture
    // already in place is shown.
    if (!character->Visuals()) {
        if (character->GetSprite()) m_character->SetSprite(character->GetSprite());
        m_character->SetEnabled(true);
        return;
    }
    m_characterVisuals = Instantiate(character->Visuals(), m_character);
    if (const Ref<RectTransform> rect = RectTransform::Of(m_characterVisuals)) rect->FillParent();
    m_characterVisuals->SetExpression(GetContentValue("characterExpression", CharacterExpression::Sad));
    // Turns off the image alone and not its object, because the visuals were just placed under it.
    m_character->SetEnabled(false);
}

void OutOfMovesPopup::OnStart() {
    FTUE::Hide(OUT_OF_MOVES_LOCK);
    MusicDirectorEvents::AnnounceGameEvent(MusicDirectorEvents::GameEventType::OUT_OF_MOVES);
    // Per-frame updates serve only the timer, so they are not registered when it is hidden.
    if (Settings().showPopupTimer) RegisterUpdate();
    RestartTimer();
}

// Starts the count again once the popup is in place, so that the time spent appearing is not taken
// from the player.
void OutOfMovesPopup::OnAppeared() {
    Popup::OnAppeared();
    RestartTimer();
}

void OutOfMovesPopup::RestartTimer() {
    m_popupTimerStart = FrameTime::UtcNow();
}

// The timer only counts: nothing happens when it runs out.
void OutOfMovesPopup::OnUpdate() {
    const double elapsed = (FrameTime::UtcNow() - m_popupTimerStart).TotalSeconds();
    // With a popupTimer of 10, 3.4 seconds elapsed leave 6.6, shown as 6. The cast cuts towards
    // zero, so 0 stays up from just after 9 seconds until 11, when the value becomes -1 and the
    // timer is hidden.
    const int remaining = static_cast<int>(Settings().popupTimer - elapsed);
    SetTagContent("timerValue", std::to_string(remaining));
    if (remaining < 0) SetTagContent("showTimer", false);
}

int OutOfMovesPopup::GetMoveCount() const {
    return static_cast<int>(MovesIn(m_product.items));
}

bool OutOfMovesPopup::CanPay() const {
    const ConsumableBalance& price = m_product.price;
    return Inventory::GetAmount(price.type) >= price.amount;
}

// Only the streamlined flow sends a player who is short to the shop first. Otherwise Buy runs
// whatever the balance, and the level has to deal with a player who cannot pay.
void OutOfMovesPopup::Purchase() {
    if (Settings().useStreamlinedShopFlow && !CanPay()) {
        RunRoutine(this, CoBuyAfterVisitingShop());
    } else {
        Buy();
    }
}

Steps OutOfMovesPopup::CoBuyAfterVisitingShop() {
    co_yield Co::Wait(Inventory::OpenCoinShop(ShopOpenSource::OutOfMoves, AnalyticsNameOf(m_product)));
    // Everything is tested again, since the shop may have been left without buying enough and the
    // popup may have begun to close meanwhile. With a price of 900 and a balance of 500 on return,
    // nothing is bought.
    if (Settings().useStreamlinedShopFlow && CanPay() && !IsDisappearing()) Buy();
}

void OutOfMovesPopup::Buy() {
    // The test after this call works only if the level calls OnPurchased before the callback
    // returns.
    RunCallback("OnPurchase", Ref(this));
    // The level has closed the popup if the moves were bought; a player who is short hears no fanfare.
    if (!IsDisappearing()) return;
    AudioWrapper::Instance()->PostEvent("sfx/ui/ui_purchase");
    MusicDirectorEvents::AnnounceGameEvent(MusicDirectorEvents::GameEventType::PURCHASED_MOVES);
}

void OutOfMovesPopup::WatchAd() {
    RunCallback("OnWatchAd", Ref(this));
    AudioWrapper::Instance()->PostEvent("sfx/ui/ui_purchase");
    AudioWrapper::Instance()->PostEvent("music/stingers/mus_stinger_purchase");
}

// OnAdWatched ends here too. The flow is told that the player stays after all, since GiveUp may
// already have asked it about leaving.
void OutOfMovesPopup::OnPurchased() {
    if (m_levelFlow) m_levelFlow->LeaveLevelCanceled();
    Close();
}

// What the events would lose is shown first, then what the win would bring; either becomes the reason given for a
// purchase made after it.
void OutOfMovesPopup::GiveUp() {
    // The flag is set only when the flow does interrupt. If it answers false, the same press goes
    // on to the next check, and a later press asks the flow again.
    if (!m_levelFlowChecked && m_levelFlow && m_levelFlow->InterruptLeavingLevel(this)) {
        m_levelFlowChecked = true;
        m_shopOpenSource = Analytics::LevelLeavingInterruptReasonToShopOpenSource(
            IEventFlow::LevelFailInterruptReason(m_levelFlow.get()));
        return;
    }
    if (!m_lossAversionChecked && Settings().showLoseRewardsNotification) {
        // Set before the check, unlike the flag above, so the overlay gets one chance even if it
        // finds nothing to show.
        m_lossAversionChecked = true;
        LevelLeavingInterruptReason reason = LevelLeavingInterruptReason::None;
        if (m_lossAversionOverlay && m_levelFlow && m_lossAversionOverlay->Check(*m_levelFlow, reason)) {
            SetTagContent("lossAversionOverlayVisible", true);
            m_shopOpenSource = Analytics::LevelLeavingInterruptReasonToShopOpenSource(reason);
            return;
        }
    }
    Close();
    RunCallback("OnGiveUp");
    AudioWrapper::Instance()->PostEvent("sfx/ui/ui_back");
}

void OutOfMovesPopup::Close() {
    // Must use the same key as the Hide in OnStart.
    FTUE::Restore(OUT_OF_MOVES_LOCK);
    UnregisterUpdate();
    Popup::Close();
}

}  // namespace quillby::game
