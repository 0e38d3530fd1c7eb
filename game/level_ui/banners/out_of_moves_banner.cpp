/*
 * Plays one clip across the screen and then destroys its own scene object, so the routine that
 * ShowBanner returns lasts as long as the banner does. It announces itself with the same appearing
 * event as an event's objectives banner, so listeners to that event react to both.
 */
#include "game/level_ui/banners/out_of_moves_banner.h"

#include "engine/animation/animation.h"
#include "game/services/game_events.h"

namespace quillby::game {

COMPONENT(OutOfMovesBanner);

void OutOfMovesBanner::Describe(Fields<OutOfMovesBanner>& fields) {
    fields.Base<UIView>();
    FIELD(m_animator);
    FIELD(m_appear);
}

Routine OutOfMovesBanner::ShowBanner() {
    return RunRoutine(this, CoShow());
}

Steps OutOfMovesBanner::CoShow() {
    EventManager::Fire<GameEvents::Ingame::EventObjectivesBannerAppearing>();
    m_animator->Play(m_appear);
    co_yield Co::Wait(m_animator);
    Destroy(GetSceneObject());
}

Steps OutOfMovesBanner::CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) {
    m_animator->ResetPose();
    co_yield nullptr;
    RectTransform::Of(this)->SetAnchoredPosition({});
    co_yield TakeScreenshotOf(this, screenshots, "UI/OutOfMovesBanner");
}

}  // namespace quillby::game
