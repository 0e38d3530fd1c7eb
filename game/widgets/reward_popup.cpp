/*
 * Rewards pass through here in two stages, first shown, then paid. SetContent rebuilds the row of
 * tiles and remembers the bundle to pay; Close claims it, and can freeze the HUD counters, before
 * the popup starts to leave. CoDisappear then flies what was claimed into the counters. Between
 * the two, m_claimedBundleRewards carries the result of the claim, and m_heldHud is set for as
 * long as this popup still has to release the counters. The hold on the login system's resume
 * checks is taken in Init and given back in Close, or in OnDestroyed if the popup goes without
 * closing.
 */
#include "game/widgets/reward_popup.h"

#include <fmt/format.h>

#include "base/text.h"
#include "engine/animation/animation.h"
#include "game/audio/audio_wrapper.h"
#include "game/backend/inventory.h"
#include "game/backend/login/vantor_login_system.h"
#include "game/backend/player.h"
#include "game/content/game_data.h"
#include "game/flow_api/game_flow.h"
#include "game/widgets/reward_flight.h"
#include "game/widgets/reward_item_view.h"
#include "shared/config/economy/economy_configuration.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

constexpr std::string_view DEFAULT_SCREENSHOT_DIR = "RewardPopup";
constexpr int SCREENSHOT_REWARDS_PER_PAGE = 3;
constexpr int64_t REWARD_SCREENSHOT_COINS = 1234;

// Sources whose screen says where the reward came from, whatever the caller's title.
std::optional<std::string_view> TitleOf(ItemBundle::SourceType source) {
    switch (source) {
        case ItemBundle::SourceType::FacebookLike: return "FACEBOOK/likeRewardTitle";
        case ItemBundle::SourceType::Donation: return "INVENTORY/donationTitle";
        case ItemBundle::SourceType::MysteryBox: return "PROGRESSION_REWARD/openedTitle";
        // SetContent then sets no title of its own, and the one from the content stands.
        default: return std::nullopt;
    }
}

// The amount is the same for each source, so the screenshots taken with it differ by the title
// that TitleOf picks.
ItemBundle CoinsFrom(ItemBundle::SourceType source) {
    return {.source = source, .consumables = {{ConsumableType::Coins, REWARD_SCREENSHOT_COINS}}};
}

}  // namespace

COMPONENT(RewardPopup);

void RewardPopup::Animations::Describe(Fields<Animations>& fields) {
    FIELD(appear);
    FIELD(disappear);
}

void RewardPopup::Describe(Fields<RewardPopup>& fields) {
    fields.Base<Popup>();
    FIELD(m_rewardItemViewTemplate);
    FIELD(m_rewardContainer);
    FIELD(m_animator);
    FIELD(m_animations);
    FIELD(m_fx);
    FIELD(m_screenshotDir);
}

void RewardPopup::Init(Ref<PopupHost> host, ContentTable content) {
    Popup::Init(host, std::move(content));
    // Coming back from the background must not put the terms over a reward that is not yet paid out.
    VantorLoginSystem::Instance()->SetSkipTermsAndErasureResumeChecks(true, ResumeLockKey());
}

// Can run again on a popup already filled, as the screenshot routine does for each picture, so the
// old tiles are destroyed before new ones are made.
void RewardPopup::SetContent(ContentTable content) {
    // The base goes first, so that a title belonging to the bundle's source is the last one set.
    Popup::SetContent(content);
    for (const Ref<RewardItemView>& view : m_rewardItemViews) Destroy(view->GetSceneObject());
    m_rewardItemViews.clear();

    // Content without a bundle empties m_bundle, which leaves Close nothing to claim.
    m_bundle = content.Contains("bundle") ? std::optional(content.Get<ItemBundle>("bundle")) : std::nullopt;
    if (m_bundle) {
        AddRewardItemViews(*m_bundle);
        if (const auto title = TitleOf(m_bundle->source)) SetTagContent("title", std::string(*title));
    }
    // These tiles follow those of the bundle. Close does not look at m_rewards, so showing them
    // pays nothing out.
    m_rewards = content.Contains("rewards") ? std::optional(content.Get<ItemBundle>("rewards")) : std::nullopt;
    if (m_rewards) AddRewardItemViews(*m_rewards);
    // Without the key the flag keeps the value it had, which is true at the start.
    if (content.Contains("claimRewardsOnClose")) m_claimRewardsOnClose = content.Get<bool>("claimRewardsOnClose", true);
}

// Appends to the tiles already there, so two calls in a row add up. A bundle with two items and
// one consumable gives three tiles, the items first.
void RewardPopup::AddRewardItemViews(const ItemBundle& bundle) {
    for (const int itemId : bundle.items) {
        const auto view = Instantiate(m_rewardItemViewTemplate, m_rewardContainer);
        view->SetCollectionItem(itemId);
        m_rewardItemViews.push_back(view);
    }
    for (const ConsumableBalance& consumable : bundle.consumables) {
        const auto view = Instantiate(m_rewardItemViewTemplate, m_rewardContainer);
        view->SetConsumable(consumable, true, std::nullopt);
        m_rewardItemViews.push_back(view);
    }
}

Ref<RewardItemView> RewardPopup::AddLeadingRewardItemView() {
    const auto view = Instantiate(m_rewardItemViewTemplate, m_rewardContainer);
    // First in the row but last in m_rewardItemViews, so after this an index into the vector no
    // longer matches the place on screen. Being in the vector, the tile is destroyed with the
    // others at the next SetContent.
    view->GetTransform()->SetAsFirstSibling();
    m_rewardItemViews.push_back(view);
    return view;
}

Steps RewardPopup::CoAppear() {
    // The popup can be destroyed during the wait for the animation. This reference is then empty,
    // and OnAppeared is not called on an object that is gone.
    const Ref<RewardPopup> self = this;
    TimedFX::Run(this, m_fx);
    AudioWrapper::Instance()->PostEvent("sfx/ui/ui_mysterybox_open");
    if (m_animator && m_animator->Play(m_animations.appear)) co_yield Co::Wait(m_animator);
    if (self) OnAppeared();
}

void RewardPopup::Close() {
    // A second call, from a double tap for instance, ends here, before it could claim the bundle
    // again.
    if (IsDestroyed() || IsDisappearing()) return;
    if (m_bundle && m_claimRewardsOnClose) {
        try {
            // What the claim returns, and not the bundle on show, is what gets logged, locked and
            // flown.
            const ItemBundle claimed = Player::Instance()->MetaGame()->ClaimBundle(m_bundle->id);
            m_claimedBundleRewards = claimed;
            Inventory::LogGained(claimed.consumables, ConsumableGainType::Free, CurrencyGainAction::Reward,
                                 m_bundle->source, claimed.sourceId);
            // A flight needs counters that still show the old amounts, so "animateRewards" locks
            // them even without "lockHUDValues". With "lockHUDValues" alone m_heldHud stays empty,
            // and this popup does not unlock them.
            const bool lock = GetContentValue<bool>("lockHUDValues") || AnimatesRewards();
            if (const Ref<RewardFlight> hud = RewardFlight::Instance(); lock && hud) {
                const std::vector<ItemBundle> bundles{claimed};
                hud->LockValues(RewardFlight::CombineRewards(bundles));
                if (AnimatesRewards()) m_heldHud = hud;
            }
        } catch (const std::exception& error) {
            // The bundle stays in the save, so the reward is offered again on a later visit.
            Log::Error("A reward could not be claimed: {}", error.what());
        }
    }
    // Reached after a failed claim too, so the player is not kept on the screen. If ClaimBundle
    // threw, m_claimedBundleRewards is empty and CoDisappear flies nothing.
    Popup::Close();
    VantorLoginSystem::Instance()->SetSkipTermsAndErasureResumeChecks(false, ResumeLockKey());
}

// Gone without closing, as the popups go at a level's end, it holds the check back no longer. One that closed let go as
// it closed, and a screen of the same name may hold it by now.
void RewardPopup::OnDestroyed() {
    Popup::OnDestroyed();
    // Taken away before its rewards could fly, it leaves the counters showing what the player holds.
    if (m_heldHud) m_heldHud->UnlockValues();
    if (IsDisappearing() || HasDisappeared()) return;
    if (const Ref<VantorLoginSystem> login = VantorLoginSystem::ExistingInstance()) {
        login->SetSkipTermsAndErasureResumeChecks(false, ResumeLockKey());
    }
}

Steps RewardPopup::CoDisappear() {
    if (m_animator && m_animator->Play(m_animations.disappear)) co_yield Co::Wait(m_animator);
    AudioWrapper::Instance()->PostEvent("sfx/ui/ui_reward_fly_leveltag");
    const Ref<RewardFlight> hud = RewardFlight::Instance();
    // Needs a claim that went through, the flag in the content and a HUD to fly to. If one is
    // missing, the popup goes without a flight.
    if (m_claimedBundleRewards && AnimatesRewards() && hud) {
        const std::vector<ItemBundle> bundles{*m_claimedBundleRewards};
        // The flight lets the counters go when it has landed, even if this popup is taken away before then.
        m_heldHud = nullptr;
        // Captures the HUD and not this popup, because the popup may be gone by the time the
        // flight ends.
        const Callback<> unlock = [hud] {
            if (hud) hud->UnlockValues();
        };
        co_yield Co::WaitOrContinue(
            hud->GiveRewards(RewardFlight::CombineRewards(bundles), IGameFlow::MapScreenCenter(), unlock, false));
    }
    OnDisappeared();
}

bool RewardPopup::AnimatesRewards() const {
    return GetContentValue<bool>("animateRewards");
}

// The hold is set and cleared under this key, so the object must keep its name from Init until
// Close or OnDestroyed.
std::string RewardPopup::ResumeLockKey() const {
    return GetSceneObject()->Name();
}

std::string RewardPopup::ScreenshotDir() const {
    // A field holding nothing but blanks counts as empty and gives the default folder.
    const std::string_view dir = Trim(m_screenshotDir);
    return std::string(dir.empty() ? DEFAULT_SCREENSHOT_DIR : dir);
}

// The tag "secrets" gives "_secrets", so the last picture is named MysteryBox_secrets and does not
// overwrite the one of the plain look.
std::string RewardPopup::ScreenshotSkin() const {
    return m_customTag.empty() ? std::string() : "_" + m_customTag;
}

Steps RewardPopup::CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) {
    const std::string dir = ScreenshotDir();
    // A tagged look gets just the mystery box picture below; the pages of consumables and the
    // other two sources are taken with the plain look.
    if (m_customTag.empty()) {
        ConsumableBalances shown;
        for (const ConsumableConfig& config : GameData::Get()->GetEconomyConfiguration()->consumables) {
            if (config.type == ConsumableType::XP || config.type == ConsumableType::Moves ||
                config.type == ConsumableType::Energy)
                continue;
            shown.push_back({config.type, 1});
        }
        int page = 1;
        // The last page may be short: seven consumables give Rewards_01 and Rewards_02 with three
        // tiles each and Rewards_03 with one.
        for (size_t first = 0; first < shown.size(); first += SCREENSHOT_REWARDS_PER_PAGE, ++page) {
            const size_t last = std::min(shown.size(), first + SCREENSHOT_REWARDS_PER_PAGE);
            SetContent({{"bundle", ItemBundle{.consumables = {shown.begin() + first, shown.begin() + last}}}});
            co_yield TakeScreenshotOf(this, screenshots, fmt::format("UI/{0}/Rewards_{1:02}", dir, page));
        }
        SetContent({{"bundle", CoinsFrom(ItemBundle::SourceType::Donation)}});
        co_yield TakeScreenshotOf(this, screenshots, "UI/" + dir + "/Donation");
        SetContent({{"bundle", CoinsFrom(ItemBundle::SourceType::FacebookLike)}});
        co_yield TakeScreenshotOf(this, screenshots, "UI/" + dir + "/FacebookLike");
    }
    SetContent({{"bundle", CoinsFrom(ItemBundle::SourceType::MysteryBox)}});
    co_yield TakeScreenshotOf(this, screenshots, "UI/" + dir + "/MysteryBox" + ScreenshotSkin());
}

}  // namespace quillby::game
