// How an offer is shown: its popup, when the map lets it open, and what a purchase in it does.

#include "game/shop/offer_system.h"

#include "game/flow_api/game_flow.h"
#include "game/scene_manager/scene_manager.h"
#include "game/shop/offer_popup.h"
#include "game/shop/product_purchase_popup.h"

namespace quillby::game {

// An offer for a failed level comes at once, over the level's start.
bool OfferSystem::ShouldTriggeredOfferWaitPopups(Offer::Placement placement) const {
    const Offer* offer = GetTriggeredOffer(placement);
    return offer && offer->TriggerType != Offer::Trigger::LevelFailsInSession &&
           offer->TriggerType != Offer::Trigger::FailAfterLevel;
}

Steps OfferSystem::CoShowTriggeredOfferPopup(bool canOpenOnPopups, Offer::Placement placement) {
    if (ShouldTriggeredOfferWaitPopups(placement)) {
        // Two half delays in a row without a popup in the way.
        const float step = m_popupDelaySeconds / 2;
        for (int quietSteps = 0; quietSteps < 2;) {
            if (canOpenOnPopups || PopupHost::PopupCount() == 0) ++quietSteps;
            co_yield Co::Wait(step);
            if (!canOpenOnPopups && PopupHost::PopupCount() > 0) quietSteps = 0;
        }
    }
    const Ref<SceneManager> scenes = SceneManager::ExistingInstance();
    if ((scenes && scenes->IsChangingScene()) || WorldMap::IsReloading() || WorldMap::IsInputLocked()) {
        // Its button shows it later; a level-start popup must not wait for it.
        m_isShowingOfferPopup = false;
        co_return;
    }
    ShowOfferPopup(Analytics::OfferEntryPoint::Trigger, placement);
}

void OfferSystem::ShowOfferPopup(Analytics::OfferEntryPoint entryPoint, Offer::Placement placement) {
    const std::optional<ContentTable> content = GetTriggeredOfferContent(placement);
    const Ref<OfferPopup> popup = content ? PopupHost::Show<OfferPopup>(*content) : nullptr;
    if (!popup) {
        m_isShowingOfferPopup = false;
        return;
    }
    // The popup's own placement, not the one that triggered last: an offer of the out-of-moves popup may have come
    // since.
    popup->OnPurchased.Add({this, [this, placement](const HardIAP& iap) {
                                if (const Ref<OfferPopup> open = PopupHost::Get<OfferPopup>()) open->Close();
                                MarkSold(iap, placement);
                                ProductPurchasePopup::ShowProductPurchased(iap, false);
                            }});
    RunRoutine(this, CoWaitOfferPopupGone(popup));
    Analytics::Instance()->OfferShown(GetTriggeredOffer(placement)->OfferID, entryPoint);
}

// However it went: the end of a Secrets week destroys the open popups without their close actions, and an offer that
// the player has seen keeps its button all the same.
Steps OfferSystem::CoWaitOfferPopupGone(Ref<OfferPopup> popup) {
    co_yield Co::Wait(popup);
    m_hasShownOfferPopup = true;
    m_isShowingOfferPopup = false;
}

void OfferSystem::OfferPurchased(const HardIAP& iap, Offer::Placement placement) {
    MarkSold(iap, placement);
    ProductPurchasePopup::ShowProductPurchased(iap, false);
}

}  // namespace quillby::game
