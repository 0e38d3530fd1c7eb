/*
 * Drives the SDK's requests and keeps its stored secrets. Each Update passes over the requests
 * under way, settles those that are done or whose owner is gone, then raises Updated and runs the
 * calls that are due. Settle ends an exchange with its answer or its failure, or sends it once
 * more and puts it back in the list. The refresh token and the device's key are kept in separate
 * files, both encrypted with the key of the saves.
 */
#include "game/backend/sdk/vantor/runtime.h"

#include <algorithm>
#include <cctype>

#include "base/crypto.h"
#include "base/text.h"
#include "engine/platform/device.h"
#include "game/backend/backend_settings.h"
#include "game/backend/sdk/vantor/application.h"

namespace quillby::game::Vantor {
namespace {

// Only what changes nothing is safe to send twice, and a time-out has used up the caller's patience.
bool IsWorthRetrying(const WebRequest& request) {
    return request.IsNetworkError() && request.Options().method == "GET" &&
           request.Error() != WebRequest::TIMEOUT_ERROR;
}

// Taking the cipher as a parameter makes encryption and decryption look up the same key and
// vector.
std::string WithSaveKey(std::string (*cipher)(std::string_view, std::string_view, std::string_view),
                        std::string_view bytes) {
    const BackendSettings& settings = BackendSettings::Get();
    return cipher(bytes, FromBase64(settings.encryptionKey).value_or(""),
                  FromBase64(settings.encryptionIv).value_or(""));
}

constexpr size_t DEVICE_KEY_BYTES = 32;

// Of the form in which the device makes its key. What a file that the disk changed still decrypts to is none, and one
// far longer than a key would be refused by the cloud at every identity step.
bool IsDeviceKeyForm(std::string_view key) {
    // Each byte is written as two hex digits, so 32 bytes make a key of 64 characters.
    return key.size() == 2 * DEVICE_KEY_BYTES &&
           std::ranges::all_of(key, [](char letter) { return std::isxdigit(static_cast<unsigned char>(letter)) != 0; });
}

}  // namespace

void Runtime::Update() {
    // The list is swapped out first, because callbacks may add exchanges while the loop runs.
    // Those join the emptied list, beside the unfinished ones put back here, and wait for the next
    // Update.
    for (Exchange& exchange : std::exchange(exchanges, {})) {
        if (exchange.owner && !exchange.request->IsDone()) {
            exchange.onProgress(exchange.request->DownloadedBytes());
            exchanges.push_back(std::move(exchange));
        } else {
            Guarded([&] { Settle(std::move(exchange)); });
        }
    }
    Guarded(Updated);
    // Swapped out likewise: a call queued by one of these runs in the next Update, while one
    // queued earlier in this Update still runs now.
    for (const auto& call : std::exchange(dueCalls, {})) Guarded(call);
}

void Runtime::Settle(Exchange exchange) {
    // Comes before the request is looked at, since an exchange without an owner is settled even
    // when its request is unfinished.
    if (!exchange.owner) return exchange.onFailure({.message = std::string(AsyncService::DISPOSED_ERROR)});

    const WebRequest& request = *exchange.request;
    if (!exchange.wasRetried && IsWorthRetrying(request)) {
        // Limits the exchange to one retry; neither callback has been called yet at this point.
        exchange.wasRetried = true;
        exchange.request = WebRequest::Send(request.Options());
        exchanges.push_back(std::move(exchange));
        return;
    }

    const int status = request.ResponseCode();
    // Integer division keeps the first digit: 204 gives 2 and succeeds, 304 gives 3 and fails.
    const bool succeeded = status / 100 == 2;
    if (logsRequests || (logsFailures && !succeeded)) {
        Log::Info("Vantor: {} {}: {} {}", request.Options().method, request.Options().url, status, request.Error());
    }
    if (!succeeded) return exchange.onFailure({status, request.Error(), request.Body()});
    // An exception from onAnswer becomes a failure, so a reply that cannot be read still reaches
    // the caller.
    try {
        exchange.onAnswer(request.Body());
    } catch (const JsonError&) {
        // Its text may quote the answer, and an answer may hold tokens.
        exchange.onFailure({.status = status, .message = "Parse error"});
    } catch (const std::exception& error) {
        exchange.onFailure({.status = status, .message = error.what()});
    }
}

Path Runtime::RefreshTokenFile() const {
    return NimbexSDK::StorageFolder() / "session.bin";
}

std::string Runtime::StoredRefreshToken() const {
    const std::optional<std::string> stored = TryReadFile(RefreshTokenFile());
    // A missing file and one that cannot be decrypted both read as no token.
    try {
        return stored ? WithSaveKey(AesDecrypt, *stored) : "";
    } catch (const CipherError&) {
        return "";
    }
}

void Runtime::StoreRefreshToken(std::string_view token) const {
    // Spares the disk when the token is unchanged, and writes no file for an empty token when none
    // is stored.
    if (token == StoredRefreshToken()) return;
    try {
        WriteFileAtomically(RefreshTokenFile(), WithSaveKey(AesEncrypt, token));
    } catch (const FileError& error) {
        // Not passed on as an error, because the running session does not depend on the file.
        Log::Warning("The session will not be restorable: {}", error.what());
    }
}

const std::string& Runtime::DeviceKey() {
    if (!deviceKey.empty()) return deviceKey;
    const Path file = NimbexSDK::StorageFolder() / "device.bin";
    if (const std::optional<std::string> stored = TryReadFile(file)) {
        try {
            deviceKey = WithSaveKey(AesDecrypt, *stored);
        } catch (const CipherError&) {
            deviceKey.clear();
        }
        // Decrypting without an error is not enough; the text must also look like a key before it
        // is used.
        if (IsDeviceKeyForm(deviceKey)) return deviceKey;
        Log::Warning("The device's key is unreadable, and a new one is made");
    }
    deviceKey = ToHex(RandomBytes(DEVICE_KEY_BYTES));
    try {
        WriteFileAtomically(file, WithSaveKey(AesEncrypt, deviceKey));
    } catch (const FileError& error) {
        // The new key still serves for this run from memory, but a later run will not find it on
        // disk.
        Log::Warning("The device's key is not kept: {}", error.what());
    }
    return deviceKey;
}

std::string LocaleOrDevices(const std::string& locale) {
    // A device locale of "de_DE" becomes "de-DE"; a locale given by the caller is returned
    // unchanged.
    return locale.empty() ? ReplaceAll(Device::Locale(), "_", "-") : locale;
}

std::string TextOf(const Json& object, std::string_view name) {
    const Json* member = object.Find(name);
    // A member of another type, such as a number, also gives an empty text.
    return member && member->IsString() ? member->AsString() : "";
}

}  // namespace quillby::game::Vantor
