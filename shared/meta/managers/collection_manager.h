#pragma once

#include <string>
#include <vector>

#include "shared/config/story/collection.h"

namespace quillby::meta {

class MetaGame;

// Orders evidence: what has been found first, in the order of finding, then the rest by id.
class CollectionItemSorting {
public:
    explicit CollectionItemSorting(const std::vector<int>& completedQuests) : m_completedQuests(completedQuests) {}

    // Whether `left` comes first.
    bool operator()(const CollectionItem& left, const CollectionItem& right) const;

private:
    const std::vector<int>& m_completedQuests;
};

// Answers which evidence the player has found. It throws for an item or a collection that is not configured.
class MetaGameCollectionManager {
public:
    explicit MetaGameCollectionManager(MetaGame& metaGame) : m_metaGame(metaGame) {}

    // Also while its quest still waits to be claimed.
    bool IsCollectionItemFound(int itemId) const;
    // Its place in its collection by `CollectionItemSorting`, from 1.
    int GetCollectionItemNumber(int itemId) const;
    int GetCollectionItemsCollected(int collectionId) const;
    // The characters that the quest's evidence has arrested.
    std::vector<std::string> GetArrests(const Quest& quest) const;

private:
    MetaGame& m_metaGame;
};

}  // namespace quillby::meta
