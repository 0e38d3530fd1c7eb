#pragma once

#include "shared/config/board/board_enums.h"
#include "shared/config/board/point.h"

namespace quillby::rules {

// What a line cleaner has become by being swapped with another booster.
enum class CombinationType {
    None,
    Cross,    // A row and a column.
    Wide,     // Three rows and three columns.
    Destroy,  // Used up by its partner.
};

class BoosterComponent;

// A snapshot of a booster that travels with its hits and planes, which may land after the booster is gone.
struct BoosterInstanceMetaData {
    static BoosterInstanceMetaData From(const BoosterComponent& booster);

    BoosterType type = BoosterType::None;
    int parentId = -1;
    int comboGroupId = -1;
    Point triggerPos;
    bool spreadsCarpet = false;
    LayerType spreadsCarpetType = LayerType::None;
    Point spreadCarpetOrigin;
    CombinationType combinationType = CombinationType::None;                            // Line cleaners only.
    BoosterActivationDirection activationDirection = BoosterActivationDirection::None;  // Line cleaners only.
    EffectDirection effectDirection = EffectDirection::None;                            // Clear-line blockers only.
};

}  // namespace quillby::rules
