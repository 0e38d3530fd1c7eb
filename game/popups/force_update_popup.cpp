#include "game/popups/force_update_popup.h"

#include "framework/data/build_info.h"
#include "game/services/device_services.h"

namespace quillby::game {

COMPONENT(ForceUpdatePopup);

void ForceUpdatePopup::Describe(Fields<ForceUpdatePopup>& fields) {
    fields.Base<Popup>();
    FIELD(m_appStoreUrl);
    FIELD(m_googlePlayUrl);
    FIELD(m_webSiteUrl);
    METHOD(OpenStorePage);
}

std::string ForceUpdatePopup::StoreURL() const {
    const BuildInfo* build = BuildInfo::Get();
    const std::string channel = build ? build->distributionChannel : "";
    if (channel == BuildInfo::DISTRIBUTION_CHANNEL_APPLE) return m_appStoreUrl;
    if (channel == BuildInfo::DISTRIBUTION_CHANNEL_GOOGLE_PLAY) return m_googlePlayUrl;
    return m_webSiteUrl;
}

void ForceUpdatePopup::OpenStorePage() {
    DeviceServices::OpenUrl(StoreURL());
}

}  // namespace quillby::game
