/*
 * Answers questions about one case or secret report: its quests, evidence boards, items and
 * phases. Both kinds share the lookups of `StoryContent`, which work on lean content too but find
 * no quests or collections there. The lean copies keep the numbers needed to place the content in
 * the story and leave `quests` unset, which is how `IsLoaded` tells them apart.
 */
#include "shared/config/story/chapter.h"

#include <stdexcept>

#include <fmt/format.h>

#include "shared/config/lookup.h"

namespace quillby {

namespace {

// A secret report numbers its quests from 901.
int WithoutSecretsOffset(int questId) {
    // Ids of ordinary quests pass through unchanged, so that one lookup serves cases and secret
    // reports alike.
    return StoryId::IsSecrets(questId) ? questId - StoryId::SECRET_REPORT_START_ID : questId;
}

}  // namespace

void ChapterPhase::Describe(Fields<ChapterPhase>& fields) {
    FIELD(type);
    FIELD(resultType);
    FIELD(collections);
}

void ChapterLocationTag::Describe(Fields<ChapterLocationTag>& fields) {
    FIELD(locationId);
    FIELD(tag);
}

void StoryContent::Describe(Fields<StoryContent>& fields) {
    FIELD(id);
    FIELD(endProgress);
    FIELD(rewardBoxLevels);
    FIELD(locationLevels);
    FIELD(finalTagItems);
    FIELD(collection);
    FIELD(collections);
    FIELD(phases);
    FIELD(quests);
    FIELD(startingQuest);
    FIELD(requiredBundles);
}

void Chapter::Describe(Fields<Chapter>& fields) {
    fields.Base<StoryContent>();
    FIELD(locationTags);
    FIELD(isPrologue);
    FIELD(secretReportId);
}

void SecretReport::Describe(Fields<SecretReport>& fields) {
    fields.Base<StoryContent>();
}

// Lean content and content with an empty quest list look the same here; `IsLoaded` tells them
// apart.
std::span<const Quest> StoryContent::Quests() const {
    if (!quests) return {};
    return *quests;
}

// `collections` wins whenever it is present, even if empty. The single `collection` is viewed in
// place as a span of one, so the result is valid only as long as this content is.
std::span<const Collection> StoryContent::Collections() const {
    if (collections) return *collections;
    if (collection) return {&*collection, 1};
    return {};
}

// Gives 0 for lean content, whose `endProgress` still holds the stored figure.
int StoryContent::CountEndProgress() const {
    int levels = 0;
    for (const Quest& quest : Quests()) levels += quest.LevelCount();
    return levels;
}

// Also throws for any id on lean content. The message gives the number without the secrets offset,
// not the id as passed in.
const Quest& StoryContent::FindQuest(int questId) const {
    if (const Quest* quest = TryFindQuest(questId)) return *quest;
    throw std::runtime_error(fmt::format("Invalid quest id: {}", WithoutSecretsOffset(questId)));
}

// Goes by position and does not compare the quest's own id, so `quests` must be stored in the
// order of their ids.
const Quest* StoryContent::TryFindQuest(int questId) const {
    return quests ? ElementAt(*quests, StoryId::IndexFromId(WithoutSecretsOffset(questId))) : nullptr;
}

std::vector<const CollectionItem*> StoryContent::FindCollectionItemsByTag(CollectionItemTag tag) const {
    std::vector<const CollectionItem*> tagged;
    for (const Collection& board : Collections()) {
        for (const CollectionItem& item : board.items) {
            if (item.tag == tag) tagged.push_back(&item);
        }
    }
    return tagged;
}

const ChapterPhase* StoryContent::FindPhase(int index) const {
    return ElementAt(phases, index);
}

// Leaves the other fields of `target` as they are, so only a fresh target, as in the two
// `CreateLeanConfig` methods, comes out lean.
void StoryContent::SetLeanConfigValues(StoryContent& target) const {
    target.id = id;
    target.endProgress = endProgress;
    target.rewardBoxLevels = rewardBoxLevels;
    target.locationLevels = locationLevels;
    target.finalTagItems = finalTagItems;
}

Chapter Chapter::CreateLeanConfig() const {
    Chapter lean;
    SetLeanConfigValues(lean);
    lean.isPrologue = isPrologue;
    lean.secretReportId = secretReportId;
    return lean;
}

SecretReport SecretReport::CreateLeanConfig() const {
    SecretReport lean;
    SetLeanConfigValues(lean);
    return lean;
}

}  // namespace quillby
