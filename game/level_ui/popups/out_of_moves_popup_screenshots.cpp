// The out-of-moves popup in the pictures that the translators are given: with the level's goals and without, and
// with each offer that it may show.

#include "game/level_ui/popups/out_of_moves_popup.h"

#include "game/content/game_data.h"
#include "game/level_ui/objective_items.h"
#include "game/services/offers.h"
#include "shared/config/client/client_configuration.h"
#include "shared/config/economy/economy_configuration.h"

namespace quillby::game {

ContentTable OutOfMovesPopup::DefaultLocalizationScreenshotContent() const {
    const auto economy = GameData::Get()->GetEconomyConfiguration();
    return {{"product", economy->moveRefill.value_or(SoftIAP())},
            {"adProduct", economy->moveRefillFromAd.value_or(SoftIAP())},
            {"objectives", SampleObjectives()}};
}

Steps OutOfMovesPopup::CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) {
    SetTagContent("showLevelGoals", true);
    co_yield TakeScreenshotOf(this, screenshots, "UI/OutOfMovesPopup/" + TemplateNameOf(*this));
    SetTagContent("showLevelGoals", false);
    co_yield TakeScreenshotOf(this, screenshots, "UI/OutOfMovesPopup/V2/" + TemplateNameOf(*this) + "_NoGoals");
    SetTagContent("showLevelGoals", true);

    // Each offer of this popup as a player meets it, with the word of the test store below its card.
    const auto& shop = GameData::Get()->GetClientConfiguration()->shop;
    if (!m_outOfMovesOffer || !shop || !shop->offersOutOfMoves) co_return;
    for (const Offer& offer : *shop->offersOutOfMoves) {
        std::optional<ContentTable> content = Offers::OfferContent(offer);
        if (!content) continue;
        (*content)["shopOpenSource"] = ShopOpenSource::OutOfMoves;
        m_outOfMovesOffer->SetShown(true);
        m_outOfMovesOffer->SetContent(*content);
        co_yield TakeScreenshotOf(this, screenshots, "UI/OutOfMovesPopup/Offer/" + offer.OfferID);
    }
    m_outOfMovesOffer->SetShown(false);
}

}  // namespace quillby::game
