/*
 * Binds the service settings to their field names and picks values from them by environment or by
 * distribution channel. They are held inside the backend settings, and `Get` hands out that same
 * object, not a copy.
 */
#include "game/backend/sdk/service_settings.h"

#include <stdexcept>

#include "game/backend/backend_settings.h"

namespace quillby::game {

void ServiceSettings::Client::Describe(Fields<Client>& fields) {
    FIELD(id);
    FIELD(secret);
}

// Each data member is listed here, so a new one needs its own line; the three clients are records
// with a description of their own.
void ServiceSettings::Describe(Fields<ServiceSettings>& fields) {
    FIELD(cloudUrl);
    FIELD(dashboardUrl);
    FIELD(development);
    FIELD(staging);
    FIELD(production);
    FIELD(minimumKeyLength);
    FIELD(bundleId);
    FIELD(socialSiteUrl);
    FIELD(socialGraphHost);
    FIELD(avatarUserAgent);
    FIELD(supportPlatformId);
    FIELD(supportDomain);
    FIELD(webSiteUrl);
    FIELD(appStoreUrl);
    FIELD(storeDetailsUrl);
}

ServiceSettings& ServiceSettings::Get() {
    return BackendSettings::Get().services;
}

const ServiceSettings::Client& ServiceSettings::ClientFor(korvel::BuildInfo::Environment environment) const {
    using enum korvel::BuildInfo::Environment;
    switch (environment) {
        case Local:
        case Development: return development;
        case Staging: return staging;
        case Production: return production;
    }
    throw std::runtime_error(fmt::format("Invalid environment: {}", environment));
}

std::string ServiceSettings::StorePageUrl(std::string_view distributionChannel) const {
    if (distributionChannel == korvel::BuildInfo::DISTRIBUTION_CHANNEL_APPLE) return appStoreUrl;
    if (distributionChannel == korvel::BuildInfo::DISTRIBUTION_CHANNEL_GOOGLE_PLAY) {
        // The pattern is known only at run time: "app?id={0}" with the bundle id "a.b" gives
        // "app?id=a.b".
        return fmt::format(fmt::runtime(storeDetailsUrl), bundleId);
    }
    return webSiteUrl + "/";
}

}  // namespace quillby::game
