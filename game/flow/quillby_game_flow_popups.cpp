// The story mode's popups, opened the story's way: the level start with the map's difficulty tag, the level's win,
// the case file and a tapped quest.

#include "game/flow/quillby_game_flow.h"

#include "game/backend/level_utils.h"
#include "game/backend/player.h"
#include "game/content/content_database.h"
#include "game/content/game_data.h"
#include "game/content/story/location_data.h"
#include "game/flow_api/world_scene_data.h"
#include "game/level/game_scene.h"
#include "game/level_ui/popups/level_completed_popup.h"
#include "game/level_ui/popups/level_start_popup.h"
#include "game/scene_manager/scene_manager.h"
#include "game/services/analytics/analytics.h"
#include "game/services/game_events.h"
#include "game/story/case/case_popup_variants.h"
#include "shared/config/master_configuration.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {

// The quest's own flow decides what a tap does. The result can be null: a star-system quest that
// could be paid for starts its unlock and opens no popup.
Ref<Popup> QuillbyGameFlow::ShowQuestPopup(const Quest& quest) {
    return ResolveQuestFlow(quest)->EntryPointClicked(*this, Analytics::LevelStartPopupOrigin::Quest, false);
}

Ref<Popup> QuillbyGameFlow::ShowCollectionPopup(bool isAutomated, ContentTable content) {
    content["isAutomated"] = isAutomated;
    // Tested first, so the ftueV3 setting has no say in the star system.
    if (CurrentMetaGame().IsStarSystem()) return PopupHost::Show<CasePopupFTUEv4>(content);
    const ClientConfiguration& client = *GameData::Get()->GetClientConfiguration();
    // The progress the scene started with takes precedence, because the player's own value can
    // grow while the map is open and would then switch the popup variant midway.
    const std::optional<int> startProgress = WorldMap::SceneStartChapterProgress();
    const int progress = startProgress ? *startProgress : Player::Instance()->ChapterProgress();
    if (client.ftueV3.ShouldUseImprovedCasePopup(progress)) return PopupHost::Show<CasePopupFTUEv3>(content);
    return PopupHost::Show<CasePopup>(content);
}

Ref<Popup> QuillbyGameFlow::ShowLevelStartPopup(std::shared_ptr<ILevelFlow> levelFlow, LevelEndReason levelEndReason,
                                                bool lostLife, bool fadeBackground,
                                                Analytics::LevelStartPopupOrigin origin, bool isAutomated) {
    // A null flow is allowed: it counts as difficulty None and skips the energy check below.
    const LevelDifficultyLabel difficulty = levelFlow ? levelFlow->LevelDifficultyLabel() : LevelDifficultyLabel::None;
    std::string tag = LevelUtils::GetLevelDifficultyCustomPopupTag(difficulty);
    const ClientConfiguration& client = *GameData::Get()->GetClientConfiguration();
    // Secrets replaces only the tag of a level without a difficulty, whereas "mini" overrides a
    // difficulty tag. With autoWinFtueLevelsCount at 5, story level 5 gets "mini" whatever its
    // label, and level 6 keeps the tag of its difficulty.
    if (difficulty == LevelDifficultyLabel::None && CurrentMetaGame().GameState() == meta::GameState::Secrets) {
        tag = "secrets";
    } else if (CurrentMetaGame().GameState() == meta::GameState::Normal && client.autoWinFtueLevels &&
               CurrentMetaGame().CurrentLevelNumber() <= client.autoWinFtueLevelsCount) {
        tag = "mini";
    }

    if (levelFlow) {
        // Energy bought there opens the level-start popup after all.
        const auto reopen = [this, levelFlow, levelEndReason, lostLife, fadeBackground, origin, isAutomated] {
            // Runs the whole method again, so energy is checked anew and the tag follows the state
            // at that time. The captured flow stays alive while the energy popup is open.
            ShowLevelStartPopup(levelFlow, levelEndReason, lostLife, fadeBackground, origin, isAutomated);
        };
        // If energy is short, the caller gets this popup in place of the level start's.
        if (const Ref<Popup> outOfEnergy =
                ShowOutOfEnergyPopupIfShort(*levelFlow, reopen, {{"OnCancel", Callback<bool>([](bool) {})}}))
            return outOfEnergy;
    }

    // Reported only after the energy check, so an opening that first led to the energy popup is
    // counted once, when the level-start popup really appears.
    Analytics::Instance()->LevelStartPopupOpened(isAutomated, origin);
    const Ref<Player> player = Player::Instance();
    // At the start of the content the popup cannot be closed. In the star system it also stays
    // shut to closing on levels 1 and 2, and can be closed from level 3 on.
    const bool canClose =
        !player->IsStartOfContent() && (!CurrentMetaGame().IsStarSystem() || player->CurrentLevelNumber() > 2);
    return PopupHost::Show<LevelStartPopup>(tag, {{"gameFlow", Ref<IGameFlow>(this)},
                                                  {"levelFlow", levelFlow},
                                                  {"canClose", canClose},
                                                  {"fadeBackground", fadeBackground},
                                                  {"levelEndReason", levelEndReason},
                                                  {"lostLife", lostLife},
                                                  {"characterExpression", CharacterExpression::Neutral}});
}

ShowLevelCompleted QuillbyGameFlow::OnShowLevelCompleted() {
    // Not bound to the flow: the level scene shows the win after the map has gone.
    return &QuillbyGameFlow::ShowLevelCompletedPopup;
}

void QuillbyGameFlow::ShowLevelCompletedPopup(std::shared_ptr<ILevelFlow> levelFlow,
                                              meta::MetaGameLevelManager::Results results,
                                              Callback<> startSceneChange) {
    const LevelDifficultyLabel difficulty = levelFlow ? levelFlow->LevelDifficultyLabel() : LevelDifficultyLabel::None;
    ContentTable content{{"levelFlow", levelFlow}, {"levelResults", results}, {"StartSceneChange", startSceneChange}};
    // Without a level scene the popup still opens, only with no location or background entry. A
    // scene may also have no location, hence the inner test.
    if (const Ref<GameScene> scene = GameScene::Instance()) {
        if (scene->SceneData().location) content["locationId"] = scene->SceneData().location->id;
        content["background"] = scene->SceneData().cachedBackgroundTexture;
    }
    PopupHost::Show<LevelCompletedPopup>(LevelUtils::GetLevelDifficultyCustomPopupTag(difficulty), content);
}

// Location and background come from the flow and the given texture, not from a level scene as in
// ShowLevelCompletedPopup. The flow is dereferenced unchecked, so it must not be null here.
void QuillbyGameFlow::OnLevelAutoCompleted(const meta::MetaGameLevelManager::Results& results,
                                           Ref<Texture> cachedBackgroundTexture,
                                           std::shared_ptr<ILevelFlow> levelFlow) {
    EventManager::Fire<GameEvents::Ingame::CheatLevelCompleted>();
    const Location* location =
        Player::Instance()->MasterConfiguration()->progressionConfig.FindLocation(levelFlow->LocationId());
    // The popup calls this later, so everything is captured by value and nothing refers to this
    // map object.
    const auto startSceneChange = [results, cachedBackgroundTexture, levelFlow] {
        // Hands the map the same end reason as a played win. GrindQuestFlow, for one, looks for
        // Completed here to begin its completion on scene start.
        WorldSceneData data{.levelFlow = levelFlow,
                            .levelType = LevelType::Normal,
                            .levelEndReason = LevelEndReason::Completed,
                            .lostLife = false,
                            .levelResults = results,
                            .cachedLevelBackground = cachedBackgroundTexture};
        SceneManager::SceneChangeSettings settings;
        // An empty id and an id without data both end as an empty ref, and the scene change then
        // keeps its default background. With data but no picture, only the material is set.
        const Ref<LocationData> locationData = levelFlow->LocationId().empty()
                                                   ? Ref<LocationData>()
                                                   : ContentDatabase::FindLocation(levelFlow->LocationId());
        if (locationData) {
            if (locationData->Picture()) settings.background = locationData->Picture()->GetTexture();
            settings.backgroundMaterial = locationData->LevelBackgroundMaterial();
        }
        LoadWorldScene(std::move(data), settings);
    };
    // An unknown location is passed as an empty locationId, where ShowLevelCompletedPopup leaves
    // the entry out.
    PopupHost::Show<LevelCompletedPopup>({{"levelFlow", levelFlow},
                                          {"levelResults", results},
                                          {"StartSceneChange", Callback<>(startSceneChange)},
                                          {"locationId", location ? location->id : std::string()},
                                          {"background", cachedBackgroundTexture}});
}

}  // namespace quillby::game
