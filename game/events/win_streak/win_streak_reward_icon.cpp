/*
 * Pops the win streak badge in at the player's reward level, or plays the step from the previous
 * level to the new one. The badge hides itself on waking, and its show methods start one of two
 * coroutines that make it visible again. The latest one's handle stays in m_animCo, so that Hide
 * can stop it before the hiding steps begin.
 */
#include "game/events/win_streak/win_streak_reward_icon.h"

#include "game/content/game_data.h"
#include "game/content/localization/localization_screenshots.h"
#include "shared/meta/events/win_streak_event.h"

namespace quillby::game {

namespace {

constexpr float STREAK_FX_SECONDS = 3;

bool IsStreamlined() {
    const Ref<GameData> gameData = GameData::Get();
    const auto client = gameData ? gameData->GetClientConfiguration() : nullptr;
    return client && client->streamlinedEventsUIFlow;
}

}  // namespace

COMPONENT(WinStreakRewardIcon);

void WinStreakRewardIcon::Describe(Fields<WinStreakRewardIcon>& fields) {
    fields.Base<WinStreakBadge>();
    FIELD(m_particleFx);
}

void WinStreakRewardIcon::OnAwake() {
    WinStreakBadge::OnAwake();
    // While localization screenshots run, the badge skips the hiding below and stays as the base
    // class left it.
    if (LocalizationScreenshots::IsRunning()) return;
    m_autoShowRewardLevel = false;
    SetActive(false);
}

bool WinStreakRewardIcon::IsWinStreakActive() const {
    const auto event = Event();
    return event && event->IsJoined();
}

bool WinStreakRewardIcon::IsRewardLevelUpdated() const {
    const auto event = Event();
    // Zero progress within a level means the last win filled the level before it. Level 0 is
    // excluded, since a streak that has just begun can stand at zero too. With 10 streak levels,
    // progress 10 passes the last test and 11 does not.
    return event && event->IsJoined() && event->RewardLevel() > 0 && event->ProgressInCurrentRewardLevel() == 0 &&
           event->TotalNumberOfStreakLevels() >= event->Progress();
}

Routine WinStreakRewardIcon::ShowRewardLevel() {
    const auto event = Event();
    if (!event) return {};
    m_animCo = RunRoutine(this, CoShowRewardLevel(event, event->RewardLevel()));
    return m_animCo;
}

Routine WinStreakRewardIcon::ShowRewardLevelUpdate() {
    const auto event = Event();
    if (!event || !event->IsJoined() || event->RewardLevel() < 1) return {};
    return StartLevelUp(event);
}

Routine WinStreakRewardIcon::StartLevelUp(const std::shared_ptr<meta::WinStreakEvent>& event) {
    Log::Info("Progressed to next Win Streak reward level!");
    // The level to start from is the one for the progress before the last win: at progress 4, that
    // is the level for 3.
    m_animCo =
        RunRoutine(this, CoShowRewardLevelProgress(event, event->GetRewardLevelForProgress(event->Progress() - 1),
                                                   event->RewardLevel()));
    return m_animCo;
}

Routine WinStreakRewardIcon::TryShowRewardLevelStatus(bool showAnyways) {
    const auto event = Event();
    if (!event || !event->IsJoined()) return {};
    if (event->RewardLevel() < 1) {
        if (!showAnyways) return {};
        m_animCo = RunRoutine(this, CoShowRewardLevel(event, event->RewardLevel()));
        return m_animCo;
    }
    if (event->ProgressInCurrentRewardLevel() > 0) {
        m_animCo = RunRoutine(this, CoShowRewardLevel(event, event->RewardLevel()));
        return m_animCo;
    }
    return StartLevelUp(event);
}

Steps WinStreakRewardIcon::CoShowLevelResult() {
    if (!IsWinStreakActive()) co_return;
    const Ref<WinStreakRewardIcon> self = this;
    co_yield Co::Wait(0.3f);
    // The badge may have been destroyed during the wait, so it is tested before any member is used
    // again.
    if (!self) co_return;
    co_yield Co::WaitOrContinue(IsRewardLevelUpdated() ? ShowRewardLevelUpdate() : ShowRewardLevel());
}

void WinStreakRewardIcon::Hide() {
    if (m_animCo) m_animCo.Stop();
    RunRoutine(this, CoHide());
}

Steps WinStreakRewardIcon::CoShowRewardLevel(std::shared_ptr<meta::WinStreakEvent> event, int rewardLevel) {
    const Vec3 target = GetTransform()->LocalScale();
    // The target scale is read before this line, or the tween would end at zero. Shrinking before
    // SetActive avoids a flash at full size.
    GetTransform()->SetLocalScale(Vec3::ZERO);
    SetActive(true);
    SetRewardLevel(event, rewardLevel);
    const bool streamlined = IsStreamlined();
    co_yield Co::Wait(
        Tween::Scale(this, target, streamlined ? 0.2f : 0.8f).Ease(streamlined ? Ease::OutCubic : Ease::OutElastic));
}

Steps WinStreakRewardIcon::CoShowRewardLevelProgress(std::shared_ptr<meta::WinStreakEvent> event, int prevLevel,
                                                     int nextLevel) {
    const Vec3 scale = GetTransform()->LocalScale();
    GetTransform()->SetLocalScale(Vec3::ZERO);
    SetActive(true);
    SetRewardLevel(event, prevLevel);
    co_yield Co::Wait(Tween::Scale(this, scale, 0.8f).Ease(Ease::OutElastic));
    co_yield Co::Wait(0.3f);
    // The level is swapped while the badge is at its smallest, about 0.56 of its size, between the
    // shrink and the bounce back.
    co_yield Co::Wait(Tween::Scale(this, scale / 1.8f, 0.4f).Ease(Ease::OutBack));
    SetRewardLevel(event, nextLevel);
    for (const Ref<SceneObject>& effect : m_particleFx) {
        if (effect) Destroy(Instantiate(effect, GetSceneObject()), STREAK_FX_SECONDS);
    }
    co_yield Co::Wait(Tween::Scale(this, scale, 0.5f).Ease(Ease::OutBounce));
}

}  // namespace quillby::game
