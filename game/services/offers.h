#pragma once

#include <optional>

#include "game/prelude.h"
#include "shared/config/client/shop_config.h"

namespace quillby {
struct HardIAP;
}

namespace quillby::game {

// What the level asks of the shop's offers: the one that the out-of-moves popup shows and sells. The shop's
// `OfferSystem` answers: these are defined beside it, and each starts it as its `Instance()` does.
namespace Offers {

// Seconds; 0 for none or a sold one, negative once it has run out.
double TriggeredOfferLifetime(Offer::Placement placement);
// Null while no offer of the placement is triggered.
const Offer* TriggeredOffer(Offer::Placement placement);
std::optional<ContentTable> TriggeredOfferContent(Offer::Placement placement);
// The popup's content of an offer, live or not; none unless both its products are in the store's catalogue.
std::optional<ContentTable> OfferContent(const Offer& offer);
// The out-of-moves popup's offer was bought.
void OfferPurchased(const HardIAP& iap, Offer::Placement placement);

}  // namespace Offers

// The offer's card inside the out-of-moves popup, which the shop's `OutOfMovesOffer` fills: the popup hands it the
// offer's content and hears of its purchase.
class IOutOfMovesOfferCard {
public:
    virtual ~IOutOfMovesOfferCard() = default;

    virtual void SetShown(bool shown) = 0;
    virtual void SetContent(ContentTable content) = 0;
    virtual Signal<const HardIAP&>& OnPurchased() = 0;
};

}  // namespace quillby::game
