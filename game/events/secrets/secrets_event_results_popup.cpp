/*
 * Turns the flags in the content into the tags that choose which body of the popup is seen, on top
 * of what the base shows. SetContent sets them all in one pass, so the popup can be filled
 * repeatedly, as the screenshots do. The week tag is written by SetContent and by
 * SetOverrideEvent, and the later call wins.
 */
#include "game/events/secrets/secrets_event_results_popup.h"

#include "engine/render/sprite.h"
#include "game/backend/player.h"
#include "game/events/secrets/secrets_progress_bar.h"
#include "game/widgets/reward_item_view.h"
#include "shared/meta/events/secrets_event.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

constexpr int64_t WEEK_WITHOUT_EVENT = 4;
constexpr int64_t SCREENSHOT_WEEK = 2;

}  // namespace

COMPONENT(SecretsEventResultsPopup);

void SecretsEventResultsPopup::Describe(Fields<SecretsEventResultsPopup>& fields) {
    fields.Base<GameEventResultsPopup>();
    FIELD(m_keyIcon);
}

void SecretsEventResultsPopup::SetContent(ContentTable content) {
    GameEventResultsPopup::SetContent(content);
    const bool needKey = content.Get<bool>("needKey"), newCase = content.Get<bool>("newCase");
    const bool allKeys = content.Get<bool>("allKeys"), hasLeaderboard = content.Get<bool>("hasLeaderboard", true);
    SetTagContent("newCaseAvailable", newCase && hasLeaderboard);
    SetTagContent("needsKeyView", needKey && hasLeaderboard);
    SetTagContent("allCluesDoneView", allKeys && hasLeaderboard);
    // The flags work together: needKey with a leaderboard shows the key body and hides both
    // results and rewards, while needKey without one shows the offline body and keeps the rewards
    // visible.
    SetTagContent("resultsView", hasLeaderboard && !needKey && !allKeys);
    SetTagContent("offlineResultsView", !hasLeaderboard);
    SetTagContent("showRewards", !(hasLeaderboard && (needKey || allKeys)));
    SetTagContent("isSecretsEOC", HasShownLastSecretsOutro());
    // Follows the base's SetContent, so the key is put in front of the rewards that the content
    // brought.
    if (content.Get<bool>(GOT_KEY)) CreateKeyRewardItem();
    // These bodies tell the week's end in place of a place on the leaderboard.
    if (needKey || allKeys || !hasLeaderboard) {
        HideResult();
        HideSpinner();
    }
    if (needKey) {
        const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
        const auto event = metaGame ? metaGame->GetSecretsEvent() : nullptr;
        // Without a running event the label still needs a number, so a fixed week stands in.
        SetTagContent("week", event ? static_cast<int64_t>(event->Week()) : WEEK_WITHOUT_EVENT);
    }
}

void SecretsEventResultsPopup::SetOverrideEvent(const std::shared_ptr<meta::SecretsEvent>& overrideEvent) {
    if (!overrideEvent) return;
    // The weeks go round: the one after the last week is the first again.
    const int week = overrideEvent->Week(), last = overrideEvent->MaxWeek();
    // With 4 weeks, week 2 leads to 3 and week 4 to 1. When the last week is not positive, the
    // number simply goes up by one. Call this after SetContent, which writes the same tag when a
    // key is needed.
    SetTagContent("week", static_cast<int64_t>(last > 0 && week >= last ? 1 : week + 1));
}

void SecretsEventResultsPopup::CreateKeyRewardItem() {
    const Ref<RewardItemView> key = AddLeadingRewardItemView();
    if (!key) return;
    key->SetTagContent("icon", m_keyIcon);
    key->SetTagContent("amount", int64_t{1});
    // The amount is set but kept hidden, so the key appears as a bare icon.
    key->SetTagContent("amountVisible", false);
}

void SecretsEventResultsPopup::RebuildLayout() {
    ForceRefreshLayout(GetSceneObject());
}

Steps SecretsEventResultsPopup::CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) {
    const Callback<> relayout{this, &SecretsEventResultsPopup::RebuildLayout};
    const auto cluesIncomplete = [](bool newCase) {
        return ContentTable{{RANK, int64_t{-1}}, {SCORE, int64_t{-1}}, {REWARDS, nullptr},
                            {GOT_KEY, true},     {"needKey", true},    {"newCase", newCase}};
    };
    SetContent(cluesIncomplete(true));
    // Set after the content, because needKey has just written the week of the current event, and
    // the pictures should not depend on it.
    SetTagContent("week", SCREENSHOT_WEEK);
    co_yield TakeScreenshotOf(this, screenshots, "UI/Secrets/ResultsPopup/CluesIncomplete_NewCase", relayout);
    SetContent(cluesIncomplete(false));
    SetTagContent("week", SCREENSHOT_WEEK);
    co_yield TakeScreenshotOf(this, screenshots, "UI/Secrets/ResultsPopup/CluesIncomplete", relayout);
    SetContent({{RANK, int64_t{-1}}, {SCORE, int64_t{-1}}, {REWARDS, nullptr}, {"allKeys", true}});
    co_yield TakeScreenshotOf(this, screenshots, "UI/Secrets/ResultsPopup/CluesFinished", relayout);

    const auto results = [this](std::string key, ContentValue value) {
        // Starts from the default content each time and changes one entry, so no flag from the
        // picture before carries over.
        ContentTable content = DefaultLocalizationScreenshotContent();
        content[key] = std::move(value);
        return content;
    };
    SetContent(results(GOT_KEY, true));
    co_yield TakeScreenshotOf(this, screenshots, "UI/Secrets/ResultsPopup/Rewards", relayout);
    SetContent(results("newCase", true));
    co_yield TakeScreenshotOf(this, screenshots, "UI/Secrets/ResultsPopup/Rewards_NewCase", relayout);
    SetContent(results("hasLeaderboard", false));
    co_yield TakeScreenshotOf(this, screenshots, "UI/Secrets/ResultsPopup/Rewards_Offline", relayout);
}

}  // namespace quillby::game
