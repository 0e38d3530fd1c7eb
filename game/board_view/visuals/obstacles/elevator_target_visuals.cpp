/*
 * Drives two kinds of target. The plain one may change its sprite after its cell view exists; the
 * cloud moves between resting, rumbling and striking. A balloon's arrival starts a rumble on each
 * cloud found on the board's layers, while CoStrikeAnimation starts the strike clip and sets
 * m_readyToStrikeFlag at its decisive moment. CoActivated looks at that flag and sends the effect
 * down the column.
 */
#include "game/board_view/visuals/obstacles/elevator_target_visuals.h"

#include "engine/render/sprite_renderer.h"
#include "game/board_view/board_time.h"
#include "game/board_view/grid_view.h"
#include "game/board_view/views/layer_view.h"
#include "game/board_view/visuals/effects/motion/shot.h"
#include "game/board_view/visuals/markers/spawner_group_generator_visuals.h"

namespace quillby::game {

COMPONENT(ElevatorTargetVisuals);
COMPONENT(ElevatorThunderTargetVisuals);

void ElevatorTargetVisuals::Describe(Fields<ElevatorTargetVisuals>& fields) {
    fields.Base<SpriteVisuals>();
    FIELD(m_alternativeSprite);
    FIELD(m_alternativeSpriteRenderer);
}

void ElevatorTargetVisuals::PostInit(MatchGroup group) {
    SpriteVisuals::PostInit(group);
    RunGameGridRoutine(this, CoSetupAltVisuals());
}

// The cell may have no view yet when PostInit starts this, so it tries again at each step until
// there is one.
Steps ElevatorTargetVisuals::CoSetupAltVisuals() {
    while (!Board()->GetCellView(m_view->Position())) co_yield {};
    if (!SpawnerGroupGeneratorVisuals::PreviewedTiles(*Board(), m_view->Position()).empty()) {
        m_alternativeSpriteRenderer->SetSprite(m_alternativeSprite);
    }
}

void ElevatorThunderTargetVisuals::Describe(Fields<ElevatorThunderTargetVisuals>& fields) {
    fields.Base<SkeletonVisualsBase>();
    FIELD(m_activationFx);
    FIELD(m_moveDuration);
    FIELD(m_rumbleChainDelay);
    FIELD(m_strikeDelay);
}

void ElevatorThunderTargetVisuals::PostInit(MatchGroup group) {
    SkeletonVisuals::PostInit(group);
    m_readyToStrikeFlag = false;
    Rest();
}

// Neighbours rest differently.
void ElevatorThunderTargetVisuals::Rest() {
    m_state = ThunderState::Idle;
    SetAnimation(m_view->Position().x % 2 == 0 ? ThunderCloudAnimations::Idle1 : ThunderCloudAnimations::Idle2, false);
}

void ElevatorThunderTargetVisuals::ElevatorArrived() {
    if (!m_activationFx) return;
    for (const Ref<LayerView>& layer : Board()->GetGridObjectViews<LayerView>()) {
        const auto cloud = layer->GetVisual<ElevatorThunderTargetVisuals>();
        if (!cloud) continue;
        // With a chain delay of 0.1, a cloud three columns away waits 0.3, and the one that was
        // reached does not wait.
        const int columns = std::abs(layer->Position().x - m_view->Position().x);
        RunGameGridRoutine(cloud, cloud->CoRumble(cloud->m_rumbleChainDelay * float(columns)));
    }
}

// A strike may take over at any point.
Steps ElevatorThunderTargetVisuals::CoRumble(float delay) {
    // A cloud that is already rumbling or striking ignores a further arrival, so its clip is not
    // restarted.
    if (m_state != ThunderState::Idle) co_return;
    m_state = ThunderState::Rumble;
    co_yield Co::Wait(delay);
    // The state is read again after each wait, because CoStrike may have changed it meanwhile.
    // Without these tests the rumble would play over the strike, or Rest would cut it short.
    if (m_state == ThunderState::Rumble) co_yield CoWaitAll({SetAnimation(ThunderCloudAnimations::Rumble, false)});
    if (m_state == ThunderState::Rumble) Rest();
}

Steps ElevatorThunderTargetVisuals::CoStrikeAnimation() {
    m_readyToStrikeFlag = false;
    // An earlier strike that is still running would call Rest at its end, in the middle of the new
    // clip.
    m_strikeCo.Stop();
    m_strikeCo = RunGameGridRoutine(this, CoStrike());
    co_yield Co::Wait(m_strikeDelay);
    m_readyToStrikeFlag = true;
}

Steps ElevatorThunderTargetVisuals::CoStrike() {
    m_state = ThunderState::Strike;
    co_yield CoWaitAll({SetAnimation(ThunderCloudAnimations::Strike, false)});
    Rest();
}

Steps ElevatorThunderTargetVisuals::CoActivated(BoosterCombinations, bool) {
    if (!m_readyToStrikeFlag) Log::Error("Strike effect/animation failed to sync properly");
    // The board hosts the flight, so it does not end with this visual's use. The sound follows
    // once the flight is over.
    co_yield RunGameGridRoutine(Board(),
                                CoFireObject(Board(), m_activationFx, m_view->Position(), {0, -1}, m_moveDuration));
    PostSound("sfx/gameplay/thundercloud_activate");
}

}  // namespace quillby::game
