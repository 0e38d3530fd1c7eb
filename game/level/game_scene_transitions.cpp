/*
 * Plays the level scene's way in and out: the opening banners, the win banner with its coin
 * flights, the out-of-moves banner and the closing fade. The public calls start coroutines and
 * return a Routine that the caller can wait on. The way in ends by releasing the game-start input
 * lock, whether or not a banner was shown. m_hasTransitionedOut is shared by the cheat path, the
 * skip and the normal way out, and once it is set TransitionOut returns an empty Routine. A banner
 * reference turns null when its banner is gone, and several steps test or wait for that.
 */
#include "engine/animation/animation.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/events/event_system.h"
#include "game/backend/player.h"
#include "game/board_view/board_time.h"
#include "game/board_view/grid_view.h"
#include "game/content/game_data.h"
#include "game/level/game_action_handler.h"
#include "game/level/game_scene.h"
#include "game/level/level_state_manager.h"
#include "game/level/waits.h"
#include "game/level_ui/banners/event_level_end_banner.h"
#include "game/level_ui/banners/event_objectives_banner.h"
#include "game/level_ui/banners/level_objectives_banner.h"
#include "game/level_ui/banners/out_of_moves_banner.h"
#include "game/level_ui/hud_objective_list.h"
#include "game/level_ui/ingame_ui_manager.h"
#include "game/services/game_events.h"
#include "shared/config/client/client_configuration.h"
#include "shared/meta/events/zudez_izad_event.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

constexpr float OBJECTIVES_BANNER_SECONDS = 2;
constexpr float LEAST_BANNER_SECONDS = 0.5f;
constexpr float COMPLETED_BANNER_SECONDS = 1.5f;
constexpr float EVENT_END_BANNER_SECONDS = 2.5f;
constexpr float HUD_FADE_DURATION = 0.25f;
constexpr int MAX_TRYOUTS_WITH_BANNER = 2;

constexpr int COINS_PER_BATCH = 5;
constexpr float COIN_BATCH_INTERVAL = 0.05f;
constexpr float COIN_SCATTER = 2;
constexpr float PAUSE_AFTER_COINS = 1;

// Counts only a touch that begins in this frame, so a finger already resting on the screen does
// not dismiss a banner.
bool IsPointerPressed() {
    return std::ranges::any_of(EventSystem::Touches(),
                               [](const Touch& touch) { return touch.phase == TouchPhase::Began; });
}

// Taps in the first half second are ignored, then a tap ends the hold early. The completed banner
// thus stays between 0.5 and 2 seconds (0.5 + 1.5).
Steps CoHoldBanner(float unlessTappedSeconds) {
    co_yield Co::Wait(LEAST_BANNER_SECONDS);
    co_yield Co::WaitUntil(IsPointerPressed, unlessTappedSeconds);
}

// Null unless it was counting when the level started.
std::shared_ptr<meta::ZudezIzadEvent> LeagueOfLevel() {
    const auto league = Player::Instance()->MetaGame()->GetZudezIzadEvent();
    return league && league->WasActiveAtLevelStart() ? league : nullptr;
}

// Gives 0 without a level flow, without rewards or without a coin entry. Only the first coin entry
// is read.
int CoinsWon(const ILevelFlow* levelFlow) {
    const std::optional<MetaGameRewards> rewards = levelFlow ? levelFlow->LevelCompletionRewards() : std::nullopt;
    if (!rewards) return 0;
    const auto coins = std::ranges::find(rewards->consumables, ConsumableType::Coins, &ConsumableBalance::type);
    return coins == rewards->consumables.end() ? 0 : static_cast<int>(coins->amount);
}

template <class Banner>
Ref<Banner> CreateBanner(Ref<Banner> bannerTemplate, Ref<RectTransform> parent) {
    const Ref<Banner> banner = Instantiate(bannerTemplate, parent);
    FillParent(banner);
    return banner;
}

}  // namespace

Routine GameScene::TransitionIn() {
    return RunRoutine(this, CoTransitionIn());
}

Steps GameScene::CoTransitionIn() {
    // With results already supplied there is no intro: the HUD is not shown here, the start lock
    // is not released here, and a later TransitionOut does nothing.
    if (m_data.cheatCompleteResults) {
        m_hasTransitionedOut = true;
        co_return;
    }
    co_yield Until([&] { return m_isSceneStarted; });

    SetHudActive(true);
    // Has to come before the objectives banner, which is told whether an event banner is up.
    TryShowEventsBanner();
    const Routine intro = TryShowObjectivesBanner();
    m_animator->Restart("levelStart");
    // The intro is already running beside this clip, so the way in takes about as long as the
    // longer of the two, not their sum.
    co_yield Co::Wait(m_animator);
    co_yield Co::WaitOrContinue(intro);
}

void GameScene::TryShowEventsBanner() {
    const auto league = LeagueOfLevel();
    // Tryout counts up to 2 still get the banner; from 3 on it is left out.
    if (!league || !league->IsRunning() || league->LevelTryouts() > MAX_TRYOUTS_WITH_BANNER) return;
    if (m_gameStateManager->IsRunningInputs()) return;
    m_eventObjectivesBanner = CreateBanner(m_templates.zudezIzadObjectiveTemplate, m_bannerRoot);
    m_eventObjectivesBanner->ShowObjectivesBanner();
}

void GameScene::HideEventsBanner() {
    if (const auto banner = std::exchange(m_eventObjectivesBanner, nullptr)) banner->HideObjectivesBanner();
}

// With a retry in the level, the popup that started it has shown the objectives already.
Routine GameScene::TryShowObjectivesBanner() {
    // All three conditions must hold, and a null level flow counts as consent. Both outcomes go
    // through CoTransitionInGame, which is what unlocks the input.
    const bool isWanted = !m_gameStateManager->IsRunningInputs() &&
                          (!LevelFlow() || LevelFlow()->ShowLevelStartObjectivesBanner()) &&
                          !GameData::Get()->GetClientConfiguration()->inLevelRetry;
    if (!isWanted) return RunRoutine(this, CoTransitionInGame());

    CreateObjectivesBanner();
    m_objectivesBanner->ShowObjectivesBanner(static_cast<bool>(m_eventObjectivesBanner));
    return RunRoutine(this, CoHideObjectivesBanner());
}

void GameScene::CreateObjectivesBanner() {
    m_objectivesBanner =
        CreateBanner(ChooseVariant(m_templates.levelObjectives), m_bannerRoot)->GetComponent<LevelObjectivesBanner>();
}

Steps GameScene::CoHideObjectivesBanner() {
    co_yield Co::Wait(OBJECTIVES_BANNER_SECONDS);
    // The banner may have gone during the wait, but the event is fired either way.
    if (m_objectivesBanner) m_objectivesBanner->HideObjectivesBanner();
    EventManager::Fire<GameEvents::Ingame::HideObjectivesBanner>();
    co_yield CoTransitionInGame();
}

Steps GameScene::CoTransitionInGame() {
    co_yield m_gameStateManager->CoTransitionInGame();
    // Comes after the game's own transition, so the player cannot act during it. Locks under other
    // tags still hold.
    RemoveInputLock(GAME_START_INPUT_LOCK);
}

Routine GameScene::ShowLevelCompletedBanner() {
    return RunGameUIRoutine(this, CoShowLevelCompletedBanner());
}

Steps GameScene::CoShowLevelCompletedBanner() {
    CreateObjectivesBanner();
    m_objectivesBanner->SetIsLevelComplete(true);
    m_objectivesBanner->ShowObjectivesBanner(false);
    co_yield CoHoldBanner(COMPLETED_BANNER_SECONDS);

    m_objectivesBanner->HideObjectivesBanner(
        {this, [this] { m_rewardCoins = RunGameUIRoutine(this, CoGiveLevelCompleteRewardCoins()); }});
    // m_rewardCoins is set only in the callback above, so it is waited on after the banner has
    // gone; straight after the hide call it could still be empty.
    co_yield Until([&] { return !m_objectivesBanner; });
    co_yield Co::WaitOrContinue(m_rewardCoins);
}

Steps GameScene::CoGiveLevelCompleteRewardCoins() {
    const int coins = CoinsWon(LevelFlow().get());
    const Vec3 center = m_gridView->GetTransform()->TransformPoint(m_gridView->VisibleCenter());
    std::vector<Routine> flights;
    // Twelve coins fly as batches of 5, 5 and 2. The batches start 0.05 seconds apart and overlap
    // in the air, each from a random point within 2 units of the visible centre.
    for (int left = coins; left > 0; left -= COINS_PER_BATCH) {
        flights.push_back(m_gridView->HudObjectiveList()->GiveLevelCompleteCoins(
            std::min(left, COINS_PER_BATCH), center + Random::InsideUnitCircle() * COIN_SCATTER,
            m_levelCoinRewardScale));
        co_yield Co::Wait(COIN_BATCH_INTERVAL);
    }
    co_yield CoWaitAll(std::move(flights));

    // The prompt appears even when no coins were won; only the pause depends on them.
    m_uiManager->SetLevelCompletedTapToSkipVisible(true);
    if (coins > 0) co_yield Co::Wait(PAUSE_AFTER_COINS);
}

void GameScene::SkipLevelCompletion() {
    // Does nothing once the way out has begun, and otherwise keeps TransitionOut from starting
    // later.
    if (std::exchange(m_hasTransitionedOut, true)) return;
    m_hasSkippedLevelComplete = true;
    m_uiManager->SetLevelCompletedTapToSkipVisible(false);

    // Routines stop before the board is cleared, so that none carries on with pieces that are
    // gone.
    StopAllRoutines(m_gridView);
    m_gridView->Clear();
    m_gridView->SetActive(false);
    m_gameActionHandler->Reset();
    SetHudActive(false);
    Log::Info("SKIP");
}

void GameScene::SettleRewardCoins() {
    // The flights stop first, then the counter gets the full sum from the level flow. If only 5 of
    // 12 coins had set off, it is still given 12.
    if (m_rewardCoins) m_rewardCoins.Stop();
    if (const Ref<HudObjectiveList> goals = m_gridView->HudObjectiveList())
        goals->SettleLevelCompleteCoins(CoinsWon(LevelFlow().get()));
}

Routine GameScene::ShowOutOfMoves() {
    return RunRoutine(this, CoShowOutOfMoves());
}

Steps GameScene::CoShowOutOfMoves() {
    const Ref<OutOfMovesBanner> banner = CreateBanner(m_templates.outOfMovesTemplate, m_bannerRoot);
    co_yield Co::WaitOrContinue(banner->ShowBanner());
    if (banner) Destroy(banner->GetSceneObject());
}

Routine GameScene::TransitionOut() {
    return std::exchange(m_hasTransitionedOut, true) ? Routine() : RunRoutine(this, CoTransitionOut());
}

Steps GameScene::CoTransitionOut() {
    m_uiManager->SetLevelCompletedTapToSkipVisible(false);
    // Started before the clip so that both play together; it is waited on at the end.
    const Routine outro = RunRoutine(this, m_gameStateManager->CoTransitionOutGame());
    m_animator->Restart("levelEnd");
    co_yield Co::Wait(m_animator);

    for (const Ref<CanvasGroup>& group : m_hudCanvasGroups) {
        group->SetInteractable(false);
        // The group is captured by value because the tween finishes after the loop has moved on.
        // Nothing here waits for these fades.
        Tween::Alpha(group, 0, HUD_FADE_DURATION).Ease(Ease::OutSine).OnComplete([group] { group->SetActive(false); });
    }
    co_yield Co::WaitOrContinue(outro);
}

Routine GameScene::PostTransitionOut() {
    return RunRoutine(this, CoShowEventLevelEndBanner());
}

Steps GameScene::CoShowEventLevelEndBanner() {
    const auto league = LeagueOfLevel();
    // Without a league that is started and joined, or during a replay, the routine ends at once
    // and the caller waits for nothing.
    if (!league || !league->IsStarted() || !league->IsJoined() || m_gameStateManager->IsRunningInputs()) co_return;
    if (!league->IsActive(Player::Instance()->CurrentLevelNumber())) co_return;

    const Ref<EventLevelEndBanner> banner = CreateBanner(m_templates.zudezIzadLevelEndTemplate, m_bannerRoot);
    banner->ShowObjectivesBanner();
    co_yield CoHoldBanner(EVENT_END_BANNER_SECONDS);
    if (banner) banner->HideObjectivesBanner();
}

}  // namespace quillby::game
