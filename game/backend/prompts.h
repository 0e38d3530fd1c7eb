#pragma once

#include <cstdint>
#include <string_view>

#include "game/prelude.h"

namespace quillby::game {

// The prompts that the player's session, its server and the content show while they work: a message with one button,
// a spinner while a service answers, a server that cannot be reached and the question before a download. The popups
// that show them define these beside themselves (`MessagePopup`, `SpinnerPopup`, `NetworkErrorPopup`,
// `AssetDownloadPopup`), so that the rooms below the screens show them without including them. Each gives the popup
// it opened, or null where none could be.
namespace Prompts {

// What a message tells the player.
ENUMERATION(Message, NetworkError, ConnectionError, CannotEnableLocalNotification, PurchaseError, PurchaseCancel,
            PurchasePending, AccountConnectionError, FacebookSignInCancel, FacebookSignInError, FacebookDisconnectError,
            AppleSignInCancel, AppleSignInError, AppleDisconnectError, NoSecretsEventError, SaveError,
            SaveRestoredFromCopy, SaveRestoredFromServer, SaveRestoredFromServerAndSave, AccountKeptOffline,
            AccountLost);

// What a server that cannot be reached is reported as.
ENUMERATION(NetworkMessage, ConnectionError, ConnectionErrorWithRetry, DeviceTimeError, VantorPurchaseTimeout,
            PurchaseSyncError, LevelPackDownloadError, ChapterDownloadError);

// Where a spinner stands: among the popups, or above them all on the critical layer, and there at the very top.
ENUMERATION(SpinnerLayer, Popups, Critical, TopOfCritical);

// Throws for a value that is no message.
Ref<Popup> ShowMessage(Message message);

// Blocks the screen while the game waits; the caption is for developers, and only they see it.
Ref<Popup> ShowSpinner(std::string_view caption, SpinnerLayer layer = SpinnerLayer::Popups);
// Does nothing for a popup that is no spinner.
void SetSpinnerCaption(Ref<Popup> spinner, std::string_view caption);

// Above every other popup. Throws for a value that is no message.
Ref<Popup> ShowNetworkError(NetworkMessage message);
// With a callback the player may retry (true) or cancel (false).
Ref<Popup> ShowNetworkError(NetworkMessage message, bool backgroundVisible, Callback<bool> callback);

// Asks for leave to download `bytes` of content, and then shows how the download goes: `answer` hears yes or no, and
// the caller closes the popup after a no. A player who agreed before is not asked again unless `askAnyway`.
Ref<Popup> AskToDownload(int64_t bytes, bool askAnyway, Callback<bool> answer);
// These do nothing for a popup that is no such question.
void SetDownloadedBytes(Ref<Popup> question, int64_t bytes);
void SetDownloadFinished(Ref<Popup> question);
void SetDownloadFailed(Ref<Popup> question);

}  // namespace Prompts

}  // namespace quillby::game
