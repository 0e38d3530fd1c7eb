#pragma once

#include <cstdint>

#include "game/content/localization/screenshot_content.h"
#include "game/prelude.h"

namespace quillby::game {

// Asks for leave to download missing content, and then shows how that goes. The caller downloads, drives the states,
// and closes it after a no. Its content has "downloadSize" (an int64_t), "OnYes" and "OnNo"; a player who has agreed
// before is not asked again unless it has "askAnyway".
class AssetDownloadPopup : public Popup, public IPopupScreenshotContentProvider {
public:
    static void Describe(Fields<AssetDownloadPopup>& fields);

    void SetContent(ContentTable content) override;
    void YesClicked();
    void NoClicked() { RunCallback("OnNo"); }

    void SetDownloadedBytes(int64_t bytes);
    void SetFinished();
    void SetError();

    ContentTable DefaultLocalizationScreenshotContent() const override;
    Steps CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) override;

private:
    void JoinLoadingScreen();

    int64_t m_downloadSizeBytes = 0;
};

}  // namespace quillby::game
