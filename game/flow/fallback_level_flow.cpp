/*
 * Places the map and then deals with having no quest to play. On scene setup the primary flow
 * picks a location and hides the end-of-content panel. On start, a coroutine lets the event flow
 * go first, sends queued operations, and ends in a restart of the game flow or a fade-in of the
 * panel. The coroutine is static and holds the game flow rather than this object, so it tests that
 * reference again after its waits.
 */
#include "game/flow/fallback_level_flow.h"

#include "engine/ui/canvas.h"
#include "game/backend/player.h"
#include "game/backend/sdk/session_manager.h"
#include "game/backend/server/client_operation_manager.h"
#include "game/content/content_database.h"
#include "game/content/game_data.h"
#include "game/flow/secrets/secrets_game_flow.h"
#include "game/flow_api/game_flow.h"
#include "game/flow_api/world_scene_data.h"
#include "game/map/hud_controller.h"
#include "game/map/location_controller.h"
#include "game/map/map_view.h"
#include "game/popups/force_update_popup.h"
#include "shared/config/master_configuration.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {

FallbackLevelFlow::FallbackLevelFlow(Ref<Player> player,
                                     std::unique_ptr<meta::IMetaGameLevelFlowHandler> metaFlowHandler,
                                     std::shared_ptr<IEventFlow> eventFlow)
    : BaseLevelFlow(player, std::move(metaFlowHandler), std::move(eventFlow)) {}

Routine FallbackLevelFlow::OnInitWorldScene(IGameFlow& gameFlow, const WorldSceneData& data, bool isPrimaryFlow) {
    // A flow that is not primary leaves both the map and the panel as they are.
    if (!isPrimaryFlow) return {};
    SceneInitLocation(gameFlow, data.levelEndReason);
    if (gameFlow.EndOfContentGroup()) gameFlow.EndOfContentGroup()->SetActive(false);
    return {};
}

void FallbackLevelFlow::SceneInitLocation(IGameFlow& gameFlow, LevelEndReason levelEndReason) {
    const Ref<Player> player = Player::Instance();
    std::string locationId = player->Data().localData.lastVisitedLocation;
    // The quest is consulted only when no last visit is saved. If there is no active quest, or its
    // entry is unknown or names no location, the map and the HUD stay untouched.
    if (locationId.empty()) {
        const std::optional<QuestState> first = player->MetaGame()->FirstActiveQuest();
        const Quest* quest = first ? player->MasterConfiguration()->progressionConfig.TryFindQuest(first->id) : nullptr;
        if (!quest || quest->locationId.empty()) return;
        locationId = quest->locationId;
    }

    const Ref<ILocationController> locations = gameFlow.LocationController();
    locations->FocusLocation(locationId);
    locations->SetLocationBackground(ContentDatabase::FindLocation(locationId), false);
    if (!ZoomsInOnArrival(levelEndReason)) {
        locations->SetZoomInLocation(false);
        return;
    }
    // The map opens zoomed out over the location, and flies in.
    locations->SetZoomInLocation(true);
    gameFlow.HudController()->SetHUDVisible(false);
    // The background set above is taken away only when map transitions can be shown; otherwise it
    // stays in view.
    if (locations->CanShowMapTransitions()) {
        locations->HideLocationBackground();
        if (locations->Map()) locations->Map()->SetZoomedOut(locationId);
    }
}

Routine FallbackLevelFlow::TryStartFlow(IGameFlow& gameFlow) {
    // The base start is called before the coroutine is made, and its routine is handed in so that
    // everything below waits for it.
    return RunRoutine(gameFlow.Host(), CoEndOfContent(&gameFlow, BaseLevelFlow::TryStartFlow(gameFlow)));
}

Routine FallbackLevelFlow::HideFlow(IGameFlow& gameFlow) {
    if (gameFlow.EndOfContentGroup()) gameFlow.EndOfContentGroup()->SetActive(false);
    return {};
}

// Sends what is queued, offers a newer version, and then either moves on to the Secrets mode or shows the panel.
Steps FallbackLevelFlow::CoEndOfContent(Ref<IGameFlow> gameFlow, Routine eventFlowStart) {
    co_yield Co::WaitOrContinue(eventFlowStart);
    // Offline, the queue is left alone and the flow carries on with the next checks.
    if (SessionManager::Instance()->InternetReachability() != NetworkReachability::NotReachable)
        co_yield Co::WaitOrContinue(ClientOperationManager::Instance()->Flush());
    if (Player::Instance()->MetaGame()->IsNewVersionAvailable()) co_yield Co::Wait(PopupHost::Show<ForceUpdatePopup>());
    // With the Secrets mode switched off no event ever comes: waiting for one would ask the player to sync for ever.
    if (GameData::Get()->GetClientConfiguration()->secretsEnabled) co_yield SecretsGameFlow::CoEnsureSecretsEvent();
    // The map may have closed during the waits above, so the reference is tested before its first
    // use.
    if (!gameFlow) co_return;

    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    // The second test keeps a Secrets mode that has run out of content on the path to the panel
    // instead of restarting into it.
    if (metaGame->GameState() == meta::GameState::Secrets && !metaGame->IsSecretsEndOfContent()) {
        gameFlow->HudController()->FadeOutHUD();
        gameFlow->Restart({});
        co_return;
    }

    co_yield Co::Wait(0.5f);
    const Ref<CanvasGroup> group = gameFlow ? gameFlow->EndOfContentGroup() : Ref<CanvasGroup>();
    // A panel that already shows is left alone, so that a second run does not drop it to alpha 0
    // and fade it in again.
    if (!group || group->IsActiveSelf()) co_return;
    group->SetActive(true);
    group->SetAlpha(0);
    // Input stays off until the fade has ended, and the group is tested once more then because it
    // may have gone meanwhile.
    group->SetInteractable(false);
    co_yield Co::Wait(Tween::Alpha(group, 1, 1).Ease(Ease::OutSine));
    if (group) group->SetInteractable(true);
}

}  // namespace quillby::game
