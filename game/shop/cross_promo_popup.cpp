/*
 * Ties the popup's life to the feed: enabling it takes the feed's rectangle for the current screen
 * size from Ads and turns it into the container's anchors, and disappearing has Ads close the
 * feed.
 */
#include "game/shop/cross_promo_popup.h"

#include "engine/platform/screen.h"
#include "game/shop/ads.h"

namespace quillby::game {

COMPONENT(CrossPromoPopup);

void CrossPromoPopup::Describe(Fields<CrossPromoPopup>& fields) {
    fields.Base<Popup>();
    fields.Add("container", &CrossPromoPopup::m_container);
    fields.Add("editorNewsFeed", &CrossPromoPopup::m_editorNewsFeed);
}

void CrossPromoPopup::OnEnabled() {
    Popup::OnEnabled();
    UpdateSize();
    if (m_editorNewsFeed) m_editorNewsFeed->SetActive(false);
}

void CrossPromoPopup::UpdateSize() {
    const Rect feed = Ads::GetNewsFeedSize(Screen::Size().x, Screen::Size().y);
    // An all-zero rectangle leaves the anchors as they were, so the container keeps its earlier
    // place.
    if (feed == Rect{}) {
        Log::Warning("The news feed has no size");
        return;
    }
    Log::Info("The news feed takes {} {} {} {} of the screen", feed.x, feed.y, feed.width, feed.height);
    if (m_container) m_container->SetAnchors(feed.Min(), feed.Max());
}

void CrossPromoPopup::OnDisappearing() {
    Popup::OnDisappearing();
    if (const Ref<Ads> ads = Ads::Instance()) ads->CloseCrossPromo();
}

}  // namespace quillby::game
