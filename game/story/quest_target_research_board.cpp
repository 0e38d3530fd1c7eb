// The research board's pictures: which items of the case a phase pins up, and how each of them is shown.

#include "engine/ui/image.h"
#include "game/content/content_database.h"
#include "game/content/game_data.h"
#include "game/content/story/character_data.h"
#include "game/content/story/collection_data.h"
#include "game/content/story/location_data.h"
#include "game/story/case/suspect_profile_view.h"
#include "game/story/quest_target_research_view.h"
#include "game/story/research_board_tilts.h"
#include "game/story/story_quests.h"
#include "game/story/story_visuals.h"

namespace quillby::game {
namespace {

// The collections of each phase follow one another in the content's order.
std::span<const Collection> PhaseSlice(const Chapter& chapter, const ChapterPhase& phase) {
    // Phases are told apart by address, so the phase must be an element of this chapter's own
    // list; a copy with equal values matches nothing and gives an empty span. With phases of 2, 3
    // and 1 collections, the second phase starts at 2 and gets the collections at 2, 3 and 4.
    const std::span<const Collection> collections = chapter.Collections();
    size_t start = 0;
    for (const ChapterPhase& each : chapter.phases) {
        // A negative count is taken as zero; turned into size_t as it stands, it would become huge
        // and spoil every later start.
        const size_t count = std::max(each.collections, 0);
        if (&each == &phase) {
            // Content may hold fewer collections than the phases claim. With 4 collections and
            // phases of 2 and 3, the second gets min(3, 4 - 2) = 2. Start is clamped first, or the
            // subtraction could wrap below zero.
            start = std::min(start, collections.size());
            return collections.subspan(start, std::min(count, collections.size() - start));
        }
        start += count;
    }
    return {};
}

// Compares addresses, as PhaseSlice does, so equal content is not enough.
bool IsChapterPhase(const Chapter& chapter, const ChapterPhase& phase) {
    return std::ranges::any_of(chapter.phases, [&](const ChapterPhase& each) { return &each == &phase; });
}

}  // namespace

// The modes stand in the order of ViewConfig's fields: collection items, suspects, evidence. A
// None for suspects hides their container and leaves the evidence unsorted, since no suspect ids
// come back. A phase not listed here gets None for all three.
QuestTargetResearchView::ViewConfig QuestTargetResearchView::GetViewConfig(PhaseType phase) {
    switch (phase) {
        case PhaseType::CrimeScene: return {ItemViewMode::Photo, ItemViewMode::Profile, ItemViewMode::Photo};
        case PhaseType::Investigation: return {ItemViewMode::Photo, ItemViewMode::Character, ItemViewMode::Photo};
        case PhaseType::Suspects: return {ItemViewMode::Icon, ItemViewMode::None, ItemViewMode::Evidence};
        default: return {};
    }
}

// Fills the board in a fixed order: ShowSuspectItems returns the character ids by which
// ShowEvidenceItems then sorts, so the suspects must come first. A collection whose phase cannot
// be found is built with PhaseType::None and so gets no item pictures, but its location is still
// shown.
void QuestTargetResearchView::BuildBoard(const Chapter& chapter, const Collection& collection) {
    ResearchBoardTilts tilts;
    const ChapterPhase* phase = chapter.FindPhase(collection.phaseIndex);
    const ViewConfig config = GetViewConfig(phase ? phase->type : PhaseType::None);
    ShowCollectionItems(collection, config.collectionItemViewMode);
    // The collection's own pictures are already in the list at this point and keep their angle;
    // only the suspects and evidence added after it are tilted.
    const size_t firstPicture = m_dynamicObjectList.size();
    const std::vector<std::string> suspects =
        ShowSuspectItems(chapter, phase ? phase->type : PhaseType::None, config.suspectItemViewMode);
    ShowEvidenceItems(chapter, collection, suspects, config.evidenceItemViewMode);
    // Tilts are dealt out in list order, from a generator made anew for each build, so the same
    // pictures in the same order get the same angles again.
    for (size_t i = firstPicture; i < m_dynamicObjectList.size(); ++i) Tilt(m_dynamicObjectList[i], tilts);

    if (!collection.location.empty()) {
        ShowLocationPicture(collection.location);
        return;
    }
    // A collection without a location borrows one: that of the quest behind the last non-final
    // item of the chapter's crime scene phase. If any link of that chain is missing, the location
    // image stays as it is.
    Log::Warning("Missing location in collection {}", collection.id);
    const auto crimeScene = std::ranges::find(chapter.phases, PhaseType::CrimeScene, &ChapterPhase::type);
    if (crimeScene == chapter.phases.end()) return;
    const std::vector<const CollectionItem*> items = GetCollectionItems(chapter, *crimeScene);
    if (items.empty()) return;
    if (const quillby::Quest* reveal = chapter.TryFindQuest(items.back()->questId))
        ShowLocationPicture(reveal->locationId);
}

// Finds the collection holding an item that the quest, or a later quest in its chain, unlocks. If
// grind quest 10 rewards no items, its first next quest 11 is tried, and so on; if 12 is the first
// with items, the collection with an item of questId 12 is returned. The pointer leads into the
// chapter's own data.
const Collection* QuestTargetResearchView::ResolveCollection(const Chapter* chapter, const quillby::Quest& quest) {
    if (!chapter) return nullptr;
    const quillby::Quest* current = &quest;
    const auto hasItems = [](const quillby::Quest& q) { return q.rewards && !q.rewards->items.empty(); };
    // A grind quest is walked when it has no rewards or no items among them. Any other quest is
    // walked only when it has rewards without items; with no rewards at all it is looked up by its
    // own id.
    const bool walk = quest.type == QuestType::Grind ? !hasItems(quest) : quest.rewards && quest.rewards->items.empty();
    if (walk) {
        // A chain that runs out, or comes back on itself, finds no collection.
        std::vector<int> seen;
        while (current && !hasItems(*current)) {
            // The ids already visited stop a loop such as 10, 11, 10 on the second visit to 10.
            // Only the first next quest is followed, so branches are not searched.
            if (std::ranges::find(seen, current->id) != seen.end() || current->nextQuests.empty()) return nullptr;
            seen.push_back(current->id);
            current = chapter->TryFindQuest(current->nextQuests.front());
        }
        // The loop also ends when a next quest's id is not found in the chapter.
        if (!current) return nullptr;
    }
    for (const Collection& collection : chapter->Collections()) {
        if (std::ranges::any_of(collection.items,
                                [&](const CollectionItem& item) { return item.questId == current->id; })) {
            return &collection;
        }
    }
    return nullptr;
}

// Gives the last item of each collection in the phase, in content order. Empty collections add
// nothing, so the result can be shorter than the phase's count. The pointers lead into the chapter
// and must not outlive it.
std::vector<const CollectionItem*> QuestTargetResearchView::GetFinalItems(const Chapter& chapter,
                                                                          const ChapterPhase& phase) {
    std::vector<const CollectionItem*> items;
    if (!IsChapterPhase(chapter, phase)) return items;
    for (const Collection& collection : PhaseSlice(chapter, phase)) {
        if (!collection.items.empty()) items.push_back(&collection.items.back());
    }
    return items;
}

std::vector<const CollectionItem*> QuestTargetResearchView::GetCollectionItems(const Chapter& chapter,
                                                                               const ChapterPhase& phase) {
    std::vector<const CollectionItem*> items;
    if (!IsChapterPhase(chapter, phase)) return items;
    for (const Collection& collection : PhaseSlice(chapter, phase)) {
        for (const CollectionItem& item : collection.items) {
            // What is final is decided by IsFinalItem here, not by position as in GetFinalItems.
            if (!collection.IsFinalItem(item.id)) items.push_back(&item);
        }
    }
    return items;
}

std::vector<const CollectionItem*> QuestTargetResearchView::GetKeyEvidenceItems(const Chapter&,
                                                                                const Collection& collection) {
    std::vector<const CollectionItem*> items;
    const ProgressionConfiguration* progression = StoryQuests::Progression();
    if (!progression) return items;
    for (const int id : collection.keyEvidenceItems) {
        // An id must be known to both the content database, which supplies the picture, and the
        // progression, which supplies the item; otherwise it is left out. The order of
        // keyEvidenceItems is kept.
        if (!ContentDatabase::FindCollectionItem(id)) continue;
        if (const CollectionItem* item = progression->FindCollectionItem(id)) items.push_back(item);
    }
    return items;
}

// Slots are filled in item order, with final items taking none. Five items with one final, on six
// slots, fill slots 0 to 3 and switch off 4 and 5.
void QuestTargetResearchView::ShowCollectionItems(const Collection& collection, ItemViewMode viewMode) {
    size_t slot = 0;
    for (const CollectionItem& item : collection.items) {
        if (collection.IsFinalItem(item.id)) continue;
        // Items beyond the last slot are skipped before a picture is made, so none is left without
        // a parent.
        if (slot < m_itemIcons.size()) {
            // A slot that an earlier, smaller collection left empty is in use again.
            m_itemIcons[slot]->SetActive(true);
            if (const Ref<SceneObject> picture = GetItemIcon(item, viewMode)) {
                picture->GetTransform()->SetParent(m_itemIcons[slot], Keep::Local);
            }
        }
        // The slot is used up even if no picture could be made, so the items after it keep their
        // places.
        ++slot;
    }
    for (size_t i = slot; i < m_itemIcons.size(); ++i) m_itemIcons[i]->SetActive(false);
}

// Shows the final items of the phase before the current one and returns their character ids in the
// same order. An item without a character adds no id.
std::vector<std::string> QuestTargetResearchView::ShowSuspectItems(const Chapter& chapter, PhaseType currentPhase,
                                                                   ItemViewMode viewMode) {
    std::vector<std::string> suspects;
    if (viewMode == ItemViewMode::None) {
        if (m_suspectContainer) m_suspectContainer->SetActive(false);
        return suspects;
    }
    const auto phase = std::ranges::find(chapter.phases, currentPhase, &ChapterPhase::type);
    // The first phase has nothing before it, so std::prev must not be reached with begin.
    if (phase == chapter.phases.end() || phase == chapter.phases.begin()) {
        Log::Warning("Failed to resolve previous chapter phase!");
        return suspects;
    }
    const std::vector<const CollectionItem*> finals = GetFinalItems(chapter, *std::prev(phase));
    for (const CollectionItem* item : finals) {
        if (!item->characterId.empty()) suspects.push_back(item->characterId);
        if (const Ref<SceneObject> picture = GetItemIcon(*item, viewMode)) {
            picture->GetTransform()->SetParent(m_suspectContainer, Keep::Local);
        }
    }
    if (m_suspectContainer) m_suspectContainer->SetActive(!finals.empty());
    return suspects;
}

// In Evidence mode the candidates are the collection's key evidence; in the other modes they are
// the final items of the collection's own phase. Of these, only items whose quest is completed are
// pinned.
void QuestTargetResearchView::ShowEvidenceItems(const Chapter& chapter, const Collection& collection,
                                                const std::vector<std::string>& suspectIds, ItemViewMode viewMode) {
    if (viewMode == ItemViewMode::None) return;
    std::vector<const CollectionItem*> candidates;
    if (viewMode == ItemViewMode::Evidence) {
        candidates = GetKeyEvidenceItems(chapter, collection);
    } else if (const ChapterPhase* phase = chapter.FindPhase(collection.phaseIndex)) {
        candidates = GetFinalItems(chapter, *phase);
    }
    std::erase_if(candidates, [](const CollectionItem* item) { return !StoryQuests::IsCompleted(item->questId); });
    if (!suspectIds.empty()) {
        // Evidence follows the order of the suspects, and items tied to no listed suspect get -1
        // and so come first. With suspects A and B, candidates of B, C and A sort as C (-1), A
        // (0), B (1).
        const auto position = [&](const CollectionItem* item) {
            const auto found = std::ranges::find(suspectIds, item->characterId);
            return found != suspectIds.end() ? std::distance(suspectIds.begin(), found) : -1;
        };
        std::ranges::sort(candidates, {}, position);
    }
    for (const CollectionItem* item : candidates) {
        if (const Ref<SceneObject> picture = GetItemIcon(*item, viewMode)) {
            picture->GetTransform()->SetParent(m_evidenceContainer, Keep::Local);
        }
    }
}

// Makes one picture and enters it in m_dynamicObjectList, the list that CleanUp destroys and
// BuildBoard tilts from. The caller gives it its parent. The result is null when the mode, a
// missing template or a missing character leaves nothing to show.
Ref<SceneObject> QuestTargetResearchView::GetItemIcon(const CollectionItem& item, ItemViewMode viewMode) {
    const Ref<CollectionItemData> data = ContentDatabase::FindCollectionItem(item.id);
    Ref<SceneObject> picture;
    const auto photo = [this](Ref<Sprite> icon) -> Ref<SceneObject> {
        if (!m_caseItemPhotoTemplate) return nullptr;
        const Ref<UIView> view = Instantiate(m_caseItemPhotoTemplate);
        // Without an icon the photo is still made and keeps the template's own content.
        if (icon) view->SetTagContent("icon", icon);
        return view->GetSceneObject();
    };
    switch (viewMode) {
        case ItemViewMode::Icon:
            if (data && data->HasIconTemplate()) {
                picture = CollectionItemData::GetInterrogationReactionIcon(data);
            } else {
                // Items without an icon template get a bare image built by hand, with the
                // placeholder sprite when the data or its icon is missing.
                picture = SceneObject::Create<RectTransform>(fmt::format("Item{}", item.id));
                const Ref<Image> image = picture->AddComponent<Image>();
                const Ref<Sprite> icon =
                    data && data->Icon() ? data->Icon() : GameData::Get()->collectionItemPlaceholderIcon;
                image->SetSprite(icon);
                image->SetNativeSize();
            }
            break;
        case ItemViewMode::Profile:
            if (!item.characterId.empty() && m_suspectProfileTemplate) {
                const Ref<SuspectProfileView> profile = Instantiate(m_suspectProfileTemplate, m_suspectContainer);
                profile->SetSuspect(&item);
                picture = profile->GetSceneObject();
            }
            break;
        case ItemViewMode::Character:
            if (!item.characterId.empty()) {
                if (const Ref<CharacterData> character = ContentDatabase::FindCharacter(item.characterId)) {
                    picture = photo(character->Icon());
                }
            }
            break;
        case ItemViewMode::Photo:
        // Unknown item data still gives a photo, unlike an unknown character above, which gives no
        // picture.
        case ItemViewMode::Evidence: picture = photo(data ? data->Icon() : nullptr); break;
        case ItemViewMode::None: break;
    }
    if (picture) m_dynamicObjectList.push_back(picture);
    return picture;
}

void QuestTargetResearchView::Tilt(Ref<SceneObject> picture, ResearchBoardTilts& tilts) {
    // A missing picture takes no draw, so the next one gets the tilt it would have had.
    if (!picture) return;
    const int degrees = tilts.Next();
    picture->GetTransform()->SetLocalAngle(static_cast<float>(degrees));
}

void QuestTargetResearchView::ShowLocationPicture(const std::string& locationId) {
    const Ref<LocationData> location = ContentDatabase::FindLocation(locationId);
    if (!location) {
        Log::Warning("Missing location: {}", locationId);
        return;
    }
    if (m_locationImage) m_locationImage->SetSprite(location->Picture());
}

}  // namespace quillby::game
