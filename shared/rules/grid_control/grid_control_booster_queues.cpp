/*
 * Keeps boosters that wait to fire and passes them to m_boosterChainResolver once their countdown
 * has run out. One list serves the normal trigger pass, the other the pass after the cascade. A
 * pass first swaps its list for an empty one, so boosters queued meanwhile land in the fresh list
 * and do not disturb the loop. Boosters that are not yet due go to m_boosterTriggerQueue,
 * whichever list they came from.
 */
#include <algorithm>
#include <utility>

#include "shared/board/boosters/booster_chain_resolver.h"
#include "shared/board/boosters/booster_component.h"
#include "shared/board/grid_object_instance.h"
#include "shared/config/board/lists.h"
#include "shared/rules/grid_action_handler.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {
namespace {

bool IsDue(const BoosterComponent* booster) {
    // A countdown of 1 still waits; 0 or less fires.
    return booster->triggerCascadeCountdown < 1;
}

// While it waits its tile is protected, so that further hits do not destroy it twice.
void Enqueue(std::vector<BoosterComponent*>& queue, BoosterComponent* booster) {
    booster->Parent()->temporarilyIndestructible = true;
    if (!Contains(queue, booster)) queue.push_back(booster);
}

}  // namespace

void GridControl::QueueBooster(BoosterComponent* booster) {
    if (booster->IsActivating() || m_boosterChainResolver->IsActiveBooster(booster)) return;
    Report().BoosterQueued(booster->Id());
    Report().EndAction();
    Enqueue(m_boosterTriggerQueue, booster);
}

void GridControl::QueuePostCascadeBooster(BoosterComponent* booster) {
    if (!Contains(m_postCascadeBoosterTriggerQueue, booster)) Enqueue(m_postCascadeBoosterTriggerQueue, booster);
}

void GridControl::RemoveBoosterFromQueues(BoosterComponent* booster) {
    Remove(m_boosterTriggerQueue, booster);
    Remove(m_postCascadeBoosterTriggerQueue, booster);
}

void GridControl::TriggerQueuedBoosters() {
    Report().SequenceActions();
    for (BoosterComponent* booster : std::exchange(m_boosterTriggerQueue, {})) {
        booster->Parent()->isSpawning = false;
        if (IsDue(booster)) {
            m_boosterChainResolver->Add(booster, false);
        } else {
            // Pushed directly rather than through QueueBooster, so waiting another round adds no
            // second BoosterQueued report.
            m_boosterTriggerQueue.push_back(booster);
        }
    }
    m_boosterChainResolver->Activate();
    // After activation the queue can hold boosters that are due by now, so the pass repeats,
    // inside the same report sequence, until none is.
    if (std::ranges::any_of(m_boosterTriggerQueue, IsDue)) TriggerQueuedBoosters();
    Report().EndAction();
}

void GridControl::TriggerPostCascadeBoosters() {
    // The temporary vector lives until the call returns, so the span over it stays valid for the
    // whole pass.
    TriggerBoosters(std::exchange(m_postCascadeBoosterTriggerQueue, {}), true);
}

void GridControl::TriggerMatchedBoosters() {
    TriggerBoosters(std::exchange(m_boosterTriggerQueue, {}), false);
}

void GridControl::TriggerBoosters(std::span<BoosterComponent* const> boostersToTrigger, bool isPostCascade) {
    Report().SequenceActions();
    for (BoosterComponent* booster : boostersToTrigger) {
        if (IsDue(booster)) {
            m_boosterChainResolver->Add(booster, isPostCascade);
        } else {
            QueueBooster(booster);
        }
    }
    m_boosterChainResolver->Activate();
    Report().EndAction();
    for (BoosterComponent* booster : m_boosterTriggerQueue) booster->Parent()->isSpawning = false;
}

}  // namespace quillby::rules
