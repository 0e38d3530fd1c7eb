// The map while it is up: the flows after each popup, the messages that wait for an idle map, and what a change of
// game state or of progress sets off.

#include "game/audio/music_director_events.h"
#include "game/backend/player.h"
#include "game/content/content_database.h"
#include "game/popups/facebook_like_popup.h"
#include "game/scene_manager/scene_manager.h"
#include "game/scenes/picked_saga_level_flow.h"
#include "game/scenes/world_scene.h"
#include "game/services/advertising.h"
#include "game/services/game_events.h"
#include "game/shop/inventory_system.h"
#include "game/tutorial/ftue.h"
#include "game/widgets/reward_popup.h"
#include "shared/config/levels/level_id.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

// The sources whose bundles the map hands out with a reward popup whenever it is idle, in this order.
constexpr std::array MESSAGE_BUNDLE_SOURCES = {ItemBundle::SourceType::Donation, ItemBundle::SourceType::GiftBox,
                                               ItemBundle::SourceType::SecretsTokenTrack,
                                               ItemBundle::SourceType::FacebookLike};

}  // namespace

// The message flag counts as busy because a reward popup closed inside CoShowMessagePopups also
// reports to OnPopupClosed. Without it, that close would start another closed flow within the
// running one.
bool WorldScene::IsIdle() const {
    return PopupHost::Empty() && !SceneManager::Instance()->IsChangingScene() && !FTUE::IsRunning() && !m_isEntryFlow &&
           !m_isShowingMessagePopups;
}

void WorldScene::OnPopupClosed(Ref<Popup>) {
    if (IsIdle()) RunRoutine(this, CoPopupClosedFlow(false));
}

// The cheats may have changed anything under the map, so its flows are made anew as they close.
void WorldScene::OnCheatsPanelClosed() {
    if (IsIdle()) RunRoutine(this, CoPopupClosedFlow(true));
}

void WorldScene::OnTemporaryEffectsUpdated() {
    if (IsIdle()) RunRoutine(this, CoShowMessagePopups(false));
}

Steps WorldScene::CoPopupClosedFlow(bool wasCheatsPopup) {
    co_yield {};
    // Input stays locked until purchases and messages are done. CheckPendingPurchases asks for
    // enabled input, so it does not complete the same purchases a second time while this flow
    // waits on them.
    SetInputEnabled(false, POPUP_CLOSED_FLOW_INPUT_LOCK);
    if (InventorySystem::Instance()->HasPendingPurchases()) {
        co_yield Co::WaitOrContinue(InventorySystem::Instance()->CompletePendingPurchases());
    }
    co_yield CoShowMessagePopups(false);
    SetInputEnabled(true, POPUP_CLOSED_FLOW_INPUT_LOCK);
    // Fetched after the waits, as the current flow may have changed during them. With no flow the
    // routine ends here, and a wanted session restart stays noted for a later close.
    const Ref<IGameFlow> gameFlow = IGameFlow::Current();
    if (!gameFlow) co_return;
    gameFlow->HudController()->UpdateHUDButtons();
    if (wasCheatsPopup && !m_isEntryFlow) {
        EventManager::Fire<GameEvents::RefreshFlowsAfterCheatPopupClosed>();
        gameFlow->RefreshFlow(true);
        // Read after the refresh, so the label belongs to the first flow of the new list. With no
        // list, or an empty one, no difficulty is announced.
        const auto flows = gameFlow->CurrentLevelFlows();
        if (flows && !flows->empty()) {
            EventManager::Fire<GameEvents::NextLevelDifficulty>(flows->front()->LevelDifficultyLabel());
        }
    }
    // Tested anew because a popup may have opened since the routine began. The flag then stays
    // set, and the flow that follows a later close looks at it again.
    if (PopupHost::Empty() && !m_isEntryFlow && m_shouldRestartSession) RestartSession();
}

Steps WorldScene::CoShowMessagePopups(bool isEntryFlow) {
    // A second caller leaves at once rather than wait, so two routines do not show messages side
    // by side.
    if (m_isShowingMessagePopups) co_return;
    m_isShowingMessagePopups = true;
    co_yield Player::Instance()->CoTryShowAppRating();
    if (isEntryFlow) {
        const Ref<IGameFlow> gameFlow = IGameFlow::Current();
        co_yield Co::WaitOrContinue(FacebookLikePopup::TryShow(gameFlow->GameState(), m_data.levelEndReason));
    }
    for (const ItemBundle::SourceType source : MESSAGE_BUNDLE_SOURCES) {
        // Asks again after each popup, so two gift box bundles give two popups in a row. The loop
        // ends when GetBundle has none left, which relies on a shown bundle being gone from the
        // meta-game once its popup has closed.
        while (const std::optional<ItemBundle> bundle = Player::Instance()->MetaGame()->GetBundle(source)) {
            const Ref<Popup> popup = PopupHost::Show<RewardPopup>({{"bundle", *bundle}, {"animateRewards", true}});
            // Without its popup the bundle waits for the next time, rather than be asked for over and over.
            if (!popup) break;
            co_yield Co::Wait(popup);
        }
    }
    m_isShowingMessagePopups = false;
}

void WorldScene::CheckPendingPurchases() {
    if (IsIdle() && IsInputEnabled() && InventorySystem::Instance()->HasPendingPurchases()) {
        InventorySystem::Instance()->CompletePendingPurchases();
    }
}

void WorldScene::OnGameStateChanged(meta::GameState from, meta::GameState to) {
    // Changes that pile up merge into one: A to B and then B to C leaves A to C, since the first
    // origin is kept and just the target is replaced.
    m_pendingGameStateChange = GameStateChange{m_pendingGameStateChange ? m_pendingGameStateChange->from : from, to};
    if (!m_isEntryFlow) HandlePendingGameStateChange();
}

void WorldScene::HandlePendingGameStateChange() {
    // Emptied before the event fires, so a change that a handler makes is stored as a new one and
    // not wiped afterwards.
    if (const std::optional<GameStateChange> change = std::exchange(m_pendingGameStateChange, std::nullopt)) {
        EventManager::Fire<GameEvents::ChangeGameStateUI>(change->from, change->to);
        return;
    }
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    const Ref<IGameFlow> gameFlow = IGameFlow::Current();
    // With nothing pending, the flow of a star system may still stand in another state than the
    // meta-game. The event then leads from the flow's state to the current one.
    if (metaGame->IsStarSystem() && gameFlow && gameFlow->GameState() != metaGame->GameState()) {
        EventManager::Fire<GameEvents::ChangeGameStateUI>(gameFlow->GameState(), metaGame->GameState());
    }
}

// Not under an advert: a restart would end a rewarded video that plays on the map, unpaid.
void WorldScene::OnProgressIncreased() {
    if (PopupHost::Empty() && !m_isEntryFlow && !Advertising::IsShowingAd()) {
        RestartSession();
    } else {
        // CoPopupClosedFlow picks this up once no popup and no entry flow is in the way.
        m_shouldRestartSession = true;
    }
}

void WorldScene::RestartSession() {
    m_shouldRestartSession = false;
    Player::Instance()->RestartSession(AccountAction::None);
}

// True means that the request was taken, not that the level starts, as the callback can still give
// up. Level numbers count from 1 and the index in the pack from 0, so level 1 asks for index 0.
bool WorldScene::OpenLevel(int levelNumber) {
    if (levelNumber < 1 || !IsIdle() || !IsInputEnabled()) return false;
    const int levelId = LevelId::Make(LevelPackOrderId::Saga, levelNumber - 1);
    const auto start = [levelNumber](bool exists) {
        const Ref<IGameFlow> gameFlow = IGameFlow::Current();
        // The conditions are tested here too, because the map may have moved on by the time the
        // answer about the level comes.
        if (!exists || !gameFlow || SceneManager::Instance()->IsChangingScene()) return;
        std::make_shared<PickedSagaLevelFlow>(levelNumber)
            ->StartNextLevel({.overrideShowLevelCompleted = gameFlow->OnShowLevelCompleted()});
    };
    ContentDatabase::EnsureLevelExists(levelId, {this, start});
    return true;
}

void WorldScene::SceneStart() {
    MusicDirectorEvents::StartContext("menu");
    if (!Player::Instance()->IsRestartingSession()) RunRoutine(this, CoEntryFlow());
}

}  // namespace quillby::game
