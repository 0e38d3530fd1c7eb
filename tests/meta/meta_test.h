/*
 * Gives the tests of the meta game matchers and set-ups to share. Both forms of Ids keep the order
 * of the list, so that ElementsAre can check what is there and in which order.
 */
#pragma once

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "tests/support/meta/mock_events.h"
#include "tests/support/meta/sample_player.h"

namespace quillby::test {

using namespace meta;
using Source = ItemBundle::SourceType;
using testing::ElementsAre;
using testing::IsEmpty;

inline auto ThrowsWith(const std::string& message) {
    // Compares the whole text, so a message that merely contains the expected one does not match.
    return testing::ThrowsMessage<std::exception>(testing::Eq(message));
}

inline std::vector<int> Ids(const std::vector<QuestState>& states) {
    std::vector<int> ids;
    for (const QuestState& state : states) ids.push_back(state.id);
    return ids;
}

inline std::vector<std::string> Ids(const std::vector<ItemBundle>& bundles) {
    std::vector<std::string> ids;
    for (const ItemBundle& bundle : bundles) ids.push_back(bundle.id);
    return ids;
}

// A week of Secrets that begins now, and is open to all who have won a level.
inline void AnnounceSecrets(SamplePlayer& player, int maxSecret, const std::string& id = "week") {
    player.events.secretsEvents = {
        MockSecretsEvent(player.clock.UtcNow(), {.playerTag = "me", .maxSecret = maxSecret, .id = id})};
    // Has to be set before AnnounceEvents, which is what makes the events known to the game.
    player.events.secretsEvents.front().levelThreshold = 1;
    player.AnnounceEvents();
}

inline void UseStars(MasterConfiguration& master) {
    master.progressionConfig.useStarSystem = true;
}

}  // namespace quillby::test
