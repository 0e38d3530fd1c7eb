#pragma once

#include <string>
#include <string_view>

#include "base/record/record.h"
#include "framework/data/build_info.h"

namespace quillby::game {

// Where the outside services are, and who the game says it is to them. A part of `BackendSettings`.
struct ServiceSettings {
    struct Client {
        static void Describe(Fields<Client>& fields);

        std::string id;
        std::string secret;
    };

    static void Describe(Fields<ServiceSettings>& fields);
    static ServiceSettings& Get();

    // Local shares Development's. Throws for a number that is no environment.
    const Client& ClientFor(korvel::BuildInfo::Environment environment) const;
    // The game's page in the store that the build was made for, or the maker's site for a build of no store.
    std::string StorePageUrl(std::string_view distributionChannel) const;
    // The open-source notices, on the maker's site.
    std::string LicencesUrl() const { return webSiteUrl + "/oss"; }

    std::string cloudUrl;
    std::string dashboardUrl;
    Client development;
    Client staging;
    Client production;
    int minimumKeyLength = 32;  // A shorter secret is repeated up to this length before it signs.
    std::string bundleId;

    std::string socialSiteUrl;
    std::string socialGraphHost;
    std::string avatarUserAgent;

    std::string supportPlatformId;
    std::string supportDomain;

    // Without a slash at the end.
    std::string webSiteUrl;
    std::string appStoreUrl;
    // "{0}" stands for the bundle id.
    std::string storeDetailsUrl;
};

}  // namespace quillby::game
