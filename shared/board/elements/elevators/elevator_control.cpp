/*
 * Runs the elevators, their spawners and the thunder clouds in passes, one each time the game
 * comes to rest after the first move. A pass that changes something sends the game back to
 * cascading, so the next rest brings another pass, until one finds nothing to do. Elevators move
 * first, then spawners fill in, then clouds strike for what was collected, and at last the
 * recorded swaps are checked for edge crossings. Elevators and spawners register themselves and
 * are not owned here.
 */
#include "shared/board/elements/elevators/elevator_control.h"

#include <algorithm>
#include <tuple>

#include "shared/board/boosters/booster_component.h"
#include "shared/board/elements/elevators/elevator_component.h"
#include "shared/board/elements/elevators/elevator_spawner_component.h"
#include "shared/board/grid.h"
#include "shared/board/layer_instance.h"
#include "shared/board/tile_instance.h"
#include "shared/config/board/lists.h"
#include "shared/rules/finders/target_finder.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_action_handler.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {
namespace {

constexpr EventType EVENTS[] = {EventType::StateChanged, EventType::TileReleased};

// One cloud with its sort keys: the score first, then a random number to break ties, then the
// order in which it was found.
struct ScoredTrigger {
    int score = 0;
    int randomValue = 0;
    int index = 0;
    BoosterComponent* thunder = nullptr;
};

// The thunder clouds, those with the most to hit below them first.
std::vector<ScoredTrigger> RankThunderTriggers(GridControl& gridControl, GameRandom& random) {
    std::vector<LayerInstance*> layers;
    gridControl.Grid().FindLayers(LayerType::ElevatorTargetThunder, layers);

    std::vector<ScoredTrigger> triggers;
    TargetFinder& targetFinder = gridControl.TargetFinder();
    targetFinder.StartSearch(random, {.lowerElevatorPriority = true, .checkOpenness = true});
    for (const LayerInstance* layer : layers) {
        const int score =
            targetFinder.GetColumnTargetScore(layer->X(), layer->Y(), Targeting::ThunderCloudHeuristics());
        // A layer without a booster draws no random number, so it does not shift the numbers of
        // the clouds after it.
        if (BoosterComponent* thunder = layer->GetBoosterComponent())
            triggers.push_back({score, random.Next(), Count(triggers), thunder});
    }
    targetFinder.ResetSearch();

    // Highest first. Scores 5, 8 and 8 with random values 3, 1 and 7 give the third cloud, the
    // second, then the first. The index is negated so that in a full tie the cloud found earlier
    // wins.
    std::ranges::sort(triggers, std::greater(), [](const ScoredTrigger& trigger) {
        return std::tuple(trigger.score, trigger.randomValue, -trigger.index);
    });
    return triggers;
}

}  // namespace

// Takes one number from the level's generator, so creating this object shifts every later draw
// from it.
ElevatorControl::ElevatorControl(Gamelogic& gamelogic) : m_gamelogic(gamelogic), m_random(gamelogic.Random().Next()) {
    m_gamelogic.EventManager().RegisterEventCallbacks(EVENTS, this);
}

void ElevatorControl::Dispose() {
    m_gamelogic.EventManager().UnregisterEventCallbacks(EVENTS, this);
}

void ElevatorControl::RegisterElevator(ElevatorComponent* elevator) {
    m_elevators.push_back(elevator);
}

void ElevatorControl::UnregisterElevator(ElevatorComponent* elevator) {
    Remove(m_elevators, elevator);
}

void ElevatorControl::RegisterSpawner(ElevatorSpawnerComponent* spawner) {
    m_spawners.push_back(spawner);
}

void ElevatorControl::UnregisterSpawner(ElevatorSpawnerComponent* spawner) {
    Remove(m_spawners, spawner);
}

void ElevatorControl::RegisterForThunder(int elevatorId) {
    // An elevator counts for one strike, however often it is registered before the thunder runs.
    if (!Contains(m_thunderActivations, elevatorId)) m_thunderActivations.push_back(elevatorId);
}

void ElevatorControl::OnEvent(const Event& event) {
    if (event.Type() == EventType::TileReleased) {
        // Releases matter only while elevators and spawners are being processed; FinishSwaps
        // compares these ids with the swapped tiles.
        if (m_processingElevators) m_tilesReleasedDuringElevations.push_back(event.Get<TileInstance>()->Id());
        return;
    }
    const GameState state = event.Get<OnStateChangedEvent>()->current;
    const bool isAtRest = state == GameState::Idle || state == GameState::Reshuffling;
    // The flag keeps a state change in the middle of a pass from starting another one inside it.
    if (isAtRest && !m_processingElevators && m_gamelogic.MovesMade() != 0) RunPass();
}

void ElevatorControl::RunPass() {
    const bool hasChanged = MoveAndSpawn();
    // Called on its own line, because joining the two calls with || would skip the thunder
    // whenever something had moved. It has to follow MoveAndSpawn, which gathers the activations.
    const bool hasStruck = RunThunder();
    FinishSwaps();
    if (hasChanged || hasStruck) {
        m_gamelogic.ChangeState(GameState::Cascading);
        ++m_step;
    } else {
        m_step = 0;
    }
}

bool ElevatorControl::MoveAndSpawn() {
    IGridActionHandler& handler = m_gamelogic.GridActionHandler();
    handler.GroupActions();
    m_processingElevators = true;

    const bool hasActed = RunElevators();
    const bool hasSpawned = RunSpawners();
    if (hasSpawned) m_gamelogic.GridControl().TriggerQueuedBoosters();
    if (hasActed) {
        for (ElevatorComponent* elevator : m_elevators) elevator->ResetHitBudget();
    }
    for (ElevatorSpawnerComponent* spawner : m_spawners) spawner->Step();

    handler.ElevationSequence();
    // Closes the elevation sequence; the second EndAction below closes the group opened at the
    // start.
    handler.EndAction();
    m_processingElevators = false;
    handler.EndAction();
    return hasActed || hasSpawned;
}

// From the top down, so that each makes room for the next.
bool ElevatorControl::RunElevators() {
    const auto rowOf = [](const ElevatorComponent* elevator) {
        // Elevators without a cell get row -1 and so come last. For rows 2 and 5 the comparison
        // gives 3, which puts the one in row 5 first.
        return elevator->Parent()->Cell() ? elevator->Parent()->Y() : -1;
    };
    Sort(m_elevators,
         [&](const ElevatorComponent* first, const ElevatorComponent* second) { return rowOf(second) - rowOf(first); });

    std::vector<Cell*> collectedElevatorsBuffer;
    int elevationIndex = 0;
    // An elevator's hit may release another from a frame, which joins the list.
    for (int i = 0; i < Count(m_elevators); ++i) {
        // Step's true adds 1, so the elevators that act are numbered 0, 1, 2 and so on without
        // gaps.
        elevationIndex += m_elevators[i]->Step(elevationIndex, m_step, m_tileSwapBuffer, collectedElevatorsBuffer);
    }
    return elevationIndex > 0;
}

bool ElevatorControl::RunSpawners() {
    GridControl& gridControl = m_gamelogic.GridControl();
    bool hasSpawned = false;
    // Chooses afresh for every balloon. The loop relies on spawners ceasing to be ready or on the
    // spawn limit to come to an end.
    while (ElevatorSpawnerComponent* spawner = GetNextSpawner()) {
        if (!gridControl.CanSpawnTile(GroupedTileType(TileType::ElevatingBalloon), 1)) break;
        spawner->SpawnNext(gridControl);
        hasSpawned = true;
    }
    return hasSpawned;
}

// Follows the level's generator without advancing it.
ElevatorSpawnerComponent* ElevatorControl::GetNextSpawner() {
    // The sum is made in unsigned arithmetic, where overflow wraps instead of being undefined. The
    // same seed and step count give the same draw each time. The thunder ranking later in the pass
    // goes on from this seed.
    m_random.SetSeed(static_cast<int>(static_cast<unsigned>(m_gamelogic.Random().GetSeed()) + m_gamelogic.StepCount()));
    std::vector<ElevatorSpawnerComponent*> ready = m_spawners;
    std::erase_if(ready, [](const ElevatorSpawnerComponent* spawner) { return !spawner->CanSpawn(); });
    return ready.empty() ? nullptr : ready[m_random.Range(0, Count(ready))];
}

// One cloud strikes for each elevator that was collected under one, but none strikes twice.
bool ElevatorControl::RunThunder() {
    if (m_thunderActivations.empty()) return false;
    std::vector<ScoredTrigger> triggers = RankThunderTriggers(m_gamelogic.GridControl(), m_random);
    // With three activations and two clouds there are two strikes, and the third activation is
    // dropped. The minimum also keeps resize from adding entries whose thunder is null, which the
    // loop below would dereference.
    triggers.resize(std::min(triggers.size(), m_thunderActivations.size()));
    m_thunderActivations.clear();

    IGridActionHandler& handler = m_gamelogic.GridActionHandler();
    handler.GroupActions();
    for (const ScoredTrigger& trigger : triggers) {
        handler.SequenceActions();
        handler.StartThunderStrike(trigger.thunder->Id());
        handler.EndAction();
        m_gamelogic.GridControl().QueueBooster(trigger.thunder);
        handler.EndAction();
    }
    handler.EndAction();
    // True even if there was no cloud to strike, so the activations alone bring another round of
    // cascading.
    return true;
}

void ElevatorControl::FinishSwaps() {
    for (const auto& [tile, from, to] : m_tileSwapBuffer) {
        m_gamelogic.GridControl().CheckEdgeCrossing(tile, from, to, true);
        // A tile released during the pass has its swap reported once more, now that the pass is
        // over, with -1 for the missing partner.
        if (!Contains(m_tilesReleasedDuringElevations, tile->Id())) continue;
        m_gamelogic.GridActionHandler().TilesSwapped(tile->Id(), to->Position(), -1, -1, from->Position(), false);
        m_gamelogic.GridActionHandler().EndAction();
    }
    // Both lists belong to one pass; entries left in them would be handled again in the next.
    m_tileSwapBuffer.clear();
    m_tilesReleasedDuringElevations.clear();
}

}  // namespace quillby::rules
