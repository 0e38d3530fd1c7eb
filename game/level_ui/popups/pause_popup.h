#pragma once

#include "game/content/localization/screenshot_content.h"
#include "game/prelude.h"

namespace quillby::game {

// Stops the game's clock until the player goes on or gives up.
//
// Content: "OnGiveUp" and "endGameVisible".
class PausePopup : public Popup, public IPopupScreenshotContentProvider {
public:
    static void Describe(Fields<PausePopup>& fields);

    void Continue();
    // Leaves the clock stopped.
    void EndGame();
    void ToggleHints();

    Steps CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) override;

protected:
    void OnStart() override;

private:
    void ShowLevel();
    void RefreshHintsToggle();

    Ref<SceneObject> m_hintsToggle;
    Ref<Image> m_hintsToggleDisable;
};

}  // namespace quillby::game
