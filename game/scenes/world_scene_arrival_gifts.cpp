// What the arrival on the map hands out before it goes on: the rewards of the experiments that have ended, the daily
// login's, and the gift for a player who was away.

#include "game/scenes/world_scene.h"

#include "game/backend/player.h"
#include "game/popups/daily_login_popup.h"
#include "game/popups/experiment_ended_reward_popup.h"
#include "game/widgets/boxed_reward_popup.h"
#include "shared/config/master_configuration.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {

// Pays a bundle when its experiment has ended or is no longer listed in the configuration, and
// leaves the bundles of running experiments for a later arrival. Just the listed ones that ended
// call for a new session, so an unlisted bundle is shown and the arrival simply goes on.
Steps WorldScene::CoEndedExperiments() {
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    const auto& rewards = Player::Instance()->MasterConfiguration()->economyConfig.activeExperimentRewards;
    bool mustRestart = false;
    for (const ItemBundle& bundle : metaGame->GetBundles(ItemBundle::SourceType::Experiment)) {
        const auto entry = rewards.find(bundle.sourceId);
        const bool hasEntry = entry != rewards.end();
        if (hasEntry &&
            !entry->second.HasEnded(m_sceneStartChapterProgress, Player::Instance()->CurrentLevelNumber())) {
            continue;
        }
        mustRestart = mustRestart || hasEntry;
        const Ref<Popup> popup = PopupHost::Show<ExperimentEndedRewardPopup>(
            bundle.sourceId, {{"bundle", bundle}, {"animateRewards", true}});
        // A popup that could not be shown gives no handle to wait on, so the loop moves to the
        // next bundle.
        if (popup) co_yield Co::Wait(popup);
    }
    if (!mustRestart) co_return;
    Player::Instance()->RestartSession(AccountAction::None, true);
    // This wait never ends by itself: it keeps CoEntryFlow from going on to the daily login while
    // the session restarts.
    co_yield Co::WaitUntil([] { return false; });
}

Steps WorldScene::CoDailyLogin() {
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    if (!metaGame->GetBundle(ItemBundle::SourceType::DailyLoginWeekly)) co_return;
    if (!Player::Instance()->MasterConfiguration()->economyConfig.dailyLoginBonusConfig.enabled) co_return;
    // Holds the popup back at the very start of the game: progress 1 with 0 levels played is
    // skipped, while progress 1 with 1 level, or progress 2 with none, passes.
    if (metaGame->ChapterProgress() < 2 && Player::Instance()->LevelProgressInChapter() < 1) co_return;
    const Ref<Popup> popup = PopupHost::Show<DailyLoginPopup>();
    if (popup) co_yield Co::Wait(popup);
}

// The arrival calls this with false; true changes just the two claim arguments that depend on the
// popup origin.
Steps WorldScene::CoTryShowWelcomeBackGiftPopup(bool fromPopup) {
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    const std::optional<ItemBundle> gift = metaGame->GetBundle(ItemBundle::SourceType::WelcomeBackGift);
    const auto& config = Player::Instance()->MasterConfiguration()->economyConfig.welcomeBackGiftConfig;
    if (!gift || !config || !config->enabled) co_return;
    const Ref<BoxedRewardPopup> popup = PopupHost::Show<BoxedRewardPopup>();
    if (!popup) co_return;
    popup->SetContentType(BoxedRewardPopup::ContentType::WelcomeBackGift)
        .SetRewards(gift->consumables, nullptr)
        .SetClaimBundle(*gift, true, fromPopup ? std::optional<std::string>("Popup") : std::nullopt,
                        fromPopup ? 20 : -1);
    co_yield Co::Wait(popup);
}

}  // namespace quillby::game
