#pragma once

#include "shared/config/board/board_enums.h"
#include "shared/config/board/point.h"
#include "shared/rules/forward.h"

namespace quillby::rules {

// A tool that the player buys and aims, with a tap or with a swipe. A tool overrides the form that it has; the other
// can never be activated, and activating it anyway is an error. `Activate` does nothing where `CanActivate` is false.
class IPowerUp {
public:
    virtual ~IPowerUp() = default;

    virtual PowerUpType Type() const = 0;
    virtual bool CanActivate(const Gamelogic& /*gamelogic*/, Point /*cell*/) const { return false; }
    virtual bool CanActivate(const Gamelogic& /*gamelogic*/, Point /*from*/, Point /*to*/) const { return false; }
    virtual void Activate(Gamelogic& gamelogic, Point cell) const;
    virtual void Activate(Gamelogic& gamelogic, Point from, Point to) const;
};

// The tool of a type, or null.
const IPowerUp* GetPowerUp(PowerUpType type);

}  // namespace quillby::rules
