#pragma once

#include <map>
#include <vector>

#include "shared/config/board/board_enums.h"
#include "shared/rules/game_event_manager.h"

namespace quillby::rules {

class ConsumerComponent;
class Gamelogic;
class TileInstance;

// Feeds each collected tile to one consumer that wants its kind, and opens the consumers that have had enough once the
// cascade has ended.
class ConsumerControl final : public IEventListener {
public:
    explicit ConsumerControl(Gamelogic& gamelogic);
    void Dispose();

    // Called by a consumer whenever it takes a target, and when it leaves the board.
    void ConsumerCreated(ConsumerComponent* consumer);
    void ConsumerDisposed(ConsumerComponent* consumer);

    bool HasConsumer(TileType tileType) const;
    // How many tiles of that kind are still wanted.
    int GetConsumerTypeHitpoints(TileType tileType) const;

    void OnEvent(const Event& event) override;

private:
    void Collect(const TileInstance* tile);
    ConsumerComponent* GetTargetConsumer(const TileInstance* tile) const;
    void CollectConsumers();
    void ConsumerCollected(ConsumerComponent* consumer);

    Gamelogic& m_gamelogic;
    std::map<TileType, std::vector<ConsumerComponent*>> m_consumers;  // By what they want now.
    std::vector<ConsumerComponent*> m_finishedConsumers;
};

}  // namespace quillby::rules
