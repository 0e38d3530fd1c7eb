#pragma once

#include "base/time.h"
#include "game/content/localization/screenshot_content.h"
#include "game/prelude.h"
#include "game/services/shop_open_source.h"
#include "shared/config/economy/products.h"

namespace quillby::game {

class CharacterVisuals;
class ILevelFlow;
class LossAversionOverlay;
class ObjectiveItemTemplates;
class IOutOfMovesOfferCard;

// The last word of a level whose moves have run out: pay for more, or give up. The level does the buying. Giving up
// first shows what the events would lose, then, where the settings ask for it, what else the win would have brought;
// each once.
//
// Content: "levelFlow", "product" and "adProduct" (the SoftIAPs that coins and a video buy), "objectives" (a vector of
// ObjectiveStatus), "characterExpression" (the face of the player's character, sad by default), "OnGiveUp", and the
// callbacks "OnPurchase", "OnWatchAd" and "OnMoveOfferPurchase", which take a Ref<OutOfMovesPopup>.
class OutOfMovesPopup : public Popup, public IPopupScreenshotContentProvider {
public:
    static void Describe(Fields<OutOfMovesPopup>& fields);

    void SetContent(ContentTable content) override;
    void OnUpdate() override;
    void Close() override;

    void Purchase();
    void WatchAd();
    void GiveUp();

    // For the level to call once the moves have been gained.
    void OnPurchased();
    void OnAdWatched() { OnPurchased(); }

    game::ShopOpenSource ShopOpenSource() const { return m_shopOpenSource; }
    int GetMoveCount() const;

    ContentTable DefaultLocalizationScreenshotContent() const override;
    Steps CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) override;

protected:
    void OnStart() override;
    void OnAppeared() override;

private:
    void ShowOffer();
    void OnOfferPurchased(const HardIAP& iap);
    void ShowCharacter();
    void RestartTimer();
    bool CanPay() const;
    void Buy();
    Steps CoBuyAfterVisitingShop();

    Ref<ObjectiveItemTemplates> m_objectiveTemplates;
    Ref<RectTransform> m_itemsParent;
    Ref<Image> m_character;
    Ref<CharacterVisuals> m_characterVisuals;
    Ref<IOutOfMovesOfferCard> m_outOfMovesOffer;
    Ref<LossAversionOverlay> m_lossAversionOverlay;

    std::shared_ptr<ILevelFlow> m_levelFlow;
    SoftIAP m_product;
    SoftIAP m_adProduct;
    DateTime m_popupTimerStart;
    bool m_levelFlowChecked = false;
    bool m_lossAversionChecked = false;
    game::ShopOpenSource m_shopOpenSource = game::ShopOpenSource::OutOfMoves;
};

}  // namespace quillby::game
