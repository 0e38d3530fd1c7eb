/*
 * Passes the content to the base, builds the rows once the popup has started and the base accepts
 * the leaderboard, and runs the climb only when the base prepares one for the player's row. Test
 * repeats the same build on a popup that already has its leaderboard view.
 */
#include "game/events/secrets/leaderboard_popup.h"

#include "game/content/localization/localization_screenshots.h"
#include "game/tutorial/typewriter.h"

namespace quillby::game {

COMPONENT(LeaderboardPopup);

void LeaderboardPopup::Describe(Fields<LeaderboardPopup>& fields) {
    fields.Base<LeaderboardPopupBase>();
    METHOD(Test);
}

void LeaderboardPopup::SetContent(ContentTable content) {
    LeaderboardPopupBase::SetContent(content);
    SetTagContent("introVisible", content.Get<bool>(SHOW_INTRO, false));
}

void LeaderboardPopup::OnStart() {
    Popup::OnStart();
    if (StartLeaderboard()) Build();
}

void LeaderboardPopup::Build() {
    std::string playerTag;
    Ref<UIView> playerRow;
    // Fills the tag and the row that the steps below read, so a false result ends the build first.
    if (!CreateRows(-1, -1, playerTag, playerRow)) return;
    if (!playerRow) {
        Log::Error("Player view not present");
        return;
    }
    if (PrepareClimb(playerTag, playerRow)) RunRoutine(this, CoClimb());
}

void LeaderboardPopup::Test() {
    if (m_leaderboardView) Build();
}

ContentTable LeaderboardPopup::DefaultLocalizationScreenshotContent() const {
    ContentTable content = DebugContent();
    content[SHOW_INTRO] = true;
    return content;
}

Steps LeaderboardPopup::CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) {
    // Typewriters on hidden objects are finished too, so that the picture shows whole texts.
    for (const Ref<Typewriter>& typewriter : GetComponentsInChildren<Typewriter>(Inactive::Include)) {
        typewriter->Skip();
    }
    co_yield TakeScreenshotOf(this, screenshots, ScreenshotName("LeaderboardPopup"));
}

}  // namespace quillby::game
