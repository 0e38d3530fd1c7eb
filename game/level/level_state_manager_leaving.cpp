/*
 * Ends a level that was not won and loads the map for every ending. Giving up and exiting each set
 * m_levelEndReason and record the results before the map is loaded, because CoExitScene copies
 * both into the data for the world scene. The popups decide nothing themselves: they receive the
 * current objectives and callbacks into this class, and the player's answer comes back through
 * those.
 */
#include "engine/render/sprite.h"
#include "game/audio/audio_wrapper.h"
#include "game/audio/music_director_events.h"
#include "game/backend/level_utils.h"
#include "game/backend/player.h"
#include "game/content/content_database.h"
#include "game/content/game_data.h"
#include "game/content/story/location_data.h"
#include "game/flow_api/world_scene_data.h"
#include "game/level/game_scene.h"
#include "game/level/level_state_manager.h"
#include "game/level_ui/popups/level_exit_popup.h"
#include "game/level_ui/popups/level_retry_popup.h"
#include "game/level_ui/popups/out_of_moves_popup.h"
#include "game/scene_manager/scene_manager.h"
#include "shared/config/client/client_configuration.h"
#include "shared/meta/meta_game.h"

// How a level is lost or left: out of moves, given up, retried or exited, through the popups that ask the player;
// and the way back to the map.

namespace quillby::game {

std::string LevelStateManager::CustomPopupTag() const {
    const LevelDifficultyLabel difficulty =
        LevelFlow() ? LevelFlow()->LevelDifficultyLabel() : LevelDifficultyLabel::None;
    const bool isSecrets = Player::Instance()->MetaGame()->GameState() == meta::GameState::Secrets;
    // A difficulty label wins over the secrets state: a labelled level gets the tag of its
    // difficulty even while the player is in secrets, and "secrets" is used only when the label is
    // None.
    return isSecrets && difficulty == LevelDifficultyLabel::None
               ? "secrets"
               : LevelUtils::GetLevelDifficultyCustomPopupTag(difficulty);
}

void LevelStateManager::OutOfMoves() {
    GameStateManager::OutOfMoves();
    RunRoutine(this, CoOutOfMoves());
}

Steps LevelStateManager::CoOutOfMoves() {
    const std::optional<OutOfMovesV2> offer = GameData::Get()->GetClientConfiguration()->oomV2;
    // When the offer hides the objectives, the popup waits for the scene to finish ShowOutOfMoves;
    // otherwise it opens at once.
    if (offer && offer->hideLevelObjectives) co_yield Co::WaitOrContinue(Scene().ShowOutOfMoves());
    ShowOutOfMovesPopup();
}

void LevelStateManager::ShowOutOfMovesPopup() {
    // With no refill on sale the popup would have nothing to offer: the level is lost as if given up.
    if (!OffersMoveRefill()) {
        Log::Error("The economy offers no move refill");
        LevelFailedGiveUp();
        return;
    }
    PopupHost::Show<OutOfMovesPopup>(CustomPopupTag(),
                                     {{"levelFlow", m_data.levelFlow},
                                      {"product", MoveRefill()},
                                      {"adProduct", AdMoveRefill()},
                                      {"objectives", GetObjectiveStatus()},
                                      {"OnPurchase", {this, &GameStateManager::PurchaseMoveRefill}},
                                      {"OnWatchAd", {this, &GameStateManager::VideoRewardMoveRefill}},
                                      {"OnMoveOfferPurchase", {this, &GameStateManager::PurchaseMoveOffer}},
                                      {"OnGiveUp", {this, &LevelStateManager::LevelFailedGiveUp}}});
}

void LevelStateManager::LevelFailedGiveUp() {
    GameStateManager::LevelFailed();
    AnnounceLoss();
    m_levelEndReason = LevelEndReason::Failed;
    // The loss is recorded before the retry popup opens, so it stands whichever way the player
    // answers.
    RecordResults();

    if (!LevelFlow() || !GameData::Get()->GetClientConfiguration()->inLevelRetry) {
        ReturnToMap();
        return;
    }
    // Giving up here leads straight to ReturnToMap. Going through LevelFailedGiveUp again would
    // record the same loss twice.
    PopupHost::Show<LevelRetryPopup>(CustomPopupTag(), {{"levelFlow", m_data.levelFlow},
                                                        {"objectives", GetObjectiveStatus()},
                                                        {"OnGiveUp", {this, &LevelStateManager::ReturnToMap}}});
}

// This only asks. The end reason and the results stay untouched until the popup calls LevelExited.
void LevelStateManager::ExitLevel() {
    GameStateManager::ExitLevel();
    PopupHost::Show<LevelExitPopup>(CustomPopupTag(), {{"objectives", GetObjectiveStatus()},
                                                       {"levelFlow", m_data.levelFlow},
                                                       {"OnGiveUp", {this, &LevelStateManager::LevelExited}}});
}

void LevelStateManager::LevelExited() {
    // Input goes off first, so the player can't make another move while the level is being left.
    SetInputEnabled(false, "LevelStateManager_LevelExited");
    GameStateManager::LevelExited();
    AnnounceLoss();
    m_levelEndReason = LevelEndReason::Exited;
    // A replay still returns to the map, but leaves no result with the player.
    if (!IsRunningInputs()) RecordResults();
    ReturnToMap();
}

void LevelStateManager::AnnounceLoss() const {
    AudioWrapper::Instance()->PostEvent("sfx/ui/ui_levelfailed");
    MusicDirectorEvents::AnnounceGameEvent(MusicDirectorEvents::GameEventType::LEVEL_FAILED);
}

void LevelStateManager::ReturnToMap() {
    GameStateManager::ReturnToMap();
    // CoExitScene uses the level flow without checking it, so a level without one loads the map
    // directly, with no world data and default settings.
    if (LevelFlow()) {
        RunRoutine(this, CoExitScene());
    } else {
        LoadWorldScene(std::nullopt, {});
    }
}

Steps LevelStateManager::CoExitScene() {
    // The data is gathered before the transition, while the level is still as it ended. A life is
    // lost only if the level was not completed and at least one move was made: exiting after 0
    // moves costs nothing, exiting after 3 costs a life, and completing after 20 does not.
    const WorldSceneData data{.levelFlow = m_data.levelFlow,
                              .levelType = LevelType::Normal,
                              .levelEndReason = m_levelEndReason,
                              .lostLife = m_levelEndReason != LevelEndReason::Completed && GamePlayMovesMade() != 0,
                              .levelResults = m_levelResults,
                              .cachedLevelBackground = Scene().GeneratedBackgroundTexture()};
    co_yield Co::WaitOrContinue(Scene().TransitionOut());

    SceneChangeSettings settings;
    // An unknown location leaves the settings at their defaults, and a location without a picture
    // gives a null background; the map loads in either case.
    if (const Ref<LocationData> location = ContentDatabase::FindLocation(LevelFlow()->LocationId())) {
        settings.background = location->Picture() ? location->Picture()->GetTexture() : nullptr;
        settings.backgroundMaterial = location->LocationMaterial();
    }
    LoadWorldScene(data, settings);
}

}  // namespace quillby::game
