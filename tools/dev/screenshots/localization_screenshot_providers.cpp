#include "tools/dev/screenshots/localization_screenshot_providers.h"

#include <map>

#include "engine/animation/animation.h"
#include "engine/animation/tween.h"
#include "engine/ui/layout/layout.h"
#include "framework/runtime/animation_extensions.h"
#include "game/backend/player.h"
#include "game/content/content_database.h"
#include "game/content/file_cache.h"
#include "game/content/localization/screenshot_content.h"
#include "game/flow/tool_level_flows.h"
#include "game/flow_api/game_flow.h"
#include "game/level/game_action_handler.h"
#include "game/level/game_scene.h"
#include "game/level/game_state_manager.h"
#include "game/level_ui/popups/level_start_popup.h"
#include "game/scene_manager/scene_manager.h"
#include "game/scenes/picked_saga_level_flow.h"
#include "game/scenes/splash_scene.h"
#include "game/tutorial/animated_cutscene_tutorial.h"
#include "game/tutorial/cutscene_handler.h"
#include "game/tutorial/ftue.h"
#include "game/tutorial/ftue_tutorial.h"
#include "game/tutorial/typewriter.h"
#include "shared/config/levels/level_id.h"
#include "shared/config/story/progression_configuration.h"
#include "shared/meta/meta_game.h"
#include "tools/panels/cheats_popup.h"

namespace quillby::dev {
namespace {

using game::IPopupScreenshotContentProvider;
using game::IUIScreenshotContentProvider;
using game::LocalizationScreenshots;

constexpr std::string_view TEMPLATE_KIND = "Template";
constexpr int MAX_APPEAR_FRAMES = 180;
// How long a screen may take to come up.
constexpr float STAGE_TIMEOUT_SECONDS = 60;
// How long a drawn line may take to reach the player's tap.
constexpr float ANIMATED_LINE_SECONDS = 15;

// Holds a popup still in the state it was shown in, so that the picture shows that and nothing moves meanwhile.
void Freeze(Ref<Popup> popup) {
    for (const Ref<Animation>& animation : popup->GetComponentsInChildren<Animation>(Inactive::Include)) {
        // Stopped where it stands, a clip that fades the popup in would leave it half seen: a popup's appearance is
        // its animator's first clip, and is over before the popup says it has appeared.
        AnimationExtensions::Skip(animation);
        if (animation.As<Animator>()) {
            animation->SetEnabled(false);
        } else {
            animation->Stop();
        }
    }
    StopAllRoutines(popup);
    Tween::CancelAll();
}

std::string Folder(const std::string& subDir) {
    return subDir.empty() ? "" : subDir + "/";
}

using Stage = TutorialLocalizationScreenshotContentProvider::Stage;

// The saga levels by the tag of their lessons, counted from 1; of two with one tag, the first.
const std::map<std::string, int>& SagaLevelsByTag() {
    static std::map<std::string, int> levels;
    if (!levels.empty()) return levels;
    // The story's levels are those that a player meets the lessons in.
    const int count = game::Player::Instance()->MetaGame()->Progression().GetTotalLevelCount();
    for (int index = 0; index < count; ++index) {
        const auto level = game::FileCache::Instance()->GetLevel(LevelId::Make(LevelPackOrderId::Saga, index));
        if (!level) break;
        if (!level->tutorialTag.empty()) levels.try_emplace(level->tutorialTag, index + 1);
    }
    return levels;
}

// What stands in the way of a screen coming up: lessons and cutscenes of the game's own, and popups.
void ClearTheWay(Ref<game::FTUE> ftue) {
    if (game::FTUE::IsRunning()) ftue->Clear();
    if (!PopupHost::Empty()) PopupHost::CloseAll();
}

// Where the first case begins.
std::optional<std::string> FirstPlaceOfTheStory() {
    const auto& chapters = game::Player::Instance()->MetaGame()->Progression().chapters;
    for (const Chapter& chapter : chapters) {
        for (const Quest& quest : chapter.Quests()) {
            if (!quest.locationId.empty()) return quest.locationId;
        }
        // A case not loaded yet knows its places by the level that opens each.
        const auto first = std::ranges::min_element(chapter.locationLevels, {}, [](const auto& p) { return p.second; });
        if (first != chapter.locationLevels.end()) return first->first;
    }
    return std::nullopt;
}

// The quest that the player is on when it is won by playing levels, or else the story's first such quest: a new
// player's first case may be all scenes.
const Quest* FirstLevelQuest(const meta::MetaGame& metaGame) {
    const auto isPlayed = [](const Quest* quest) {
        return quest && (quest->type == QuestType::Level || quest->type == QuestType::Grind);
    };
    const ProgressionConfiguration& progression = metaGame.Progression();
    if (const std::optional<QuestState> active = metaGame.FirstActiveQuest()) {
        if (const Quest* quest = progression.TryFindQuest(active->id); isPlayed(quest)) return quest;
    }
    for (const int chapterId : progression.chapterOrder) {
        const Chapter* chapter = progression.FindChapter(chapterId);
        if (!chapter) continue;
        for (const Quest& quest : chapter->Quests()) {
            if (isPlayed(&quest)) return &quest;
        }
    }
    return nullptr;
}

bool IsTurnReady(Ref<game::GameScene> scene) {
    const Ref<game::GameStateManager> session = scene ? scene->GameStateManager() : nullptr;
    return session && session->IsLevelLoaded() && session->HasTurnEnded() && !scene->GameActionHandler()->IsBusy() &&
           !scene->IsInputLocked();
}

}  // namespace

// Every popup template of the content, those that the host lists first.
std::vector<Ref<Popup>> PopupTemplates() {
    std::vector<Ref<Popup>> templates = PopupHost::Instance()->Templates();
    for (const std::string& name : Assets::Names({}, TEMPLATE_KIND)) {
        const Ref<SceneObject> root = Assets::Load<SceneObject>(name);
        const Ref<Popup> popup = root ? root->GetComponent<Popup>() : nullptr;
        if (popup && std::ranges::find(templates, popup) == templates.end()) templates.push_back(popup);
    }
    return templates;
}

COMPONENT(PopupLocalizationScreenshotContentProvider);
COMPONENT(UILocalizationScreenshotContentProvider);
COMPONENT(TutorialLocalizationScreenshotContentProvider);

Steps PopupLocalizationScreenshotContentProvider::CoIterateLocalizationScreenshotContent(
    Ref<LocalizationScreenshots> screenshots) {
    for (const Ref<Popup>& popupTemplate : PopupTemplates()) {
        const Ref<IPopupScreenshotContentProvider> provider =
            popupTemplate->GetComponent<IPopupScreenshotContentProvider>();
        if (!provider) continue;
        const Ref<Popup> popup = PopupHost::Show(popupTemplate->CustomTag(), popupTemplate,
                                                 provider->DefaultLocalizationScreenshotContent());
        if (!popup) continue;
        // Frozen in the middle of appearing, a popup would show nothing, or show through. A looping tween would
        // never end, so the wait has a bound.
        int frames = 0;
        co_yield Co::WaitUntil([popup, &frames] {
            return !popup || ++frames > MAX_APPEAR_FRAMES || (!popup->IsAppearing() && !Tween::IsTweening(popup));
        });
        if (!popup) continue;
        Freeze(popup);
        co_yield {};
        Freeze(popup);
        if (const auto shown = popup->GetComponent<IPopupScreenshotContentProvider>()) {
            co_yield Co::Wait(RunRoutine(this, shown->CoIterateLocalizationScreenshotContent(screenshots)));
        }
        PopupHost::CloseAll();
        co_yield {};
    }
}

void UILocalizationScreenshotContentProvider::Content::Describe(Fields<Content>& fields) {
    FIELD(key);
    FIELD(value);
}

void UILocalizationScreenshotContentProvider::Variant::Describe(Fields<Variant>& fields) {
    FIELD(name);
    FIELD(subDir);
    FIELD(content);
}

void UILocalizationScreenshotContentProvider::Config::Describe(Fields<Config>& fields) {
    fields.Add("template", &Config::template_);
    FIELD(subDir);
    FIELD(variants);
}

void UILocalizationScreenshotContentProvider::Describe(Fields<UILocalizationScreenshotContentProvider>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_configs);
}

Steps UILocalizationScreenshotContentProvider::CoIterateLocalizationScreenshotContent(
    Ref<LocalizationScreenshots> screenshots) {
    for (const Config& config : m_configs) {
        if (!config.template_) continue;
        const Ref<SceneObject> instance = Instantiate(config.template_, this);
        const Ref<SceneElement> rectangle = instance;
        const std::string baseName = config.template_->Name();
        const Callback<> refresh{this, [rectangle] { Layout::Rebuild(rectangle); }};
        for (const Ref<Animation>& animation : instance->GetComponentsInChildren<Animation>(Inactive::Include)) {
            if (!animation.As<Animator>()) animation->Stop();
        }
        if (config.variants.empty()) {
            if (const auto own = instance->GetComponent<IUIScreenshotContentProvider>()) {
                co_yield Co::Wait(RunRoutine(this, own->CoIterateLocalizationScreenshotContent(screenshots)));
            } else {
                Layout::Rebuild(rectangle);
                co_yield game::TakeScreenshotOf(this, screenshots, "UI/" + Folder(config.subDir) + baseName, refresh);
            }
        } else {
            const Ref<UIView> view = instance->GetOrAddComponent<UIView>();
            for (const Variant& variant : config.variants) {
                for (const Content& entry : variant.content) view->SetTagContent(entry.key, entry.value);
                // A variant's own folder counts only under a folder of the configuration.
                const std::string folder = config.subDir.empty() ? "" : Folder(variant.subDir);
                const std::string name = "UI/" + folder + baseName + (variant.name.empty() ? "" : "/" + variant.name);
                Layout::Rebuild(rectangle);
                co_yield game::TakeScreenshotOf(this, screenshots, name, refresh);
            }
        }
        Destroy(instance);
    }
}

std::string TutorialLocalizationScreenshotContentProvider::ScreenName(std::string_view tutorial, int item) {
    return fmt::format("Tutorials/{0}_{1:02}", tutorial, item);
}

TutorialLocalizationScreenshotContentProvider::Stage TutorialLocalizationScreenshotContentProvider::StageOf(
    const game::FTUEConfig& config) {
    using Placement = FTUETrigger::Placement;
    const FTUETrigger& trigger = config.trigger;
    if (!trigger.levelTag || (trigger.placement != Placement::Level && trigger.placement != Placement::LevelStart)) {
        return {};
    }
    const auto& levels = SagaLevelsByTag();
    const auto level = levels.find(*trigger.levelTag);
    if (level == levels.end()) return {};
    return {.kind = trigger.placement == Placement::Level ? Stage::Kind::Level : Stage::Kind::LevelStart,
            .level = level->second};
}

Steps TutorialLocalizationScreenshotContentProvider::CoIterateLocalizationScreenshotContent(
    Ref<LocalizationScreenshots> screenshots) {
    co_yield CoIterate(game::FTUE::Instance()->Data()->Configs(), screenshots);
}

Steps TutorialLocalizationScreenshotContentProvider::CoIterate(std::vector<game::FTUEConfig> configs,
                                                               Ref<LocalizationScreenshots> screenshots) {
    m_ftue = game::FTUE::Instance();
    // The walk goes from scene to scene. The director stays where it is: its canvas fits itself to the screen only
    // as a canvas of its own, and below another one it would shrink out of sight.
    KeepAcrossScenes(this);
    m_ftue->Clear();
    // The screen at hand first; the map before the levels, which are left only for one another.
    std::vector<const game::FTUEConfig*> ordered;
    for (const Stage::Kind kind : {Stage::Kind::AtHand, Stage::Kind::LevelStart, Stage::Kind::Level}) {
        for (const game::FTUEConfig& config : configs) {
            if (StageOf(config).kind == kind) ordered.push_back(&config);
        }
    }
    std::vector<Ref<game::FTUETutorial>> captured;
    const Ref<SceneElement> director = m_ftue;
    const Callback<> refresh{this, [director] { Layout::Rebuild(director); }};
    for (const game::FTUEConfig* entry : ordered) {
        const game::FTUEConfig& config = *entry;
        if (!config.tutorial || std::ranges::find(captured, config.tutorial) != captured.end()) continue;
        captured.push_back(config.tutorial);
        co_yield CoSetStage(StageOf(config));
        for (int i = 0; i < int(config.tutorial->TutorialItems().size()); ++i) {
            co_yield CoShowItem(config, i);
            co_yield game::TakeScreenshotOf(this, screenshots, ScreenName(config.tutorial->Name(), i), refresh);
            m_ftue->Clear();
        }
    }
    if (m_stage && m_stage->kind == Stage::Kind::LevelStart) PopupHost::CloseAll();
}

Steps TutorialLocalizationScreenshotContentProvider::CoSetStage(Stage stage) {
    if (m_stage == stage) co_return;
    if (m_stage && m_stage->kind == Stage::Kind::LevelStart) PopupHost::CloseAll();
    m_stage = stage;
    switch (stage.kind) {
        case Stage::Kind::AtHand: break;
        case Stage::Kind::Level:
            co_yield CoReachLevel(std::make_shared<game::PickedSagaLevelFlow>(stage.level), stage.level);
            break;
        case Stage::Kind::LevelStart: {
            co_yield CoReachMap();
            if (!game::WorldMap::IsUp()) break;
            // As a player who has got that far sees it, with the level's boosters open.
            int& progress = game::Player::Instance()->MetaGame()->State().sagaProgress;
            progress = std::max(progress, stage.level - 1);
            const std::shared_ptr<game::ILevelFlow> flow = std::make_shared<game::PickedSagaLevelFlow>(stage.level);
            const Ref<game::LevelStartPopup> popup =
                PopupHost::Show<game::LevelStartPopup>({{"levelFlow", flow}, {"skipAnimation", true}});
            // The popup starts the level's own lesson before it stands; that one goes, and the one asked for comes.
            const double start = FrameTime::Realtime();
            co_yield Co::WaitUntil([this, popup, start] {
                if (game::FTUE::IsRunning()) m_ftue->Clear();
                return !popup || !popup->IsAppearing() || FrameTime::Realtime() - start > STAGE_TIMEOUT_SECONDS;
            });
            co_yield Co::Wait(0.5f);
            if (game::FTUE::IsRunning()) m_ftue->Clear();
            break;
        }
    }
}

Steps TutorialLocalizationScreenshotContentProvider::CoReachMap() {
    if (const Ref<game::SplashScene> splash =
            game::SceneManager::Instance()->CurrentSceneView().As<game::SplashScene>()) {
        splash->StartGame();
    }
    const double start = FrameTime::Realtime();
    // A new player is met on the map by a cutscene and popups; they are not what the picture is of.
    co_yield Co::WaitUntil([this, start] {
        ClearTheWay(m_ftue);
        const bool isThere = game::WorldMap::IsUp() && !game::WorldMap::IsEntryFlow() &&
                             !game::SceneManager::Instance()->IsChangingScene();
        return isThere || FrameTime::Realtime() - start > STAGE_TIMEOUT_SECONDS;
    });
    if (!game::WorldMap::IsUp()) Log::Error("The map did not come up for the lessons of a level's start");
    co_yield Co::Wait(0.5f);
    ClearTheWay(m_ftue);
}

Steps TutorialLocalizationScreenshotContentProvider::CoReachLevel(std::shared_ptr<game::ILevelFlow> flow, int level) {
    ClearTheWay(m_ftue);
    const Ref<game::GameScene> previous = game::GameScene::Instance();
    try {
        flow->StartNextLevel({});
    } catch (const std::exception& error) {
        Log::Error("Level {} for its lessons: {}", level, error.what());
        co_return;
    }
    const double start = FrameTime::Realtime();
    // The level's own lesson comes up as it starts; it goes, so that the board can take its turn.
    co_yield Co::WaitUntil([this, previous, start] {
        ClearTheWay(m_ftue);
        const Ref<game::GameScene> scene = game::GameScene::Instance();
        const bool isNew = scene && scene != previous && !game::SceneManager::Instance()->IsChangingScene();
        return (isNew && IsTurnReady(scene)) || FrameTime::Realtime() - start > STAGE_TIMEOUT_SECONDS;
    });
    if (!IsTurnReady(game::GameScene::Instance())) Log::Error("Level {} did not come up for its lessons", level);
    ClearTheWay(m_ftue);
}

Steps TutorialLocalizationScreenshotContentProvider::CoShowItem(const game::FTUEConfig& config, int item) {
    Tutorial script = config.tutorial->BuildConfig();
    script.items = {config.tutorial->TutorialItems()[std::size_t(item)]};
    co_yield CoShowLine(std::move(script), std::make_shared<game::FTUEConfig>(config));
}

// In the player's next level of the story, played for its quest as the screenshots play it: the saga number on the
// badge, and neither the goals' banner nor a finger over the HUD.
Steps TutorialLocalizationScreenshotContentProvider::CoLevelHud(Ref<LocalizationScreenshots> screenshots) {
    m_ftue = game::FTUE::Instance();
    KeepAcrossScenes(this);
    const Ref<meta::MetaGame> metaGame = game::Player::Instance()->MetaGame();
    const Quest* quest = FirstLevelQuest(*metaGame);
    if (!quest) {
        Log::Error("No quest of the story plays a level for the HUD's picture");
        co_return;
    }
    const int level = metaGame->CurrentLevelNumber();
    // The level is no stage of a lesson: the next lesson comes over a level of its own.
    m_stage.reset();
    co_yield CoReachLevel(std::make_shared<game::LevelScreenshotsLevelFlow>(*quest, level, level), level);
    ClearTheWay(m_ftue);
    co_yield Co::Wait(0.5f);
    if (!IsTurnReady(game::GameScene::Instance())) {
        Log::Error("No level came up for the HUD's picture");
        co_return;
    }
    co_yield game::TakeScreenshotOf(this, screenshots, "UI/LevelHUD");
}

std::string TutorialLocalizationScreenshotContentProvider::LineName(const Tutorial::Item& line) {
    if (line.style != CutsceneStyle::None) return fmt::format("Lines/Style_{}", line.style);
    return fmt::format("Lines/Kind_{}", line.tutorialTemplate);
}

Steps TutorialLocalizationScreenshotContentProvider::CoIterateLines(Ref<LocalizationScreenshots> screenshots) {
    m_ftue = game::FTUE::Instance();
    KeepAcrossScenes(this);
    ClearTheWay(m_ftue);
    // Over the story's first place, as a cutscene stands over a place of the story; a level has none of its own.
    const Ref<game::CutsceneHandler> stage = game::CutsceneHandler::Instance();
    if (const std::optional<std::string> place = FirstPlaceOfTheStory()) {
        stage->SetLocation(game::ContentDatabase::FindLocation(*place));
    }
    if (!stage->Location()) Log::Error("No place of the story to stand the lines over");
    stage->ShowBlurredBackground(this);
    const double start = FrameTime::Realtime();
    co_yield Co::WaitUntil(
        [stage, start] { return stage->IsBlurringReady() || FrameTime::Realtime() - start > STAGE_TIMEOUT_SECONDS; });
    co_yield Co::Wait(1.0f);
    const Ref<SceneElement> director = m_ftue;
    const Callback<> refresh{this, [director] { Layout::Rebuild(director); }};
    const Tutorial every = panels::CheatsPopup::EveryKindOfLine();
    const auto config = std::make_shared<game::FTUEConfig>();
    for (const Tutorial::Item& line : every.items) {
        Tutorial script = every;
        script.items = {line};
        // Before the line, whose style then tints the picture as it comes.
        stage->ScreenshotTutorialItemShown(line, this);
        co_yield CoShowLine(std::move(script), config);
        // A style tints the stage as it comes; the picture is of it once it has come.
        if (line.style != CutsceneStyle::None) co_yield Co::Wait(1.2f);
        // A drawn line is pictured at the moments its template names, where it has any.
        const Ref<game::AnimatedCutsceneTutorial> animated =
            m_ftue->GetComponentInChildren<game::AnimatedCutsceneTutorial>();
        if (animated && !animated->ScreenshotFrames().empty()) {
            // On the view, so that the walk ends with it.
            co_yield Co::Wait(RunRoutine(
                animated, animated->CoIterateLocalizationScreenshotContent(screenshots, LineName(line), refresh)));
        } else {
            co_yield game::TakeScreenshotOf(this, screenshots, LineName(line), refresh);
        }
        m_ftue->Clear();
        co_yield {};
    }
    stage->Hide(this, true);
}

Steps TutorialLocalizationScreenshotContentProvider::CoShowLine(Tutorial script,
                                                                std::shared_ptr<game::FTUEConfig> config) {
    const Ref<game::FTUETutorial> single = CreateAsset<game::FTUETutorial>();
    script.alwaysShow = true;
    const bool hasChoices = !script.items.empty() && !script.items.front().choices.empty();
    single->Load(std::move(script));
    const Routine show = RunRoutine(this, single->CoShow(m_ftue, std::move(config), false, {}, false));
    co_yield {};
    co_yield {};
    if (const Ref<game::AnimatedCutsceneTutorial> animated =
            m_ftue->GetComponentInChildren<game::AnimatedCutsceneTutorial>()) {
        // A drawn line is seen where it stops for the player's tap: its end is the empty stage it leaves behind.
        const double start = FrameTime::Realtime();
        co_yield Co::WaitUntil([animated, start] {
            return !animated || animated->IsWaitingForTap() || FrameTime::Realtime() - start > ANIMATED_LINE_SECONDS;
        });
        StopRoutine(this, show);
        co_return;
    }
    // The whole line, as the player reads it once it has been typed, with its answers, which come then.
    if (const Ref<game::Typewriter> typewriter = m_ftue->GetComponentInChildren<game::Typewriter>()) typewriter->Skip();
    for (const Ref<Animation>& animation : m_ftue->GetComponentsInChildren<Animation>(Inactive::Include)) {
        AnimationExtensions::Skip(animation);
    }
    if (hasChoices) {
        for (const Ref<game::TutorialView>& view : m_ftue->GetComponentsInChildren<game::TutorialView>()) {
            view->SetOptionsVisible(true);
        }
    }
    StopRoutine(this, show);
}

}  // namespace quillby::dev
