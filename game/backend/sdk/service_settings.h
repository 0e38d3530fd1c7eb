#pragma once

#include <string>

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
};

}  // namespace quillby::game
