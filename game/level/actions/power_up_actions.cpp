/*
 * Plays the use of a power-up: it puts the power-up's visuals on the board, holds the child
 * actions back until those visuals report their hit, and finishes once the children have run and
 * the visuals no longer block the flow. The subclasses differ only in handing the visuals one cell
 * or two.
 */
#include "game/level/actions/power_up_actions.h"

#include "game/board_view/grid_view.h"
#include "game/board_view/visuals/power_up_activation_visuals.h"
#include "game/content/data/power_up_data.h"
#include "game/content/data/static_data.h"
#include "game/content/game_data.h"
#include "game/level/game_action_handler.h"
#include "game/level/waits.h"

namespace quillby::game {
namespace {

constexpr float POWER_UP_ACTIVATION_Z = -6;

}  // namespace

Steps PowerUpActivatedAction::CoAnimate() {
    const Ref<PowerUpActivationVisuals> visuals = CreateVisuals();
    if (visuals) Activate(*visuals, {&Handler(), [this] { m_hasHit = true; }});
    // Without visuals nothing would report a hit, so that case passes at once and the children
    // still play.
    co_yield Until([&] { return m_hasHit || !visuals; });

    co_yield Co::WaitOrContinue(RunChildren());
    co_yield Until([&] { return !visuals || !visuals->IsBlockingFlow(); });
    // Also reached when there were no visuals. The handler takes a count above 0 for an activation
    // that has yet to play.
    --Handler().State().upcoming.powerUpActivations;
    Dispose();
}

Ref<PowerUpActivationVisuals> PowerUpActivatedAction::CreateVisuals() const {
    const Ref<PowerUpData> data = GameData::Get()->staticConfig->PowerUpData(m_type);
    if (!data) Log::Error("Missing power-up data: {}", m_type);
    if (!data || !data->Visuals()) return nullptr;

    const Ref<PowerUpActivationVisuals> visuals = Instantiate(data->Visuals(), &Board());
    visuals->GetTransform()->SetLocalPosition(Board().PointToPosition(m_cell).WithZ(POWER_UP_ACTIVATION_Z));
    return visuals;
}

void PowerUpTapActivatedAction::Activate(PowerUpActivationVisuals& visuals, Callback<> onHit) const {
    visuals.Activate(&Board(), m_cell.x, m_cell.y, std::move(onHit));
}

void PowerUpSwapActivatedAction::Activate(PowerUpActivationVisuals& visuals, Callback<> onHit) const {
    visuals.Activate(&Board(), m_cell.x, m_cell.y, m_to.x, m_to.y, std::move(onHit));
}

}  // namespace quillby::game
