/*
 * Builds one evidence board and answers the taps on it. SetCollection orders the items, fills the
 * tiles and the reward box, then lets UpdateCompletedState derive whether research is due or the
 * board is finished. A tap opens an info popup for a found item and a tooltip for a locked one;
 * the final tile can also close the case file and point at the quest that finishes the board.
 * Views are reused between collections, so their handlers must match the collection now shown.
 * Tooltips share one holder and are dropped when a popup opens.
 */
#include "game/story/case/case_collection_view.h"

#include <algorithm>

#include "engine/ui/controls/button.h"
#include "game/backend/case_collections.h"
#include "game/backend/player.h"
#include "game/content/content_database.h"
#include "game/content/localization/localizer.h"
#include "game/content/story/collection_data.h"
#include "game/flow_api/game_flow.h"
#include "game/services/analytics/analytics.h"
#include "game/services/game_events.h"
#include "game/story/case/case_item_info_popup.h"
#include "game/story/case/case_item_view.h"
#include "game/story/case/case_popup.h"
#include "game/story/case/reward_item_tooltip.h"
#include "game/story/quest_hotspot.h"
#include "game/story/quest_list_view.h"
#include "game/story/quest_view.h"
#include "game/tutorial/ftue.h"
#include "game/tutorial/hint_arrow.h"
#include "shared/meta/managers/collection_manager.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {

COMPONENT(CaseCollectionView);

const Quest* CaseCollectionView::FinalQuest(const quillby::Collection& collection) {
    // The final quest belongs to the last item in the configured order, whatever order the tiles
    // are sorted in. The result is null for a board without items.
    return collection.items.empty() ? nullptr : CurrentProgression().TryFindQuest(collection.items.back().questId);
}

void CaseCollectionView::Describe(Fields<CaseCollectionView>& fields) {
    fields.Base<BaseCaseCollectionView>();
    FIELD(m_itemContainer);
    FIELD(m_caseItemTemplate);
    FIELD(m_caseFinalItemTemplate);
    FIELD(m_rewardTemplate);
    FIELD(m_lockedItemTooltip);
    FIELD(m_rewardItemTooltip);
    FIELD(m_secretsRewardItemTooltip);
    METHOD(Claim);
    METHOD(ResearchButtonClicked);
}

void CaseCollectionView::OnAwake() {
    BaseCaseCollectionView::OnAwake();
    if (const Ref<RectTransform> rect = RectTransform::Of(GetSceneObject())) m_originalHeight = rect->Size().y;
}

void CaseCollectionView::OnStart() {
    BaseCaseCollectionView::OnStart();
    EventManager::Register<KorvelEvents::PopupOpened>(this, &CaseCollectionView::PopupOpened);
}

void CaseCollectionView::PopupOpened() {
    DisposeTooltip();
}

Ref<CasePopup> CaseCollectionView::HostingCasePopup() const {
    return m_casePopup ? m_casePopup->GetComponent<CasePopup>() : nullptr;
}

// Building the board

void CaseCollectionView::SetCollection(Ref<Popup> casePopup, const quillby::Collection& collection,
                                       PhaseType casePhase) {
    // A popup without a CasePopup component is dropped; the board is then marked as not
    // interactable and HostingCasePopup returns null.
    m_casePopup = casePopup && casePopup->GetComponent<CasePopup>() ? casePopup : nullptr;
    m_collection = collection;
    m_casePhase = casePhase;
    m_data = ContentDatabase::FindCollection(collection.id);
    // The throw comes after the collection and phase were replaced but before a tile is touched.
    if (!m_data) throw std::runtime_error(fmt::format("Missing collection data: {}", collection.id));

    const std::vector<CollectionItem> items = ItemsInOrder(collection);
    ShowItemTiles(items);

    SetTagContent("finalItemName",
                  casePhase != PhaseType::None
                      ? Localizer::Localize(CollectionItemData::GetLocalizationFinalItemType(collection.type))
                      : std::string());

    ShowRewardBox(collection);
    // Runs after the tiles and the reward box are in place, because it writes the state onto those
    // views. The final tile, used without a null check below, also exists from ShowItemTiles on.
    UpdateCompletedState();

    const bool interactable = static_cast<bool>(m_casePopup);
    SetTagContent("interactable", interactable);
    m_finalItemView->SetTagContent("interactable", interactable);
    m_unfinishedCollectionStartLevel = GetUnfinishedCollectionStartLevel(collection);
}

// The items in the order the board shows them: those found first, as the meta-game sorts them, and the final item
// last.
std::vector<CollectionItem> CaseCollectionView::ItemsInOrder(const quillby::Collection& collection) {
    std::vector<CollectionItem> items = collection.items;
    std::ranges::sort(items, meta::CollectionItemSorting(CurrentMetaGame().State().CompletedQuestsFor(collection.id)));
    if (const CollectionItem* final = collection.FinalItem(); final && !items.empty()) {
        const auto at = std::ranges::find(items, final->id, &CollectionItem::id);
        // The final item trades places with the one sorted last, so [A, F, B] with F as the final
        // item becomes [A, B, F].
        if (at != items.end()) std::iter_swap(at, items.end() - 1);
    }
    return items;
}

void CaseCollectionView::ShowItemTiles(const std::vector<CollectionItem>& items) {
    // Tiles are kept for reuse; a board with fewer items hides the spare ones.
    m_itemViews.clear();
    // The last item gets the final tile, so 5 items use 4 ordinary tiles. The empty case is tested
    // first because size() - 1 would wrap around.
    const size_t itemCount = items.empty() ? 0 : items.size() - 1;
    for (size_t i = 0; i < itemCount; ++i) {
        if (i == m_itemTiles.size()) m_itemTiles.push_back(Instantiate(m_caseItemTemplate, m_itemContainer));
        const Ref<CaseItemView> tile = m_itemTiles[i];
        tile->GetSceneObject()->SetActive(true);
        SetItemTile(tile, items[i]);
        // Holds the views in use, in board order with the final tile at the end, as opposed to
        // m_itemTiles, which also keeps the spare ones. TriggerItemClick indexes this list.
        m_itemViews.push_back(tile);
    }
    for (size_t i = itemCount; i < m_itemTiles.size(); ++i) m_itemTiles[i]->GetSceneObject()->SetActive(false);

    m_finalItem = items.empty() ? nullptr : ContentDatabase::FindCollectionItem(items.back().id);
    if (!m_finalItemView) {
        m_finalItemView = Instantiate(m_caseFinalItemTemplate, m_itemContainer);
        for (const Ref<Button>& button : m_finalItemView->GetComponentsInChildren<Button>(Inactive::Include)) {
            // Added once, at creation: FinalItemClicked reads the final item and the state flags
            // when the tap comes, so the handler stays right after another collection is set.
            button->Clicked.Add(this, &CaseCollectionView::FinalItemClicked);
        }
    }
    // Tiles created after the final one would otherwise follow it. ShowRewardBox makes the same
    // call later, which puts the box behind the final tile.
    m_finalItemView->GetTransform()->SetAsLastSibling();
    if (m_finalItem) {
        m_finalItemView->SetFinalItem(m_finalItem, m_collection);
        m_itemViews.push_back(m_finalItemView);
    }
}

// The box's tooltip opens from its button, when the tutorial lets it.
void CaseCollectionView::ShowRewardBox(const quillby::Collection& collection) {
    if (!m_rewardView) m_rewardView = Instantiate(m_rewardTemplate, m_itemContainer);
    const Ref<Button> rewardButton = m_rewardView->GetComponentInChildren<Button>(Inactive::Include);
    // The box is reused, so the previous collection's handler has to go before a new one is added,
    // or a single tap would run both.
    if (rewardButton) rewardButton->Clicked.Clear();
    const ProgressionRewardBox& box = ChooseRewardBox(collection);
    if (rewardButton) {
        // The reward box is captured by value because the handler outlives this call and must not
        // depend on the reference.
        rewardButton->Clicked.Add(this, [this, box] {
            if (FTUE::TryAction(UIAction::None))
                ShowRewardTooltip(box, RectTransform::Of(m_rewardView->GetSceneObject()));
        });
    }
    m_rewardView->GetTransform()->SetAsLastSibling();
}

void CaseCollectionView::SetItemTile(Ref<CaseItemView> tile, const CollectionItem& item) {
    tile->SetCollectionItem(item.id);
    const Ref<Button> button = tile->GetComponentInChildren<Button>(Inactive::Include);
    if (!button) return;
    button->Clicked.Clear();
    const Ref<CollectionItemData> data = ContentDatabase::FindCollectionItem(item.id);
    const Ref<RectTransform> target = RectTransform::Of(tile->GetSceneObject());
    // The handler is picked from the quest's state at this moment, so a tile keeps its locked
    // handler until it is set again.
    if (CurrentMetaGame().HasCompletedQuest(item.questId)) {
        button->Clicked.Add(this, [this, data] { ItemClicked(data); });
    } else {
        button->Clicked.Add(this, [this, data, target] { LockedItemClicked(data, target); });
    }
}

// The board's state, recomputed after every change; deducted items and fixers hold it back.
void CaseCollectionView::UpdateCompletedState() {
    m_isCollected = CaseCollections::IsCollectionCompleted(m_collection.id);
    m_isFinished = CaseCollections::IsCollectionCombined(m_collection.id);
    const Quest* finalQuest = FinalQuest(m_collection);
    // Research needs a final quest of type Grind. With another type, or no quest, the board goes
    // straight from unfinished to finished.
    if (!finalQuest || finalQuest->type != QuestType::Grind) m_isCollected = false;
    // A deducted item cancels both states, a deducted fixer just the finished one. A board with
    // both flags set therefore shows research as due again while a fixer is deducted, but shows
    // neither state while an item is.
    if (!m_deductedItems.empty()) m_isCollected = m_isFinished = false;
    if (!m_deductedFixers.empty()) m_isFinished = false;
    // Finished wins over collected, so the two tags are not set together.
    const bool researchDue = m_isCollected && !m_isFinished;
    SetTagContent("isCollected", researchDue);
    SetTagContent("isFinished", m_isFinished);
    if (m_finalItemView) {
        m_finalItemView->SetCollectedState(researchDue);
        m_finalItemView->SetFoundState(m_isFinished);
    }
    if (m_rewardView) m_rewardView->SetTagContent("isCollected", m_isFinished);
}

// Taps

void CaseCollectionView::ItemClicked(Ref<CollectionItemData> item) {
    // When the tutorial refuses the tap, nothing is shown and nothing is reported.
    if (!FTUE::TryAction(UIAction::None)) return;
    ShowItemInfoPopup(m_data, item);
    if (item) Analytics::Instance()->CaseItemTooltipShown(item->Id());
}

void CaseCollectionView::LockedItemClicked(Ref<CollectionItemData> item, Ref<RectTransform> target) {
    if (!FTUE::TryAction(UIAction::None)) return;
    ShowLockedItemTooltip(m_data, item, m_casePhase, target);
    if (item) Analytics::Instance()->CaseItemTooltipShown(item->Id());
}

void CaseCollectionView::FinalItemClicked() {
    if (!FTUE::TryAction(UIAction::None)) return;
    HandleFinalItemClicked();
    if (m_finalItem) Analytics::Instance()->CaseItemTooltipShown(m_finalItem->Id());
}

void CaseCollectionView::HandleFinalItemClicked() {
    // The same condition as researchDue in UpdateCompletedState, so the tap does what the tile's
    // state announces. An unfinished board without research due falls to the locked tooltip.
    if (m_isCollected && !m_isFinished) {
        ResearchButtonClicked();
    } else if (m_isFinished) {
        ShowItemInfoPopup(m_data, m_finalItem);
    } else {
        ShowLockedItemTooltip(m_data, m_finalItem, m_casePhase, RectTransform::Of(m_finalItemView->GetSceneObject()));
    }
}

void CaseCollectionView::ShowItemInfoPopup(Ref<CollectionData> collectionData, Ref<CollectionItemData> item) {
    const Ref<CaseItemInfoPopup> popup = PopupHost::Show<CaseItemInfoPopup>();
    popup->SetCollectionItem(collectionData, item, std::nullopt);
}

void CaseCollectionView::TriggerItemClick(int index) {
    // Out-of-range indices are ignored: with 4 ordinary tiles and a final one, index 4 is the
    // final tile and 5 does nothing.
    if (index < 0 || index >= static_cast<int>(m_itemViews.size())) return;
    if (const Ref<Button> button = m_itemViews[static_cast<size_t>(index)]->GetComponentInChildren<Button>()) {
        button->InvokeClick();
    }
}

void CaseCollectionView::ResearchButtonClicked() {
    // The case file closes even when no quest can be pointed at below.
    if (const Ref<CasePopup> popup = HostingCasePopup()) popup->Close();
    const Ref<IGameFlow> gameFlow = IGameFlow::Current();
    const Ref<IQuestListView> list = gameFlow ? gameFlow->QuestListView() : nullptr;
    if (!list || m_collection.items.empty()) return;
    const int questId = m_collection.items.back().questId;
    // The quest's view in the list is preferred. Its hotspot is used when there is no view, and
    // with neither no arrow appears.
    if (const Ref<QuestView> view = list->GetQuestView(questId)) {
        HintArrow::Indicate(view->GetSceneObject());
    } else if (const Ref<QuestHotspot> hotspot = list->GetQuestHotspot(questId)) {
        HintArrow::Indicate(hotspot->GetSceneObject());
    }
}

// Tooltips

Ref<SceneObject> CaseCollectionView::ShowTooltip(Ref<SceneObject> tooltipTemplate, Ref<RectTransform> target,
                                                 ContentTable content) {
    const Ref<SceneObject> tooltip = m_tooltip.ShowTooltip(tooltipTemplate, target, std::move(content));
    // Under its tile, the tiles after it would cover it: inside the case file it goes to the file's own layer.
    const Ref<CasePopup> casePopup = HostingCasePopup();
    if (tooltip && casePopup && casePopup->TooltipContainer())
        tooltip->GetTransform()->SetParent(casePopup->TooltipContainer());
    EventManager::Fire<GameEvents::TooltipShown>();
    return tooltip;
}

void CaseCollectionView::ShowLockedItemTooltip(Ref<CollectionData>, Ref<CollectionItemData> item, PhaseType,
                                               Ref<RectTransform> target) {
    const Ref<SceneObject> tooltip = ShowTooltip(m_lockedItemTooltip, target);
    const Ref<UIView> view = tooltip ? tooltip->GetComponent<UIView>() : nullptr;
    if (view && item) {
        // The level builds on the start level that SetCollection stored, so it is right for the
        // collection set last.
        view->SetTagContent("unlockLevel", int64_t{GetLockedItemUnlockLevel(
                                               m_collection, m_unfinishedCollectionStartLevel, item->Id())});
    }
}

Ref<RewardItemTooltip> CaseCollectionView::ShowRewardTooltip(const ProgressionRewardBox& box,
                                                             Ref<RectTransform> target) {
    // The template follows the game state at the time of the call. The result is null when no
    // tooltip appears or its object has no RewardItemTooltip.
    const bool secrets = CurrentMetaGame().GameState() == meta::GameState::Secrets;
    const Ref<SceneObject> tooltip = ShowTooltip(secrets ? m_secretsRewardItemTooltip : m_rewardItemTooltip, target);
    const Ref<RewardItemTooltip> view = tooltip ? tooltip->GetComponent<RewardItemTooltip>() : nullptr;
    if (view) view->ShowRewards(box);
    return view;
}

void CaseCollectionView::DisposeTooltip() {
    m_tooltip.DisposeTooltip();
}

Ref<SceneObject> CaseCollectionView::Tooltip() const {
    return m_tooltip.Tooltip();
}

}  // namespace quillby::game
