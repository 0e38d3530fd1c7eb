/*
 * Plays a power-up's activation clip and tells the caller when the hit lands. Activate stores the
 * cells and the callback and starts CoActivate, which plays the clip; the clip's own event then
 * calls AnimationHit, which spawns the effect, lights the cells and runs the callback. CoActivate
 * destroys the scene object at the end, so an instance serves one activation.
 */
#include "game/board_view/visuals/power_up_activation_visuals.h"

#include "engine/animation/animation.h"
#include "game/audio/audio_wrapper.h"
#include "game/board_view/grid_view.h"
#include "game/board_view/views/cell_view.h"

namespace quillby::game {

COMPONENT(PowerUpActivationVisuals);

void PowerUpActivationVisuals::Describe(Fields<PowerUpActivationVisuals>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_effectShape);
    FIELD(m_animator);
    FIELD(m_hitFx);
    FIELD(m_activationAudioEvent);
    FIELD(m_hitAudioEvent);
    FIELD(m_destroyDelay);
    FIELD(m_flowBlockingDuration);
    // The clip's event names this method, and CheckContent looks for the same name, so a rename
    // has to reach the clips too.
    METHOD(AnimationHit);
}

void PowerUpActivationVisuals::CheckContent(ContentCheck& check) {
    check.Expect("sound", m_activationAudioEvent);
    check.Expect("sound", m_hitAudioEvent);
    const Clip* clip = m_animator ? m_animator->Clips().Find(m_animator->DefaultClip()) : nullptr;
    // Without the event the hit callback would not run, and with two it would run twice.
    if (!clip || std::ranges::count(clip->events, "AnimationHit", &Clip::Event::name) != 1) {
        check.Error("a power-up's clip has to call AnimationHit once");
    }
}

Routine PowerUpActivationVisuals::Activate(Ref<GridView> gridView, int x, int y, Callback<> hitCallback) {
    return Activate(gridView, x, y, x, y, std::move(hitCallback));
}

Routine PowerUpActivationVisuals::Activate(Ref<GridView> gridView, int fromX, int fromY, int toX, int toY,
                                           Callback<> hitCallback) {
    m_gridView = gridView;
    m_fromX = fromX;
    m_fromY = fromY;
    m_x = toX;
    m_y = toY;
    m_hitCallback = std::move(hitCallback);
    return RunGameUIRoutine(this, CoActivate());
}

Steps PowerUpActivationVisuals::CoActivate() {
    AudioWrapper::Instance()->PostEvent(m_activationAudioEvent);
    m_animator->SetClock(GameTimeManager::GameUIClock());
    m_animator->Play();
    co_yield Co::Wait(m_animator);
    // Passes straight away when there was no effect to spawn.
    co_yield Co::WaitUntil([this] { return !m_fx; });
    co_yield Co::Wait(m_destroyDelay);
    Destroy(GetSceneObject());
}

void PowerUpActivationVisuals::AnimationHit() {
    // The delay counts on the grid's clock, while the clip itself runs on the UI's.
    Invoke(this, [this] { m_isBlockingFlow = false; }, m_flowBlockingDuration, GameTimeManager::GameGridClock());
    AudioWrapper::Instance()->PostEvent(m_hitAudioEvent);
    if (m_hitFx) m_fx = Instantiate(m_hitFx, this);
    if (m_gridView) LightCells();
    m_hitCallback();
}

void PowerUpActivationVisuals::LightCells() const {
    switch (m_effectShape) {
        case EffectShape::None: break;
        case EffectShape::Point: Glow(m_x, m_y); break;
        case EffectShape::Cross:
            // The crossing cell is in both loops: on a 9 by 9 board that makes 18 calls for 17
            // cells.
            for (int x = 0; x < m_gridView->GridWidth(); ++x) Glow(x, m_y);
            for (int y = 0; y < m_gridView->GridHeight(); ++y) Glow(m_x, y);
            break;
        case EffectShape::Swap:
            Glow(m_x, m_y);
            Glow(m_fromX, m_fromY);
            break;
    }
}

void PowerUpActivationVisuals::Glow(int x, int y) const {
    const Ref<CellView> cell = m_gridView->GetCellView(x, y);
    // The cross runs over the full width and height, so it also meets places where the board has
    // no cell.
    if (cell && cell->Exists()) cell->Glow();
}

}  // namespace quillby::game

// The type of a field that names the power-up's visuals, made here where the class is complete, for the content's
// records that list such a field without it.
template const quillby::Type& quillby::TypeOf<quillby::engine::Ref<quillby::game::PowerUpActivationVisuals>>();
