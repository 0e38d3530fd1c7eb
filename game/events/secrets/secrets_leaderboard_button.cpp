/*
 * Turns the week's token count into the button's look and decides what a tap or a landing does.
 * Tokens of the last level are first set aside, which lowers the shown count and holds the badge;
 * the landing then clears them, refreshes the tags and, if the threshold was crossed, starts the
 * gift routine. The tags are rebuilt from the player's current event, so a refresh can run at any
 * time. A held badge must be let go on each way out: a plain landing, the end of the gift routine
 * or the button's destruction.
 */
#include "game/events/secrets/secrets_leaderboard_button.h"

#include <fmt/format.h>

#include "engine/ui/text.h"
#include "game/backend/player.h"
#include "game/events/secrets/leaderboard_popup.h"
#include "game/events/secrets/secrets_game_flow_api.h"
#include "game/events/zudez_izad/zudez_izad_reward_icon.h"
#include "game/flow_api/game_flow.h"
#include "game/services/game_events.h"
#include "game/widgets/reward_popup.h"
#include "shared/config/client/client_configuration.h"
#include "shared/config/master_configuration.h"
#include "shared/meta/events/secrets_event.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

// Below every rank that counts as placed, so the test for a positive rank also hides the rank bar
// when there is no event.
constexpr int NO_RANK = -1;

std::shared_ptr<meta::SecretsEvent> CurrentEvent() {
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    return metaGame ? metaGame->GetSecretsEvent() : nullptr;
}

bool IsSecretsState() {
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    return metaGame && metaGame->GameState() == meta::GameState::Secrets;
}

const ClientConfiguration& ClientConfig() {
    // Static, because the function returns a reference that must outlive the call when there is no
    // master configuration.
    static const ClientConfiguration defaults;
    const auto& master = Player::Instance()->MasterConfiguration();
    return master ? master->clientConfig : defaults;
}

bool AlwaysUnlocked() {
    return ClientConfig().secretsLeaderboardAlwaysUnlocked;
}

int ConfiguredThreshold() {
    return ClientConfig().secretsLeaderboardUnlockTokensCount;
}

// The Secrets map's leaderboard; none on any other map.
Ref<LeaderboardPopup> ShowLeaderboard(bool showIntro) {
    const Ref<IGameFlow> gameFlow = IGameFlow::Current();
    // The cast gives null both for a missing flow and for a flow of another mode, so one check
    // covers the two.
    auto* secrets = dynamic_cast<ISecretsGameFlow*>(gameFlow.Get());
    return secrets ? secrets->ShowLeaderboard(showIntro) : nullptr;
}

std::optional<ItemBundle> UnlockBundle() {
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    return metaGame ? metaGame->GetBundle(ItemBundle::SourceType::SecretsLeaderboardUnlocked) : std::nullopt;
}

Ref<RewardPopup> ShowUnlockReward(const ItemBundle& bundle) {
    return PopupHost::Show<RewardPopup>(IsSecretsState() ? "secrets" : "",
                                        {{"bundle", bundle}, {"animateRewards", true}});
}

}  // namespace

COMPONENT(SecretsLeaderboardButton);

void SecretsLeaderboardButton::Describe(Fields<SecretsLeaderboardButton>& fields) {
    fields.Base<UIView>();
    FIELD(m_tweenTarget);
    FIELD(m_tokenText);
    FIELD(m_toolTipTemplate);
    FIELD(m_newWeekToolTipTemplate);
    FIELD(m_toolTipTarget);
    METHOD(OnClicked);
}

// The threshold is known from the first refresh on, so that the bar never divides by nothing.
void SecretsLeaderboardButton::OnAwake() {
    UIView::OnAwake();
    m_requiredTokens = ConfiguredThreshold();
    EventManager::Register<GameEvents::QuestsUpdated>(this, &SecretsLeaderboardButton::UpdateState);
    UpdateState();
}

void SecretsLeaderboardButton::OnStart() {
    UIView::OnStart();
    m_requiredTokens = ConfiguredThreshold();
    UpdateState();
    UnregisterUpdate();
    RegisterUpdate();
}

// Neither a tooltip shown elsewhere nor a held badge may outlive the button.
void SecretsLeaderboardButton::OnDestroyed() {
    m_tooltip.DisposeTooltip();
    ReleaseRewardIcon();
}

int64_t SecretsLeaderboardButton::GetTokenCount(bool reduceLevelResults) const {
    const auto event = CurrentEvent();
    if (!event) return 0;
    // With a progress of 110 and 30 tokens still in flight, the reduced count is 80 and the full
    // count 110.
    return event->Progress() - (reduceLevelResults ? m_levelResultTokens : 0);
}

void SecretsLeaderboardButton::UpdateState() {
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    const int64_t tokens = GetTokenCount(true);
    SetTagContent("secretsLeaderboardButtonVisible", metaGame && metaGame->IsSecretsLeaderboardUnlocked() &&
                                                         metaGame->GameState() == meta::GameState::Secrets);
    // Locked needs both the setting and a count below the threshold. With the setting off, the
    // rank bar may show at any count.
    const bool locked = tokens < m_requiredTokens && AlwaysUnlocked();
    SetTagContent("progressBar", locked);
    // The cast comes before the division, so 80 of 100 gives 0.8 and not 0. A threshold of zero
    // counts as a full bar.
    SetTagContent("tokenProgress", m_requiredTokens > 0 ? static_cast<float>(tokens) / m_requiredTokens : 1.0f);
    if (m_tokenText) m_tokenText->SetText(fmt::format("{}/{}", tokens, m_requiredTokens));
    const auto event = CurrentEvent();
    const int rank = event ? event->Rank() : NO_RANK;
    SetTagContent("rankBar", !locked && rank > 0);
    SetTagContent("rank", int64_t{rank});
}

Ref<ZudezIzadRewardIcon> SecretsLeaderboardButton::RewardIcon() const {
    // The start popup's badge goes before the map's; the search over the scene, inactive objects
    // included, runs only when the popup is closed or has no such badge.
    if (const Ref<ILevelStartPopup> popup = PopupHost::Get<ILevelStartPopup>()) {
        if (const Ref<ZudezIzadRewardIcon> icon = popup->EventBadge<ZudezIzadRewardIcon>()) return icon;
    }
    // The map's own.
    return FindObjectOfType<ZudezIzadRewardIcon>(Inactive::Include);
}

// Only tokens that will land here hold the badge, since nothing else lets it go: the HUD sends them to the button only
// while the leaderboard is open to the player.
void SecretsLeaderboardButton::SetLevelResultTokens(int64_t amount) {
    m_levelResultTokens = amount;
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    // A badge already held is not blocked again, so each block is matched by one resume even if
    // the amount is set twice.
    if (amount > 0 && metaGame && metaGame->IsSecretsLeaderboardUnlocked() && !m_blockedIcon) {
        m_blockedIcon = RewardIcon();
        if (m_blockedIcon) m_blockedIcon->BlockActions();
    }
    UpdateState();
}

void SecretsLeaderboardButton::ReleaseRewardIcon() {
    // The field is emptied before the badge resumes, so a second call does nothing and the several
    // places that release it need not know of each other.
    if (const Ref<ZudezIzadRewardIcon> icon = std::exchange(m_blockedIcon, nullptr)) icon->ResumeActions();
}

void SecretsLeaderboardButton::UnlockValue() {
    // The reduced count is read before the held tokens are cleared, since only then does it show
    // where the player stood before the level. With a threshold of 100, going from 80 to 110
    // crosses it and starts the gift; going from 80 to 95, or from 105 to 130, only refreshes the
    // count.
    if (GetTokenCount(true) < m_requiredTokens) {
        const int64_t all = GetTokenCount(false);
        m_levelResultTokens = 0;
        UpdateState();
        if (all >= m_requiredTokens) {
            RunRoutine(this, CoShowRewardBox());
            // Returns without releasing the badge, which stays held until the gift routine has
            // finished.
            return;
        }
    } else {
        m_levelResultTokens = 0;
        UpdateState();
    }
    ReleaseRewardIcon();
}

// The level that opened the leaderboard: its gift, then the leaderboard with its introduction.
Steps SecretsLeaderboardButton::CoShowRewardBox() {
    // The routine spans many frames and the button may be destroyed meanwhile. This reference is
    // tested at the end, before the member call; in that case the destruction has already released
    // the badge.
    const Ref<SecretsLeaderboardButton> self = this;
    while (!PopupHost::Empty() && !PopupHost::TopmostPopup().As<ILevelStartPopup>()) co_yield {};
    // Without a waiting bundle neither the gift nor the leaderboard is shown, and the routine goes
    // straight to releasing the badge.
    if (const std::optional<ItemBundle> bundle = UnlockBundle()) {
        co_yield Co::Wait(ShowUnlockReward(*bundle));
        if (const Ref<LeaderboardPopup> leaderboard = ShowLeaderboard(true)) co_yield Co::Wait(leaderboard);
    }
    if (self) ReleaseRewardIcon();
}

// The count holds the leaderboard back only where it is open from the week's start; where the key opened it, a player
// below the count is on it all the same.
void SecretsLeaderboardButton::OnClicked() {
    if (AlwaysUnlocked() && GetTokenCount(true) < m_requiredTokens) {
        ShowTooltip(m_toolTipTemplate, m_toolTipTarget);
        return;
    }
    if (const std::optional<ItemBundle> bundle = UnlockBundle()) {
        if (const Ref<RewardPopup> popup = ShowUnlockReward(*bundle)) {
            // The callback captures nothing, so it does not depend on the button still being there
            // when the popup closes.
            popup->onClose.push_back([] { ShowLeaderboard(false); });
        }
    } else {
        ShowLeaderboard(false);
    }
}

Ref<SceneObject> SecretsLeaderboardButton::ShowTooltip(Ref<SceneObject> tooltipTemplate, Ref<SceneElement> target) {
    return m_tooltip.ShowTooltip(tooltipTemplate, target);
}

// The tooltip's labels are tags of the button, so they are gathered again once it is shown.
Ref<SceneObject> SecretsLeaderboardButton::ShowNewWeekTooltip() {
    const Ref<SceneObject> tooltip = ShowTooltip(m_newWeekToolTipTemplate, m_toolTipTarget);
    ReloadTags();
    const auto event = CurrentEvent();
    // Without an event both week tags are set to an empty value, so no earlier week's numbers stay
    // in them.
    SetTagContent("currentWeek", event ? ContentValue(int64_t{event->Week()}) : ContentValue());
    SetTagContent("totalWeeks", event ? ContentValue(int64_t{event->MaxWeek()}) : ContentValue());
    UpdateState();
    return tooltip;
}

Steps SecretsLeaderboardButton::CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) {
    UnregisterUpdate();
    SetTagContent("secretsLeaderboardButtonVisible", true);
    SetTagContent("tokenProgress", 0.5f);
    if (m_tokenText) m_tokenText->SetText("50/100");
    SetTagContent("rank", int64_t{5});
    // The two bars are set by hand as opposites, since a normal refresh never shows both at once.
    SetTagContent("progressBar", true);
    SetTagContent("rankBar", false);
    co_yield TakeScreenshotOf(this, screenshots, "UI/Secrets/LeaderboardButton/Locked");
    SetTagContent("progressBar", false);
    SetTagContent("rankBar", true);
    co_yield TakeScreenshotOf(this, screenshots, "UI/Secrets/LeaderboardButton/Ranking");
}

}  // namespace quillby::game
