/*
 * Shows the login rewards that are due, claims them on closing and sends the claimed amounts
 * flying into the top bar's counters. OnStart fills the day cells from the meta game's state and
 * keeps the routines they return. CoAppear brings the popup in and then releases those routines,
 * while CoDisappear releases and awaits them again, so closing early is fine. Close claims the
 * bundles before the way out starts, because CoDisappear reads what was claimed. The lock Close
 * puts on the counters is handed on through m_heldHud, either to the reward flight or to
 * OnDestroyed.
 */
#include "game/popups/daily_login_popup.h"

#include "engine/animation/animation.h"
#include "engine/animation/tween.h"
#include "framework/runtime/time_manager.h"
#include "game/audio/audio_wrapper.h"
#include "game/backend/player.h"
#include "game/content/localization/localized_text.h"
#include "game/flow_api/game_flow.h"
#include "game/map/hud/main_hud_top_bar.h"
#include "game/map/location_controller.h"
#include "game/map/map_view.h"
#include "game/popups/daily_login_config.h"
#include "game/shop/inventory_system.h"
#include "shared/config/master_configuration.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

constexpr float ROOT_APPEAR_SECONDS = 0.4f;
constexpr float ROOT_DISAPPEAR_SECONDS = 0.2f;
constexpr float HIDDEN_SECONDS = 0.2f;
// Distance in local x between the host's resting place and the point to its left where it enters
// and leaves.
constexpr float HOST_SLIDE = 200;

}  // namespace

COMPONENT(DailyLoginPopup);
ASSET(DailyLoginConfig);

void DailyLoginConfig::Describe(Fields<DailyLoginConfig>& fields) {
    fields.Base<Asset>();
    FIELD(dailySequenceConfig);
    FIELD(longTermSequenceConfig);
}

void DailyLoginPopup::Animations::Describe(Fields<Animations>& fields) {
    FIELD(appear);
    FIELD(disappear);
}

void DailyLoginPopup::ObjectLinks::Describe(Fields<ObjectLinks>& fields) {
    FIELD(popupRoot);
    FIELD(dailyHeadline);
    FIELD(days);
    FIELD(hostCharacter);
    FIELD(longTermBonusViewRoot);
    FIELD(longTermBonusView);
}

void DailyLoginPopup::Describe(Fields<DailyLoginPopup>& fields) {
    fields.Base<Popup>();
    FIELD(m_animator);
    FIELD(m_animations);
    FIELD(m_objectLinks);
    FIELD(m_sequenceConfig);
}

std::string DailyLoginPopup::GetLocalizationName(const std::string& id) {
    return "DAILY_LOGIN/Headlines/" + id;
}

std::string DailyLoginPopup::GetHeadline(const DailyLoginBonusState& state, const DailyLoginBonusConfig& config) {
    const auto& weekdays = config.headlinesConfig.weekdays;
    // Guards the index below: with seven weekday entries, streaks 0 to 6 pass, while -1 and 7 give
    // an empty headline.
    if (state.currentCycleStreak < 0 || state.currentCycleStreak >= static_cast<int>(weekdays.size())) return {};
    const std::vector<std::string>& ids = weekdays[state.currentCycleStreak].headlineIds;
    if (ids.empty()) return {};
    // Wraps around the day's list: with 3 ids and 4 completed cycles, 4 % 3 picks index 1. The
    // empty check above also keeps this from dividing by zero.
    return GetLocalizationName(ids[static_cast<size_t>(state.cyclesComplete) % ids.size()]);
}

DailyLoginPopup::ClaimState DailyLoginPopup::DayState(int day, int streak, bool rewardPending) {
    // For a streak of 2 with a reward pending, days 0 and 1 are Claimed, day 2 is Claiming, day 3
    // is Tomorrow and later days are Unclaimed. With nothing pending only day 2 changes, to
    // Unclaimed.
    if (day < streak) return ClaimState::Claimed;
    if (day == streak) return rewardPending ? ClaimState::Claiming : ClaimState::Unclaimed;
    if (day == streak + 1) return ClaimState::Tomorrow;
    return ClaimState::Unclaimed;
}

void DailyLoginPopup::OnStart() {
    Popup::OnStart();
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    const EconomyConfiguration& economy = Player::Instance()->MasterConfiguration()->economyConfig;
    const DailyLoginBonusState& daily = metaGame->State().dailyLoginBonusState;
    const LongTermLoginBonusState& longTerm = metaGame->State().longTermLoginBonusState;
    // Both bundles are kept until Close, which claims them by id. An empty one means that nothing
    // is due from that source.
    m_dailyRewardBundle = metaGame->GetBundle(ItemBundle::SourceType::DailyLoginWeekly);
    m_longTermRewardBundle = metaGame->GetBundle(ItemBundle::SourceType::DailyLoginLongTerm);

    // A reference, not a copy: the flag is written into the config object itself, and must be set
    // before SetRewards receives it below.
    DailyLoginBonusDayView::SequenceConfig& dailySequence = m_sequenceConfig->dailySequenceConfig;
    dailySequence.displayFutureRewards = !economy.dailyLoginBonusConfig.hideFutureRewards;
    m_routines.clear();
    // Holds the cells back while their routines are being created. CoShowSequenceFlow or
    // CoDisappear passes true later.
    TryRunClaimTransition(false);
    const int streak = daily.currentCycleStreak;
    // Without a cycle for this order no cell is filled and m_routines stays empty, so later waits
    // on it have nothing to wait for.
    if (const DailyRewardCycle* cycle = economy.dailyLoginBonusConfig.GetCycleForOrder(daily.cyclesComplete)) {
        // The shorter list decides: seven rewards and five linked cells fill five cells, and
        // neither list is read past its end.
        const size_t days = std::min(cycle->rewardsCycle.size(), m_objectLinks.days.size());
        for (size_t day = 0; day < days; ++day) {
            const ClaimState state = DayState(static_cast<int>(day), streak, m_dailyRewardBundle.has_value());
            m_routines.push_back(m_objectLinks.days[day]->SetRewards(cycle->rewardsCycle[day], state, dailySequence));
        }
    }
    m_objectLinks.dailyHeadline->SetText(GetHeadline(daily, economy.dailyLoginBonusConfig));

    const LongTermLoginBonusConfig& longTermConfig = economy.longTermLoginBonusConfig;
    // Leaving here means no long-term routine is stored, yet the headline and day cells above are
    // already set up.
    if (!longTermConfig.enabled || longTermConfig.rewards.empty()) {
        m_objectLinks.longTermBonusViewRoot->SetActive(false);
        return;
    }
    // A streak out of the week's range has no cell for the particle to leave from.
    const bool hasToday = streak >= 0 && streak < static_cast<int>(m_objectLinks.days.size());
    const Ref<Transform> today = hasToday ? m_objectLinks.days[streak]->GetTransform() : nullptr;
    // Blocked before its sequence is created, so that the track waits until the day cells have had
    // their turn.
    m_objectLinks.longTermBonusView->SetBlocked(true);
    m_longTermSequenceRoutine = m_objectLinks.longTermBonusView->UpdateLongTermLoginRewards(
        today, longTermConfig, longTerm, m_longTermRewardBundle, m_sequenceConfig->longTermSequenceConfig);
}

void DailyLoginPopup::TryRunClaimTransition(bool claimed) {
    for (const Ref<DailyLoginBonusDayView>& day : m_objectLinks.days) day->SetClaimInvokedState(claimed);
}

MainHUDTopBar::Rewards DailyLoginPopup::ClaimedRewards() const {
    // An unclaimed bundle goes in as null, so CombineRewards gets two entries in every case. The
    // pointers lead to this popup's members, not to copies.
    const ItemBundle* claimed[] = {m_DailyRewardBundleClaimed ? &*m_DailyRewardBundleClaimed : nullptr,
                                   m_LongTermRewardBundleClaimed ? &*m_LongTermRewardBundleClaimed : nullptr};
    return MainHUDTopBar::CombineRewards(claimed);
}

float DailyLoginPopup::AppearClipSeconds() const {
    return m_animator && m_animator->HasClip(m_animations.appear) ? m_animator->Length(m_animations.appear) : 0.4f;
}

// Needs m_hostPosition, which CoAppear stores. With a resting x of 50 the host enters from -150 to
// 50 and leaves from 50 to -150. A popup without a host gets an empty handle.
TweenHandle DailyLoginPopup::SetHostAppear(bool appear) {
    const Ref<Transform> host = m_objectLinks.hostCharacter;
    if (!host) return {};
    // The slide takes half the clip's length, in both directions: the 0.4 second fallback gives
    // 0.2 seconds.
    const float seconds = AppearClipSeconds() / 2;
    const Vec3 p = m_hostPosition;
    if (appear) {
        host->SetLocalPosition({p.x - HOST_SLIDE, p.y, p.z});
        return Tween::MoveLocalX(host, p.x, seconds).Ease(Ease::OutBack);
    }
    return Tween::MoveLocalX(host, p.x - HOST_SLIDE, seconds).From(p.x).Ease(Ease::InBack);
}

Steps DailyLoginPopup::CoAppear() {
    const Ref<DailyLoginPopup> self = this;
    const Ref<SceneObject> root = m_objectLinks.popupRoot;
    // Must be read before SetHostAppear moves the host, or the stored resting place would be
    // HOST_SLIDE too far left.
    if (m_objectLinks.hostCharacter) m_hostPosition = m_objectLinks.hostCharacter->LocalPosition();
    Tween::Cancel(root);
    const TweenHandle scale = Tween::Scale(root, 1, ROOT_APPEAR_SECONDS).From(0).Ease(Ease::OutSine);
    SetHostAppear(true);
    co_yield Co::Wait(scale);
    // The popup may have been destroyed or closed during the wait. self is tested first, since
    // IsDisappearing needs a living popup; if the popup is already leaving, CoDisappear runs the
    // cells instead.
    if (!self || IsDisappearing()) co_return;
    // Started without waiting for it, so OnAppeared does not depend on the reward sequence being
    // over.
    RunRoutine(this, CoShowSequenceFlow());
    OnAppeared();
}

Steps DailyLoginPopup::CoShowSequenceFlow() {
    TryRunClaimTransition(true);
    // The long-term track is unblocked only after all the day routines have ended, which makes the
    // two play one after the other.
    co_yield Co::Wait(m_routines);
    m_objectLinks.longTermBonusView->SetBlocked(false);
    co_yield Co::Wait(m_longTermSequenceRoutine);
}

// Gives back what ClaimBundle returned, not the pending bundle. No bundle and a failed claim both
// give nullopt, so callers treat them alike: nothing to show.
std::optional<ItemBundle> DailyLoginPopup::TryClaimReward(const std::optional<ItemBundle>& bundle) {
    if (!bundle) return std::nullopt;
    try {
        const ItemBundle claimed = Player::Instance()->MetaGame()->ClaimBundle(bundle->id);
        InventorySystem::Instance()->LogGained(claimed.consumables, ConsumableGainType::Free,
                                               CurrencyGainAction::Reward, bundle->source, claimed.sourceId);
        return claimed;
    } catch (const std::exception& error) {
        // The bundle stays in the save, so the popup comes again on a later visit.
        Log::Error("A daily login reward could not be claimed: {}", error.what());
        return std::nullopt;
    }
}

void DailyLoginPopup::Close() {
    // A second call on the way out would try to claim the same bundles again and could overwrite
    // the results that CoDisappear still needs.
    if (IsDestroyed() || IsDisappearing()) return;
    // The claims are independent: a std::exception from the first is caught inside TryClaimReward,
    // and the second is still tried.
    m_DailyRewardBundleClaimed = TryClaimReward(m_dailyRewardBundle);
    m_LongTermRewardBundleClaimed = TryClaimReward(m_longTermRewardBundle);
    // The counters show the amounts before the rewards until these land, or they would count them twice.
    const Ref<MainHUDTopBar> hud = MainHUDTopBar::Instance();
    if (hud && (m_DailyRewardBundleClaimed || m_LongTermRewardBundleClaimed)) {
        hud->LockValues(ClaimedRewards());
        m_heldHud = hud;
    }
    Popup::Close();
}

// Taken away before its rewards could fly, it leaves the counters showing what the player holds.
void DailyLoginPopup::OnDestroyed() {
    Popup::OnDestroyed();
    // Null if nothing was locked or if CoDisappear has passed the lock on to the flight, so the
    // counters are not released early.
    if (m_heldHud) m_heldHud->UnlockValues();
}

Steps DailyLoginPopup::CoDisappear() {
    // A popup closed before its show finished still lets its cells finish, only faster.
    TryRunClaimTransition(true);
    Clock* clock = TimeManager::DefaultClock();
    // Read before the change and put back after both waits, because the scale belongs to the
    // default clock and not to this popup alone.
    const float timeScale = clock->TimeScale();
    clock->SetTimeScale(m_sequenceConfig->dailySequenceConfig.timeScaleOnClaim);
    // Has to come before the waits: the long-term routine is awaited first, and a popup closed
    // early would still have its track blocked.
    m_objectLinks.longTermBonusView->SetBlocked(false);
    co_yield Co::Wait(m_longTermSequenceRoutine);
    co_yield Co::Wait(m_routines);
    clock->SetTimeScale(timeScale);

    const Ref<SceneObject> root = m_objectLinks.popupRoot;
    Tween::Cancel(root);
    const TweenHandle scale = Tween::Scale(root, 0, ROOT_DISAPPEAR_SECONDS).From(1).Ease(Ease::InSine);
    SetHostAppear(false);
    co_yield Co::Wait(scale);
    // The rest runs on a hidden popup: its routines go on while it is inactive.
    GetSceneObject()->SetActive(false);
    co_yield Co::Wait(HIDDEN_SECONDS);

    if (m_DailyRewardBundleClaimed || m_LongTermRewardBundleClaimed) {
        AudioWrapper::Instance()->PostEvent("sfx/ui/ui_reward_fly_leveltag");
        // The rewards fly into the counters that were held for them, and only those are let go.
        const Ref<MainHUDTopBar> hud = m_heldHud ? m_heldHud : MainHUDTopBar::Instance();
        // The flight lets the counters go when it has landed, even if this popup is taken away before then.
        const Callback<> unlock = [hud] {
            if (hud) hud->UnlockValues();
        };
        // From here the unlock callback owns the lock. Cleared before the wait below, or
        // destroying the popup in mid-flight would release the counters before the rewards land.
        m_heldHud = nullptr;
        // With an inactive top bar there is no flight, so the counters are let go at once.
        if (hud && hud->IsActiveInHierarchy()) {
            const Ref<IGameFlow> gameFlow = IGameFlow::Current();
            const Ref<ILocationController> locations = gameFlow ? gameFlow->LocationController() : nullptr;
            // Falls back to the zero vector if the flow, the location controller or the map is
            // missing.
            const Vec3 from = locations && locations->Map() ? locations->Map()->ScreenCenter() : Vec3();
            co_yield Co::WaitOrContinue(hud->GiveRewards(ClaimedRewards(), from, unlock, false));
        } else {
            unlock();
        }
    }
    OnDisappeared();
}

Steps DailyLoginPopup::CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) {
    for (const Ref<DailyLoginBonusDayView>& day : m_objectLinks.days) day->SetLocalizationScreenshotState();
    Tween::Cancel(m_objectLinks.popupRoot);
    m_objectLinks.popupRoot->GetTransform()->SetLocalScale(1.0f);
    if (const Ref<Transform> host = m_objectLinks.hostCharacter) {
        // Cancelled first, or the running slide would go on writing the host's x over the position
        // set next.
        Tween::Cancel(host);
        host->SetLocalPosition(host->LocalPosition() + Vec3(HOST_SLIDE, 0, 0));
    }
    const auto& weekdays =
        Player::Instance()->MasterConfiguration()->economyConfig.dailyLoginBonusConfig.headlinesConfig.weekdays;
    // Walks the whole configuration instead of calling GetHeadline, which yields just the one
    // headline for the player's state. Names use zero-based indices: "2_0" is the third weekday's
    // first headline.
    for (size_t w = 0; w < weekdays.size(); ++w) {
        for (size_t h = 0; h < weekdays[w].headlineIds.size(); ++h) {
            m_objectLinks.dailyHeadline->SetText(GetLocalizationName(weekdays[w].headlineIds[h]));
            co_yield TakeScreenshotOf(this, screenshots, fmt::format("UI/DailyLoginPopup/{0}_{1}", w, h));
        }
    }
}

}  // namespace quillby::game
