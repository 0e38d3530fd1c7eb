#pragma once

#include <string>

#include "game/content/localization/screenshot_content.h"
#include "game/prelude.h"

namespace quillby::game {

// The introduction of a Secrets week, with the time it has left. It closes by itself once the week is over.
//
// Content: "eventId" (none without an event). Tags: "eventTimer" (TimeSpan).
class SecretsEventStartPopup : public Popup, public IPopupScreenshotContentProvider {
public:
    static constexpr char EVENT_ID[] = "eventId";
    static constexpr char EVENT_TIMER[] = "eventTimer";

    static void Describe(Fields<SecretsEventStartPopup>& fields);

    void OnUpdate() override;
    void SetContent(ContentTable content) override;
    void ConfirmClicked() { Close(); }

    Steps CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) override;

private:
    Ref<Button> m_confirmButton;   // May be absent.
    Ref<SceneObject> m_timerNode;  // May be absent.
    std::string m_eventId;
};

}  // namespace quillby::game
