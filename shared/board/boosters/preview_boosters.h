#pragma once

#include "shared/board/boosters/booster_component.h"

namespace quillby::rules {

// Describes the area of a row and a column. It has no effect of its own, and must never be set off.
class BoosterCrossComponent final : public BoosterComponent {
public:
    ComponentType GetComponentType() const override { return ComponentType::BoosterCross; }
    BoosterType GetBoosterType() const override { return BoosterType::Cross; }
    void GetAffectedObjects(Gamelogic& gamelogic, AffectedObjects& affected) override;
};

// Describes the area of its own cell. It has no effect of its own, and must never be set off.
class BoosterHammerComponent final : public BoosterComponent {
public:
    ComponentType GetComponentType() const override { return ComponentType::BoosterHammer; }
    BoosterType GetBoosterType() const override { return BoosterType::Hammer; }
    void GetAffectedObjects(Gamelogic& gamelogic, AffectedObjects& affected) override;
};

}  // namespace quillby::rules
