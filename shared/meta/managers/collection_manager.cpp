/*
 * Works out from quest progress which evidence is found, how it is numbered and whom it arrests.
 * Nothing is stored here: each answer is computed from the configuration and the player's state at
 * the time of the call. The numbering relies on the sorter, which ranks items by where their quest
 * stands in the list of completed quests.
 */
#include "shared/meta/managers/collection_manager.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "shared/config/lookup.h"
#include "shared/meta/meta_game.h"
#include "shared/meta/steps/quest_queries.h"

namespace quillby::meta {

// The rank is the position of the item's quest in the completed list, then the id. With completed
// quests 7 and 3, items of quest 7 come first, then those of quest 3; a quest not in the list
// yields the end position, so its items come last, by id.
bool CollectionItemSorting::operator()(const CollectionItem& left, const CollectionItem& right) const {
    const auto rank = [this](const CollectionItem& item) {
        return std::pair(std::ranges::find(m_completedQuests, item.questId), item.id);
    };
    return rank(left) < rank(right);
}

bool MetaGameCollectionManager::IsCollectionItemFound(int itemId) const {
    // Secrets and the main story count their chapters separately, so the item's id decides which
    // progress applies.
    const int current = StoryId::IsSecrets(itemId) ? m_metaGame.SecretReportProgress() : m_metaGame.ChapterProgress();
    // Everything from an earlier chapter counts as found: with progress at 4, an item of chapter 3
    // returns here without a look at its quest.
    if (QuestQueries(m_metaGame.MasterConfig(), m_metaGame.State()).ChapterNumberOf(itemId) < current) return true;

    const CollectionItem* item = m_metaGame.Progression().FindCollectionItem(itemId);
    if (!item) throw std::runtime_error(fmt::format("Missing collection item: {}", itemId));
    const Quest* quest = m_metaGame.Progression().TryFindQuest(item->questId);
    // Belonging to a quest is not enough; the quest must also hand the item out as a reward.
    if (!quest || !Contains(quest->RewardItems(), itemId)) return false;
    return m_metaGame.HasCompletedQuest(quest->id) ||
           m_metaGame.GetQuestState(quest->id).value_or(QuestState{}).isCompleted;
}

int MetaGameCollectionManager::GetCollectionItemNumber(int itemId) const {
    const Collection* collection = m_metaGame.Progression().FindCollectionForItem(itemId);
    if (!collection) throw std::runtime_error(fmt::format("Missing collection for item: {}", itemId));
    const CollectionItem& item = *FindBy(collection->items, &CollectionItem::id, itemId);
    const CollectionItemSorting comesBefore(m_metaGame.State().completedQuests);
    // Counting the items that come before it gives its place without sorting: two ahead make it
    // number 3. The item never comes before itself, so the first gets 1.
    return 1 + static_cast<int>(std::ranges::count_if(
                   collection->items, [&](const CollectionItem& other) { return comesBefore(other, item); }));
}

// Stricter than IsCollectionItemFound: a quest that is completed but not yet claimed does not
// count, nor does chapter progress.
int MetaGameCollectionManager::GetCollectionItemsCollected(int collectionId) const {
    const Collection* collection = m_metaGame.Progression().FindCollection(collectionId);
    if (!collection) throw std::runtime_error(fmt::format("Missing collection: {}", collectionId));
    return static_cast<int>(std::ranges::count_if(
        collection->items, [this](const CollectionItem& item) { return m_metaGame.HasCompletedQuest(item.questId); }));
}

std::vector<std::string> MetaGameCollectionManager::GetArrests(const Quest& quest) const {
    std::vector<std::string> arrests;
    for (const int itemId : quest.RewardItems()) {
        const CollectionItem* item = m_metaGame.Progression().FindCollectionItem(itemId);
        if (!item) continue;
        // An explicit list wins even when it is empty, so a killer with an empty list adds nobody.
        // Only without a list does the killer's own character count.
        if (item->arrests) {
            std::ranges::copy(*item->arrests, std::back_inserter(arrests));
        } else if (item->tag == CollectionItemTag::Killer && !item->characterId.empty()) {
            arrests.push_back(item->characterId);
        }
    }
    return arrests;
}

}  // namespace quillby::meta
