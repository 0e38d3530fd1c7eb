/*
 * Shows what giving up the level would cost, one reason at a time. EventsCost takes the cost from
 * the event flows, with secret tokens as the fallback, and GetInterruptReason gives the same
 * answer to callers that need only the reason. Fill turns that reason into a layout and hides the
 * others, then hides the whole overlay when neither a layout nor a cost tag is left. OnStart
 * deactivates the overlay and sets m_waitsForHost, after which being enabled fills it from the
 * current level.
 */
#include "game/events/events_level_fail_overlay.h"

#include <algorithm>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/backend/player.h"
#include "game/backend/temporary_effects.h"
#include "game/events/win_streak/win_streak_reward.h"
#include "game/flow_api/event_flow.h"
#include "game/flow_api/level_flow.h"
#include "shared/meta/events/secrets_event.h"
#include "shared/meta/events/zudez_izad_event.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {

namespace {

void Show(const Ref<SceneObject>& part, bool visible) {
    if (part) part->SetActive(visible);
}

// Clamps the index to the list: with 3 sprites, tries of 3 gives the last, index 2, and a negative
// number gives index 0. The empty list is caught first because its upper bound would be -1.
Ref<Sprite> Donut(const std::vector<Ref<Sprite>>& sprites, int tries) {
    if (sprites.empty()) return nullptr;
    return sprites[static_cast<size_t>(std::clamp(tries, 0, static_cast<int>(sprites.size()) - 1))];
}

}  // namespace

COMPONENT(EventsLevelFailOverlay);

void EventsLevelFailOverlay::Describe(Fields<EventsLevelFailOverlay>& fields) {
    fields.Base<UIView>();
    FIELD(m_winStreakLayout);
    FIELD(m_zudezIzadLayout);
    FIELD(m_secretsLayout);
    FIELD(m_doubleTokenLayout);
    FIELD(m_winStreakReward);
    FIELD(m_winStreakRewardRegressed);
    FIELD(m_donutCurrent);
    FIELD(m_donutRegressed);
    FIELD(m_donutSprites);
    FIELD(m_energyIcon);
    FIELD(m_secretTokenCounter);
    FIELD(m_secretTokenCountText);
}

LevelLeavingInterruptReason IEventFlow::LevelFailInterruptReason(const ILevelFlow* levelFlow) {
    return EventsLevelFailOverlay::GetInterruptReason(levelFlow);
}

// The Secrets mode is no live event: its tokens come after what any event would lose.
GiveUpCost EventsLevelFailOverlay::EventsCost(const ILevelFlow* levelFlow) {
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    if (!metaGame) return {};
    GiveUpCost cost =
        IEventFlow::HighestCost([levelFlow](const IEventFlow& flow) { return flow.LevelFailCost(levelFlow); });
    if (!cost && metaGame->GetSecretsEvent()) cost.reason = LevelLeavingInterruptReason::SecretsTokens;
    return cost;
}

LevelLeavingInterruptReason EventsLevelFailOverlay::GetInterruptReason(const ILevelFlow* levelFlow) {
    return EventsCost(levelFlow).reason;
}

// Hidden from the first frame, but only once its popup has found the tag that shows it.
void EventsLevelFailOverlay::OnStart() {
    UIView::OnStart();
    m_waitsForHost = true;
    SetActive(false);
}

void EventsLevelFailOverlay::OnEnabled() {
    UIView::OnEnabled();
    // An enable that comes before OnStart has set the flag leaves the overlay unfilled.
    if (!m_waitsForHost) return;
    Fill(ILevelFlow::Current().get());
}

void EventsLevelFailOverlay::Fill(const ILevelFlow* levelFlow) {
    using Reason = LevelLeavingInterruptReason;
    const GiveUpCost cost = EventsCost(levelFlow);
    const Reason reason = cost.reason;
    // Must come before the SetActive at the end, which reads m_costTags: tags alone keep the
    // overlay up without any layout.
    cost.ShowTags(*this, m_costTags);
    if (reason == Reason::WinStreakFail) {
        ShowWinStreak();
    } else {
        Show(m_winStreakLayout, false);
    }
    // ShowWinStreak has already hidden this layout, so the second branch leaves that reason out.
    if (reason == Reason::ZudezIzadDonut) {
        ShowDonut();
    } else if (reason != Reason::WinStreakFail) {
        Show(m_zudezIzadLayout, false);
    }
    if (reason == Reason::SecretsTokens) {
        ShowSecretsTokens(levelFlow);
    } else {
        Show(m_secretTokenCounter, false);
        Show(m_secretsLayout, false);
    }
    Show(m_doubleTokenLayout, reason == Reason::DoubleToken);
    Show(m_energyIcon, !TemporaryEffects::InfiniteEnergyEndTime());

    // Reads the layouts' own flags as set above; a layout that isn't assigned doesn't count as
    // shown.
    const bool anyLayout =
        std::ranges::any_of(std::array{m_winStreakLayout, m_zudezIzadLayout, m_secretsLayout, m_doubleTokenLayout},
                            [](const Ref<SceneObject>& layout) { return layout && layout->IsActiveSelf(); });
    SetActive(anyLayout || !m_costTags.empty());
}

void EventsLevelFailOverlay::ShowWinStreak() {
    using Stake = IGiveUpStake::Stake;
    // Each reward is activated only if ShowStake reports success; otherwise it keeps the state it
    // had.
    if (m_winStreakReward && m_winStreakReward->ShowStake(Stake::Held)) m_winStreakReward->SetActive(true);
    if (m_winStreakRewardRegressed && m_winStreakRewardRegressed->ShowStake(Stake::AfterLoss))
        m_winStreakRewardRegressed->SetActive(true);
    Show(m_winStreakLayout, true);
    Show(m_zudezIzadLayout, false);
    Show(m_secretTokenCounter, false);
    Show(m_secretsLayout, false);
}

void EventsLevelFailOverlay::ShowDonut() {
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    const auto league = metaGame ? metaGame->GetZudezIzadEvent() : nullptr;
    const int tries = league ? league->LevelTryouts() : 0;
    if (m_donutCurrent) m_donutCurrent->SetSprite(Donut(m_donutSprites, tries));
    // The loss counts as one more try: with 3 sprites and 1 tryout, the sprites at 1 and 2 are
    // shown and the tag ends in donut2. From the last sprite on both pictures are the same, while
    // the tag's number still grows.
    if (m_donutRegressed) m_donutRegressed->SetSprite(Donut(m_donutSprites, tries + 1));
    SetTagContent("donutType", fmt::format("ZUDEZ_IZAD/donut{}", tries + 1));
    Show(m_zudezIzadLayout, true);
    Show(m_secretTokenCounter, false);
    Show(m_secretsLayout, false);
}

void EventsLevelFailOverlay::ShowSecretsTokens(const ILevelFlow* levelFlow) {
    const int64_t tokens = levelFlow ? levelFlow->GetCurrentMetaCollectibleAmount("SecretToken") : 0;
    if (tokens >= 1 && m_secretTokenCountText) m_secretTokenCountText->SetText(std::to_string(tokens));
    // With no tokens, or no level flow, the counter hides but the layout still shows.
    Show(m_secretTokenCounter, tokens > 0);
    Show(m_secretsLayout, true);
}

}  // namespace quillby::game
