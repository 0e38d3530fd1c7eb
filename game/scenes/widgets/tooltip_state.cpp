/*
 * Shows a pooled tooltip over a target and returns it to the pool on a timer, a touch or the next
 * tooltip.
 */
#include "game/scenes/widgets/tooltip_state.h"

#include "framework/input/input_manager.h"
#include "game/audio/audio_wrapper.h"

namespace quillby::game {
namespace {

constexpr float TOOLTIP_SECONDS = 3;

}  // namespace

Ref<SceneObject> TooltipState::ShowTooltip(Ref<SceneObject> source, Ref<SceneElement> target) {
    DisposeTooltip();
    m_tooltip = SceneObjectPool::New(source);
    SetUIParent(m_tooltip, target);
    m_tooltip->GetTransform()->SetPosition(target->GetTransform()->Position());

    Invoke(m_tooltip, {this, &TooltipState::DisposeTooltip}, TOOLTIP_SECONDS);
    InputManager::AddTouchHandler({this, &TooltipState::OnTouchBegin});
    AudioWrapper::Instance()->PostEvent("sfx/ui/ui_levelnode_appear");
    return m_tooltip;
}

void TooltipState::DisposeTooltip() {
    if (!m_tooltip) return;
    // Stops the old timer before the object is reused: shown at 0 s, touched at 1 and reused at 2,
    // it would otherwise vanish at 3, not 5.
    StopAllRoutines(m_tooltip);
    SceneObjectPool::Dispose(std::exchange(m_tooltip, nullptr));
    InputManager::RemoveTouchHandler({this, &TooltipState::OnTouchBegin});
}

}  // namespace quillby::game
