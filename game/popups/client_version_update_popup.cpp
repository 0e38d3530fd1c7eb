/*
 * Fills an update notice and its gift from a content table, then claims the gift in a coroutine.
 * SetContent keeps the bundle that CoClaim later looks up again among the waiting ones. After the
 * claim the popup's body is hidden, temporary counters play the rewards' flight, and the popup
 * closes once that ends.
 */
#include "game/popups/client_version_update_popup.h"

#include "framework/data/build_info.h"
#include "game/backend/player.h"
#include "game/content/game_data.h"
#include "game/map/hud/main_hud_top_bar.h"
#include "game/services/analytics/analytics.h"
#include "game/shop/inventory_system.h"
#include "game/widgets/reward_item_view.h"
#include "shared/config/economy/economy_configuration.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

constexpr int FLIGHT_SORTING_ORDER = 20;

}  // namespace

COMPONENT(ClientVersionUpdatePopup);

void ClientVersionUpdatePopup::Describe(Fields<ClientVersionUpdatePopup>& fields) {
    fields.Base<Popup>();
    FIELD(m_root);
    FIELD(m_rewardContainer);
    FIELD(m_rewardTemplate);
    FIELD(m_dimming);
    METHOD(Claim);
}

void ClientVersionUpdatePopup::SetContent(ContentTable content) {
    Popup::SetContent(content);
    if (content.Contains("notice")) {
        const auto notice = content.Get<ClientUpdateNotice>("notice");
        // An empty key leaves the tag's text untouched.
        if (!notice.titleKey.empty()) SetTagContent("title", notice.titleKey);
        if (!notice.messageKey.empty()) SetTagContent("message", notice.messageKey);
    }

    // Without a bundle the container is hidden and m_bundle stays empty, which makes Claim simply
    // close the popup.
    m_rewardContainer->SetActive(content.Contains("bundle"));
    if (!content.Contains("bundle")) return;
    m_bundle = content.Get<ItemBundle>("bundle");
    for (const ConsumableBalance& consumable : m_bundle->consumables) {
        Instantiate(m_rewardTemplate, m_rewardContainer)->SetConsumable(consumable);
    }
}

void ClientVersionUpdatePopup::Claim() {
    RunRoutine(this, CoClaim());
}

Steps ClientVersionUpdatePopup::CoClaim() {
    // An answer of the server may have taken the bundle away since the popup opened.
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    const std::vector<ItemBundle> waiting = metaGame->GetBundles(ItemBundle::SourceType::ClientUpdate);
    if (!m_bundle || std::ranges::count(waiting, m_bundle->id, &ItemBundle::id) == 0) {
        Close();
        co_return;
    }

    // What is shown and logged from here on is the bundle that the claim returned, not the copy
    // the popup was opened with.
    const ItemBundle claimed = metaGame->ClaimBundle(m_bundle->id);
    // Only the body is hidden. The popup has to stay open, because this routine runs on it and the
    // rewards fly from its container.
    m_root->SetActive(false);
    const Ref<MainHUDTopBar> counters = MainHUDTopBar::CreateCounters(m_dimming, claimed);
    counters->SetHighlightInfiniteLives(false);
    InventorySystem::Instance()->LogGained(
        claimed.consumables, ConsumableGainType::Free, Analytics::CurrencyGainAction::Reward,
        Analytics::CurrencyGainSource::ClientUpdate, BuildInfo::Get()->VersionWithoutEnv());

    const std::vector<ItemBundle> bundles{claimed};
    const MainHUDTopBar::Rewards rewards = MainHUDTopBar::CombineRewards(bundles);
    // The same combined rewards are locked and then given, so the two calls must receive the same
    // value.
    counters->LockValues(rewards);
    co_yield Co::WaitOrContinue(counters->GiveRewards(rewards, m_rewardContainer->GetTransform()->Position(),
                                                      SortingLayerId::Popup, FLIGHT_SORTING_ORDER, {}, true,
                                                      std::nullopt));
    // The counters may be gone after the wait.
    if (counters) counters->UnlockValues();
    Close();
}

ContentTable ClientVersionUpdatePopup::DefaultLocalizationScreenshotContent() const {
    // A sample gift without a notice, so SetContent leaves title and message as they are.
    return {{"bundle", ItemBundle{.consumables = {{"TAL_InfiniteLives_2h", 1}}}}};
}

Steps ClientVersionUpdatePopup::CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) {
    co_yield TakeScreenshotOf(this, screenshots, "UI/ClientVersionUpdatePopup");
}

}  // namespace quillby::game
