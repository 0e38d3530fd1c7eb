/*
 * Runs the board as a state machine, one phase for each call of Step. Cascading drops and refills
 * tiles, Matching collects what has formed or was triggered, and Updating lets belts, water,
 * planes and shrinking tiles act. Each phase picks the next state itself, and the board goes round
 * until an update leaves nothing to do and it comes to rest or is reshuffled. Flags raised by
 * OnEvent and by the controls tell a phase whether another round is needed.
 */
#include "shared/board/boosters/booster_component.h"
#include "shared/board/boosters/plane_control.h"
#include "shared/board/elements/paths/shrinking_control.h"
#include "shared/board/elements/water/water_control.h"
#include "shared/board/features/conveyor_belt_control.h"
#include "shared/board/grid.h"
#include "shared/board/grid_object_factory.h"
#include "shared/board/spawning/cascader.h"
#include "shared/config/economy/gameplay_rewards.h"
#include "shared/rules/finders/match_finder.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {

void GridControl::Step(GameState gameState) {
    switch (gameState) {
        case GameState::Idle: break;
        case GameState::Cascading: StepCascading(); break;
        case GameState::Matching: StepMatching(); break;
        case GameState::Updating: StepUpdating(); break;
        case GameState::Reshuffling:
            Reshuffle();
            m_gamelogic.ChangeState(GameState::Matching);
            break;
    }
    // The state is read again because the phase above may have changed it: an update that settles
    // the board ends the move in the same call.
    if (m_gamelogic.State() == GameState::Idle) EndMove();
}

void GridControl::EndMove() {
    if (m_gamelogic.MovesMade() < 1 || !m_moveStats.isStarted) return;
    m_moveStats.End(*this);
    Events().FireWithParameter(EventType::MoveEnded, &m_moveStats);
}

void GridControl::StepCascading() {
    OnlyStepCascade();
    m_planeControl->Step();
    TriggerQueuedBoosters();
    DisposeObjects();
    // Something collected since the cascade began has left room on the board, so the state stays
    // at Cascading and the next step fills it. Matches are sought only after a pass without
    // collections.
    if (m_tileWasCollected) {
        ClearTemporarilyIndestructible();
    } else {
        m_gamelogic.ChangeState(GameState::Matching);
    }
}

void GridControl::OnlyStepCascade() {
    // The cascade about to run is the answer to these two flags. If the second stayed set,
    // StepUpdating would ask for another cascade after each update.
    m_tilesShrunk = false;
    m_expansionAreasWereRevealed = false;
    m_planeControl->Step();
    TriggerQueuedBoosters();
    RunCascader();
}

void GridControl::RunCascader() {
    ClearTileMovement();
    DisposeObjects();
    m_gamelogic.SetupRiggedCascade();
    Events().Fire(EventType::CascadeStarted);

    // Cleared just before the tiles fall, so that what is collected from here on counts for this
    // cascade and not for the one before.
    m_tileWasCollected = false;
    m_tileWasDetected = false;
    m_cascader->Cascade();
    if (m_tileFactory->ReadsFreeCells()) m_grid->UpdateFreeCellsCount();

    Report().GroupActions();
    Events().Fire(EventType::CascadeEnded);
    Report().EndAction();
    DisposeObjects();

    // One cascade takes one off each waiting booster, and the count stops at zero: a booster
    // queued with 2 reaches 0 after two cascades.
    for (BoosterComponent* booster : m_boosterTriggerQueue) {
        if (booster->triggerCascadeCountdown > 0) --booster->triggerCascadeCountdown;
    }
}

void GridControl::StepMatching() {
    m_tileReleasedDuringUpdate = false;
    // Boosters that wait for the end of a cascade go first. They change the board, so matches are
    // sought only after the next fall.
    if (!m_postCascadeBoosterTriggerQueue.empty()) {
        TriggerPostCascadeBoosters();
        m_gamelogic.ChangeState(GameState::Cascading);
        return;
    }

    m_matchFinder->FindMatches(m_matchCache);
    const std::vector<TileInstance*> rescuedItems = GetItemsRescued();
    if (!m_matchCache.empty() || !m_boosterTriggerQueue.empty() || !rescuedItems.empty() ||
        !m_tileTriggerQueue.empty() || m_conveyorBeltsWereUpdated) {
        // Left set, this flag would lead into this branch again on each pass, and the board would
        // swing between Matching and Cascading without reaching the next update.
        m_conveyorBeltsWereUpdated = false;
        CollectStepMatches(rescuedItems);
        m_gamelogic.ChangeState(GameState::Cascading);
        m_planeControl->Step();
        return;
    }

    // The order of the tests matters, because LoadNextGrid replaces the board. A newly loaded
    // board goes back to Matching, as its fill may already hold something to collect.
    const bool loadedNextGrid = m_gamelogic.IsMultiGrid() && ShouldLoadNextGrid() && LoadNextGrid();
    GameState next = loadedNextGrid ? GameState::Matching : GameState::Updating;
    // StepCascading looks only at the collected flag, so a detection made during the fall is
    // answered here. Either flag outranks the choice above.
    if (m_tileWasCollected || m_tileWasDetected) {
        m_tileWasCollected = false;
        m_tileWasDetected = false;
        next = GameState::Cascading;
    }
    m_gamelogic.ChangeState(next);
}

// Collects in a fixed order: rescued items, triggered tiles, matches, then the boosters that these
// have queued. The match cache is handed back to the finder at the end, so its matches must not be
// used after that.
void GridControl::CollectStepMatches(std::span<TileInstance* const> rescuedItems) {
    Report().CollectMatches();
    for (TileInstance* item : rescuedItems) DestroyTile(item, true);

    // A matched tile belongs to its match: nothing that is collected before may take it.
    for (const Match& match : m_matchCache) {
        for (TileInstance* tile : match.m_tiles) {
            // A tapped tile that also lies in a match leaves the queue here, so it is collected
            // once, with its match.
            Remove(m_tileTriggerQueue, tile);
            tile->temporarilyIndestructible = true;
        }
    }
    // The queue is read afresh each round, so a tile that is queued while another is being
    // collected is still handled in this pass.
    while (!m_tileTriggerQueue.empty()) {
        TileInstance* tile = m_tileTriggerQueue.front();
        m_tileTriggerQueue.erase(m_tileTriggerQueue.begin());
        CollectMatch(Match({tile}, MatchGroup::None, MatchType::BoosterTrigger));
    }
    for (const Match& match : m_matchCache) CollectMatch(match);

    ClearTemporarilyIndestructible();
    TriggerQueuedBoosters();
    m_matchFinder->Recycle(m_matchCache);
    Report().EndAction();
    Events().Fire(EventType::CascadeStepEnded);

    // Tiles spawned by the matches lose their spawning mark only after the first round of boosters
    // and the event. The second round below then meets them as ordinary tiles.
    for (TileInstance* tile : m_spawnedMatchTiles) {
        tile->temporarilyIndestructible = false;
        tile->isSpawning = false;
    }
    m_spawnedMatchTiles.clear();
    TriggerQueuedBoosters();
}

void GridControl::StepUpdating() {
    Update();
    // The first cause that applies wins. Belts and released tiles can bring tiles together without
    // a fall, so they lead to Matching, while shrunk tiles, revealed areas and planes need a
    // cascade first.
    if (m_conveyorBeltsWereUpdated || m_tileReleasedDuringUpdate) {
        m_gamelogic.ChangeState(GameState::Matching);
    } else if (m_tilesShrunk || m_expansionAreasWereRevealed || m_planesUpdated) {
        m_gamelogic.ChangeState(GameState::Cascading);
    } else if (m_waterSpread && m_gamelogic.IsMultiGrid() && !m_gamelogic.IsLevelCompleted() && ShouldLoadNextGrid()) {
        m_gamelogic.ChangeState(GameState::Matching);
        m_waterSpread = false;
    } else if (m_gamelogic.IsLevelCompleted() || HasMoves()) {
        m_gamelogic.ChangeState(GameState::Idle);
        // This must follow the change to Idle: a slide sets the state to Cascading, and that has
        // to be the last word. Step then finds the board busy and does not end the move yet.
        if (!m_gamelogic.IsLevelCompleted()) UpdateSlide();
    } else {
        m_gamelogic.ChangeState(GameState::Reshuffling);
    }
}

void GridControl::Update() {
    // Releases are listened for only while the four controls below act. Those caused by revealing
    // areas or filling layers come after the callback is removed.
    Events().RegisterEventCallback(EventType::TileReleased, this);
    m_tileReleasedDuringUpdate = false;
    m_conveyorBeltsWereUpdated = m_conveyorBeltControl->UpdateBelts();
    m_tilesShrunk = m_shrinkingControl->UpdateShrinkingTiles();
    m_waterSpread = m_waterControl->Spread();
    m_planesUpdated = m_planeControl->Step();
    Events().UnregisterEventCallback(EventType::TileReleased, this);

    RevealExpansionAreas();
    FillLayers();
    Events().Fire(EventType::Update);
}

// Only takes notes and leaves the state alone, since an event can arrive in the middle of a phase.
// The phases read the flags when they choose what comes next.
void GridControl::OnEvent(const Event& ev) {
    switch (ev.Type()) {
        case EventType::TileCollected: m_tileWasCollected = true; break;
        case EventType::TileDetected: m_tileWasDetected = true; break;
        case EventType::TileReleased: m_tileReleasedDuringUpdate = true; break;
        case EventType::GameplayRewardCollected: {
            const auto* collected = ev.Get<GameplayRewardCollectedEventArgs>();
            const GameplayReward& reward = collected->gameplayReward;
            if (reward.gameplayType == GameplayRewardType::SpawnTile && reward.tileType != TileType::None) {
                SpawnRewardTiles(reward.tileType, static_cast<int>(collected->amount));
            }
            break;
        }
        default: break;
    }
}

}  // namespace quillby::rules
