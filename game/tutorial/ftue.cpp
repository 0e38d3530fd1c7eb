/*
 * Plays tutorials one at a time from a queue and owns what they share on screen: the dimmer, the
 * skip button, highlights, styles and the pause of the game. Trigger queues an entry,
 * CoShowNextTutorial takes entries off in order, and CoPlay runs each one and tidies up after it.
 * A scene change drops everything through Clear, unless the running tutorial is waiting for that
 * scene. Visibility is separate from playing: named locks hide the tutorial without stopping its
 * routine.
 */
#include "game/tutorial/ftue.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/graphic.h"
#include "framework/util/transform_extensions.h"
#include "game/services/analytics/analytics.h"
#include "game/services/game_events.h"
#include "game/tutorial/cutscene_style.h"
#include "game/tutorial/ftue_tutorial.h"
#include "game/tutorial/hint_arrow.h"
#include "game/tutorial/shown_marks.h"
#include "shared/config/lookup.h"

namespace quillby::game {

COMPONENT(FTUE);

FTUE::FTUE() = default;
FTUE::~FTUE() = default;

void FTUE::StyleConfig::Describe(Fields<StyleConfig>& fields) {
    FIELD(style);
    FIELD(root);
}

void FTUE::Describe(Fields<FTUE>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_dimmer);
    FIELD(m_inputBlocker);
    FIELD(m_root);
    FIELD(m_data);
    FIELD(m_hintArrowTemplate);
    FIELD(m_uiIndicatorTemplate);
    FIELD(m_clickIndicatorTemplate);
    FIELD(m_cardForcedMoveTargetIndication);
    FIELD(m_forcedActionIndicationTemplate);
    FIELD(m_forcedActionIndicationSizeOffset);
    FIELD(m_skipButton);
    FIELD(m_styles);
    METHOD(Skip);
}

void FTUE::OnAwake() {
    SetBlockInput(false);
    m_skipButton->SetActive(false);
    m_dimmerAlpha = m_dimmer->Alpha();
    // Puts the parts of every configured style into their cleared state, so none shows before
    // SetStyle picks one.
    ClearStyles();
    for (const FTUEConfig& config : m_data->Configs()) m_configs.push_back(std::make_shared<FTUEConfig>(config));

    EventManager::Register<GameEvents::SceneWillChange>(this, &FTUE::SceneWillChange);
    EventManager::Register<GameEvents::SceneChanged>(this, &FTUE::SceneChanged);
    SetupCamera();
}

bool FTUE::IsRunning() {
    const Ref<FTUE> director = ExistingInstance();
    // Waiting entries count too, so this holds from the moment an entry is queued, whereas
    // IsBlocking looks only at the one being played.
    return director && (director->m_activeConfig || !director->m_tutorialQueue.empty());
}

bool FTUE::IsBlocking() {
    const Ref<FTUE> director = ExistingInstance();
    return director && director->m_activeConfig && director->m_activeConfig->tutorial->IsBlocking();
}

bool FTUE::IsHidden() {
    const Ref<FTUE> director = ExistingInstance();
    return director && !director->m_visibilityLocks.empty();
}

std::optional<CloseTrigger> FTUE::CloseTrigger() {
    const Ref<FTUE> director = ExistingInstance();
    return director && director->m_activeConfig ? director->m_activeConfig->tutorial->CloseTrigger() : std::nullopt;
}

void FTUE::Trigger(Entry entry) {
    if (!entry) return;
    m_tutorialQueue.push_back(std::move(entry));
    // Starts the loop only when none is at work. The queue is empty while its last entry plays, so
    // its size alone is not enough: a second entry added then also makes the size 1, and without
    // the check on m_activeConfig two tutorials would run at once.
    if (m_tutorialQueue.size() == 1 && !m_activeConfig) RunRoutine(this, CoShowNextTutorial());
}

Steps FTUE::CoShowNextTutorial() {
    while (!m_tutorialQueue.empty()) {
        const Entry entry = m_tutorialQueue.front();
        m_tutorialQueue.pop_front();
        // Checked when the entry's turn comes, not when it was triggered, as tutorials played in
        // between may have changed the answer. An entry that is refused has already left the queue
        // and is not tried again.
        if (!CanShowTutorial(*entry)) continue;
        // Marked before it plays, so a tutorial cut off halfway by a scene change has been marked
        // as well.
        MarkTutorialShown(*entry);
        co_yield CoPlay(entry);
    }
    SetBlockInput(false);
}

Steps FTUE::CoPlay(Entry entry) {
    const Ref<FTUETutorial> tutorial = entry->tutorial;
    const bool isSkippable = tutorial->IsSkippable();
    m_activeConfig = entry;
    // Reset for each tutorial, so that skipping one does not carry over to the next in the queue.
    m_isSkipping = false;
    m_skipButton->SetActive(isSkippable);
    if (isSkippable) CountClicks();
    Analytics::Instance()->TutorialStarted(tutorial->Name(), tutorial->Version(), entry->trigger.funnelIndex,
                                           tutorial->IsOptionalForAnalytics());

    // Settled once, as the tutorial starts; entries queued while it plays do not change it.
    const bool waitHide = !m_tutorialQueue.empty();
    // The handle is kept in a member because SceneChanged asks whether the tutorial is still
    // running.
    m_tutorialCo = RunRoutine(this, tutorial->CoShow(this, entry, waitHide, {this, &FTUE::TutorialItemShown}, false));
    co_yield Co::Wait(m_tutorialCo);

    if (isSkippable) LogClicks(*entry);
    // From here on the shared state is handed back. Clear stops this routine before it gets here,
    // so whatever is added to this ending probably belongs in Clear too.
    SetPausingGame(false);
    ResetHighlightSystem();
    m_activeConfig = nullptr;
    m_leaveCharacter.clear();
    m_skipButton->SetActive(false);
}

void FTUE::SetPausingGame(bool pause) {
    Clock* clock = GameTimeManager::GameClock();
    // A repeated request does nothing. Otherwise a second pause would store the tutorial's own
    // pause as the state to go back to.
    if (pause == IsPausingGame() || !clock) return;
    if (pause) {
        m_wasGamePaused = clock->IsPaused();
        clock->SetPaused(true);
    } else {
        // Goes back to the state from before the tutorial instead of simply resuming: a game that
        // was already paused has true stored and stays paused.
        clock->SetPaused(*std::exchange(m_wasGamePaused, std::nullopt));
    }
}

void FTUE::CountClicks() {
    m_clickCounter = 0;
    // A counter left over from an earlier tutorial would count each tap a second time.
    m_clickCounterCo.Stop();
    m_clickCounterCo = RunRoutine(this, CoCountClicks());
}

Steps FTUE::CoCountClicks() {
    // The yield sits in the loop's increment, so the continue below also gives up control until
    // the next round instead of spinning.
    for (bool isDown = false;; co_yield {}) {
        if (EventSystem::Touches().empty()) continue;
        const TouchPhase phase = EventSystem::Touches().front().phase;
        if (phase == TouchPhase::Began) isDown = true;
        // A tap counts when the first touch ends after its beginning was seen here. A finger
        // already down when counting started is ignored, and the exchange keeps one press from
        // counting twice.
        if (phase == TouchPhase::Ended && std::exchange(isDown, false)) ++m_clickCounter;
    }
}

// Reports how many more taps than steps there were, in percent: a measure of the player's impatience.
void FTUE::LogClicks(const FTUEConfig& entry) {
    m_clickCounterCo.Stop();
    const FTUETutorial& tutorial = *entry.tutorial;
    // At least 1, so that a tutorial without items does not divide by zero.
    const auto steps = static_cast<float>(std::max<size_t>(tutorial.TutorialItems().size(), 1));
    // With 5 steps, 8 taps give (8 / 5 - 1) * 100 = 60, while 3 taps give -40, which is reported
    // as 0.
    const auto extra = static_cast<int>(std::nearbyint((static_cast<float>(m_clickCounter) / steps - 1) * 100));
    Analytics::Instance()->TutorialExtraClicks(tutorial.Name(), tutorial.Version(), entry.trigger.funnelIndex,
                                               tutorial.IsOptionalForAnalytics(), std::max(extra, 0));
}

void FTUE::Skip() {
    // Only raises the flag. The routine is not stopped here, so the ending of CoPlay still runs
    // once the tutorial finishes.
    m_isSkipping = true;
    m_skipButton->SetActive(false);
    if (!m_activeConfig) {
        Analytics::Instance()->TutorialSkipped("INVALID", 0, 0, true);
        return;
    }
    const FTUETutorial& tutorial = *m_activeConfig->tutorial;
    Analytics::Instance()->TutorialSkipped(tutorial.Name(), tutorial.Version(), m_activeConfig->trigger.funnelIndex,
                                           tutorial.IsOptionalForAnalytics());
}

void FTUE::Hide(const std::string& lockKey) {
    const Ref<FTUE> director = Instance();
    if (!director) return;
    // Read before the lock is added, since ApplyVisibilityLocks compares the old state with the
    // new one to see whether anything changed.
    const bool wasHidden = IsHidden();
    director->m_visibilityLocks.insert(lockKey);
    director->ApplyVisibilityLocks(wasHidden);
}

void FTUE::Restore(const std::string& lockKey) {
    const Ref<FTUE> director = ExistingInstance();
    if (!director) return;
    const bool wasHidden = IsHidden();
    // Locks are a set of keys: hiding twice with one key takes one Restore, and an unknown key
    // changes nothing. After hiding with "a" and "b", restoring "a" leaves the tutorial hidden.
    director->m_visibilityLocks.erase(lockKey);
    director->ApplyVisibilityLocks(wasHidden);
}

void FTUE::ApplyVisibilityLocks(bool wasHidden) {
    const bool visible = m_visibilityLocks.empty();
    SetVisible(visible);
    for (const Ref<FTUEHighlighter>& highlighter : m_highlightedObjects) {
        if (highlighter) highlighter->SetLifted(visible);
    }
    if (m_activeConfig) m_activeConfig->tutorial->SetIndicationsVisible(visible);
    // Equal values mean a change: visible now and hidden before, or the reverse. A second lock on
    // a hidden tutorial gives false and true, so no event is fired.
    if (visible == wasHidden) EventManager::Fire<GameEvents::FTUEVisibilityChanged>(visible);
}

void FTUE::SetVisible(bool visible) {
    m_isVisible = visible;
    m_root->SetActive(visible);
    // The dimmer returns only if it is wanted at the moment; m_isDimmerVisible keeps that wish
    // while everything is hidden.
    m_dimmer->SetActive(visible && m_isDimmerVisible);
    if (!visible) return;
    // A line that was taken out from under the root while hidden comes back over the whole of it.
    for (const Ref<TutorialView>& view : GetComponentsInChildren<TutorialView>(Inactive::Include)) {
        if (view->GetTransform()->Parent() == m_root->GetTransform()) continue;
        view->GetTransform()->SetParent(m_root, Keep::Local);
        FillParent(view);
    }
}

void FTUE::SceneWillChange() {
    m_dimmer->SetActive(false);
}

void FTUE::SceneChanged() {
    const bool waitsForScene =
        m_tutorialCo.IsRunning() && m_activeConfig && m_activeConfig->tutorial->IsWaitingForSceneStart();
    // A tutorial that waits for the scene to start lives through the change, and the queue behind
    // it does too.
    if (!waitsForScene) Clear();
    SetupCamera();
}

void FTUE::SetupCamera() {
    GetComponent<Canvas>()->SetCamera(Camera::ForInterface());
}

void FTUE::Clear() {
    m_tutorialQueue.clear();
    // Stopping the routines also cuts off CoPlay before its ending, so the steps below release the
    // pause, the button and the highlights in its place.
    StopAllRoutines(this);
    m_activeConfig = nullptr;
    SetPausingGame(false);
    SetBlockInput(false);
    m_skipButton->SetActive(false);
    m_visibilityLocks.clear();
    ClearForcedAction();
    ResetHighlightSystem();
    // Views are looked for under the whole director, as one may have been taken out from under the
    // root, where DestroyChildren would miss it.
    for (const Ref<TutorialView>& view : GetComponentsInChildren<TutorialView>(Inactive::Include))
        Destroy(view->GetSceneObject());
    m_root->GetTransform()->DestroyChildren();
    ClearStyles();
    SetVisible(true);
}

void FTUE::SetStyle(CutsceneStyle style) {
    // Points into m_styles, so that list must not change while a style is current. Asking for the
    // current style again gives the same pointer and returns below, without replaying its
    // appearance.
    const StyleConfig* previous = std::exchange(m_currentStyle, FindBy(m_styles, &StyleConfig::style, style));
    if (previous == m_currentStyle) return;
    if (previous) {
        for (const auto& part : previous->root->GetComponents<CutsceneStyleBase>()) part->Disappear(this);
    }
    if (m_currentStyle) {
        for (const auto& part : m_currentStyle->root->GetComponents<CutsceneStyleBase>()) part->Appear(this);
    }
}

void FTUE::ClearStyles() {
    // Goes through all styles, not just the current one, because an earlier one may still be
    // fading out.
    for (const StyleConfig& config : m_styles) {
        for (const auto& part : config.root->GetComponents<CutsceneStyleBase>()) part->Clear(this);
    }
    m_currentStyle = nullptr;
}

void FTUE::ApplyCharacterStyle(Ref<Graphic> graphic) const {
    if (!m_currentStyle) {
        CutsceneCharacterStyle::Reset(graphic);
        return;
    }
    for (const auto& part : m_currentStyle->root->GetComponents<CutsceneCharacterStyle>()) part->Apply(graphic);
}

Ref<SceneObject> FTUE::MapTemplate(FTUETemplate tutorialTemplate) const {
    const Ref<SceneObject> view = m_data->FindTemplate(tutorialTemplate);
    // A missing template is an error that ends the call, whereas MapInfoGraphic returns whatever
    // the lookup gave.
    if (!view) throw std::runtime_error(fmt::format("Missing tutorial template: {}", tutorialTemplate));
    return view;
}

Ref<Sprite> FTUE::MapInfoGraphic(FTUEInfoGraphic infoGraphic) const {
    return m_data->FindInfoGraphic(infoGraphic);
}

void FTUE::ChangeLocation(const Tutorial::Item& item, Callback<> callback) {
    // The callback travels with the event and is not called here; whoever handles the change of
    // location has to call it.
    EventManager::Fire<GameEvents::TutorialLocationChanged>(item, callback);
}

void FTUE::TutorialItemShown(const Tutorial::Item& item) {
    EventManager::Fire<GameEvents::TutorialItemShown>(item);
}

}  // namespace quillby::game
