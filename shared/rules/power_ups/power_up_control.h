#pragma once

#include <map>

#include "shared/config/static_configuration.h"
#include "shared/rules/forward.h"

namespace quillby::rules {

class IPowerUp;

// Says whether a power-up may be used, takes its price and runs it. During a forced move only the tool that the move
// prescribes may be used, and it is free. Activating pays first, so callers ask before they do.
class PowerUpControl {
public:
    explicit PowerUpControl(Gamelogic& gamelogic);

    bool CanActivatePowerUp(PowerUpType type, int x, int y) const;
    bool CanActivatePowerUp(PowerUpType type, int fromX, int fromY, int toX, int toY) const;
    // False when there is no such tool.
    bool ActivatePowerUp(PowerUpType type, int x, int y);
    bool ActivatePowerUp(PowerUpType type, int fromX, int fromY, int toX, int toY);

    const PowerUpConfig* GetPowerUpConfig(PowerUpType type) const;

private:
    const IPowerUp* GetAvailablePowerUp(PowerUpType type, PowerUpActivationType activationType, bool isForced) const;
    void ConsumePowerUp(PowerUpType type);
    template <class... Aim>
    bool Activate(PowerUpType type, Aim... aim);

    Gamelogic& m_gamelogic;
    std::map<PowerUpType, const PowerUpConfig*> m_powerUpConfigs;
};

}  // namespace quillby::rules
