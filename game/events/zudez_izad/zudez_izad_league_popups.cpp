/*
 * Shows where the player stands among the leagues in one popup and plays the change to a new
 * league in the other. When its content arrives, the first marks the current row, scrolls to it
 * and hangs the glow on it. The second sets both icons, hides its button and leaves a coroutine to
 * play the change and bring the button back. The two count leagues differently: from 1 in the
 * first, from 0 in the second.
 */
#include "game/events/zudez_izad/zudez_izad_league_popups.h"

#include <algorithm>
#include "engine/render/sprite.h"

#include "engine/animation/animation.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/scroll_view.h"
#include "game/audio/audio_wrapper.h"

namespace quillby::game {

namespace {

constexpr int GLOW_ORDER = 5;
constexpr float PROMOTION_DELAY_SECONDS = 0.5f;
constexpr float PROMOTION_BUTTON_DELAY_SECONDS = 1;

}  // namespace

COMPONENT(ZudezIzadLeagueInfoPopup);
COMPONENT(ZudezIzadPromotionPopup);

void ZudezIzadLeagueInfoPopup::Describe(Fields<ZudezIzadLeagueInfoPopup>& fields) {
    fields.Base<Popup>();
    FIELD(m_scrollRect);
    FIELD(glowEffect);
    FIELD(leagueElements);
}

void ZudezIzadLeagueInfoPopup::SetContent(ContentTable content) {
    Popup::SetContent(content);
    const int index = content.Get<int>("league", 1) - 1;
    // Each row is told yes or no, so setting the content again also clears the old mark. League 2
    // gives index 1 and marks the second row.
    for (int i = 0; i < static_cast<int>(leagueElements.size()); ++i) {
        if (leagueElements[i]) leagueElements[i]->SetTagContent(CURRENT_LEAGUE, i == index);
    }
    if (index < 0 || index >= static_cast<int>(leagueElements.size()) || !leagueElements[index]) return;
    const Ref<RectTransform> element = leagueElements[index]->GetTransform().As<RectTransform>();
    SetScrollPositionTo(element);
    if (!glowEffect) return;
    glowEffect->SetParent(element, Keep::Local);
    LiftGlow();
}

void ZudezIzadLeagueInfoPopup::OnStart() {
    Popup::OnStart();
    // The host sorts a popup on top only once its content is in.
    LiftGlow();
}

void ZudezIzadLeagueInfoPopup::LiftGlow() {
    const Ref<Canvas> glow = glowEffect ? glowEffect->GetComponent<Canvas>() : nullptr;
    if (!glow) return;
    // A little above the popup that it lights, over the rows beside its own: the popups are sorted far above any
    // fixed order, and a glow beneath its popup would never be seen.
    glow->SetOverrideSorting(true);
    glow->SetSortingLayer("Popup");
    glow->SetSortingOrder((canvas ? canvas->SortingOrder() : 0) + GLOW_ORDER);
}

void ZudezIzadLeagueInfoPopup::SetScrollPositionTo(Ref<RectTransform> target) {
    if (!m_scrollRect || !m_scrollRect->Content() || !target) return;
    // Pending layout is applied first, or the positions read below could be out of date.
    Canvas::UpdateAll();
    const Ref<Transform> scroller = m_scrollRect->GetTransform();
    const Ref<RectTransform> content = m_scrollRect->Content();
    const Vec3 contentAt = scroller->InverseTransformPoint(content->Position());
    const Vec3 targetAt = scroller->InverseTransformPoint(target->Position());
    // The difference between the two points does not depend on how far the list is already
    // scrolled. With the content at y 0 and the target at -300 it is 300; with them at 300 and 0
    // it is 300 again.
    content->SetAnchoredPosition({contentAt.x - targetAt.x, contentAt.y - targetAt.y});
}

Steps ZudezIzadLeagueInfoPopup::CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) {
    SetContent({{"league", 2}});
    const auto scrollTo = [this](size_t index) {
        if (index < leagueElements.size() && leagueElements[index]) {
            SetScrollPositionTo(leagueElements[index]->GetTransform().As<RectTransform>());
        }
    };
    scrollTo(1);
    co_yield nullptr;
    co_yield TakeScreenshotOf(this, screenshots, "UI/ZudezIzad/LeagueInfoPopup_1");
    scrollTo(4);
    co_yield nullptr;
    co_yield TakeScreenshotOf(this, screenshots, "UI/ZudezIzad/LeagueInfoPopup_2");
}

void ZudezIzadPromotionPopup::Describe(Fields<ZudezIzadPromotionPopup>& fields) {
    fields.Base<Popup>();
    FIELD(m_leagueSprites);
    FIELD(m_promoAnimation);
    FIELD(m_promoAppear);
    FIELD(m_button);
    METHOD(OnConfirm);
}

void ZudezIzadPromotionPopup::SetContent(ContentTable content) {
    Popup::SetContent(content);
    const int newLeague = content.Get<int>("newLeague", 1);
    const auto sprite = [this](int index) {
        return index >= 0 && index < static_cast<int>(m_leagueSprites.size()) ? m_leagueSprites[index] : nullptr;
    };
    // League 2 shows sprite 1 giving way to sprite 2. League 0 has none below it, so it shows
    // sprite 0 twice.
    SetTagContent("oldLeagueIcon", sprite(std::max(0, newLeague - 1)));
    SetTagContent("newLeagueIcon", sprite(newLeague));
    if (m_button) m_button->SetActive(false);
    RunRoutine(this, CoRunAnimation());
}

Steps ZudezIzadPromotionPopup::CoRunAnimation() {
    co_yield Co::Wait(PROMOTION_DELAY_SECONDS);
    if (m_promoAnimation) m_promoAnimation->Play(m_promoAppear);
    AudioWrapper::Instance()->PostEvent("sfx/ui/ui_zudezizad_league_change");
    co_yield Co::Wait(PROMOTION_BUTTON_DELAY_SECONDS);
    // The button returns 1.5 seconds after the start, even when no animation is set, so the player
    // can still confirm.
    if (m_button) m_button->SetActive(true);
}

void ZudezIzadPromotionPopup::OnConfirm() {
    Close();
}

}  // namespace quillby::game
