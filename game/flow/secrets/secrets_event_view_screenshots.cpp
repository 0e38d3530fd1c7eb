// The Secrets mode's home screen in the pictures that the translators are given: the standings of a made-up week,
// over the first trail of the first secret report.

#include "game/events/secrets/secrets_event_view.h"

#include "game/backend/player.h"
#include "game/content/file_cache.h"
#include "game/content/localization/localization_screenshots.h"
#include "game/events/leaderboard_view.h"
#include "game/events/secrets/leaderboard_popup.h"
#include "game/flow/secrets/secrets_level_flows.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

constexpr int64_t SCREENSHOT_WEEK_COINS = 100;

}  // namespace

// Fills the leaderboard content first and the level flow second, then takes the picture. Only the
// flow depends on loaded progress, so without a report or a quest the standings are still
// pictured.
Steps SecretsEventView::CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) {
    const Ref<meta::MetaGame> metaGame = LoadedMetaGame();
    const std::vector<LeaderboardView::Item> rows = LeaderboardPopup::DebugLeaderboard();
    const auto player = std::ranges::find_if(rows, &LeaderboardView::Item::IsLocalPlayer);
    // Ranks count from 1 while rows count from 0: a local player at index 4 gets rank 5. With no
    // local player among the rows the rank is 0.
    const int64_t previousRank = player != rows.end() ? (player - rows.begin()) + 1 : 0;
    const std::vector<ItemBundle> rewards{ItemBundle{.consumables = {{ConsumableType::Coins, SCREENSHOT_WEEK_COINS}}}};
    AddContent("leaderboardContent", ContentTable{{LeaderboardPopup::LEADERBOARD, rows},
                                                  {LeaderboardPopup::END_TIME, FrameTime::UtcNow()},
                                                  {LeaderboardPopup::PREVIOUS_RANK, previousRank},
                                                  {LeaderboardPopup::REWARDS, rewards}});
    const SecretReport* report = metaGame && !metaGame->Progression().secretReports.empty()
                                     ? &metaGame->Progression().secretReports.front()
                                     : nullptr;
    // Points into the progression's own list, so it is null when the meta-game, the reports, the
    // report's quest list or its first quest is absent.
    const quillby::Quest* quest =
        report && report->quests && !report->quests->empty() ? &report->quests->front() : nullptr;
    if (quest) {
        // The pool is made here and not taken from the cache, so the picture needs no downloaded
        // one. The two nulls below mean that the flow has neither a week nor an event flow.
        const auto pool = std::make_shared<const LevelFTUEDifficultyPool>(FileCache::CreateDebugSecretsLevelPool());
        Init(std::make_shared<SecretsLeaderboardLevelFlow>(Player::Instance(), *quest, nullptr, nullptr, pool), false);
    }
    co_yield TakeScreenshotOf(this, screenshots, "UI/Secrets/HudLeaderboard");
}

}  // namespace quillby::game
