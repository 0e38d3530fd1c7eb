/*
 * Ties an announced event to the player's saved part in it by the event's id. Reads copy out of
 * the save, and joining or claiming goes through the operation manager.
 */
#include "shared/meta/events/meta_game_event.h"

#include <vector>

#include "shared/config/lookup.h"
#include "shared/meta/meta_game.h"
#include "shared/meta/operations/event_operations.h"

namespace quillby::meta {

void MetaGameEvent::Event::Describe(Fields<Event>& fields) {
    FIELD(id);
    FIELD(type);
}

void MetaGameEvent::Reward::Describe(Fields<Reward>& fields) {
    FIELD(type);
    FIELD(amount);
}

std::optional<GameEventState> MetaGameEvent::State() const {
    return CopyOf(m_metaGame.State().GetGameEventState(Id()));
}

bool MetaGameEvent::IsRewarded() const {
    // An event not joined has no state and reads as a default one.
    return State().value_or(GameEventState{}).rewarded;
}

void MetaGameEvent::TryJoinEvent() {
    if (IsRunning() && !IsJoined()) m_metaGame.OperationManager().Apply(JoinEventOperation(Id(), Type()));
}

std::optional<ItemBundle> MetaGameEvent::GetPendingReward() const {
    const std::vector<ItemBundle> bundles = m_metaGame.GetBundles(RewardSource());
    // The match points into the local list, so it is copied before that list is destroyed.
    return CopyOf(FindBy(bundles, &ItemBundle::sourceId, Id()));
}

void MetaGameEvent::TryClaimReward(const std::string& bundleId) {
    m_metaGame.OperationManager().Apply(ClaimEventRewardOperation(Id(), bundleId));
}

}  // namespace quillby::meta
