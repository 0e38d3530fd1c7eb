/*
 * Fills the level end banner with what the league event last gave, and animates it. OnStart sets
 * the icon and the score before the multiplier, while ShowObjectivesBanner gathers the multiplier
 * and the personal goals and starts CoShow. m_tokenMultiplier decides whether the score is counted
 * up, and m_displayPersonalProgressBanner whether the goal part appears and later disappears.
 * Without a league, the banner still plays its appearance, but with neither of these extras.
 */
#include "game/level_ui/banners/event_level_end_banner.h"

#include "engine/animation/animation.h"
#include "engine/render/sprite.h"
#include "engine/ui/text.h"
#include "game/backend/player.h"
#include "game/content/game_data.h"
#include "game/widgets/double_token_icon.h"
#include "game/widgets/personal_goal_banner.h"
#include "shared/config/economy/economy_configuration.h"
#include "shared/meta/events/zudez_izad_event.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {

namespace {

constexpr float COUNT_UP_DELAY = 0.3f;
constexpr float COUNT_UP_SECONDS = 0.2f;

// Can be null, so callers test it before reading results.
std::shared_ptr<meta::ZudezIzadEvent> League() {
    return Player::Instance()->MetaGame()->GetZudezIzadEvent();
}

}  // namespace

COMPONENT(EventLevelEndBanner);

void EventLevelEndBanner::Describe(Fields<EventLevelEndBanner>& fields) {
    fields.Base<ObjectivesBanner>();
    FIELD(m_rewardIcons);
    FIELD(m_doubleTokenIconTemplate);
    FIELD(m_personalGoalBanner);
    FIELD(m_personalGoalView);
    FIELD(m_customRewardIconContainer);
}

void EventLevelEndBanner::ShowObjectivesBanner() {
    if (const auto league = League()) {
        if (const auto& multiplier = league->LastGivenScoreMultiplier()) m_tokenMultiplier = multiplier->multiplier;
        // No failed tries means a win at the first attempt, the one case in which personal goals
        // are shown.
        if (league->LastGivenTryouts() == 0) SetUpPersonalGoalBanner();
    }
    RunRoutine(this, CoShow());
}

void EventLevelEndBanner::SetUpPersonalGoalBanner() {
    const auto league = League();
    const auto economy = GameData::Get()->GetEconomyConfiguration();
    const auto& goals = economy->zudezIzadConfig.ZudezIzadPersonalGoals;
    // Leaves the display flag false, so CoShow and CoHide skip the goal part. It also guards the
    // call to back() below, which needs at least one goal.
    if (goals.empty()) return;

    // The third argument is what this level added: 12 first wins now and 11 at its start give 1.
    m_personalGoalView->SetPersonalGoalViewBannerState(league->FirstWins(), goals.back().level,
                                                       league->FirstWins() - league->FirstWinsAtLevelStart(), goals,
                                                       m_objectLinks.animator->Length(m_animations.objectivesAppear));
    m_displayPersonalProgressBanner = true;
}

void EventLevelEndBanner::OnStart() {
    ObjectivesBanner::OnStart();
    // Both tags are switched off before the league is looked up, so they are hidden without one
    // too.
    SetTagContent("showCustomRewardIcon", false);
    SetTagContent("scoreHasMultiplier", false);
    const auto league = League();
    if (!league) return;

    if (m_rewardIcons.empty()) {
        Log::Error("Event level end banner has no reward icons");
    } else {
        // Tries beyond the list share the last icon: with 3 icons, 5 failed tries pick index 2.
        // The check for an empty list matters, as size() - 1 would wrap around.
        SetTagContent("rewardIcon",
                      m_rewardIcons[std::min<size_t>(league->LastGivenTryouts(), m_rewardIcons.size() - 1)]);
    }
    m_score = league->LastGivenScore();
    if (const auto& multiplier = league->LastGivenScoreMultiplier()) {
        Instantiate(m_doubleTokenIconTemplate, m_customRewardIconContainer)
            ->SetEvent(meta::ZudezIzadEvent::TYPE_STR, multiplier->multiplier);
        // The given score already contains the multiplier, so it is divided out for the count to
        // start lower: 30 at a multiplier of 2 shows 15. A multiplier of 0 gives 0 instead of a
        // division by zero.
        m_score = multiplier->multiplier != 0 ? m_score / multiplier->multiplier : 0;
    }
    m_objectLinks.objectiveLabel->SetText(std::to_string(m_score));
}

Steps EventLevelEndBanner::CoShow() {
    PlayAppear();
    m_personalGoalBanner->SetActive(m_displayPersonalProgressBanner);
    if (m_displayPersonalProgressBanner) m_objectLinks.animator->Blend("personalGoalBannerAppear");
    // The count begins only once the appearance has played.
    co_yield Co::Wait(m_objectLinks.animator);
    if (m_tokenMultiplier) co_yield CoCountUp(*m_tokenMultiplier);
}

Steps EventLevelEndBanner::CoCountUp(int multiplier) {
    co_yield Co::Wait(COUNT_UP_DELAY);
    SetTagContent("scoreHasMultiplier", true);
    m_objectLinks.animator->Blend("customRewardIconAppear");

    const auto show = [this](float score) {
        // The cast drops fractions, so whole numbers are shown while the tween runs.
        m_objectLinks.objectiveLabel->SetText(std::to_string(static_cast<int>(score)));
    };
    const auto score = static_cast<float>(m_score);
    // Undoes the division in OnStart: a score of 15 with a multiplier of 2 climbs back to 30.
    co_yield Co::Wait(Tween::Value(this, score, score * static_cast<float>(multiplier), COUNT_UP_SECONDS, show));
    co_yield Co::Wait(m_objectLinks.animator);
}

Steps EventLevelEndBanner::CoHide() {
    PlayDisappear();
    if (m_displayPersonalProgressBanner) m_objectLinks.animator->Blend("personalGoalBannerDisappear");
    co_yield CoDestroyAfterClip();
}

}  // namespace quillby::game
