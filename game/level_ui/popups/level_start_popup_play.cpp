// The level start popup's way from the play button into the level: the level's own tutorial on the way, the entry fee,
// the background that the level stands on and the launch.

#include "game/level_ui/popups/level_start_popup.h"

#include "engine/animation/animation.h"
#include "engine/ui/canvas.h"
#include "framework/ui/visual/texture_cache.h"
#include "game/backend/inventory.h"
#include "game/backend/player.h"
#include "game/common/developer_hooks.h"
#include "game/content/content_database.h"
#include "game/content/file_cache.h"
#include "game/content/story/location_data.h"
#include "game/level_ui/pre_game_booster_view.h"
#include "game/services/analytics/analytics.h"
#include "game/services/game_events.h"
#include "game/tutorial/cutscene_handler.h"
#include "game/tutorial/ftue.h"
#include "game/widgets/energy_bar.h"
#include "game/widgets/reward_flight.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {

void LevelStartPopup::EnsureLevelExists(Callback<> successCallback) {
    if (!m_levelFlow) {
        successCallback();
        return;
    }
    const int levelId = m_levelFlow->LevelId();
    const auto onChecked = [this, successCallback, levelId](bool exists) {
        if (!exists) {
            Popup::Close();
            return;
        }
        const auto level = FileCache::Instance()->GetLevel(levelId);
        const std::string tutorialTag = level ? level->tutorialTag : std::string();
        // A level of several boards says how many there are, since its goals count those still to come.
        const size_t boards = level ? level->subGrids.size() : 0;
        SetTagContent("hasSeveralBoards", boards > 1);
        SetTagContent("boardCount", static_cast<int64_t>(boards));
        // A picture of the popup shows it as every later visit does.
        const Ref<IAutomation> automation = DeveloperHooks::Get().automation;
        const bool skipTutorial = m_skipTutorial || (automation && automation->TakesScreenshots());
        if (!skipTutorial && !tutorialTag.empty() && FTUE::HasLevelStartTag(tutorialTag)) {
            RunRoutine(this, CoShowTutorialTag(tutorialTag, successCallback));
        } else if (!skipTutorial && LoadedMetaGame() && LoadedMetaGame()->IsStarSystem() &&
                   Player::Instance()->CurrentLevelNumber() <= 2) {
            RunRoutine(this, CoTutorializePlayButton(successCallback));
        } else {
            successCallback();
        }
    };
    ContentDatabase::EnsureLevelExists(levelId, {this, onChecked});
}

Steps LevelStartPopup::CoShowTutorialTag(std::string tutorialTag, Callback<> callback) {
    if (m_objectLinks.animator) co_yield Co::Wait(m_objectLinks.animator);
    SetSlotInputEnabled(true);
    FTUE::LevelStartTag(tutorialTag);
    co_yield Co::WaitUntil([] { return !FTUE::IsRunning(); });
    callback();
}

Steps LevelStartPopup::CoTutorializePlayButton(Callback<> callback) {
    if (m_objectLinks.animator) co_yield Co::Wait(m_objectLinks.animator);
    callback();
    FTUE::Instance()->ForceAction(UIAction::EnterLevel, {}, true, true);
}

void LevelStartPopup::PlayButtonPressed() {
    if (!FTUE::TryAction(UIAction::EnterLevel) || IsAppearing() || m_isStartingLevel) return;
    PlayLevel();
}

void LevelStartPopup::PlayLevel() {
    if (IsAutoCompleteLevel()) {
        AutoComplete();
        return;
    }
    const auto onPaid = [this](Inventory::LogDelegate log) {
        std::vector<PreGameBooster> boosters;
        for (const Ref<PreGameBoosterView>& slot : m_preGameBoosterViews) {
            if (!slot || !slot->IsSelected()) continue;
            boosters.push_back(
                {slot->Id(), slot->IsTemporary() ? PreGameBooster::Source::Reward : PreGameBooster::Source::Level});
        }
        if (m_raycaster) m_raycaster->SetEnabled(false);
        SetTagContent("playVisible", false);
        m_isStartingLevel = true;
        RunRoutine(this, CoStartWithBackground(std::move(boosters)));
        log();
    };
    Inventory::TryPurchase(m_entryFee, CurrencyUseTarget::Level, 1, ShopOpenSource::Location, m_levelFlow->LocationId(),
                           {this, onPaid});
}

Steps LevelStartPopup::CoStartWithBackground(std::vector<PreGameBooster> preGameBoosters) {
    Ref<Texture> background;
    co_yield CoTakeBackground(background);
    PlayLevel(std::move(preGameBoosters), background);
}

// The level stands on the blurred copy of its location that the stage made for the map: it leaves the map's cache with
// the level, which hands it back to the next map. Without one the level blurs the location's picture itself; the
// picture belongs to the art's bundle, while what a level hands back the map's cache frees with the map.
Steps LevelStartPopup::CoTakeBackground(Ref<Texture>& background) {
    background = nullptr;
    const Ref<CutsceneHandler> stage = CutsceneHandler::ExistingInstance();
    const std::string cacheId = stage ? stage->BackgroundCacheId() : std::string();
    if (cacheId.empty()) co_return;
    if (TextureCache::Instance()->IsPreLoading(cacheId)) co_yield CoWaitBackgroundCaching(cacheId);
    background = TextureCache::Instance()->Release(cacheId);
}

Steps LevelStartPopup::CoWaitBackgroundCaching(std::string cacheId) {
    co_yield Co::WaitUntil([&cacheId] { return !TextureCache::Instance()->IsPreLoading(cacheId); });
}

void LevelStartPopup::PlayLevel(std::vector<PreGameBooster> preGameBoosters, Ref<Texture> background) {
    EventManager::Register<GameEvents::SceneWillChange>(this, &LevelStartPopup::SceneWillChange);
    RunRoutine(this, CoPlayLevel(std::move(preGameBoosters), background));
    Analytics::Instance()->LogLevelFTUEStep(FTUEStep::StartLevelClicked, *m_levelFlow);
}

Steps LevelStartPopup::CoPlayLevel(std::vector<PreGameBooster> preGameBoosters, Ref<Texture> background) {
    m_isStartingLevel = true;
    if (const Ref<Animation> animator = m_objectLinks.animator) {
        animator->Play(m_animations.disappear);
        co_yield Co::Wait(animator);
    }
    const Ref<RewardFlight> bar = RewardFlight::Instance();
    if (const Ref<EnergyBar> energy = bar ? bar->EnergyBar() : nullptr) energy->LockValue(energy->Value());
    m_levelFlow->StartNextLevel(MakeLaunch(std::move(preGameBoosters), background));
}

LevelLaunch LevelStartPopup::MakeLaunch(std::vector<PreGameBooster> preGameBoosters, Ref<Texture> background) const {
    LevelLaunch launch{.preGameBoosters = std::move(preGameBoosters),
                       .entryScreen = Analytics::LevelEntryScreen::MapLocation,
                       .cachedBackgroundTexture = background,
                       .cheatAllBoosters = m_cheatAllBoosters};
    if (m_locationData) {
        if (const Ref<Sprite> picture = m_locationData->Picture()) launch.loadingScreenTexture = picture->GetTexture();
        launch.loadingScreenMaterial = m_locationData->LocationMaterial();
    }
    return launch;
}

void LevelStartPopup::SceneWillChange() {
    EventManager::Unregister<GameEvents::SceneWillChange>(this);
    PopupHost::CloseAll();
}

}  // namespace quillby::game
