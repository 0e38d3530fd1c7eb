/*
 * Logs the open popups, the names of the host's templates, and a report on why a button may not
 * answer. For the report, `ButtonState` casts a ray at the button's place on the screen and lists
 * what it meets, as far as the button itself.
 */
#include "base/log.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/events/event_system.h"
#include "framework/ui/popup.h"
#include "framework/ui/popup_host.h"

namespace quillby::korvel {
namespace {

const char* Flag(bool value) {
    return value ? "True" : "False";
}
std::string NameOrNull(Ref<SceneElement> element) {
    return element ? element->Name() : "null";
}

std::string ButtonState(Ref<Button> button, Ref<Popup> popup) {
    // A disabled button is not tested, so it is reported as not clickable and without hits,
    // whatever lies over it.
    const std::vector<RaycastHit> hits = button->IsEnabled()
                                             ? EventSystem::RaycastAll(EventSystem::ScreenPositionOf(button))
                                             : std::vector<RaycastHit>();
    // Only the foremost hit counts. A label inside the button leads up to the button and passes,
    // while a panel in front of it does not.
    const bool isClickable = !hits.empty() && hits.front().object->GetComponentInParent<Button>() == button;
    std::string text =
        fmt::format("{} - Popup: {}, clickable: {}, enabled: {}, interactable: {}\n", button->Name(), popup->Name(),
                    Flag(isClickable), Flag(button->IsEnabled()), Flag(button->Interactable()));
    for (const RaycastHit& hit : hits) {
        const auto selectable = hit.object->GetComponentInParent<Selectable>();
        text += fmt::format("  - Raycast hit: {}, selectable: {}, popup: {}\n", hit.object->Name(),
                            NameOrNull(selectable), NameOrNull(hit.object->GetComponentInParent<Popup>()));
        // What follows the button lies behind it and cannot block it. With a panel over the
        // button, the list shows the panel, then the button, and ends.
        if (selectable == button) break;
    }
    return text;
}

}  // namespace

void PopupHost::PrintVisiblePopups() {
    Log::Info("PrintVisiblePopups()");
    for (const Ref<Popup>& popup : VisiblePopups()) Log::Info("PrintVisiblePopups() popup.name == {}", popup->Name());
}

void PopupHost::PrintPopupNames() const {
    std::string names;
    // An empty entry is printed as "null", which makes a gap in the list visible.
    for (const Ref<Popup>& popup : m_popupTemplates) names += NameOrNull(popup) + '\n';
    Log::Info("{}", names);
}

void PopupHost::PrintState() const {
    std::string text = "Popups:\n";
    for (const Ref<Popup>& popup : VisiblePopups()) {
        text +=
            fmt::format("{} - appearing: {}, disappearing: {}, active: {}\n", popup->Name(), Flag(popup->IsAppearing()),
                        Flag(popup->IsDisappearing()), Flag(popup->IsActiveInHierarchy()));
    }
    text += "\nUI Buttons:\n";
    for (const Ref<Button>& button : FindObjectsOfType<Button>()) {
        // Buttons outside popups are left out. Those of a popup that was opened outside the stack
        // do appear, though the list above does not name it.
        if (const auto popup = button->GetComponentInParent<Popup>()) text += ButtonState(button, popup);
    }
    Log::Info("{}", text);
}

}  // namespace quillby::korvel
