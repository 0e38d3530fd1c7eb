/*
 * Shows a pooled tooltip at a target, nudges it onto the screen and takes it down again. The
 * timer, the touch handler and the next ShowTooltip all end in DisposeTooltip, which undoes
 * whatever is still set up.
 */
#include "game/widgets/tooltip_state.h"

#include "engine/ui/layout/layout.h"
#include "framework/input/input_manager.h"
#include "game/audio/audio_wrapper.h"

namespace quillby::game {

Ref<SceneObject> TooltipState::ShowTooltip(Ref<SceneObject> source, Ref<SceneElement> target, ContentTable content) {
    // Comes before the null check, so a call without a source or target still closes the old
    // tooltip.
    DisposeTooltip();
    if (!source || !target) return nullptr;
    m_tooltip = SceneObjectPool::New(source);
    SetUIParent(m_tooltip, target);
    m_tooltip->GetTransform()->SetPosition(target->GetTransform()->Position());
    if (const Ref<UIView> view = m_tooltip->GetComponent<UIView>()) view->SetContent(std::move(content));
    // Runs after the content and position are set, since both decide the rectangle that is
    // measured.
    KeepWholeOnScreen();

    // The timer runs on the tooltip itself, so that DisposeTooltip can stop it; left running, it
    // would close a later tooltip too early.
    Invoke(m_tooltip, {this, &TooltipState::DisposeTooltip}, SECONDS);
    InputManager::AddTouchHandler({this, &TooltipState::OnTouchBegin});
    m_listening = true;
    AudioWrapper::Instance()->PostEvent("sfx/ui/ui_levelnode_appear");
    return m_tooltip;
}

void TooltipState::KeepWholeOnScreen() const {
    ForceRefreshLayout(m_tooltip);
    KeepOnScreen(RectTransform::Of(m_tooltip));
}

void KeepOnScreen(const Ref<RectTransform>& shown) {
    if (!shown) return;
    Ref<RectTransform> screen;
    // Goes on to the root instead of stopping at the first match, so the last one found is the
    // topmost.
    for (Ref<Transform> step = shown->Parent(); step; step = step->Parent()) {
        if (const Ref<RectTransform> above = RectTransform::Of(step)) screen = above;
    }
    if (screen) MoveInside(shown, screen->WorldRect());
}

void MoveInside(const Ref<RectTransform>& shown, const Rect& room) {
    if (!shown) return;
    const Rect bounds = shown->WorldRect();
    Vec2 shift;
    for (int axis : {0, 1}) {
        // An axis on which the element is as large as the room or larger is left alone, so at most
        // one of the two shifts below applies. In a room from 0 to 100, an element from -5 to 25
        // moves by 5, and one from 90 to 120 by -20.
        if (bounds.Size()[axis] >= room.Size()[axis]) continue;
        if (bounds.Min()[axis] < room.Min()[axis]) shift[axis] = room.Min()[axis] - bounds.Min()[axis];
        if (bounds.Max()[axis] > room.Max()[axis]) shift[axis] = room.Max()[axis] - bounds.Max()[axis];
    }
    if (shift != Vec2::ZERO) shown->Translate({shift.x, shift.y, 0});
}

void TooltipState::KeepThroughTouches() {
    if (std::exchange(m_listening, false)) InputManager::RemoveTouchHandler({this, &TooltipState::OnTouchBegin});
}

void TooltipState::DisposeTooltip() {
    // The flag is cleared as it is read, so the handler is removed once, even after
    // KeepThroughTouches.
    if (std::exchange(m_listening, false)) InputManager::RemoveTouchHandler({this, &TooltipState::OnTouchBegin});
    if (!m_tooltip) return;
    StopAllRoutines(m_tooltip);
    SceneObjectPool::Dispose(std::exchange(m_tooltip, nullptr));
}

}  // namespace quillby::game
