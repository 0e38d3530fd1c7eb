/*
 * Shows one piece of a blinder strip: turns it along the strip, shows its tail, and folds it away
 * behind a mask. `UpdateVisuals` may be called repeatedly, and starts the fold once it is
 * requested. When a piece has folded it prompts the previous one to update, so the fold can travel
 * along the strip piece by piece. `m_routine` and `m_hasFolded` keep a piece from folding twice,
 * until `Init` resets them.
 */
#include "game/board_view/visuals/layers/blinders_visuals.h"

#include "engine/animation/animation.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/board_view/views/blinders_layer_view.h"
#include "game/board_view/visuals/common/small_moves.h"

namespace quillby::game {

using rules::Blinders::Direction;
using rules::Blinders::DirectionSign;

COMPONENT(BlindersVisuals);

void BlindersVisuals::Animations::Describe(Fields<Animations>& fields) {
    FIELD(cascading);
    FIELD(hit);
    FIELD(destroy);
    FIELD(folding);
}

void BlindersVisuals::Describe(Fields<BlindersVisuals>& fields) {
    fields.Base<SpriteVisuals>();
    FIELD(m_pivot);
    FIELD(m_mask);
    FIELD(m_tail);
    FIELD(m_animator);
    FIELD(m_animations);
}

Ref<BlindersLayerView> BlindersVisuals::BlinderView() const {
    return m_view.As<BlindersLayerView>();
}

void BlindersVisuals::Init(Ref<ElementView> view, Ref<Transform> visualsRoot, bool isOverlay) {
    SpriteVisuals::Init(view, visualsRoot, isOverlay);
    // The mask is put on only for folding, so a view that is used again starts without it.
    m_renderer->SetMask(nullptr);
    m_routine = {};
    m_hasFolded = false;
}

void BlindersVisuals::PostInit(MatchGroup group) {
    SpriteVisuals::PostInit(group);
    if (!BlinderView()) return Log::Error("Blinders visual is unable to access blinders layer view.");
    UpdateVisuals();
}

void BlindersVisuals::UpdateVisuals() {
    const Ref<BlindersLayerView> view = BlinderView();
    if (view->GetBlinderLength() > 1) {
        const float angle = view->BlinderDirection() == Direction::Horizontal ? -90 : 0;
        // Vertical pieces get 0 or 180 degrees and horizontal ones -90 or 90, where the second is
        // for minus. A strip of length 1 keeps the rotation it has.
        m_pivot->SetRotation({0, 0, PointsToMinus() ? angle + 180 : angle});
    }
    SetShown(m_tail, view->IsTail());
    if (view->FoldRequested() && !m_hasFolded && m_routine.IsFinished()) m_routine = RunRoutine(this, CoAnimate());
}

// A root has no sign of its own, and goes by the strip that hangs from it.
bool BlindersVisuals::PointsToMinus() const {
    const Ref<BlindersLayerView> view = BlinderView();
    if (!view->IsRoot()) return view->BlinderDirectionSign() == DirectionSign::Minus;
    const auto runs = [&](Ref<BlindersLayerView> neighbour, DirectionSign sign) {
        return neighbour && neighbour->BlinderDirection() == view->BlinderDirection() &&
               neighbour->BlinderDirectionSign() == sign;
    };
    // A plus strip above wins over a minus strip below. With neither, the root points to plus.
    return !runs(view->AboveView(), DirectionSign::Plus) && runs(view->BelowView(), DirectionSign::Minus);
}

// The request alone does not start the fold: this waits, checking again at each step, until the
// view says that it is this piece's turn.
Steps BlindersVisuals::CoAnimate() {
    while (!BlinderView()->ShouldFold()) co_yield nullptr;
    m_renderer->SetMask(m_mask);
    SetShown(m_mask, true);
    PlayFolding();
    co_yield Co::Wait(m_animator);
    // Set before the previous view is told, so that this piece already counts as folded during
    // that update.
    m_hasFolded = true;
    if (const Ref<BlindersLayerView> previous = BlinderView()->PreviousView()) previous->UpdateBlinderVisuals();
}

void BlindersVisuals::PlayIfResting(const std::string& clip) const {
    // Does not interrupt a clip, and leaves a folded piece as it is.
    if (m_animator && !m_animator->IsPlaying() && !m_hasFolded) PlayClip(m_animator, clip);
}

void BlindersVisuals::PlayFolding() const {
    // Played even if another clip is still running, unlike in `PlayIfResting`.
    PlayClip(m_animator, m_animations.folding);
}

Steps BlindersVisuals::CoCollected() {
    game::PostSound("sfx/gameplay/policetape_shrink");
    // There are no steps to wait for; collecting only makes a sound here.
    return {};
}

}  // namespace quillby::game
