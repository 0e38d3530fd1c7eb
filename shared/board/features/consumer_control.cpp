/*
 * Matches collected tiles to the consumers that want them and opens the full ones later. A
 * TileCollected event lowers the counter of one consumer, and a consumer that reaches zero waits
 * in m_finishedConsumers until CascadeEnded. Opening takes it out of the list for its kind before
 * its target is completed. Both containers hold plain pointers, so a consumer has to be reported
 * through ConsumerDisposed before it goes away.
 */
#include "shared/board/features/consumer_control.h"

#include <optional>
#include "shared/board/elements/obstacles/consumer_component.h"
#include "shared/board/tile_instance.h"
#include "shared/config/board/lists.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {

namespace {

constexpr EventType EVENTS[] = {EventType::TileCollected, EventType::CascadeEnded};

// The kind of tile that a consumer with a target wants.
TileType WantedType(const ConsumerComponent* consumer) {
    // The consumer must have a target here; both callers check that first.
    const TileType type = Objective::TileFromObjective(consumer->Target()->type);
    DebugUtil::AssertTrue(type != TileType::None, "Consumer has a non-tile objective: {}", consumer->Target()->type);
    return type;
}

}  // namespace

ConsumerControl::ConsumerControl(Gamelogic& gamelogic) : m_gamelogic(gamelogic) {
    gamelogic.EventManager().RegisterEventCallbacks(EVENTS, this);
}

void ConsumerControl::Dispose() {
    m_gamelogic.EventManager().UnregisterEventCallbacks(EVENTS, this);
}

void ConsumerControl::ConsumerCreated(ConsumerComponent* consumer) {
    if (consumer->Target()) m_consumers[WantedType(consumer)].push_back(consumer);
}

void ConsumerControl::ConsumerDisposed(ConsumerComponent* consumer) {
    // Looks through the lists of all kinds, so removal does not depend on the target the consumer
    // has at this moment.
    for (auto& [type, consumers] : m_consumers) Remove(consumers, consumer);
    Remove(m_finishedConsumers, consumer);
}

bool ConsumerControl::HasConsumer(TileType tileType) const {
    const auto found = m_consumers.find(tileType);
    // A list stays in the map after its last consumer is removed, so finding the key is not
    // enough.
    return found != m_consumers.end() && !found->second.empty();
}

int ConsumerControl::GetConsumerTypeHitpoints(TileType tileType) const {
    if (!HasConsumer(tileType)) return 0;
    int total = 0;
    for (const ConsumerComponent* consumer : m_consumers.at(tileType)) total += consumer->Counter();
    return total;
}

void ConsumerControl::OnEvent(const Event& event) {
    if (event.Type() == EventType::CascadeEnded) return CollectConsumers();
    const TileInstance* tile = event.Get<TileInstance>();
    // HasConsumer comes first because GetTargetConsumer looks the kind up with at(), which throws
    // for an unknown key.
    if (HasConsumer(tile->Type()) && tile->Tile()->CanBeMatched() && !m_gamelogic.IsLevelCompleted()) Collect(tile);
}

void ConsumerControl::Collect(const TileInstance* tile) {
    ConsumerComponent* consumer = GetTargetConsumer(tile);
    if (!consumer) return;
    IGridActionHandler& handler = m_gamelogic.GridActionHandler();
    handler.TileConsumed(tile->Id(), consumer->Parent()->Id());
    consumer->DecrementCounter(tile->ObjectiveValue());
    // A consumer is queued once per filling, since GetTargetConsumer passes over counters below 1.
    // An objective value above 1 can take the counter below zero, hence the comparison with 1.
    if (consumer->Counter() < 1) m_finishedConsumers.push_back(consumer);
    handler.TileDamaged(consumer->Parent()->Id(), consumer->Counter(), MatchGroup::None, 0, 0);
    handler.EndAction();
    handler.EndAction();
}

// Of the hungry consumers in view, the one that needs least; of those, the nearest.
ConsumerComponent* ConsumerControl::GetTargetConsumer(const TileInstance* tile) const {
    const GridControl& gridControl = m_gamelogic.GridControl();
    ConsumerComponent* best = nullptr;
    std::pair<int, int> bestRank;
    for (ConsumerComponent* consumer : m_consumers.at(tile->Type())) {
        const Cell* cell = consumer->Parent() ? consumer->Parent()->Cell() : nullptr;
        if (!cell || consumer->Counter() < 1 || gridControl.IsOffScreen(cell->Position())) continue;
        // Pairs compare by counter first and distance second: a consumer needing 2 at distance 5
        // beats one needing 3 at distance 1. A tile without a cell gives distance 0 for all, and
        // on a full tie the consumer registered first stays.
        const std::pair rank(consumer->Counter(),
                             tile->Cell() ? Point::ManhattanDistance(cell->Position(), tile->Position()) : 0);
        if (best && rank >= bestRank) continue;
        best = consumer;
        bestRank = rank;
    }
    return best;
}

void ConsumerControl::CollectConsumers() {
    if (m_finishedConsumers.empty()) return;
    m_gamelogic.GridActionHandler().GroupActions();
    // Opening one may finish or remove others.
    while (!m_finishedConsumers.empty()) {
        ConsumerComponent* consumer = m_finishedConsumers.front();
        // Taken off the queue before it is opened, because opening may change this vector.
        m_finishedConsumers.erase(m_finishedConsumers.begin());
        ConsumerCollected(consumer);
    }
    m_gamelogic.GridActionHandler().EndAction();
}

void ConsumerControl::ConsumerCollected(ConsumerComponent* consumer) {
    if (!consumer->Target()) return;
    const auto found = m_consumers.find(WantedType(consumer));
    DebugUtil::AssertTrue(found != m_consumers.end(), "Opening consumer twice");
    // Has to precede TargetCompleted: a consumer that takes a new target registers again, and a
    // later removal could strike out that new entry.
    Remove(found->second, consumer);
    consumer->TargetCompleted(m_gamelogic);
}

}  // namespace quillby::rules
