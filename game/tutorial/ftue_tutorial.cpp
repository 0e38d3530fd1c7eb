#include "game/tutorial/ftue_tutorial.h"

#include "engine/input/input.h"
#include "engine/scene/frame_time.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/events/event_system.h"
#include "framework/runtime/korvel_events.h"
#include "framework/ui/popup_host.h"
#include "framework/util/transform_extensions.h"
#include "game/backend/session_screens.h"
#include "game/common/developer_hooks.h"
#include "game/content/story/location_data.h"
#include "game/services/analytics/analytics.h"
#include "game/services/game_events.h"
#include "game/tutorial/cutscene_handler.h"
#include "game/tutorial/ftue.h"
#include "game/tutorial/ftue_indication_target.h"
#include "game/tutorial/tutorial_level.h"
#include "game/tutorial/tutorial_view.h"
#include "game/widgets/spinner_popup.h"

namespace quillby::game {
namespace {

using HideType = TutorialView::HideType;

constexpr float CLICK_INDICATOR_SCALE = 75;

bool IsLevelRunning() {
    const ITutorialLevel* level = ITutorialLevel::Get();
    return level && level->IsRunning();
}

bool IsLevelBusy() {
    const ITutorialLevel* level = ITutorialLevel::Get();
    return level && level->IsPlayingActions();
}

bool IsBotPlaying() {
    const ITutorialLevel* level = ITutorialLevel::Get();
    return level && level->IsBotPlaying();
}

// How the log names a line's view: by its object, and empty for a line that has none.
std::string ViewName(const Ref<TutorialView>& view) {
    return view ? view->GetSceneObject()->Name() : std::string();
}

}  // namespace

ASSET(FTUETutorial);

void FTUETutorial::Describe(Fields<FTUETutorial>& fields) {
    FIELD(m_version);
    FIELD(m_script);
}

void FTUETutorial::Load(Tutorial tutorial) {
    if (!tutorial.name.empty()) SetName(tutorial.name);
    m_updatedTutorial = std::move(tutorial);
}

Tutorial FTUETutorial::BuildConfig() const {
    Tutorial config = m_script;
    config.name = Name();
    for (Tutorial::Item& item : config.items) item.CleanUp();
    return config;
}

bool FTUETutorial::Reappears(const Tutorial::Item& item, const std::string& previousCharacter,
                             FTUETemplate previousTemplate, const std::string& location) {
    if (IsRadioTemplate(previousTemplate) && IsRadioTemplate(item.tutorialTemplate)) return true;
    return previousCharacter == item.character && IsCharacterTemplate(item.tutorialTemplate) &&
           (item.location.empty() || item.location == location);
}

TutorialView::HideType FTUETutorial::HideOf(const Tutorial::Item& item, const Tutorial::Item* next,
                                            const std::string& location, const std::string& leaveCharacter,
                                            bool isSkipping) {
    if (isSkipping) return HideType::Hide;
    if (next) {
        const bool sameCharacter = IsCharacterTemplate(item.tutorialTemplate) &&
                                   IsCharacterTemplate(next->tutorialTemplate) && item.character == next->character &&
                                   (next->location.empty() || next->location == location);
        const bool bothDevices = IsRadioTemplate(item.tutorialTemplate) && IsRadioTemplate(next->tutorialTemplate);
        return sameCharacter || bothDevices ? HideType::Reappear : HideType::Hide;
    }
    return !leaveCharacter.empty() && leaveCharacter == item.character ? HideType::LeaveCharacter : HideType::Hide;
}

void FTUETutorial::CheckContent(ContentCheck& check) {
    // A server's trigger may come without steps, and then shows nothing; a script of our own has some.
    if (m_script.items.empty()) check.Error("a script needs one step or more");
    for (const Tutorial::Item& item : m_script.items) {
        check.Expect("text", item.text);
        for (const std::string& choice : item.choices) check.Expect("text", choice);
        check.Expect("character", item.character);
        check.Expect("character", item.iconCharacter);
        if (!item.character.empty()) check.Expect("expression", fmt::format("{}/{}", item.character, item.expression));
        check.Expect("location", item.location);
        if (item.tutorialTemplate == FTUETemplate::Choice && item.choices.empty()) {
            check.Error("a choice needs its answers");
        }
    }
}

void FTUETutorial::SetIndicationsVisible(bool visible) {
    for (const Ref<SceneObject>& indicator : m_indicators) {
        if (indicator) indicator->SetActive(visible);
    }
}

FTUEAlignment FTUETutorial::GetAlignment(const FTUEConfig& config, FTUEAlignment alignment) {
    const ITutorialLevel* level = ITutorialLevel::Get();
    if (config.trigger.placement != FTUETrigger::Placement::MetaCollectible || !level) return alignment;
    return level->MetaCollectibleAlignment(config.trigger.metaCollectible).value_or(alignment);
}

Steps FTUETutorial::CoShow(Ref<FTUE> ftue, std::shared_ptr<FTUEConfig> config, bool waitHide,
                           Callback<const Tutorial::Item&> onTutorialItemShown, bool usePooling) {
    Log::Info("Showing tutorial: {}", Name());
    m_previousCharacter.clear();
    m_previousTemplate = FTUETemplate::None;
    m_currentLocation.clear();
    // A copy, since the server's script can be loaded anew at any time.
    const std::vector<Tutorial::Item> items = TutorialItems();
    m_hasFailed = false;
    for (size_t index = 0; index < items.size(); ++index) {
        co_yield CoStep(ftue, *config, items, index, waitHide, onTutorialItemShown, usePooling);
        // A step that waits for the next scene leaves everything as it is, for the scene change to clear.
        if (m_closeTrigger == quillby::CloseTrigger::SceneChange && !m_hasFailed) co_return;
        if (ftue->IsSkipping() || m_hasFailed) break;
    }

    ftue->SetStyle(CutsceneStyle::None);
    m_closeTrigger.reset();
    // A script that failed was not seen to its end.
    if (OnCloseStepToTrigger() != FTUEStep::None && !m_hasFailed) {
        Analytics::Instance()->LogFTUEStep(OnCloseStepToTrigger());
    }
}

// An action the step takes itself, or one it waits for the player to take.
Steps FTUETutorial::CoStartAction(Ref<FTUE> ftue, Tutorial::Item item) {
    co_yield {};
    if (item.autoAction) {
        Log::Info("Tutorial auto action: {}", item.forcedAction);
        ftue->PerformAction(item.forcedAction);
        co_yield {};
    } else {
        Log::Info("Tutorial forced action: {}", item.forcedAction);
        m_waitingForAction = true;
        const bool indicate = item.indicationTarget == IndicationTarget::Action ||
                              item.indicationTarget == IndicationTarget::ActionAndStarBar;
        ftue->ForceAction(item.forcedAction, {this, &FTUETutorial::ForcedActionTaken}, indicate, false);
        // A button that this screen does not have would never be taken, and every other button would wait with the
        // line for good. One that is there but covered is waited for, as the player can still reach it.
        if (!indicate && item.forcedAction != UIAction::None && !ftue->GetActionTarget(item.forcedAction, true)) {
            Log::Warning("The lesson asks for {}, which this screen does not have: the line goes on without it",
                         item.forcedAction);
            ftue->ClearForcedAction(true);
        }
    }
}

// Moves the stage to the step's location, if it names another; waits for it while a cutscene is staged.
Steps FTUETutorial::CoChangeLocation(Ref<FTUE> ftue, Tutorial::Item item) {
    const Ref<CutsceneHandler> stage = CutsceneHandler::ExistingInstance();
    const Ref<LocationData> staged = stage ? stage->Location() : nullptr;
    if (item.location.empty() || (staged && staged->Id() == item.location)) co_return;
    // The stage may call back after this routine has gone, or never: a line out of a cutscene stays put.
    const auto moved = std::make_shared<bool>(false);
    ftue->ChangeLocation(item, [moved] { *moved = true; });
    if (stage && stage->IsStaging()) co_yield Co::WaitUntil([moved] { return *moved; });
}

// The automation's picture of each line of an intro or outro cutscene.
Steps FTUETutorial::CoTakeCutsceneScreenshot(size_t index) {
    const Ref<IAutomation> automation = DeveloperHooks::Get().automation;
    if (!automation) co_return;
    const bool isIntro = Name().find("Intro") != std::string::npos;
    if (!isIntro && Name().find("Outro") == std::string::npos) co_return;
    automation->TakeScreenshot(isIntro ? TobbinScreenshotType::IntroCutscene : TobbinScreenshotType::OutroCutscene,
                               std::function<bool()>(), static_cast<int>(index));
    co_yield {};
    co_yield {};
}

Steps FTUETutorial::CoStep(Ref<FTUE> ftue, const FTUEConfig& config, const std::vector<Tutorial::Item>& items,
                           size_t index, bool waitHide, const Callback<const Tutorial::Item&>& onTutorialItemShown,
                           bool usePooling) {
    const Tutorial::Item& item = items[index];
    Log::Info("Starting tutorial step: {}, close trigger: {}", index + 1, item.closeTrigger);
    // A finger that was down before the line came was meant for what lay under it, not for the line.
    int shownIn = FrameTime::FrameCount();
    // A line that waits for a move leaves the board free while it types: the swap it asks for, tried before the last
    // word, is made at once and closes the line, instead of being taken for a press that hurries the text.
    const bool waitsForMove = item.closeTrigger == quillby::CloseTrigger::Gameplay;
    m_isBlocking = !waitsForMove;
    m_closeTrigger = item.closeTrigger;
    const bool startedBusy = IsLevelBusy();

    if (FTUE::IsHidden()) {
        Log::Info("Waiting for FTUE to unhide");
        co_yield Co::WaitUntil([] { return !FTUE::IsHidden(); });
    }

    ftue->SetBlockInput(!waitsForMove);
    m_movedWhileShown = false;
    if (waitsForMove) {
        EventManager::Register<GameEvents::Ingame::PreGameplayMove>(this, &FTUETutorial::MovedWhileShown);
        EventManager::Register<GameEvents::Ingame::LevelWillBeCompleted>(this, &FTUETutorial::MovedWhileShown);
        EventManager::Register<GameEvents::Ingame::LevelEnded>(this, &FTUETutorial::LevelEndedWhileShown);
    }
    m_waitingForAction = false;
    if (item.indicationTarget != IndicationTarget::None) Indicate(ftue, config, item.indicationTarget);
    ftue->SetPausingGame(item.pauseGame);

    if (item.closeTrigger == quillby::CloseTrigger::Action) co_yield CoStartAction(ftue, item);

    onTutorialItemShown(item);
    Ref<TutorialView> view;
    if (item.tutorialTemplate != FTUETemplate::None) {
        co_yield CoChangeLocation(ftue, item);
        ftue->SetStyle(item.style);
        const bool reappear = Reappears(item, m_previousCharacter, m_previousTemplate, m_currentLocation);
        view = ShowView(ftue, config, item, usePooling);
        if (!view) {
            StopWatchingForAMove();
            m_hasFailed = true;
            StopIndicate(ftue);
            ftue->SetPausingGame(false);
            m_isBlocking = false;
            co_return;
        }
        m_previousCharacter = IsCharacterTemplate(item.tutorialTemplate) ? item.character : std::string();
        m_previousTemplate = item.tutorialTemplate;
        if (!item.location.empty()) m_currentLocation = item.location;

        co_yield view->CoShow(reappear, item.closeTrigger == quillby::CloseTrigger::EndOfAppear);
        // A press that hurried the text along was for the text: its release does not close the line too.
        shownIn = FrameTime::FrameCount();
        if (view) {
            view->SetTapToContinue(item.tutorialTemplate != FTUETemplate::Choice &&
                                   item.closeTrigger == quillby::CloseTrigger::Tap);
        }
        ftue->SetForcedActionFingerVisible(true);
        co_yield CoTakeCutsceneScreenshot(index);
    }

    StopWatchingForAMove();
    co_yield CoWaitToClose(ftue, item, view, startedBusy, shownIn);
    if (item.closeTrigger == quillby::CloseTrigger::SceneChange) co_return;

    Log::Info("Tutorial closing: {}", ViewName(view));
    StopIndicate(ftue);
    if (item.resetHighlights) FTUE::ResetHighlightSystem();
    const bool skipped = ftue->IsSkipping();
    if (view) {
        const Tutorial::Item* next = index + 1 < items.size() ? &items[index + 1] : nullptr;
        const HideType hide = HideOf(item, next, m_currentLocation, ftue->LeaveCharacter(), skipped);
        ftue->SetLastCharacter(skipped ? std::string() : item.character);
        Routine hiding = RunRoutine(ftue, view->CoHide(hide, usePooling));
        if (waitHide || view->WaitHide()) co_yield Co::WaitOrContinue(hiding);
    }
    ftue->SetPausingGame(false);
    m_isBlocking = false;
    Log::Info("Tutorial step ended");
}

Ref<TutorialView> FTUETutorial::ShowView(Ref<FTUE> ftue, const FTUEConfig& config, const Tutorial::Item& item,
                                         bool usePooling) {
    const Ref<SceneObject> viewTemplate = ftue->MapTemplate(item.tutorialTemplate);
    Ref<SceneObject> created;
    if (usePooling) {
        created = SceneObjectPool::New(viewTemplate);
        created->GetTransform()->SetParent(ftue->Root(), Keep::Local);
    } else {
        created = Instantiate(viewTemplate, ftue->Root());
    }
    FillParent(created);
    const Ref<TutorialView> view = created->GetComponent<TutorialView>();
    if (!view) {
        Log::Error("The tutorial template of {} is no view: the tutorial ends", item.tutorialTemplate);
        Destroy(created);
        return nullptr;
    }
    view->SetText(item.text);
    view->SetTapToContinue(false);
    view->SetCharacter(item.character, item.expression, usePooling);
    view->SetAlignment(GetAlignment(config, item.alignment));
    // A choice's answers stand apart from its box, where the template lays them out, so the box keeps its place too.
    if (item.tutorialTemplate != FTUETemplate::Choice) {
        KeepClearOfTheBoard(*view, item.indicationTarget);
        // A lesson played over the level-start popup speaks of what is on it.
        if (config.trigger.placement == FTUETrigger::Placement::LevelStart) KeepClearOfThePopup(*view);
    }
    view->SetChoices(item.choices);
    if (item.iconCharacter.empty()) {
        view->SetItemIcon(item.iconItem);
    } else {
        view->SetCharacterIcon(item.iconCharacter);
    }
    const Ref<Sprite> infoGraphic = ftue->MapInfoGraphic(item.infoGraphic);
    view->SetInfoGraphic(infoGraphic);
    if (infoGraphic) FTUE::ShowDimmer();
    ftue->SetForcedActionFingerVisible(false);
    return view;
}

// In a level, the line leaves in sight what it points at and what it speaks of. A board behind the story's stage is
// out of sight, and the line stands where the script puts it.
void FTUETutorial::KeepClearOfTheBoard(TutorialView& view, IndicationTarget target) {
    if (CutsceneHandler::IsBlockingFullScreen()) return;
    const ITutorialLevel* level = ITutorialLevel::Get();
    const std::optional<ITutorialLevel::BoardArea> board = level ? level->BoardOnScreen() : std::nullopt;
    if (!board) return;
    std::vector<Rect> keepClear = board->spokenOf;
    // The bar beside the board, with the moves and the goals, whatever the line points at.
    for (const IndicationTarget bar : {target, IndicationTarget::IngameLeftBar}) {
        if (const Ref<RectTransform> rect = level->BarRect(bar)) keepClear.push_back(rect->WorldRect());
    }
    if (target == IndicationTarget::IndicationTarget) {
        if (const Ref<FTUEIndicationTarget> marker = FindObjectOfType<FTUEIndicationTarget>()) {
            keepClear.push_back(RectTransform::Of(marker)->WorldRect());
        }
    }
    // Nor does it hide the pause button or the tools.
    view.KeepClear(board->board, keepClear, level->HudButtons());
}

// The line leaves in sight what can be pressed on the popup on top.
void FTUETutorial::KeepClearOfThePopup(TutorialView& view) {
    const Ref<Popup> popup = PopupHost::TopmostPopup();
    if (!popup) return;
    std::vector<Rect> controls;
    for (const Ref<Selectable>& control : popup->GetComponentsInChildren<Selectable>()) {
        if (const Ref<RectTransform> rect = RectTransform::Of(control)) controls.push_back(rect->WorldRect());
    }
    if (!controls.empty()) view.KeepClear({}, controls);
}

Steps FTUETutorial::CoWaitToClose(Ref<FTUE> ftue, const Tutorial::Item& item, Ref<TutorialView> view, bool startedBusy,
                                  int shownIn) {
    using enum quillby::CloseTrigger;
    ftue->SetBlockInput(item.closeTrigger == Tap);
    if (item.tutorialTemplate == FTUETemplate::Choice && view) {
        co_yield Co::WaitUntil([view, ftue] { return !view || view->HasChosen() || ftue->IsSkipping(); });
        co_return;
    }
    switch (item.closeTrigger) {
        case Tap:
            if (IsBotPlaying()) co_return;
            Log::Info("Tutorial waiting for tap to close");
            co_yield CoWaitForTap(ftue, shownIn);
            break;
        case Gameplay: co_yield CoWaitForGameAction(startedBusy); break;
        case SceneChange: Log::Info("Tutorial waiting for scene change"); break;
        case PopupOpened:
            Log::Info("Tutorial waiting for popup to open");
            co_yield CoWaitForPopup(true);
            break;
        case PopupClosed:
            Log::Info("Tutorial waiting for popup to close");
            co_yield CoWaitForPopup(false);
            break;
        case Action:
            Log::Info("Tutorial waiting for forced action");
            Log::Info("Tutorial: {}", ViewName(view));
            co_yield Co::WaitUntil([this] { return !m_waitingForAction; });
            break;
        case SceneStarted:
            Log::Info("Tutorial waiting for scene start");
            m_waitingForSceneStart = true;
            EventManager::Register<GameEvents::SceneStarted>(this, &FTUETutorial::SceneStarted);
            co_yield Co::WaitUntil([this] { return !m_waitingForSceneStart; });
            EventManager::Unregister<GameEvents::SceneStarted>(this, &FTUETutorial::SceneStarted);
            break;
        case EndOfAppear: break;
        default: Log::Error("Invalid close trigger"); break;
    }
}

Steps FTUETutorial::CoWaitForTap(Ref<FTUE> ftue, int shownIn) {
    // The bot can be let loose on a level while a line waits, and it taps nothing; nor does the automation. The
    // player's tap or skip is for the line only once no agreement is asked for over it.
    co_yield Co::WaitUntil([ftue, shownIn] {
        if (IsBotPlaying() || DeveloperHooks::Get().automation) return true;
        return !SessionScreens::IsAskingForConsent() && (ftue->IsSkipping() || EventSystem::WasTappedSince(shownIn));
    });
}

void FTUETutorial::MovedWhileShown() {
    m_movedWhileShown = true;
}

// A level that ends while the line types, won by a booster's chain or lost, leaves no move to wait for.
void FTUETutorial::LevelEndedWhileShown(bool /*completed*/) {
    m_movedWhileShown = true;
}

void FTUETutorial::StopWatchingForAMove() {
    EventManager::Unregister<GameEvents::Ingame::PreGameplayMove>(this, &FTUETutorial::MovedWhileShown);
    EventManager::Unregister<GameEvents::Ingame::LevelWillBeCompleted>(this, &FTUETutorial::MovedWhileShown);
    EventManager::Unregister<GameEvents::Ingame::LevelEnded>(this, &FTUETutorial::LevelEndedWhileShown);
}

Steps FTUETutorial::CoWaitForGameAction(bool startedBusy) {
    if (std::exchange(m_movedWhileShown, false)) co_return;
    m_isBlocking = false;
    m_waitingForGameAction = true;
    EventManager::Register<GameEvents::Ingame::RunActionsStarted>(this, &FTUETutorial::GameActionStarted);
    Log::Info("Tutorial waiting for gameplay");
    if (startedBusy) {
        co_yield Co::WaitUntil([this] { return !m_waitingForGameAction; });
    } else {
        co_yield Co::WaitUntil([this] { return !m_waitingForGameAction || !IsLevelRunning() || IsLevelBusy(); });
    }
    EventManager::Unregister<GameEvents::Ingame::RunActionsStarted>(this, &FTUETutorial::GameActionStarted);
    m_waitingForGameAction = false;
    m_isBlocking = true;
}

Steps FTUETutorial::CoWaitForPopup(bool opened) {
    m_isBlocking = false;
    m_waitingForPopup = true;
    if (opened) {
        EventManager::Register<KorvelEvents::PopupOpened>(this, &FTUETutorial::PopupOpenedOrClosed);
    } else {
        EventManager::Register<KorvelEvents::PopupClosed>(this, &FTUETutorial::PopupOpenedOrClosed);
    }
    co_yield Co::WaitUntil([this] { return !m_waitingForPopup; });
    EventManager::Unregister<KorvelEvents::PopupOpened>(this, &FTUETutorial::PopupOpenedOrClosed);
    EventManager::Unregister<KorvelEvents::PopupClosed>(this, &FTUETutorial::PopupOpenedOrClosed);
    m_isBlocking = true;
}

void FTUETutorial::GameActionStarted() {
    Log::Info("Tutorial event WaitForGameAction");
    m_waitingForGameAction = false;
}

void FTUETutorial::PopupOpenedOrClosed(Ref<Popup> popup) {
    if (FTUE::IsHidden() || (popup && popup->GetComponent<SpinnerPopup>())) return;
    Log::Info("Tutorial event PopupOpenedOrClosed");
    m_waitingForPopup = false;
}

void FTUETutorial::SceneStarted() {
    Log::Info("Tutorial event SceneStarted");
    m_waitingForSceneStart = false;
}

void FTUETutorial::Indicate(Ref<FTUE> ftue, const FTUEConfig& config, IndicationTarget target) {
    try {
        switch (target) {
            case IndicationTarget::LevelObjectives:
                // What the goals count stands lit on the board too: a line about crates shows the crates.
                if (const ITutorialLevel* level = ITutorialLevel::Get()) {
                    FTUE::RegisterHighlightedCells(level->GoalCells());
                }
                [[fallthrough]];
            case IndicationTarget::MovesBar:
            case IndicationTarget::IngameLeftBar:
                if (const ITutorialLevel* level = ITutorialLevel::Get()) {
                    PlaceIndication(level->BarRect(target), ftue->UIIndicatorTemplate(), true, 1);
                }
                break;
            case IndicationTarget::IndicationTarget:
                if (const Ref<FTUEIndicationTarget> marker = FindObjectOfType<FTUEIndicationTarget>()) {
                    PlaceIndication(RectTransform::Of(marker), ftue->ClickIndicatorTemplate(), false,
                                    CLICK_INDICATOR_SCALE);
                }
                break;
            case IndicationTarget::MetaCollectible:
                if (ITutorialLevel* level = ITutorialLevel::Get()) {
                    level->HighlightMetaCollectibles(config.trigger.metaCollectible);
                }
                break;
            case IndicationTarget::None:
            case IndicationTarget::Action: return;
            default: break;
        }
    } catch (const std::exception& error) {
        Log::Error("Failed to indicate: {}, element does not exist?\n{}", target, error.what());
    }
    FTUE::RegisterIndicationHighlights(target);
    const ITutorialLevel* level = ITutorialLevel::Get();
    const bool hasForcedMoves = level && level->HasForcedMoves();
    if (!hasForcedMoves) FTUE::ShowHighlights(target);
}

Ref<SceneObject> FTUETutorial::PlaceIndication(Ref<RectTransform> anchor, Ref<SceneObject> indicationTemplate,
                                               bool fillParent, float scale) {
    if (!anchor || !indicationTemplate) return nullptr;
    const Ref<SceneObject> indication = Instantiate(indicationTemplate, anchor);
    indication->GetTransform()->SetLocalScale(scale);
    if (const Ref<RectTransform> rect = RectTransform::Of(indication)) rect->SetAnchoredPosition({});
    if (const Ref<UIView> view = indication->GetComponent<UIView>()) view->SetTagContent("showFinger", false);
    if (fillParent) FillParent(indication);
    m_indicators.push_back(indication);
    return indication;
}

void FTUETutorial::StopIndicate(Ref<FTUE> /*ftue*/) {
    for (const Ref<SceneObject>& indicator : m_indicators) Destroy(indicator);
    m_indicators.clear();
}

}  // namespace quillby::game

// The type of a field that names the lesson, made here where the class is complete, for the content's records that list
// such a field without it.
template const quillby::Type& quillby::TypeOf<quillby::engine::Ref<quillby::game::FTUETutorial>>();
