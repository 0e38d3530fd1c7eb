/*
 * Compares two copies of the synced save and throws SyncedStateMismatch at the first difference,
 * so a message names one mismatch even if there are more. Validate runs on the shadow copy and
 * takes the live one as its argument, checking plain values first and then the collections through
 * the helpers. List sizes are compared before list contents, which lets the loops walk the shadow
 * side alone and still notice an extra live entry.
 */
#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "shared/config/lookup.h"
#include "shared/meta/state/synced_save_data.h"

namespace quillby::meta {

namespace {

// The arguments are evaluated even when the check holds; just the formatting waits for a failure.
// A call must therefore not dereference the pointer that it is testing.
template <class... Args>
void Expect(bool holds, fmt::format_string<Args...> format, Args&&... args) {
    if (!holds) throw SyncedStateMismatch(fmt::format(format, std::forward<Args>(args)...));
}

// Map keys are unique, so equal sizes and each shadow key being found in live mean that the key
// sets are the same.
void CompareUserData(const std::map<std::string, std::string>& shadow, const std::map<std::string, std::string>& live) {
    Expect(shadow.size() == live.size(), "UserData count mismatch");
    for (const auto& [key, value] : shadow) {
        Expect(live.contains(key), "UserData key mismatch: {}", key);
        // The contains check has to come first: for an absent key, at would throw
        // std::out_of_range instead of SyncedStateMismatch.
        Expect(live.at(key) == value, "UserData value mismatch: {}", key);
    }
}

// What the messages call a list of quest states, a quest of it and one of its states.
struct QuestListNames {
    std::string_view list, quest, state;
};

// Quests are matched by id, so the two lists may be in different order. Of a matched pair,
// isCompleted is compared and count is not.
void CompareActiveQuests(const std::vector<QuestState>& shadow, const std::vector<QuestState>& live,
                         QuestListNames names) {
    Expect(shadow.size() == live.size(), "{} count mismatch", names.list);
    for (const QuestState& state : shadow) {
        const QuestState* actual = FindBy(live, &QuestState::id, state.id);
        Expect(actual, "Actual {} missing: {}", names.quest, state.id);
        Expect(actual->isCompleted == state.isCompleted, "{} isCompleted mismatch: {}", names.state, state.id);
    }
}

// Order is free: [3, 5] matches [5, 3], while [3, 5] against [3, 6] passes the size check and
// fails at id 5.
void CompareCompletedQuests(const std::vector<int>& shadow, const std::vector<int>& live, std::string_view name) {
    Expect(shadow.size() == live.size(), "{} count mismatch", name);
    for (const int id : shadow) Expect(Contains(live, id), "{} id missing: {}", name, id);
}

void CompareConsumables(const std::vector<ConsumableState>& shadow, const std::vector<ConsumableState>& live) {
    Expect(shadow.size() == live.size(), "Consumables count mismatch");
    for (const ConsumableState& state : shadow) {
        const ConsumableState* actual = FindBy(live, &ConsumableState::type, state.type);
        Expect(actual, "Actual consumable missing: {}", state.type);
        // Free and paid units are compared apart, so 2 free and 1 paid against 1 free and 2 paid
        // fails although the totals agree.
        Expect(actual->amountFree == state.amountFree, "Consumables amountFree mismatch: {}", state.type);
        Expect(actual->amountPaid == state.amountPaid, "Consumables amountPaid mismatch: {}", state.type);
    }
}

// The caller has already paired the bundles by id, so id serves the messages here. Unlike the
// quest lists, consumables must also agree in order.
void CompareBundle(const ItemBundle& shadow, const ItemBundle& live) {
    const std::string& id = shadow.id;
    Expect(shadow.source == live.source, "Bundles source mismatch: {}", id);
    Expect(shadow.sourceId == live.sourceId, "Bundles sourceId mismatch: {}", id);
    Expect(shadow.consumables.size() == live.consumables.size(), "Bundles consumables count mismatch: {}", id);
    for (size_t index = 0; index < shadow.consumables.size(); ++index) {
        const ConsumableBalance& expected = shadow.consumables[index];
        Expect(expected.type == live.consumables[index].type, "Bundles consumables type mismatch: {}", id);
        Expect(expected.amount == live.consumables[index].amount, "Bundles consumables amount mismatch: {}", id);
    }
    // Gives emptiness its own message: 0 items against 2 fails here, 1 against 2 at the count
    // check.
    Expect(shadow.items.empty() == live.items.empty(), "Bundles items null mismatch: {}", id);
    Expect(shadow.items.size() == live.items.size(), "Bundles items count mismatch: {}", id);
    Expect(shadow.items == live.items, "Bundles items mismatch: {}", id);
}

// The one after `place` others of that id, or null.
const ItemBundle* NthBundle(const std::vector<ItemBundle>& bundles, std::string_view id, int place) {
    for (const ItemBundle& bundle : bundles) {
        // The && leaves place alone unless the id matches. For ids A, B, A and place 1, the first
        // A lowers place to 0, B is passed over, and the second A is returned.
        if (bundle.id == id && place-- == 0) return &bundle;
    }
    return nullptr;
}

}  // namespace

void MetaGameSyncedSaveData::Validate(const MetaGameSyncedSaveData& live) const {
    Expect(version == live.version, "Version mismatch");
    Expect(sagaProgress == live.sagaProgress, "SagaProgress mismatch");
    Expect(storyProgress == live.storyProgress, "StoryProgress mismatch");
    Expect(xpLevel == live.xpLevel, "XPLevel mismatch");
    Expect(lastClaimedProgressionRewardBoxLevel == live.lastClaimedProgressionRewardBoxLevel,
           "LastClaimedProgressionRewardBoxLevel mismatch");
    CompareUserData(userData, live.userData);
    CompareActiveQuests(activeQuests, live.activeQuests, {"ActiveQuests", "active quest", "ActiveQuest"});
    CompareCompletedQuests(completedQuests, live.completedQuests, "CompletedQuests");
    CompareActiveQuests(secrets.activeQuests, live.secrets.activeQuests,
                        {"Secrets.activeQuests", "active secrets quest", "Secrets.activeQuests"});
    CompareCompletedQuests(secrets.completedQuests, live.secrets.completedQuests, "Secrets.completedQuests");
    Expect(secrets.lastClaimedRewardBoxLevel == live.secrets.lastClaimedRewardBoxLevel,
           "Secrets.lastClaimedRewardBoxLevel mismatch");
    CompareConsumables(ConsumablesWithoutEnergy(), live.ConsumablesWithoutEnergy());

    // Bundles that IsSyncedBundle rejects are left out on both sides, so the copies may differ in
    // those.
    Expect(std::ranges::count_if(bundles, IsSyncedBundle) == std::ranges::count_if(live.bundles, IsSyncedBundle),
           "Bundles count mismatch");
    // A product bought twice waits as two bundles of its id: each is compared with the live bundle in its place.
    std::map<std::string_view, int> earlier;
    for (const ItemBundle& bundle : bundles) {
        // Counted before the skip below, because NthBundle counts live bundles of this id whether
        // synced or not.
        const int place = earlier[bundle.id]++;
        if (!IsSyncedBundle(bundle)) continue;
        const ItemBundle* actual = NthBundle(live.bundles, bundle.id, place);
        Expect(actual, "Actual bundle missing: {}", bundle.id);
        CompareBundle(bundle, *actual);
    }
}

}  // namespace quillby::meta
