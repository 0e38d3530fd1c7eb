// What the level completed popup shows of what the level brought: the reward tiles, the case's piece of evidence or
// the special consumables beside them, and the tokens' multiplier.

#include "game/level_ui/popups/level_completed_popup.h"

#include <set>

#include "engine/render/line_renderer.h"
#include "engine/ui/rect_transform.h"
#include "game/content/content_database.h"
#include "game/content/data/consumable_data.h"
#include "game/content/game_data.h"
#include "game/content/localization/localizer.h"
#include "game/content/story/collection_data.h"
#include "game/content/story/quest_data.h"
#include "game/flow_api/level_flow.h"
#include "game/widgets/reward_item_view.h"
#include "shared/config/story/progression_configuration.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {

namespace {

// RewardMode, InitRewards and ShowSpecialConsumables share this test, so a consumable kept out of
// the ordinary tiles is the same one that the special section picks up.
bool IsSpecial(const ConsumableBalance& consumable) {
    return std::ranges::count(LevelCompletedPopup::SPECIAL_CONSUMABLES, consumable.type) > 0;
}

}  // namespace

// If quests 1 and 2 have no items and quest 3 has items 40 and 41, the walk 1, 2, 3 returns 40.
// The start is in the visited set from the outset, so a chain 1, 2, 1 stops at the second 1
// instead of looping forever. A quest with items of its own answers without a call to findQuest.
std::optional<int> LevelCompletedPopup::GrindRewardItem(const quillby::Quest& quest,
                                                        const std::function<const quillby::Quest*(int)>& findQuest) {
    std::set<int> visited{quest.id};
    const quillby::Quest* current = &quest;
    while (current->RewardItems().empty()) {
        if (current->nextQuests.empty()) return std::nullopt;
        const int next = current->nextQuests.front();
        if (!visited.insert(next).second) return std::nullopt;
        current = findQuest(next);
        if (!current) return std::nullopt;
    }
    return current->RewardItems().front();
}

// Worked out afresh on each call from the content, the flow and m_levelRewards, so all three must
// be set before the answer holds. For a story quest the star system wins over whatever the quest
// brings; special consumables count only when there is no such quest.
LevelCompletedPopup::CaseRewardMode LevelCompletedPopup::RewardMode() const {
    if (const quillby::Quest* quest = SagaQuest()) {
        // The content can force the star system on or off; the loaded game is only the default,
        // and no loaded game means off.
        if (GetContentValue("isStarSystem", LoadedMetaGame() && LoadedMetaGame()->IsStarSystem()))
            return CaseRewardMode::RewardWithStar;
        // A grind quest with a grindAmount of 0 is judged by its items below, like any other
        // quest.
        if (quest->type == QuestType::Grind && quest->grindAmount > 0) return CaseRewardMode::RewardWithGrindItem;
        if (quest->RewardItems().empty()) return CaseRewardMode::RewardOnly;
        const int item = quest->RewardItems().front();
        const Collection* collection = GameData::Get()->GetProgressionConfig()->FindCollectionForItem(item);
        // The item that finishes its collection gets the grind layout, since ShowQuestItem shows
        // both as a lead; an item in no collection counts as a plain case item.
        return collection && collection->IsFinalItem(item) ? CaseRewardMode::RewardWithGrindItem
                                                           : CaseRewardMode::RewardWithCaseItem;
    }
    return std::ranges::any_of(m_levelRewards.consumables, IsSpecial) ? CaseRewardMode::RewardWithSpecialConsumable
                                                                      : CaseRewardMode::RewardOnly;
}

// Where the ordinary tiles go. Beside special consumables they move to the secondary container, as
// ShowSpecialConsumables fills m_rewardContainerSpecialConsumable itself. In star mode
// CoAnimateCoinsToHUD later looks for its tile in the container given here.
Ref<RectTransform> LevelCompletedPopup::RewardContainer() const {
    switch (RewardMode()) {
        case CaseRewardMode::RewardWithCaseItem: return m_rewardContainerCaseItem;
        case CaseRewardMode::RewardWithGrindItem: return m_rewardContainerGrindItem;
        case CaseRewardMode::RewardWithSpecialConsumable: return m_secondaryRewardContainer;
        case CaseRewardMode::RewardWithStar: return m_rewardContainerStar;
        default: return m_rewardContainer;
    }
}

// Tiles are made only here, so that each one is recorded in m_rewardViews and the next InitRewards
// can destroy it.
Ref<RewardItemView> LevelCompletedPopup::AddTile(Ref<RewardItemView> tileTemplate, Ref<RectTransform> container) {
    const Ref<RewardItemView> tile = Instantiate(tileTemplate, container);
    m_rewardViews.push_back(tile);
    return tile;
}

// A level that brought nothing shows nothing, and keeps nothing of a level shown before.
void LevelCompletedPopup::InitRewards() {
    // A view may already be gone, hence the check. m_tokenMultiplierRewardViews refers to some of
    // the same tiles, so it is emptied along with them.
    for (const Ref<UIView>& view : m_rewardViews) {
        if (view) Destroy(view->GetSceneObject());
    }
    m_rewardViews.clear();
    m_tokenMultiplierRewardViews.clear();
    m_levelRewards = {};

    const std::optional<MetaGameRewards> rewards = m_levelFlow ? m_levelFlow->LevelCompletionRewards() : std::nullopt;
    if (!rewards) return;
    // Stored before RewardContainer is called, because RewardMode looks in m_levelRewards for
    // special consumables. Event progress gets tiles below but is not kept in m_levelRewards.
    m_levelRewards.consumables = rewards->consumables;
    m_levelRewards.items = rewards->items;

    const Ref<RectTransform> container = RewardContainer();
    for (const ConsumableBalance& consumable : rewards->consumables) {
        if (!IsSpecial(consumable)) AddTile(m_rewardItemTemplate, container)->SetConsumable(consumable);
    }
    for (const int item : rewards->items) AddTile(m_rewardCollectionItemTemplate, container)->SetCollectionItem(item);
    for (const auto& [eventId, progress] : rewards->eventProgress)
        AddTile(m_rewardItemTemplate, container)->SetEventProgress(eventId, progress);
}

void LevelCompletedPopup::ShowSpecialItems() {
    const CaseRewardMode mode = RewardMode();
    // Exactly one of these five is true, and the others are set to false each time so that a
    // layout shown before does not linger.
    SetTagContent("rewardOnlyVisibility", mode == CaseRewardMode::RewardOnly);
    SetTagContent("rewardWithCaseItemVisibility", mode == CaseRewardMode::RewardWithCaseItem);
    SetTagContent("rewardWithGrindItemVisibility", mode == CaseRewardMode::RewardWithGrindItem);
    SetTagContent("rewardWithSpecialConsumableVisibility", mode == CaseRewardMode::RewardWithSpecialConsumable);
    SetTagContent("rewardWithStarVisibility", mode == CaseRewardMode::RewardWithStar);
    // The star stands where a card or the tokens would: it shows only when neither does.
    SetTagContent("starVisible", mode == CaseRewardMode::RewardOnly || mode == CaseRewardMode::RewardWithStar);

    if (mode == CaseRewardMode::RewardWithStar) {
        if (const auto stars = ContentDatabase::FindConsumable(ConsumableType::Stars))
            SetTagContent("image", stars->Icon());
        SetTagContent("confirm", std::string("STAR_SYSTEM/levelCompleteConfirm"));
        // The trail stays off until CoDisappearWithStar turns it on for the flight.
        if (m_starSystemAnimation.starTrail) m_starSystemAnimation.starTrail->SetEmitting(false);
    } else if (const quillby::Quest* quest = SagaQuest()) {
        ShowQuestItem(*quest);
    } else {
        ShowSpecialConsumables();
    }
}

void LevelCompletedPopup::ShowQuestItem(const quillby::Quest& quest) {
    // The same test as in RewardMode; the two must agree, or the visible section and the tags
    // filled here would not match.
    const bool isGrind = quest.type == QuestType::Grind && quest.grindAmount > 0;
    if (quest.RewardItems().empty() && !isGrind) return;

    const auto progression = GameData::Get()->GetProgressionConfig();
    // For a quest with items this is its first one; only a grind without items of its own looks
    // down the chain.
    const std::optional<int> itemId = GrindRewardItem(quest, [&](int id) { return progression->TryFindQuest(id); });
    if (!itemId) return;
    const Collection* collection = progression->FindCollectionForItem(*itemId);
    const Ref<CollectionData> collectionData = collection ? ContentDatabase::FindCollection(collection->id) : nullptr;
    if (!collectionData) return;

    // A grind takes this branch even when the evidence found is not the last of its collection.
    if (collection->IsFinalItem(*itemId) || isGrind) {
        // The lead that finishes a board, or that a grind works towards, is shown as the conclusion it is.
        const std::string_view fixer = FixerData::FIXED_FIXER_TYPE;
        SetTagContent("title", FixerData::GetLocalizationName(fixer));
        SetTagContent("image", FixerData::GetIcon(fixer));
        // A board may say what its lead is about in words of its own; the fixer's own words are the fallback.
        const std::string lead = QuestData::GetLocalizationRoot(quest.id) + "/lead";
        SetTagContent("description",
                      Localizer::HasLocalization(lead) ? lead : FixerData::GetLocalizationDescription(fixer));
        SetTagContent("itemType", CollectionItemData::GetLocalizationFinalItemHeader(collection->type));
        // A lead is no numbered piece of evidence and carries no tag.
        SetTagContent("tag", false);
        SetTagContent("hasItemNumber", false);
        return;
    }

    // Without item data the piece still shows, with the placeholder icon and the collection's own
    // item type.
    const Ref<CollectionItemData> item = ContentDatabase::FindCollectionItem(*itemId);
    const Ref<Sprite> icon = item ? item->Icon() : nullptr;
    SetTagContent("image", icon ? icon : GameData::Get()->collectionItemPlaceholderIcon);
    const auto entry = std::ranges::find(collection->items, *itemId, &CollectionItem::id);
    const CollectionItemTag tag = entry != collection->items.end() ? entry->tag : CollectionItemTag::None;
    SetTagContent("tag", tag != CollectionItemTag::None);
    if (tag != CollectionItemTag::None)
        SetTagContent("tagLabel", Localizer::Localize(CollectionItemData::GetLocalizationTag(tag)));
    SetTagContent("title", CollectionItemData::GetLocalizationName(*itemId));
    SetTagContent("description", CollectionItemData::GetLocalizationDescription(*itemId));
    const CollectionItemType type =
        item && item->ItemType() != CollectionItemType::None ? item->ItemType() : collection->itemType;
    SetTagContent("itemType", CollectionItemData::GetLocalizationItemHeader(type));
    // The number is one past the count collected: a count of 4 gives number 5.
    SetTagContent("itemNumber",
                  static_cast<int64_t>(LoadedMetaGame()->GetCollectionItemsCollected(collection->id) + 1));
    SetTagContent("hasItemNumber", true);
}

void LevelCompletedPopup::ShowSpecialConsumables() {
    // Outside the Secrets state the multiplier is dropped, which leaves CoAnimateTokenMultiplier
    // nothing to do.
    m_tokenMultiplier = m_levelFlow && m_levelFlow->GameState() == meta::GameState::Secrets
                            ? m_levelFlow->TokenMultiplier()
                            : std::nullopt;
    // The doubled mark comes with the multiplier's animation, and never for tokens that were not multiplied.
    SetTagContent("scoreHasMultiplier", false);
    for (const ConsumableBalance& consumable : m_levelRewards.consumables) {
        if (!IsSpecial(consumable)) continue;
        const Ref<RewardItemView> tile = AddTile(m_rewardItemTemplate, m_rewardContainerSpecialConsumable);
        if (m_tokenMultiplier && meta::EventTokenMultiplier::AffectsConsumable(consumable.type)) {
            const int multiplier = m_tokenMultiplier->multiplier;
            // The amount is taken as already multiplied, so the tile starts from the amount before
            // that: 30 tokens at multiplier 3 show as 10 until the animation. A multiplier of 0
            // shows 0 rather than dividing by zero.
            tile->SetConsumable({consumable.type, multiplier == 0 ? 0 : consumable.amount / multiplier});
            m_tokenMultiplierRewardViews.push_back(tile);
        } else {
            tile->SetConsumable(consumable);
        }
        SetTagContent("title", ConsumableData::GetLocalizationName(consumable.type));
        SetTagContent("description", ConsumableData::GetLocalizationDescription(consumable.type));
    }
}

void LevelCompletedPopup::AnimateTokenMultiplier() {
    RunRoutine(this, CoAnimateTokenMultiplier());
}

Steps LevelCompletedPopup::CoAnimateTokenMultiplier() {
    // Without multiplied tiles the clip's call ends here, and the mark stays hidden.
    if (m_tokenMultiplierRewardViews.empty() || !m_tokenMultiplier) co_return;
    SetTagContent("scoreHasMultiplier", true);
    SetTagContent("tokenMultiplier", static_cast<int64_t>(m_tokenMultiplier->multiplier));
    // The tiles are all started first and then waited for together, so they animate side by side.
    std::vector<Routine> animations;
    for (const Ref<RewardItemView>& tile : m_tokenMultiplierRewardViews) {
        if (tile) animations.push_back(tile->AnimateTokenMultiplier(*m_tokenMultiplier));
    }
    co_yield Co::Wait(std::move(animations));
}

}  // namespace quillby::game
