#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/backend/sdk/vantor/async_service.h"

namespace quillby::game::Vantor {

class Analytics;

// What the SDK's services share: the requests under way and the callbacks that are due. The SDK's own.
struct Runtime {
    static constexpr int DEFAULT_TIMEOUT_SECONDS = 30;

    struct Exchange {
        Ref<AsyncService> owner;
        std::shared_ptr<WebRequest> request;
        std::function<void(const std::string&)> onAnswer;
        std::function<void(const Failure&)> onFailure;
        Callback<int64_t> onProgress;
        bool wasRetried = false;
    };

    static Runtime& Get() { return Service<Runtime>(); }

    void Update();

    // Kept under the key of the saves, since it is all that is needed to play as the player. Empty without one.
    std::string StoredRefreshToken() const;
    void StoreRefreshToken(std::string_view token) const;
    Path RefreshTokenFile() const;
    // The key by which this device proves to the cloud that it is a device of the players whose sessions it opened,
    // so that the cloud can take them back when it has lost or not yet seen their latest token. Made at the first
    // call, and kept like the refresh token.
    const std::string& DeviceKey();

    Path subfolder;
    int timeoutSeconds = DEFAULT_TIMEOUT_SECONDS;
    bool logsFailures = false;
    bool logsRequests = false;
    std::vector<Exchange> exchanges;
    std::vector<std::function<void()>> dueCalls;
    Ref<Analytics> analytics;
    std::string deviceKey;

    Signal<> Updated;
    Signal<> Activated;
    Signal<> Suspended;

private:
    void Settle(Exchange exchange);
};

// The given one, or else the device's: "de-DE".
std::string LocaleOrDevices(const std::string& locale);
// A text member of a JSON object; empty when there is none.
std::string TextOf(const Json& object, std::string_view name);

}  // namespace quillby::game::Vantor
