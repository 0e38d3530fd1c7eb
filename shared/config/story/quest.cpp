/*
 * Lists the fields of quests and their saved states for the record system, and answers from a
 * quest's type and amounts how much progress it takes and whether it can be claimed at once.
 */
#include "shared/config/story/quest.h"

namespace quillby {

void Quest::Describe(Fields<Quest>& fields) {
    FIELD(id);
    FIELD(asset);
    FIELD(type);
    FIELD(groupType);
    FIELD(locationId);
    FIELD(hotspot);
    FIELD(hotspotIcon);
    FIELD(completedLocationId);
    FIELD(characterId);
    FIELD(extraCharacterIds);
    FIELD(itemId);
    FIELD(rewards);
    FIELD(requiredQuests);
    FIELD(nextQuests);
    FIELD(intro);
    FIELD(outro);
    FIELD(iconCharacter);
    FIELD(hostCharacter);
    FIELD(subTasks);
    FIELD(parentGroup);
    FIELD(parentChoice);
    FIELD(grindItem);
    FIELD(askAboutItems);
    FIELD(grindAmount);
    FIELD(musicMood);
}

void QuestState::Describe(Fields<QuestState>& fields) {
    FIELD(id);
    FIELD(count);
    FIELD(isCompleted);
}

// For a grinding type, `grindItem` takes precedence over `grindAmount`: with an item amount of 5
// and a `grindAmount` of 3 the result is 5. Groups, choices and clicks count 0.
int Quest::LevelCount() const {
    if (IsGrindQuest()) return grindItem ? static_cast<int>(grindItem->amount) : grindAmount;
    return type == QuestType::Level ? 1 : 0;
}

bool Quest::CanClaimImmediately() const {
    return type == QuestType::Choice || type == QuestType::Click || (type == QuestType::Grind && grindAmount == 0);
}

bool Quest::IsGrindQuest() const {
    return type == QuestType::Grind || type == QuestType::SecretsTrail || type == QuestType::SecretsDig;
}

// The span views this quest's own rewards, so it must not outlive them; without rewards it is
// empty.
std::span<const int> Quest::RewardItems() const {
    if (!rewards) return {};
    return rewards->items;
}

}  // namespace quillby
