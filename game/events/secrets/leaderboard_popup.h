#pragma once

#include "game/events/leaderboard_popup_base.h"

namespace quillby::game {

// The weekly Secrets leaderboard in full: the rows with their rewards, the time left, and the player's row climbing
// into its new place when they rose since they last looked. It may open with its intro panel.
//
// Content: that of `LeaderboardPopupBase`, and "showIntro" (bool).
class LeaderboardPopup : public LeaderboardPopupBase {
public:
    static constexpr char SHOW_INTRO[] = "showIntro";

    static void Describe(Fields<LeaderboardPopup>& fields);

    void SetContent(ContentTable content) override;
    // Builds the rows again, for the developer.
    void Test();

    ContentTable DefaultLocalizationScreenshotContent() const override;
    Steps CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) override;

protected:
    void OnStart() override;

private:
    void Build();
};

}  // namespace quillby::game
