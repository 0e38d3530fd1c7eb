/*
 * Shows a short note that grows in, drifts upwards, shrinks away and closes itself, or closes
 * early when another popup opens. CoShow measures the drift from the anchored position at its
 * start, so SetTarget has to place the note before that.
 */
#include "framework/runtime/korvel_events.h"
#include "game/story/quest_hotspot.h"

namespace quillby::game {

COMPONENT(DisabledQuestHotspotTooltipPopup);

void DisabledQuestHotspotTooltipPopup::Describe(Fields<DisabledQuestHotspotTooltipPopup>& fields) {
    fields.Base<Popup>();
    FIELD(m_root);
    FIELD(m_duration);
    FIELD(m_appearDuration);
    FIELD(m_disappearDuration);
    FIELD(m_offset);
    FIELD(m_liftAmount);
}

void DisabledQuestHotspotTooltipPopup::OnAwake() {
    Popup::OnAwake();
    EventManager::Register<KorvelEvents::PopupOpened>(this, [this](Ref<Popup> popup) {
        // Its own opening may raise this event too and must not close it.
        if (popup != Ref<Popup>(this)) Close();
    });
}

void DisabledQuestHotspotTooltipPopup::OnStart() {
    Popup::OnStart();
    RunRoutine(this, CoShow());
}

Steps DisabledQuestHotspotTooltipPopup::CoShow() {
    if (!m_root) co_return;
    Clock* clock = GameTimeManager::DefaultClock();
    m_root->SetLocalScale(0);
    Tween::Scale(m_root, 1, m_appearDuration).Ease(Ease::OutBack).Clock(clock);
    const Vec2 start = m_root->AnchoredPosition();
    // The drift lasts through the standing time and the shrinking, so the note is still moving as
    // it vanishes.
    Tween::MoveAnchoredY(m_root, start.y + m_liftAmount, m_duration + m_disappearDuration).Clock(clock);
    co_yield Co::Wait(m_duration);
    co_yield Co::Wait(Tween::Scale(m_root, 0, m_disappearDuration).Ease(Ease::InSine).Clock(clock));
    Close();
}

void DisabledQuestHotspotTooltipPopup::SetTarget(Ref<RectTransform> rect) {
    if (!m_root || !rect) return;
    m_root->SetPosition(rect->Position());
    m_root->SetAnchoredPosition(m_root->AnchoredPosition() + m_offset);
}

Steps DisabledQuestHotspotTooltipPopup::CoIterateLocalizationScreenshotContent(
    Ref<LocalizationScreenshots> screenshots) {
    // CoShow starts the note at scale 0, so the full size is set for the picture.
    if (m_root) m_root->SetLocalScale(1);
    co_yield TakeScreenshotOf(this, screenshots, "UI/DisabledQuestHotspotTooltipPopup");
}

}  // namespace quillby::game
