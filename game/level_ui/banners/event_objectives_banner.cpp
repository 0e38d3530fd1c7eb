/*
 * Marks which of three tries the player is on, taking the count of failed tries from the running
 * event when the banner starts. Without such an event no tag is touched. The localization
 * screenshots go through the same marking step, once for each try, so they show what the game
 * shows.
 */
#include "game/level_ui/banners/event_objectives_banner.h"

#include "engine/animation/animation.h"
#include "game/backend/player.h"
#include "shared/meta/events/zudez_izad_event.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {

namespace {

constexpr std::string_view TRY_TAGS[] = {"firstTry", "secondTry", "thirdTry"};

}  // namespace

COMPONENT(EventObjectivesBanner);

Routine EventObjectivesBanner::ShowObjectivesBanner() {
    return RunRoutine(this, CoShow());
}

void EventObjectivesBanner::OnStart() {
    ObjectivesBanner::OnStart();
    if (const auto league = Player::Instance()->MetaGame()->GetZudezIzadEvent()) ShowTry(league->LevelTryouts());
}

void EventObjectivesBanner::ShowTry(int failedTries) {
    // Zero failed tries turns on firstTry and 2 turns on thirdTry; at 3 or more no index matches
    // and all three tags are off.
    for (int index = 0; index < std::ssize(TRY_TAGS); ++index) SetTagContent(TRY_TAGS[index], index == failedTries);
}

Steps EventObjectivesBanner::CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) {
    m_objectLinks.animator->ResetPose();
    co_yield nullptr;
    RectTransform::Of(this)->SetAnchoredPosition({});
    for (int index = 0; index < std::ssize(TRY_TAGS); ++index) {
        ShowTry(index);
        co_yield TakeScreenshotOf(this, screenshots, fmt::format("UI/ZudezIzad/LevelObjectivesBanner_{}", index + 1));
    }
}

}  // namespace quillby::game
