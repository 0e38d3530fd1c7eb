#include "game/popups/settings_popup.h"

#include "framework/data/build_info.h"

namespace quillby::game {

COMPONENT(SettingsPopup);

void SettingsPopup::Describe(Fields<SettingsPopup>& fields) {
    fields.Base<Popup>();
}

void SettingsPopup::OnStart() {
    SetTagContent("version", BuildInfo::Get()->Version());
}

}  // namespace quillby::game
