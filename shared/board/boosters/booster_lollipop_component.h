#pragma once

#include "shared/board/boosters/booster_lightning_component.h"

namespace quillby::rules {

// A lightning with a colour of its own, which hits the layers under the tiles of that colour and leaves the tiles be.
class BoosterLollipopComponent final : public BoosterLightningComponent {
public:
    BoosterType GetBoosterType() const override { return BoosterType::Lollipop; }

    void GetAffectedObjects(Gamelogic& gamelogic, AffectedObjects& affected) override;
    void Combined(Gamelogic& gamelogic, BoosterComponent* other, bool isSelected) override;

private:
    void HitCells(BoosterChainResolver& chainResolver, AffectedObjects& affected, MatchGroup damageGroup) override;
    MatchGroup SpawnedBoosterGroup() const override;
};

}  // namespace quillby::rules
