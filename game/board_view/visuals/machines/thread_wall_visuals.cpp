/*
 * Shows a piece of thread wall and keeps its pins in accord with the pieces around it. SetupPins
 * reads the neighbours from the board and runs again on level load, on area reveals and when a
 * wall close by goes. Dispose announces this piece's own going, which is how its neighbours come
 * to redraw their pins. m_isInverted picks the clip table, so it has to be set before an animation
 * is requested.
 */
#include "game/board_view/visuals/machines/thread_wall_visuals.h"

#include "engine/render/renderer.h"
#include "game/board_view/grid_view.h"
#include "game/board_view/views/layer_view.h"
#include "game/board_view/visuals/common/small_moves.h"
#include "game/services/game_events.h"

namespace quillby::game {

using namespace GameEvents::Ingame;

COMPONENT(ThreadWallVisuals);

void ThreadWallVisuals::Pin::Describe(Fields<Pin>& fields) {
    FIELD(top);
    FIELD(bottom);
}

void ThreadWallVisuals::Pins::Describe(Fields<Pins>& fields) {
    FIELD(pin0);
    FIELD(pin0small);
    FIELD(pin1);
    FIELD(pin1small);
}

void ThreadWallVisuals::Describe(Fields<ThreadWallVisuals>& fields) {
    fields.Base<SkeletonVisualsBase>();
    FIELD(m_animationsInverse);
    FIELD(m_pins);
}

void ThreadWallVisuals::Pin::SetActive(bool active) const {
    SetShown(top, active);
    SetShown(bottom, active);
}

void ThreadWallVisuals::Pin::FadeOut(float duration) const {
    for (const Ref<Renderer>& part : {top, bottom}) {
        // A missing part, or one that SetupPins has hidden, is skipped.
        if (part && part->IsActiveSelf()) Tween::Alpha(part, 0, duration).Clock(UIClock());
    }
}

void ThreadWallVisuals::Pin::Highlight(float duration) const {
    // Shows the pin even if SetupPins had hidden it for a joint.
    SetActive(true);
    for (const Ref<Renderer>& part : {top, bottom}) {
        if (!part) continue;
        Tween::MoveLocal(part, Vec3::ZERO, duration).Ease(Ease::InOutSine).Clock(UIClock());
        Tween::Scale(part, 2, duration).Ease(Ease::OutCubic).Clock(UIClock());
    }
}

void ThreadWallVisuals::Init(Ref<ElementView> view, Ref<Transform> visualsRoot, bool isOverlay) {
    // Reset ahead of the base Init, so that a clip asked for from there on comes from the normal
    // table.
    m_isInverted = false;
    SkeletonVisuals::Init(view, visualsRoot, isOverlay);
    EventManager::Register<WallCollected>(this, &ThreadWallVisuals::OnWallCollected);
    EventManager::Register<LevelLoaded>(this, &ThreadWallVisuals::SetupPins);
    EventManager::Register<ExpansionAreaRevealStarted>(this, &ThreadWallVisuals::SetupPins);
    EventManager::Register<ExpansionAreaRevealEnded>(this, &ThreadWallVisuals::SetupPins);
}

void ThreadWallVisuals::PostInit(MatchGroup group) {
    SkeletonVisuals::PostInit(group);
    SetupPins();
}

void ThreadWallVisuals::Dispose(bool immediate) {
    // Unregistering comes before the event is fired, so that this piece does not answer its own
    // announcement while it is being taken down.
    EventManager::Unregister<WallCollected>(this);
    EventManager::Unregister<LevelLoaded>(this);
    EventManager::Unregister<ExpansionAreaRevealStarted>(this);
    EventManager::Unregister<ExpansionAreaRevealEnded>(this);
    EventManager::Fire<WallCollected>(m_view.As<LayerView>());
    SkeletonVisuals::Dispose(immediate);
}

std::optional<SkeletonVisualsAnimation> ThreadWallVisuals::GetAnimation(ThreadWallAnimations state) {
    return m_animator->Resolve(m_isInverted ? m_animationsInverse : m_animations, NameOf(state));
}

bool ThreadWallVisuals::IsHorizontal() const {
    return m_view.As<LayerView>()->LayerType() == LayerType::ThreadWallHzBottom;
}

bool ThreadWallVisuals::HasWall(LayerType type, int dx, int dy) const {
    // A collected wall no longer counts, even while its view is still on the board.
    const auto stands = [type](const LayerView& layer) { return layer.LayerType() == type && !layer.IsCollected(); };
    return static_cast<bool>(Board()->GetGridObjectView<LayerView>(m_view->Position() + Point{dx, dy}, stands));
}

void ThreadWallVisuals::OnWallCollected(Ref<LayerView> view) {
    // A squared distance of 2 takes in the eight cells around and the piece's own: a diagonal
    // gives 1 + 1 = 2, while two cells straight away give 4 and are ignored.
    if (view && Point::SquareDistance(view->Position(), m_view->Position()) <= 2) SetupPins();
}

void ThreadWallVisuals::SetupPins() {
    // Once collected, the pins belong to CoCollected, and setting them here would disturb its
    // fades.
    if (ObjectView()->IsCollected()) return;
    const auto flat = [this](int dx, int dy) { return HasWall(LayerType::ThreadWallHzBottom, dx, dy); };
    const auto upright = [this](int dx, int dy) { return HasWall(LayerType::ThreadWallVtLeft, dx, dy); };
    if (IsHorizontal()) {
        // Where an upright wall meets the right end, this piece shows no pin there and leaves the
        // joint to the upright one.
        const bool meetsUpright = upright(1, 0) || upright(1, -1);
        m_pins.pin0.SetActive(!flat(-1, 0) && !upright(0, 0) && !upright(0, -1));
        m_pins.pin0small.SetActive(false);
        m_pins.pin1.SetActive(!flat(1, 0) && !meetsUpright);
        // A joint between two flat pieces is drawn by the left one alone. For two in a row, the
        // left shows its big pin0 and pin1small, and the right only its big pin1.
        m_pins.pin1small.SetActive(flat(1, 0) && !meetsUpright);
    } else {
        // These three walls touch the top end: the upright above, and the lower sides of the cells
        // above left and above. One of them is enough for the small pin, so the top end has one
        // pin or the other.
        const bool isTopJoined = upright(0, 1) || flat(-1, 1) || flat(0, 1);
        // An upright below already draws the joint with its own top pin, so both lower pins stay
        // hidden then.
        m_pins.pin0.SetActive(!upright(0, -1) && !flat(-1, 0));
        m_pins.pin0small.SetActive(!upright(0, -1) && flat(-1, 0));
        m_pins.pin1.SetActive(!isTopJoined);
        m_pins.pin1small.SetActive(isTopJoined);
    }
}

void ThreadWallVisuals::Nudge(bool inverse) {
    m_isInverted = inverse;
    SetAnimation(ThreadWallAnimations::Nudge, false);
}

bool ThreadWallVisuals::ShouldInvert(std::optional<Point> damageOrigin) const {
    if (!damageOrigin) return false;
    // For a flat wall at y 4, damage from y 3 inverts the clip, while damage from y 4 or above
    // does not. Upright walls compare x in the same way.
    return IsHorizontal() ? damageOrigin->y < m_view->Position().y : damageOrigin->x < m_view->Position().x;
}

Steps ThreadWallVisuals::CoCollected() {
    constexpr float FADE_DURATION = 0.2f;
    constexpr float HIGHLIGHT_DURATION = 0.8f;
    m_pins.pin0.FadeOut(FADE_DURATION);
    m_pins.pin0small.FadeOut(FADE_DURATION);
    // Decided before the Cut clip is requested, since GetAnimation reads it to choose the table.
    m_isInverted = ShouldInvert(ObjectView()->DamageSourcePosition());
    co_yield Co::Wait(SetAnimation(ThreadWallAnimations::Cut, false));

    m_pins.pin1.Highlight(HIGHLIGHT_DURATION);
    m_pins.pin1small.FadeOut(HIGHLIGHT_DURATION);
    co_yield SkeletonVisuals::CoCollected();
    // The highlight began before the base collection and runs on its own, so this wait gives it
    // its full time before the routine ends.
    co_yield Co::Wait(HIGHLIGHT_DURATION);
}

}  // namespace quillby::game
