// Making the player press one particular button.

#include "game/services/game_events.h"
#include "game/tutorial/ftue.h"
#include "game/tutorial/ftue_action_target.h"
#include "game/tutorial/tutorial_finger.h"

namespace quillby::game {
namespace {

// Leaves the frame on screen for three more yields before it goes, once the action has been taken.
Steps CoRemoveSoon(Ref<SceneObject> frame) {
    for (int frames = 0; frames < 3; ++frames) co_yield {};
    Destroy(frame);
}

void StartFinger(TutorialFinger& finger, const FTUEActionTarget& target) {
    const Ref<RectTransform> rect = RectTransform::Of(&finger);
    // The offset is added to the finger's present position, so this must run once per finger. Each
    // frame is a fresh instance, which keeps that true.
    rect->SetAnchoredPosition(rect->AnchoredPosition() + target.IndicationOffset());
    rect->SetLocalScale(rect->LocalScale().WithX(target.FlipIndication() ? -1 : 1));
    finger.Tap(0);
}

}  // namespace

// Without a director, or with nothing forced, every action is allowed.
bool FTUE::IsAllowedAction(UIAction action) {
    const Ref<FTUE> director = ExistingInstance();
    return !director || !director->m_forcedAction || director->m_forcedAction->action == action;
}

bool FTUE::TryAction(UIAction action) {
    if (!IsAllowedAction(action)) return false;
    const Ref<FTUE> director = ExistingInstance();
    // With Pause forced, trying another action returns false above and changes nothing, while
    // trying Pause runs the callback, lifts the restriction and returns true.
    if (director && director->m_forcedAction) director->ClearForcedAction(true);
    return true;
}

void FTUE::ForceAction(UIAction action, Callback<> callback, bool indicate, bool hideDimming) {
    // Stored before the event is fired, because the targets respond by asking IsAllowedAction,
    // which reads this field. An action that was still forced is replaced without its callback
    // being run.
    m_forcedAction = {action, std::move(callback)};
    EventManager::Fire<GameEvents::UIActionForced>(action);
    if (indicate) IndicateForcedAction(action, false, false, hideDimming);
}

void FTUE::ClearForcedAction(bool runCallback) {
    if (runCallback && m_forcedAction) {
        const Callback<> callback = m_forcedAction->callback;
        callback();
    }
    m_forcedAction.reset();
    // Fired after the reset, so that the targets find nothing forced and open their buttons again.
    EventManager::Fire<GameEvents::UIActionForced>(UIAction::None);

    for (const Ref<UIView>& frame : std::exchange(m_forcedIndications, {})) {
        // A frame is a child of its target and may already have been destroyed along with it.
        if (!frame) continue;
        if (runCallback) {
            RunRoutine(frame, CoRemoveSoon(frame->GetSceneObject()));
        } else {
            Destroy(frame->GetSceneObject());
        }
    }
}

void FTUE::IndicateForcedAction(UIAction action, bool ignoreClickable, bool hideFinger, bool hideDimming) {
    if (action == UIAction::None) return;
    Log::Info("Indicate forced action: {}", action);
    if (const Ref<FTUEActionTarget> target = GetActionTarget(action, ignoreClickable)) {
        IndicateForcedAction(target, hideFinger, hideDimming);
    } else if (m_forcedAction) {
        // With no target to point at, the player could not take the action, so it counts as taken:
        // the callback runs and the other buttons open again.
        ClearForcedAction(true);
    }
}

void FTUE::IndicateForcedAction(Ref<FTUEActionTarget> target, bool hideFinger, bool hideDimming) {
    const Ref<UIView> frame = Instantiate(m_forcedActionIndicationTemplate, target);
    const Vec2 margin = Vec2::ONE * m_forcedActionIndicationSizeOffset;
    RectTransform::Of(frame)->FillParent();
    // The frame reaches past its target on each side: an offset of 10 makes it 20 wider and 20
    // higher.
    RectTransform::Of(frame)->SetOffsets(-margin, margin);

    // Remembered for SetForcedActionFingerVisible, which can hide and bring back a finger but not
    // show one that was withheld here.
    m_shouldShowForcedActionFinger = !hideFinger && target->IsClickAction();
    frame->SetTagContent("showFinger", m_shouldShowForcedActionFinger);
    frame->SetTagContent("showDimming", !hideDimming);
    if (m_shouldShowForcedActionFinger) StartFinger(*frame->GetComponentInChildren<TutorialFinger>(), *target);
    m_forcedIndications.push_back(frame);
}

void FTUE::SetForcedActionFingerVisible(bool visible) {
    for (const Ref<UIView>& frame : m_forcedIndications) {
        if (frame) frame->SetTagContent("showFinger", visible && m_shouldShowForcedActionFinger);
    }
}

void FTUE::PerformAction(UIAction action) {
    if (action == UIAction::None) return;
    Log::Info("Perform forced action: {}", action);
    // Clickability is ignored, so a button that is covered or shut is still found and clicked
    // directly. Without a target nothing happens.
    if (const Ref<FTUEActionTarget> target = GetActionTarget(action, true)) target->Click();
}

Ref<FTUEActionTarget> FTUE::GetActionTarget(UIAction action, bool ignoreClickable) const {
    if (action == UIAction::None) return nullptr;
    for (const Ref<FTUEActionTarget>& target : FindObjectsOfType<FTUEActionTarget>()) {
        if (target->Action() != action) continue;
        // The order matters: IsClickable throws for a click action without a button, and is not
        // reached when clickability is ignored or the target is no click action.
        if (ignoreClickable || !target->IsClickAction() || target->IsClickable()) return target;
    }
    return nullptr;
}

}  // namespace quillby::game
