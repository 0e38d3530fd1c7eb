/*
 * Fills a bar with the share of wins reached, growing it by a tween in the banner and setting it
 * at once in the popup.
 */
#include "game/events/zudez_izad_personal_goal_view.h"

#include "engine/ui/image.h"

namespace quillby::game {

namespace {

constexpr float GROW_SECONDS = 0.5f;

}  // namespace

COMPONENT(ZudezIzadPersonalGoalView);

void ZudezIzadPersonalGoalView::Describe(Fields<ZudezIzadPersonalGoalView>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_progressFiller);
}

void ZudezIzadPersonalGoalView::SetPersonalGoalViewBannerState(int currentWins, int maxWins, int winsGained,
                                                               std::span<const LevelBasedConsumableBalance> /*goals*/,
                                                               float delay) {
    // The divisor is at least 1, so a maxWins of zero cannot divide by zero.
    const auto show = [this, maxWins](float wins) {
        m_progressFiller->SetFillAmount(wins / static_cast<float>(std::max(maxWins, 1)));
    };
    // With 5 wins now and 2 gained, the bar is set to 3 at once, holds there through the delay and
    // then grows to 5.
    const auto winsBefore = static_cast<float>(currentWins - winsGained);
    show(winsBefore);
    Tween::Value(this, winsBefore, static_cast<float>(currentWins), GROW_SECONDS, show).Delay(delay);
}

}  // namespace quillby::game

namespace quillby::game {

Routine ZudezIzadPersonalGoalView::SetPersonalGoalViewPopupState(int currentWins, int maxWins,
                                                                 std::span<const LevelBasedConsumableBalance>, int) {
    m_progressFiller->SetFillAmount(static_cast<float>(currentWins) / static_cast<float>(std::max(maxWins, 1)));
    // Empty, as the bar is already at its final value.
    return {};
}

}  // namespace quillby::game
