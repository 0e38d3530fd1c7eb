#pragma once

#include <map>
#include <string>
#include <string_view>

#include "base/record/record.h"
#include "game/backend/sdk/service_settings.h"

namespace quillby::game {

// What differs from one deployment to the next. It is read from the built-in text "backendSettings", and then from a
// file of that name beside the saves, which need hold only what it changes.
struct BackendSettings {
    // IPv4 addresses that tell a broken connection from a broken service.
    struct DiagnosticAddresses {
        static void Describe(Fields<DiagnosticAddresses>& fields);

        std::string cloud;
        std::string web;
        std::string dns;
    };

    static constexpr std::string_view FILE_NAME = "backendSettings.json";

    static void Describe(Fields<BackendSettings>& fields);
    // The application's own copy, which the stand-ins point at themselves before the game starts.
    static BackendSettings& Get();

    // Whether the programs run the services inside the process.
    bool useStandIns = true;
    // Of the save files, in Base64: 32 and 16 bytes.
    std::string encryptionKey;
    std::string encryptionIv;
    // By the environment's name; each may carry a port.
    std::map<std::string, std::string> gameServerHosts;
    // A whole base address that serves in every environment, unless it is empty.
    std::string gameServerUrl;
    DiagnosticAddresses diagnosticAddresses;
    ServiceSettings services;
};

}  // namespace quillby::game
