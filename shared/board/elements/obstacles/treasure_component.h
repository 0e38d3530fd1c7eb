/*
 * Declares a component whose reward source is read first from the defaults and then from the
 * instance config, where the later value wins.
 */
#pragma once

#include "shared/board/elements/game_component.h"
#include "shared/config/economy/economy_configuration.h"

namespace quillby::rules {

// Pays out a gameplay reward when its object leaves the board.
class TreasureComponent final : public GameComponent {
public:
    explicit TreasureComponent(const PrimitiveHashtable& defaults) { ReadSource(defaults); }

    ComponentType GetComponentType() const override { return ComponentType::Treasure; }
    void SetInstanceConfig(const CoreConfiguration&, const PrimitiveHashtable& config) override { ReadSource(config); }
    void OnBeforeDispose(Gamelogic* gamelogic) override;

private:
    void ReadSource(const PrimitiveHashtable& config);

    // Stays None when neither config names a source; the event is still sent then.
    GameplayRewardSource m_source = GameplayRewardSource::None;
};

}  // namespace quillby::rules
