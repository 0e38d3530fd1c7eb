#include "game/widgets/back_button_handler.h"

#include "engine/ui/controls/button.h"
#include "engine/ui/events/event_system.h"
#include "framework/input/input_manager.h"

namespace quillby::game {

COMPONENT(BackButtonHandler);

void BackButtonHandler::Describe(Fields<BackButtonHandler>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_validatePopup);
}

void BackButtonHandler::OnEnabled() {
    InputManager::AddBackButtonHandler({this, &BackButtonHandler::OnBackButton});
}

void BackButtonHandler::OnDisabled() {
    if (InputManager::ExistingInstance()) {
        InputManager::RemoveBackButtonHandler({this, &BackButtonHandler::OnBackButton});
    }
}

bool BackButtonHandler::OnBackButton() {
    const Ref<Button> button = GetComponent<Button>();
    if (!IsActiveAndEnabled() || !button || !button->IsInteractable()) return false;

    const Ref<Popup> popup = GetComponentInParent<Popup>();
    if (m_validatePopup && popup != PopupHost::TopmostPopup()) return false;
    // A second press on a popup that is on its way out is not meant for whatever lies behind it.
    if (popup && popup->IsDisappearing()) return true;
    return button->IsEnabled() && EventSystem::Submit(this);
}

}  // namespace quillby::game
