/*
 * Tells which item closes an evidence board and whether a quest falls within the board's span.
 */
#include "shared/config/story/collection.h"

namespace quillby {

void CollectionItem::Describe(Fields<CollectionItem>& fields) {
    FIELD(id);
    FIELD(questId);
    FIELD(level);
    FIELD(tag);
    FIELD(characterId);
    FIELD(musicMood);
    FIELD(itemType);
    FIELD(arrests);
}

void Collection::Describe(Fields<Collection>& fields) {
    FIELD(id);
    FIELD(asset);
    FIELD(location);
    FIELD(items);
    FIELD(keyEvidenceItems);
    FIELD(type);
    FIELD(itemType);
    FIELD(phase);
    FIELD(phaseIndex);
    FIELD(musicMood);
    FIELD(phaseResultType);
}

const CollectionItem* Collection::FinalItem() const {
    return phaseIndex >= 0 && !items.empty() ? &items.back() : nullptr;
}

bool Collection::IsFinalItem(int itemId) const {
    return FinalItem() && FinalItem()->id == itemId;
}

// Looks only at the first and last items, so `items` must be in quest order. With items from
// quests 4, 6 and 9, quest 7 counts as within although no item names it.
bool Collection::IsQuestWithinCollection(int questId) const {
    return !items.empty() && items.front().questId <= questId && questId <= items.back().questId;
}

}  // namespace quillby
