#pragma once

#include <optional>

#include "game/widgets/message_popup.h"

namespace quillby::game {

// Says, above every other popup, that a server could not be reached, and meanwhile works out a status code that
// support can read. Callers may add "backgroundVisible", "OnRetry" and "OnCancel" to a message's content.
class NetworkErrorPopup : public MessagePopup {
public:
    using Message = Prompts::NetworkMessage;

    static void Describe(Fields<NetworkErrorPopup>& fields);

    // A new table each time; none for a value that is no message.
    static std::optional<ContentTable> GetMessageContent(Message message);
    // Throws for a value that is no message.
    static Ref<NetworkErrorPopup> Show(Message message);

    void SetContent(ContentTable content) override;
    void Retry();
    void Cancel();

    Steps CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) override;

private:
    Steps CoShowNetworkStatus();
};

}  // namespace quillby::game
