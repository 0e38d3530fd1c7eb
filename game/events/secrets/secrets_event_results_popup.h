#pragma once

#include <memory>

#include "game/events/secrets/game_event_results_popup.h"

namespace quillby::meta {
class SecretsEvent;
}

namespace quillby::game {

// The end of a Secrets week, with one of five bodies: the week's leaderboard results; clues incomplete, when the week
// ended before the player reached the report's key; all clues done; offline results, without a leaderboard; and a
// note that a new case can be started. It can add the report's key to the rewards shown.
//
// Content: that of `GameEventResultsPopup`, and "needKey", "newCase", "allKeys", "gotKey" (false) and
// "hasLeaderboard" (true). Tags: "newCaseAvailable", "needsKeyView", "allCluesDoneView", "resultsView",
// "offlineResultsView", "showRewards", "isSecretsEOC" and "week" (int64_t).
class SecretsEventResultsPopup : public GameEventResultsPopup {
public:
    static constexpr char GOT_KEY[] = "gotKey";

    static void Describe(Fields<SecretsEventResultsPopup>& fields);

    void SetContent(ContentTable content) override;
    // The week that follows an event that ended before the player reached the key.
    void SetOverrideEvent(const std::shared_ptr<meta::SecretsEvent>& overrideEvent);

    Steps CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) override;

private:
    void CreateKeyRewardItem();
    // The bodies' texts are of other lengths in another language.
    void RebuildLayout();

    Ref<Sprite> m_keyIcon;
};

}  // namespace quillby::game
