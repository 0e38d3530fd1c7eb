/*
 * Turns each network message into a content table and shows it as a plain notice or as an offer to
 * retry. Show and the Prompts functions both take their tables from GetMessageContent. The
 * callback form adds "OnRetry" and "OnCancel" entries, which Retry and Cancel run by name before
 * closing. SetContent applies the table over its defaults and starts a server ping that ends in an
 * error code.
 */
#include "game/popups/network_error_popup.h"

#include "game/backend/server/network_status.h"

namespace quillby::game {
namespace {

constexpr int SORTING_ORDER = 20000;
constexpr char CONNECTION_TITLE[] = "MESSAGES/connectionErrorTitle";
constexpr char CONNECTION_MESSAGE[] = "MESSAGES/connectionErrorMessage";
constexpr char CONFIRM[] = "MESSAGES/connectionErrorConfirm";
constexpr char DOWNLOAD_TITLE[] = "ASSET_DOWNLOAD/downloadTitle";

// The common part of every message, including its place above other popups. canRetry goes with the
// button keys the callers add: "confirm" for false, "yes" and "no" for true.
ContentTable Texts(std::string_view title, std::string_view message, bool canRetry) {
    return {{"title", title},
            {"message", message},
            {"canRetry", canRetry},
            {"overrideSortingLayer", "CriticalPopup"},
            {"sortingOrder", SORTING_ORDER}};
}

ContentTable Notice(std::string_view title, std::string_view message, std::string_view confirm = CONFIRM) {
    ContentTable content = Texts(title, message, false);
    content["confirm"] = confirm;
    return content;
}

ContentTable RetryOffer(std::string_view title, std::string_view message) {
    ContentTable content = Texts(title, message, true);
    content["yes"] = CONFIRM;
    content["no"] = "MESSAGES/connectionErrorCancel";
    return content;
}

}  // namespace

COMPONENT(NetworkErrorPopup);

void NetworkErrorPopup::Describe(Fields<NetworkErrorPopup>& fields) {
    fields.Base<Popup>();
    METHOD(Retry);
    METHOD(Cancel);
}

std::optional<ContentTable> NetworkErrorPopup::GetMessageContent(Message message) {
    // There is no default case, so a compiler can warn about an enumerator left out, and a value
    // outside the enumeration falls through to nullopt.
    switch (message) {
        case Message::ConnectionError: return Notice(CONNECTION_TITLE, CONNECTION_MESSAGE);
        case Message::ConnectionErrorWithRetry: return RetryOffer(CONNECTION_TITLE, CONNECTION_MESSAGE);
        case Message::DeviceTimeError: return Notice(CONNECTION_TITLE, "MESSAGES/connectionDeviceTimeErrorMessage");
        case Message::VantorPurchaseTimeout:
            return Notice("MESSAGES/vantorPurchaseTimeoutTitle", "MESSAGES/vantorPurchaseTimeoutMessage",
                          "MESSAGES/vantorPurchaseTimeoutConfirm");
        case Message::PurchaseSyncError:
            return RetryOffer("MESSAGES/purchaseSyncErrorTitle", "MESSAGES/purchaseSyncErrorMessage");
        case Message::LevelPackDownloadError: return RetryOffer(DOWNLOAD_TITLE, "ASSET_DOWNLOAD/levelPackMessage");
        case Message::ChapterDownloadError: return Notice(DOWNLOAD_TITLE, "ASSET_DOWNLOAD/chapterMessage");
    }
    return std::nullopt;
}

Ref<NetworkErrorPopup> NetworkErrorPopup::Show(Message message) {
    const std::optional<ContentTable> content = GetMessageContent(message);
    if (!content) throw std::invalid_argument(fmt::format("Missing network error popup content: {}", message));
    return PopupHost::Show<NetworkErrorPopup>(*content);
}

Ref<Popup> Prompts::ShowNetworkError(NetworkMessage message) {
    return NetworkErrorPopup::Show(message);
}

Ref<Popup> Prompts::ShowNetworkError(NetworkMessage message, bool backgroundVisible, Callback<bool> callback) {
    // For a value that is no message, value() throws std::bad_optional_access, whereas Show throws
    // std::invalid_argument.
    ContentTable content = NetworkErrorPopup::GetMessageContent(message).value();
    content["backgroundVisible"] = backgroundVisible;
    if (callback) {
        // Captures the callback by value, since the entries are run long after this function has
        // returned.
        content["OnRetry"] = [callback] { callback(true); };
        content["OnCancel"] = [callback] { callback(false); };
    }
    return PopupHost::Show<NetworkErrorPopup>(content);
}

void NetworkErrorPopup::SetContent(ContentTable content) {
    // What shows unless the content says otherwise.
    SetTagContent("canRetry", false);
    SetTagContent("backgroundVisible", false);
    // Comes after the defaults so that the table's own values win.
    MessagePopup::SetContent(content);
    RunRoutine(this, CoShowNetworkStatus());
}

Steps NetworkErrorPopup::CoShowNetworkStatus() {
    const Ref<NetworkStatus> status = NetworkStatus::Instance();
    // Both switches are set before CoPingServer starts, so its whole run sees them.
    status->RunPingAutomatically = false;
    status->RunDiagnosticPings = true;

    SetTagContent("showSpinner", true);
    co_yield Co::Wait(RunRoutine(this, status->CoPingServer()));
    SetTagContent("showSpinner", false);
    // Read only once the ping has ended, so that the code reflects its outcome.
    SetTagContent("errorCode", status->GetEncodedState());
}

void NetworkErrorPopup::Retry() {
    RunCallback("OnRetry");
    Close();
}

void NetworkErrorPopup::Cancel() {
    RunCallback("OnCancel");
    Close();
}

Steps NetworkErrorPopup::CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) {
    // Every Message value needs a case in GetMessageContent: the result is dereferenced below
    // without a check, and a new value without a case would give an empty optional.
    for (const Message message : AllValues<Message>()) {
        co_yield TakeScreenshotOf(this, screenshots, fmt::format("UI/NetworkErrorPopup/{}", message),
                                  {this, [this, message] { SetContent(*GetMessageContent(message)); }});
    }
}

}  // namespace quillby::game
