/*
 * Shows a multiplied token by filling tags from a configured list of icon entries, and answers
 * which running events double tokens apply to. Both setters look up an entry by their own key and
 * hand it, or null, to Apply, which either writes the tags or logs an error. The static queries
 * ask the player for the meta-game on each call and keep nothing, so they also answer while there
 * is no meta-game.
 */
#include "game/widgets/double_token_icon.h"

#include <algorithm>

#include "game/backend/player.h"
#include "game/flow_api/game_flow.h"
#include "shared/meta/events/double_token_event.h"
#include "shared/meta/events/secrets_event.h"
#include "shared/meta/events/zudez_izad_event.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {

COMPONENT(DoubleTokenIcon);

void DoubleTokenIcon::IconConfig::Describe(Fields<IconConfig>& fields) {
    FIELD(eventType);
    FIELD(consumableType);
    FIELD(taggedIconTemplate);
    FIELD(icon);
}

void DoubleTokenIcon::Describe(Fields<DoubleTokenIcon>& fields) {
    fields.Base<UIView>();
    FIELD(m_iconConfigs);
    FIELD(m_taggedIconContainer);
    FIELD(m_useTaggedIcon);
}

void DoubleTokenIcon::SetEvent(std::string_view eventType, int multiplier) {
    // The match is exact, case included, and of two entries with the same event type the first
    // wins.
    const auto entry = std::ranges::find(m_iconConfigs, eventType, &IconConfig::eventType);
    // The pointer leads into m_iconConfigs and is used only during the call, so nothing dangles if
    // the list changes later.
    Apply(entry == m_iconConfigs.end() ? nullptr : &*entry,
          "Missing double token icon config for event type:", eventType, multiplier);
}

void DoubleTokenIcon::SetConsumable(std::string_view consumableType, int multiplier) {
    const auto entry = std::ranges::find(m_iconConfigs, consumableType, &IconConfig::consumableType);
    Apply(entry == m_iconConfigs.end() ? nullptr : &*entry,
          "Missing double token icon config for consumable type:", consumableType, multiplier);
}

void DoubleTokenIcon::Apply(const IconConfig* config, std::string_view missing, std::string_view type, int multiplier) {
    if (!config) {
        // Returning here leaves the tags untouched, so the icon keeps whatever it showed before.
        Log::Error("{} {}", missing, type);
        return;
    }
    SetTagContent("useTaggedIcon", m_useTaggedIcon);
    Ref<UIView> target = this;
    // A copy needs both the flag and a template in the entry; otherwise the icon itself takes the
    // two token tags.
    if (m_useTaggedIcon && config->taggedIconTemplate)
        target = Instantiate(config->taggedIconTemplate, m_taggedIconContainer);
    target->SetTagContent("tokenIcon", config->icon);
    target->SetTagContent("tokenMultiplier", static_cast<int64_t>(multiplier));
}

bool DoubleTokenIcon::IsSecretsMode() {
    // When there is a flow its answer is final: if it reports another mode, the meta-game is not
    // asked.
    if (const Ref<IGameFlow> flow = IGameFlow::Current()) return flow->GameState() == meta::GameState::Secrets;
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    return metaGame && metaGame->GameState() == meta::GameState::Secrets;
}

std::shared_ptr<meta::DoubleTokenEvent> DoubleTokenIcon::PlayersEvent() {
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    return metaGame ? metaGame->GetDoubleTokenEvent() : nullptr;
}

std::vector<std::shared_ptr<meta::MetaGameEvent>> DoubleTokenIcon::AffectedEvents() {
    std::vector<std::shared_ptr<meta::MetaGameEvent>> events;
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    if (!metaGame) return events;
    // The league does not depend on the mode. With both events running, the result is the league
    // alone outside the Secrets mode, and the league then the week inside it.
    if (auto league = metaGame->GetZudezIzadEvent(); league && league->IsRunning()) events.push_back(std::move(league));
    if (!IsSecretsMode()) return events;
    if (auto week = metaGame->GetSecretsEvent(); week && week->IsRunning()) events.push_back(std::move(week));
    return events;
}

}  // namespace quillby::game
