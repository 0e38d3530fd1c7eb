/*
 * Chooses which race the league's badge stands for, pops the badge in after a level, and each
 * frame keeps its rank and time left current and moves an ended race on to its reward. CheckState
 * sets the state and the race together from the player's data, and UpdateContent, GetRank and the
 * steps of OnUpdate act on that pair. ShowIcon runs CoShowIcon at once or, while the reward bar is
 * down, leaves OnUpdate to start it. Once actions are allowed, AdvanceRaceEnd asks for the results
 * and starts the hand-out in m_rewardsCo, the handle that CoShowIcon uses too, so that one
 * hand-out runs at a time.
 */
#include "game/events/zudez_izad/zudez_izad_reward_icon.h"

#include <algorithm>

#include "engine/animation/animation.h"
#include "engine/render/sprite.h"
#include "game/backend/player.h"
#include "game/content/localization/localization_screenshots.h"
#include "game/events/zudez_izad/zudez_izad_event_flow.h"
#include "game/events/zudez_izad/zudez_izad_event_intro_popup.h"
#include "game/events/zudez_izad/zudez_izad_races.h"
#include "game/widgets/basic_button.h"
#include "game/widgets/double_token_icon.h"
#include "game/widgets/reward_flight.h"
#include "shared/meta/events/zudez_izad_event.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {

namespace {

using Source = ItemBundle::SourceType;
using ZudezIzadRaces::EndedUnrewardedRace;
using ZudezIzadRaces::HudUp;
using ZudezIzadRaces::IconLocal;
using ZudezIzadRaces::Meta;
using ZudezIzadRaces::PendingBundle;
using ZudezIzadRaces::PositionOf;
using ZudezIzadRaces::RaceWithId;

constexpr char REWARD_GUEST_TAG[] = "player";
constexpr float STREAMLINED_APPEAR_SECONDS = 0.2f;
constexpr float APPEAR_SECONDS = 0.8f;
// The score times are fixed waits in CoPlayScoreAnimation, which does not ask the animation
// whether it has finished; a longer clip needs a longer time here.
constexpr float STREAMLINED_SCORE_SECONDS = 0.75f;
constexpr float SCORE_SECONDS = 2;
// The highest index used in m_rewardIcons: a level that took 7 tries shows the icon at index 3.
constexpr int MOST_TRIES_SHOWN = 3;

// The tag that tells the player's own row from the others in the standings. The guest tag takes
// its place when there is no player or the tag is empty.
std::string LocalPlayerTag() {
    const auto* player = Player::GetPlayer();
    return player && !player->tag.empty() ? player->tag : REWARD_GUEST_TAG;
}

// The pointer leads into the MetaGame's own configuration and keeps nothing alive, so callers read
// it at once and do not store it.
const ClientConfiguration* ClientConfigOrNull() {
    const Ref<meta::MetaGame> metaGame = Meta();
    return metaGame ? &metaGame->MasterConfig().clientConfig : nullptr;
}

bool Streamlined() {
    const ClientConfiguration* config = ClientConfigOrNull();
    return config && config->streamlinedEventsUIFlow;
}

}  // namespace

namespace ZudezIzadRaces {

Ref<meta::MetaGame> Meta() {
    return Player::Instance()->MetaGame();
}

// A reference to the live data, not a copy: an assignment through it, as of lastZudezIzadEventId,
// changes the player's data directly.
LocalData& IconLocal() {
    return Player::Instance()->Data().localData;
}

// Empty before the login as well as when nothing waits, so an empty result alone does not tell the
// two apart.
std::optional<ItemBundle> PendingBundle(ItemBundle::SourceType source) {
    const Ref<meta::MetaGame> metaGame = Meta();
    return metaGame ? metaGame->GetBundle(source) : std::nullopt;
}

std::shared_ptr<meta::ZudezIzadEvent> RaceWithId(const std::string& id) {
    const Ref<meta::MetaGame> metaGame = Meta();
    if (!metaGame) return nullptr;
    return metaGame->GetEvent<meta::ZudezIzadEvent>([&](const meta::ZudezIzadEvent& race) { return race.Id() == id; });
}

std::shared_ptr<meta::ZudezIzadEvent> EndedUnrewardedRace(const meta::MetaGame& metaGame) {
    for (const meta::GameEventState& state : metaGame.State().gameEventStates) {
        if (state.rewarded || state.type != meta::ZudezIzadEvent::TYPE_STR) continue;
        // The saved state does not say whether the race is over, so the race itself is looked up;
        // a state whose race is not found is passed over.
        const auto race = RaceWithId(state.id);
        if (race && race->IsEnded()) return race;
    }
    return nullptr;
}

// Equal scores share a place: a score of 50 against others with 70, 50 and 30 gives 1 + 1 = 2. The
// player's own row is left out by its tag, since the score in it may differ from the `score`
// passed in.
int PositionOf(const meta::Leaderboards& leaderboard, int score) {
    const std::string tag = LocalPlayerTag();
    return 1 + static_cast<int>(std::ranges::count_if(
                   leaderboard.players, [&](const auto& player) { return player.tag != tag && player.score > score; }));
}

bool HudUp() {
    const Ref<SceneElement> bar = RewardFlight::Instance().As<SceneElement>();
    return bar && bar->IsActiveInHierarchy();
}

}  // namespace ZudezIzadRaces

COMPONENT(ZudezIzadRewardIcon);

void ZudezIzadRewardIcon::Describe(Fields<ZudezIzadRewardIcon>& fields) {
    fields.Base<ZudezIzadBadge>();
    FIELD(m_scoreFloater);
    FIELD(m_rewardIcons);
    FIELD(m_rewardBoxSprite);
    FIELD(m_positionRewardBoxSprites);
    FIELD(m_scoreIconContainer);
    FIELD(m_doubleTokenIconTemplate);
    FIELD(m_scoreAnimation);
    FIELD(m_scoreAppear);
    FIELD(m_scoreAppearFast);
}

std::shared_ptr<meta::ZudezIzadEvent> ZudezIzadRewardIcon::GetZudezIzadEvent() const {
    const Ref<meta::MetaGame> metaGame = Meta();
    return metaGame ? metaGame->GetZudezIzadEvent() : nullptr;
}

// Positions count from 1, so position 1 takes index 0. Position 0, which the hand-out passes when
// the race is not found, and places past the end of the list get the general box.
Ref<Sprite> ZudezIzadRewardIcon::GetRewardBoxSprite(int position) const {
    if (position >= 1 && position <= static_cast<int>(m_positionRewardBoxSprites.size())) {
        return m_positionRewardBoxSprites[position - 1];
    }
    return m_rewardBoxSprite;
}

bool ZudezIzadRewardIcon::ShouldBlockUIFlow() const {
    const Ref<meta::MetaGame> metaGame = Meta();
    if (!metaGame) return false;
    const auto event = GetZudezIzadEvent();
    if (ZudezIzadEventFlow::ShouldShowIntroPopup(event.get())) return true;
    const auto personal = PendingBundle(Source::ZudezIzadPersonalGoal);
    // Only a personal bundle of the current race blocks. One left from another race opens no
    // popup: CoGiveParticipationReward claims it silently.
    if (event && personal && personal->sourceId == event->Id()) return true;
    return PendingBundle(Source::ZudezIzadLeaderboard).has_value();
}

// The order of the branches is the priority: a waiting final reward, then an ended race not yet
// rewarded, then the current race, then the kept standings. With none of them, or before the
// login, the state stays Undefined and the race null.
void ZudezIzadRewardIcon::CheckState() {
    m_eventState = EventState::Undefined;
    m_zudezIzadEvent = nullptr;
    const Ref<meta::MetaGame> metaGame = Meta();
    if (metaGame) {
        if (const auto bundle = PendingBundle(Source::ZudezIzadLeaderboard)) {
            m_eventState = EventState::WaitingRewards;
            // The race may be gone while its reward still waits, so WaitingRewards can come with a
            // null race.
            m_zudezIzadEvent = RaceWithId(bundle->sourceId);
        } else if (const auto ended = EndedUnrewardedRace(*metaGame)) {
            m_zudezIzadEvent = ended;
            m_eventState =
                PendingBundle(Source::ZudezIzadLeaderboard) ? EventState::WaitingRewards : EventState::Unrewarded;
        } else if ((m_zudezIzadEvent = GetZudezIzadEvent())) {
            // A current race that is no longer running counts as Unrewarded, which makes
            // AdvanceRaceEnd ask for its results.
            m_eventState = m_zudezIzadEvent->IsRunning() ? EventState::Running : EventState::Unrewarded;
        } else if (IconLocal().lastCompetitiveEventData) {
            m_eventState = EventState::CachedResults;
        }
    }
    Log::Warning("CheckState: {}", NameOf(m_eventState));
}

Routine ZudezIzadRewardIcon::ShowIcon(LevelEndReason levelEndReason, bool wasActive) {
    Log::Warning("ShowIcon: {} {}", NameOf(levelEndReason), wasActive);
    // Holds AdvanceRaceEnd back until the caller's sequence is over and it calls AllowActions
    // again.
    m_allowActions = false;
    CheckState();
    // A race that the player has neither joined nor been introduced to is not worth showing when
    // it is about to end. Joined races, and those whose reward waits, are not held to this limit.
    if (m_zudezIzadEvent && !PendingBundle(Source::ZudezIzadLeaderboard) && !m_zudezIzadEvent->IsJoined() &&
        m_zudezIzadEvent->IsRunning() && m_zudezIzadEvent->Id() != IconLocal().lastZudezIzadEventId) {
        const auto seconds =
            static_cast<int64_t>((m_zudezIzadEvent->EndTime() - m_zudezIzadEvent->ServerTime().Now()).TotalSeconds());
        const ClientConfiguration* config = ClientConfigOrNull();
        const int hideMinutes = config ? config->zudezIzadHideEventEndMinutes : -1;
        // Whole minutes are compared: with a limit of 30, 1799 seconds give 29 and hide the badge,
        // while 1800 give 30 and show it. A negative limit, also used without a configuration,
        // turns the check off.
        if (hideMinutes >= 0 && seconds / 60 < hideMinutes) {
            Hide();
            return {};
        }
    }
    UpdateContent();
    m_delayedInit = false;
    if (HudUp()) {
        m_showingIcon = true;
        m_animCo = RunRoutine(this, CoShowIcon(levelEndReason, wasActive));
        return m_animCo;
    }
    Log::Warning("Delayed init");
    // The arguments are kept for OnUpdate, which starts the same sequence when the bar comes up.
    // The caller gets an empty routine and so does not wait for it.
    m_delayedInit = true;
    m_delayedLevelEndReason = levelEndReason;
    m_delayedWasActive = wasActive;
    ActivateHidden();
    return {};
}

// The badge is active but scaled to nothing, as OnUpdate does the waiting for the bar. The real
// scale is saved first, because CoShowIcon could no longer read it from the transform.
void ZudezIzadRewardIcon::ActivateHidden() {
    m_originalScale = GetTransform()->LocalScale();
    GetTransform()->SetLocalScale(0);
    SetActive(true);
}

void ZudezIzadRewardIcon::Hide() {
    // The showing sequence is stopped first, or it would go on beside the hiding. A hand-out or a
    // flush under way is not stopped here.
    m_animCo.Stop();
    RunRoutine(this, CoHide());
}

Steps ZudezIzadRewardIcon::CoShowIcon(LevelEndReason levelEndReason, bool wasActive) {
    // Read before the scale is zeroed below; after a delayed start it is zero already, so the
    // saved one is used.
    const Vec3 target = m_delayedInit ? m_originalScale : GetTransform()->LocalScale();
    GetTransform()->SetLocalScale(0);
    SetActive(true);
    const bool streamlined = Streamlined();
    const TweenHandle appear = Tween::Scale(this, target, streamlined ? STREAMLINED_APPEAR_SECONDS : APPEAR_SECONDS)
                                   .Ease(streamlined ? Ease::OutCubic : Ease::OutElastic)
                                   .Clock(GameTimeManager::DefaultClock());
    bool waitForAppear = true;
    // The streamlined flow lets the score play while the badge is still growing, and waits only
    // when the introduction is due, so that its popup does not open over a half-grown badge.
    if (streamlined) {
        CheckState();
        waitForAppear = ZudezIzadEventFlow::ShouldShowIntroPopup(m_zudezIzadEvent.get());
    }
    if (waitForAppear) co_yield Co::Wait(appear);
    if (LocalizationScreenshots::IsRunning()) co_return;

    if (wasActive && levelEndReason == LevelEndReason::Completed) co_yield CoPlayScoreAnimation();
    // The race may have ended during the waits above, so the state is read again. The local copy
    // keeps this race alive through the popups, while other calls to CheckState may replace the
    // member.
    CheckState();
    const auto event = m_zudezIzadEvent;
    co_yield CoGiveParticipationReward(event);
    // OnUpdate may have started the hand-out already; then this sequence waits for that one
    // instead of starting a second.
    if (!m_rewardsCo.IsRunning()) m_rewardsCo = RunRoutine(this, CoGiveEventRewards(event));
    co_yield Co::WaitOrContinue(m_rewardsCo);
    co_yield CoShowIntroPopup();
    // Set only at the very end: after a delayed start, OnUpdate does not go on to the race's end
    // before this is true.
    m_iconShowed = true;
    m_showingIcon = false;
}

void ZudezIzadRewardIcon::UpdateContent() {
    UpdateLeagueIcon();
    // Undefined returns with the tags as they were. WaitingRewards, and CachedResults without a
    // record, break out to the end, where both the rank and the results are hidden.
    switch (m_eventState) {
        case EventState::Undefined: return;
        case EventState::Running:
        case EventState::Unrewarded: {
            if (!m_zudezIzadEvent) return;
            const meta::ZudezIzadEvent& race = *m_zudezIzadEvent;
            SetTagContent("rankVisible", race.Progress() >= 1 && m_eventState == EventState::Running);
            SetTagContent("score", static_cast<int64_t>(race.LastGivenScore()));
            SetTagContent("scoreHasMultiplier", race.LastGivenScoreMultiplier().has_value());
            const int tries = std::min(race.LastGivenTryouts(), MOST_TRIES_SHOWN);
            // A negative count, or a list too short for it, leaves the icon that was set before.
            if (tries >= 0 && tries < static_cast<int>(m_rewardIcons.size())) {
                SetTagContent("scoreIcon", m_rewardIcons[tries]);
            }
            SetTagContent("resultsVisible", false);
            ShowRank(GetRank());
            return;
        }
        case EventState::CachedResults:
            if (IconLocal().lastCompetitiveEventData) {
                SetTagContent("rankVisible", true);
                SetTagContent("resultsVisible", true);
                ShowRank(GetRank());
                return;
            }
            break;
        case EventState::WaitingRewards: break;
    }
    SetTagContent("rankVisible", false);
    SetTagContent("resultsVisible", false);
}

// The number is remembered so that UpdateTimer sets the tag again only when the rank changes.
void ZudezIzadRewardIcon::ShowRank(int rank) {
    m_shownRank = rank;
    SetTagContent("rank", static_cast<int64_t>(rank));
}

// Gives -1 without a race or a record to rank in, and 1 when the standings are empty. For kept
// standings the player's score comes from their own row, or is 0 without one: 40 against 90 and 60
// gives 1 + 2 = 3. For a live race it is the race's own progress.
int ZudezIzadRewardIcon::GetRank() const {
    const std::string tag = LocalPlayerTag();
    if (m_eventState == EventState::CachedResults) {
        const auto& last = IconLocal().lastCompetitiveEventData;
        if (!last) return -1;
        if (last->leaderboard.empty()) return 1;
        int score = 0;
        for (const auto& entry : last->leaderboard) {
            if (entry.tag == tag) score = entry.score;
        }
        return 1 + static_cast<int>(std::ranges::count_if(
                       last->leaderboard, [&](const auto& entry) { return entry.tag != tag && entry.score > score; }));
    }
    if (!m_zudezIzadEvent) return -1;
    const auto& leaderboard = m_zudezIzadEvent->Leaderboard();
    if (!leaderboard || leaderboard->players.empty()) return 1;
    return PositionOf(*leaderboard, m_zudezIzadEvent->Progress());
}

void ZudezIzadRewardIcon::OnUpdate() {
    FollowNextRace();
    UpdateTimer();
    if (m_delayedInit) {
        if (!m_showingIcon && !m_iconShowed && HudUp()) {
            // Set before the routine starts, so that the next frame does not start another.
            m_showingIcon = true;
            m_animCo = RunRoutine(this, CoShowIcon(m_delayedLevelEndReason, m_delayedWasActive));
        }
        if (!m_iconShowed) return;
        m_delayedInit = false;
    }
    // The rank and timer above are kept up even while actions are not allowed; only the race's end
    // waits.
    if (!m_allowActions) return;
    AdvanceRaceEnd();
}

void ZudezIzadRewardIcon::FollowNextRace() {
    // The kept standings are the last race's: once the next race runs, the badge is that race's, with its place
    // and time left, rather than the finished race's place until the next level.
    if (m_eventState == EventState::CachedResults && !m_showingIcon && !m_rewardsCo.IsRunning()) {
        if (const auto next = GetZudezIzadEvent(); next && next->IsRunning()) {
            CheckState();
            UpdateContent();
        }
    }
}

void ZudezIzadRewardIcon::UpdateTimer() {
    if (m_zudezIzadEvent && m_eventState == EventState::Running) {
        // The timer was put away if the kept standings were shown before, so a running race brings
        // it back.
        if (m_button && !m_button->IsActiveInHierarchy()) m_button->SetActive(true);
        if (m_timerNode && !m_timerNode->IsActiveSelf()) m_timerNode->SetActive(true);
        SetTagContent(EVENT_TIMER, TimeSpan::FromSeconds(std::max(m_zudezIzadEvent->GetSecondsLeft(), 0.0)));
        // Each sync brings the standings as they are now; the place keeps up with them, as their rows do.
        if (const int rank = GetRank(); rank != m_shownRank) ShowRank(rank);
    } else if (m_timerNode && m_timerNode->IsActiveSelf()) {
        if (m_eventState == EventState::CachedResults) {
            m_timerNode->SetActive(false);
        } else {
            // While the results are awaited the timer stays up at zero; only the kept standings
            // put it away.
            SetTagContent(EVENT_TIMER, TimeSpan());
        }
    }
}

// One call can pass through several states: a race found ended goes from Running to WaitingRewards
// in StartRewardFlow, and the checks below then act on it in the same frame.
void ZudezIzadRewardIcon::AdvanceRaceEnd() {
    if (m_eventState == EventState::Running) {
        if (!m_zudezIzadEvent) {
            CheckState();
        } else if (m_zudezIzadEvent->IsEnded()) {
            StartRewardFlow();
        }
    }
    if (m_eventState == EventState::Unrewarded) StartRewardFlow();
    if (m_eventState != EventState::WaitingRewards) return;
    // One hand-out at a time: a second run would claim again and show the reward again while the first waits.
    if (!m_rewardsCo.IsRunning() && PendingBundle(Source::ZudezIzadLeaderboard) && HudUp()) {
        Log::Info("The league's final reward has come");
        m_rewardsCo = RunRoutine(this, CoGiveEventRewards(m_zudezIzadEvent));
    }
    // A race that the player never joined pays nothing. Once the server has answered without a result, there is
    // nothing to wait for: the badge shows what there is now, the next race with its time left or the kept
    // standings, rather than the ended race at "0s"; with neither it has nothing left to show or to open.
    if (m_eventState == EventState::WaitingRewards && !m_rewardsCo.IsRunning() && !m_flushCo.IsRunning() &&
        NothingToWaitFor()) {
        CheckState();
        if (m_eventState == EventState::Undefined) {
            Log::Info("The league's badge is in the state {}: no race and no results to wait for",
                      NameOf(m_eventState));
            Hide();
        } else {
            Log::Info("No result to wait for; the league's badge is in the state {}", NameOf(m_eventState));
            UpdateContent();
        }
    }
}

// False before the login too, so the badge goes on waiting rather than hiding for want of data.
bool ZudezIzadRewardIcon::NothingToWaitFor() const {
    const Ref<meta::MetaGame> metaGame = Meta();
    if (!metaGame || PendingBundle(Source::ZudezIzadLeaderboard) || EndedUnrewardedRace(*metaGame)) return false;
    // A race that has ended with its result still owed keeps the badge waiting for it.
    const auto current = GetZudezIzadEvent();
    return !current || current->IsRunning();
}

void ZudezIzadRewardIcon::StartRewardFlow() {
    Log::Warning("StartRewardFlow()");
    m_eventState = EventState::Unrewarded;
    m_flushCo = RunRoutine(this, CoFlush());
    // Set at once, without waiting for the flush: AdvanceRaceEnd starts this flow from Running or
    // Unrewarded, and would otherwise ask the server again on the next frame.
    m_eventState = EventState::WaitingRewards;
    UpdateContent();
}

Steps ZudezIzadRewardIcon::CoShowIntroPopup() {
    CheckState();
    if (!ZudezIzadEventFlow::ShouldShowIntroPopup(m_zudezIzadEvent.get()) ||
        PopupHost::Get<ZudezIzadEventIntroPopup>()) {
        co_return;
    }
    // Copied before the wait, as m_zudezIzadEvent may be replaced while the popup is open.
    const std::string id = m_zudezIzadEvent->Id();
    const Ref<ZudezIzadEventIntroPopup> intro = PopupHost::Show<ZudezIzadEventIntroPopup>();
    if (!intro) co_return;
    intro->SetTagContent("afterJoining", false);
    co_yield Co::Wait(intro.As<Popup>());
    // Noted only once the popup has closed, so a popup that failed to open does not count as
    // shown. The id also exempts the race from ShowIcon's limit on races about to end.
    IconLocal().lastZudezIzadEventId = id;
}

Steps ZudezIzadRewardIcon::CoPlayScoreAnimation() {
    // Another widget may still be showing something; each BlockActions needs its ResumeActions
    // before the score can play.
    co_yield Co::WaitUntil([this] { return m_actionsBlocked < 1; });
    if (m_scoreFloater) m_scoreFloater->SetActive(true);
    if (m_zudezIzadEvent) {
        if (const auto& multiplier = m_zudezIzadEvent->LastGivenScoreMultiplier();
            multiplier && m_doubleTokenIconTemplate) {
            const Ref<SceneObject> copy = Instantiate(m_doubleTokenIconTemplate, m_scoreIconContainer);
            if (const Ref<DoubleTokenIcon> icon = copy->GetComponent<DoubleTokenIcon>()) {
                icon->SetEvent(meta::ZudezIzadEvent::TYPE_STR, multiplier->multiplier);
            }
            // Clears the offset copied from the template, so that the icon sits at its anchor in
            // the container.
            if (const Ref<RectTransform> rect = copy->GetTransform().As<RectTransform>()) rect->SetAnchoredPosition({});
            SetTagContent("useDefaultScoreIcon", false);
        }
    }
    const bool streamlined = Streamlined();
    if (m_scoreAnimation) m_scoreAnimation->Play(streamlined ? m_scoreAppearFast : m_scoreAppear);
    co_yield Co::Wait(streamlined ? STREAMLINED_SCORE_SECONDS : SCORE_SECONDS);
}

void ZudezIzadRewardIcon::OnAwake() {
    ZudezIzadBadge::OnAwake();
    SetTagContent("rankVisible", false);
    if (m_scoreFloater) m_scoreFloater->SetActive(false);
    // The badge stays off until ShowIcon turns it on; for localization screenshots it is left as
    // it is.
    if (!LocalizationScreenshots::IsRunning()) SetActive(false);
}

}  // namespace quillby::game
