/*
 * Looks up the store page for this build's distribution channel and opens it when the button's
 * method is called.
 */
#include "game/popups/force_update_popup.h"

#include "framework/data/build_info.h"
#include "game/backend/sdk/service_settings.h"
#include "game/services/device_services.h"

namespace quillby::game {

COMPONENT(ForceUpdatePopup);

void ForceUpdatePopup::Describe(Fields<ForceUpdatePopup>& fields) {
    fields.Base<Popup>();
    METHOD(OpenStorePage);
}

std::string ForceUpdatePopup::StoreURL() const {
    const BuildInfo* build = BuildInfo::Get();
    // BuildInfo::Get may give null; the lookup then runs with an empty channel.
    return ServiceSettings::Get().StorePageUrl(build ? build->distributionChannel : "");
}

void ForceUpdatePopup::OpenStorePage() {
    DeviceServices::OpenUrl(StoreURL());
}

}  // namespace quillby::game
