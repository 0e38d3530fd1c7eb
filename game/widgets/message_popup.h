#pragma once

#include "game/backend/prompts.h"
#include "game/content/localization/screenshot_content.h"
#include "game/prelude.h"

namespace quillby::game {

// Tells the player one of a fixed set of things, with one button. Its content has the text keys "title", "message",
// "confirm" and "network", and may name an "overrideSortingLayer" and a "sortingOrder".
class MessagePopup : public Popup, public IPopupScreenshotContentProvider {
public:
    using Message = Prompts::Message;

    // Throws for a value that is no message.
    static Ref<MessagePopup> Show(Message message);

    void SetContent(ContentTable content) override;
    Steps CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) override;
};

}  // namespace quillby::game
