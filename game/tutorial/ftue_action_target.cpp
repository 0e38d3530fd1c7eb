/*
 * Keeps a button's canvas group in step with the director's forced action, and finds out whether a
 * tap would reach that button. OnStart subscribes to the UIActionForced event, so each change of
 * the forced action makes a target ask FTUE::IsAllowedAction again. The director in turn searches
 * these targets by action to place its frame or to click for the player.
 */
#include "game/tutorial/ftue_action_target.h"

#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/events/event_system.h"
#include "game/services/game_events.h"
#include "game/tutorial/ftue.h"

namespace quillby::game {

COMPONENT(FTUEActionTarget);

void FTUEActionTarget::Describe(Fields<FTUEActionTarget>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_action);
    FIELD(m_isClickAction);
    FIELD(m_indicationOffset);
    FIELD(m_flipIndication);
    FIELD(m_button);
    FIELD(m_buttonGroup);
}

void FTUEActionTarget::OnAwake() {
    FindButton();
}

void FTUEActionTarget::OnStart() {
    EventManager::Register<GameEvents::UIActionForced>(this, &FTUEActionTarget::UpdateInteractability);
}

// Runs on awake and before each update, so a button that is added later is still found. References
// that are already set are kept.
void FTUEActionTarget::FindButton() {
    if (!m_button) m_button = GetComponentInChildren<Button>();
    if (m_button && !m_buttonGroup) m_buttonGroup = m_button->GetOrAddComponent<CanvasGroup>();
}

void FTUEActionTarget::SetAction(UIAction action) {
    m_action = action;
    UpdateInteractability();
}

void FTUEActionTarget::UpdateInteractability() {
    FindButton();
    if (m_buttonGroup) m_buttonGroup->SetInteractable(FTUE::IsAllowedAction(m_action));
}

void FTUEActionTarget::Click() {
    if (m_button) m_button->InvokeClick();
}

bool FTUEActionTarget::IsClickable() {
    if (m_isClickAction && !m_button) {
        throw std::runtime_error("FTUEActionTarget click action has no button: " + Name());
    }
    // The group is brought up to date first, because the check below reads its state.
    UpdateInteractability();
    if (!m_buttonGroup || !m_buttonGroup->IsInteractable() || !GetComponentInParent<Canvas>()) return false;

    const Ref<SceneObject> inputBlocker = FTUE::Instance()->InputBlocker();
    for (const RaycastHit& hit : EventSystem::RaycastAll(EventSystem::ScreenPositionOf(this))) {
        // The first hit other than the input blocker decides. If a popup covers the button, the
        // hit leads to another button or to none, and the answer is false.
        if (hit.object != inputBlocker) return hit.object->GetComponentInParent<Button>() == m_button;
    }
    return false;
}

}  // namespace quillby::game
