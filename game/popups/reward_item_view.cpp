/*
 * Fills a reward tile's tags from a consumable or a fixer and runs its clips. OnAwake turns the
 * optional marks off, and the setters then choose the icon and the amount. Appear, FlyToPopup and
 * FlyToHud share CoAnimate, whose routine the caller can wait on.
 */
#include "game/popups/reward_item_view.h"

#include "engine/animation/animation.h"
#include "engine/render/sprite.h"
#include "framework/util/formatting.h"
#include "game/audio/audio_wrapper.h"
#include "game/content/data/consumable_data.h"
#include "game/content/game_data.h"
#include "shared/config/client/client_configuration.h"
#include "shared/config/economy/economy_configuration.h"

namespace quillby::game {

COMPONENT(RewardItemView);

void RewardItemView::Animations::Describe(Fields<Animations>& fields) {
    FIELD(appear);
    FIELD(flyToPopup);
    FIELD(flyToHud);
}

void RewardItemView::Describe(Fields<RewardItemView>& fields) {
    fields.Base<UIView>();
    FIELD(m_animator);
    FIELD(m_animations);
}

void RewardItemView::OnAwake() {
    UIView::OnAwake();
    SetTagContent("indicate", false);
    SetTagContent("trailVisible", false);
    SetTagContent("isEliteAvatar", false);
}

void RewardItemView::SetConsumable(const ConsumableBalance& consumable, bool showAmount) {
    m_type = RewardType::Consumable;
    m_consumable = consumable;
    const bool legacy = GameData::Get()->GetClientConfiguration()->legacyGameplay;
    SetTagContent("icon", ConsumableSprites::Get(consumable.type, legacy));

    const ConsumableConfig* config = GameData::Get()->GetEconomyConfiguration()->FindConsumable(consumable.type);
    // A consumable with a temporary effect shows its configured duration, say 1800 seconds as a
    // countdown, in place of its count. One that the economy configuration lacks falls back to the
    // plain amount.
    if (showAmount && config && config->temporaryEffect) {
        const TimeSpan duration = TimeSpan::FromSeconds(config->temporaryEffect->duration);
        SetTagContent("amount", Formatting::FormatInitialCountdownHMS(duration));
        SetTagContent("amountVisible", true);
    } else {
        SetAmount(consumable.amount, showAmount);
    }
    ForceRefreshLayout(this);
}

void RewardItemView::SetFixer(const ConsumableBalance& fixer, bool showAmount) {
    m_type = RewardType::Consumable;
    m_fixer = fixer;
    SetTagContent("icon", FixerData::GetIcon(fixer.type));
    SetAmount(fixer.amount, showAmount);
    ForceRefreshLayout(this);
}

// An amount of 0 is written to the tag but kept hidden. With `showAmount` false the tag keeps its
// old text, hidden as well.
void RewardItemView::SetAmount(int64_t amount, bool showAmount) {
    if (showAmount) SetTagContent("amount", amount);
    SetTagContent("amountVisible", showAmount && amount > 0);
}

Routine RewardItemView::Appear() {
    AudioWrapper::Instance()->PostEvent("sfx/ui/ui_levelreward_appear");
    return RunRoutine(this, CoAnimate(m_animations.appear));
}

Routine RewardItemView::FlyToPopup() {
    return RunRoutine(this, CoAnimate(m_animations.flyToPopup));
}

Routine RewardItemView::FlyToHud() {
    return RunRoutine(this, CoAnimate(m_animations.flyToHud));
}

Steps RewardItemView::CoAnimate(std::string clip) {
    // Without an animator, or with a clip that Play turns down, the routine ends at once, so a
    // waiting caller simply goes on.
    if (!m_animator || !m_animator->Play(clip)) co_return;
    co_yield Co::Wait(m_animator);
}

}  // namespace quillby::game
