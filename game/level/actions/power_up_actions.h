/*
 * Declares the action for a used power-up, with one variant for a tap on a cell and one for a swap
 * between two. The base class fixes the whole sequence and leaves its subclasses just the call
 * that starts the visuals.
 */
#pragma once

#include "game/level/actions/game_action.h"
#include "shared/config/board/board_enums.h"
#include "shared/config/board/point.h"

namespace quillby::game {

class PowerUpActivationVisuals;

// The use of a power-up. What it does to the board is its children, which wait for its effect to strike.
class PowerUpActivatedAction : public GameAction {
public:
    PowerUpActivatedAction(PowerUpType type, Point cell) : m_cell(cell), m_type(type) {}

protected:
    // An override must pass `onHit` on to something that calls it, or the children are held back.
    virtual void Activate(PowerUpActivationVisuals& visuals, Callback<> onHit) const = 0;

    Point m_cell;

private:
    Routine Play() final { return Start(CoAnimate()); }
    Steps CoAnimate();
    Ref<PowerUpActivationVisuals> CreateVisuals() const;

    PowerUpType m_type;
    // Polled rather than awaited, so a hit reported from within `Activate` itself is not missed.
    bool m_hasHit = false;
};

class PowerUpTapActivatedAction final : public PowerUpActivatedAction {
    using PowerUpActivatedAction::PowerUpActivatedAction;

    void Activate(PowerUpActivationVisuals& visuals, Callback<> onHit) const override;
};

class PowerUpSwapActivatedAction final : public PowerUpActivatedAction {
public:
    PowerUpSwapActivatedAction(PowerUpType type, Point from, Point to) : PowerUpActivatedAction(type, from), m_to(to) {}

private:
    void Activate(PowerUpActivationVisuals& visuals, Callback<> onHit) const override;

    Point m_to;
};

}  // namespace quillby::game
