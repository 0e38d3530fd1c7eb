/*
 * Counts what the level has collected for each affected event and shows the multiplied amounts.
 * OnStart takes the flow and the balances from the current screen and passes them to Fill, which
 * drops the old copies, gathers the events with tokens to lose, and then either hides the view or
 * builds one copy of the template for each.
 */
#include "game/events/double_token/double_token_out_of_moves_view.h"

#include <algorithm>

#include "game/flow_api/level_flow.h"
#include "game/services/screen_context.h"
#include "game/widgets/double_token_icon.h"
#include "shared/meta/events/meta_game_event.h"
#include "shared/meta/events/secrets_event.h"
#include "shared/meta/level_outcome.h"
#include "shared/rules/game_stats.h"
#include "shared/rules/gamelogic.h"

namespace quillby::game {

COMPONENT(DoubleTokenOutOfMovesView);

void DoubleTokenOutOfMovesView::Describe(Fields<DoubleTokenOutOfMovesView>& fields) {
    fields.Base<UIView>();
    FIELD(m_iconContainer);
    FIELD(m_iconTemplate);
}

void DoubleTokenOutOfMovesView::OnStart() {
    UIView::OnStart();
    const rules::Gamelogic* gamelogic = ScreenContext::Current().Gamelogic();
    const std::shared_ptr<ILevelFlow> levelFlow = gamelogic ? ILevelFlow::Current() : nullptr;
    // Without game logic on the screen both arguments are empty, and Fill hides the view.
    Fill(levelFlow.get(), gamelogic ? gamelogic->GameStats().metaCollectiblesCollected : ConsumableBalances());
}

void DoubleTokenOutOfMovesView::Fill(const ILevelFlow* levelFlow, const ConsumableBalances& collected) {
    for (const Ref<UIView>& view : m_views) {
        if (view) Destroy(view->GetSceneObject());
    }
    m_views.clear();
    const auto multiplier = levelFlow ? levelFlow->TokenMultiplier() : std::nullopt;
    // GetCurrentTokenCount takes an outcome, so the balances so far are wrapped in one whose other
    // fields keep their defaults.
    const meta::LevelOutcome outcome{.metaCollectiblesCollected = collected};
    std::vector<std::pair<std::shared_ptr<meta::MetaGameEvent>, int>> lost;
    if (multiplier && m_iconTemplate && m_iconContainer) {
        for (const auto& event : DoubleTokenIcon::AffectedEvents()) {
            if (const int tokens = event->GetCurrentTokenCount(outcome); tokens > 0) lost.emplace_back(event, tokens);
        }
    }
    // Its words warn of doubled tokens, so it shows only while there are some to lose.
    GetSceneObject()->SetActive(!lost.empty());
    if (lost.empty()) return;
    // The list has entries only if the multiplier is set, which is why it is read below without
    // another check.
    for (const auto& [event, tokens] : lost) {
        const Ref<UIView> view = Instantiate(m_iconTemplate, m_iconContainer);
        if (const Ref<DoubleTokenIcon> icon = view->GetComponentInChildren<DoubleTokenIcon>(Inactive::Include))
            icon->SetEvent(event->Type(), multiplier->multiplier);
        // The count is multiplied only here: 3 tokens at a multiplier of 2 show as 6. The cast
        // comes first so that the product is computed in 64 bits.
        view->SetTagContent("tokenAmount", static_cast<int64_t>(tokens) * multiplier->multiplier);
        m_views.push_back(view);
    }
    // The words name secret tokens only when secret tokens are among those shown; a Secrets level that has won none
    // yet loses only the league's.
    const bool losesSecretTokens = std::ranges::any_of(
        lost, [](const auto& entry) { return entry.first->Type() == meta::SecretsEvent::TYPE_STR; });
    if (losesSecretTokens)
        SetTagContent("doubleTokenDescription", std::string("LEVEL_END_FLOW/OUT_OF_MOVES/warnAboutDoubleTokenSecrets"));
}

}  // namespace quillby::game
