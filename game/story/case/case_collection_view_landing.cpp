// What lands on a board of the case file and what a full board gives: items and fixers flown in, the research, and
// the reward of a board put together.

#include "game/content/story/collection_data.h"
#include "game/flow_api/game_flow.h"
#include "game/story/case/case_collection_view.h"
#include "game/story/case/case_item_view.h"
#include "game/story/case/case_popup.h"
#include "game/widgets/reward_popup.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {

// Landing

void CaseCollectionView::Deduct(int itemId) {
    // An id without a tile on this board changes nothing and leaves no entry in m_deductedItems.
    const auto tile = std::ranges::find_if(m_itemViews, [itemId](const auto& view) { return view->Id() == itemId; });
    if (tile == m_itemViews.end()) return;
    (*tile)->Deduct(1);
    // The set holds an id once however often it is deducted, although each call takes one more off
    // the tile. Gain removes the entry again.
    m_deductedItems.insert(itemId);
    UpdateCompletedState();
}

// Fixers are remembered by type alone, without their amount. The final tile is handed m_isFinished
// as it stood before UpdateCompletedState runs below.
void CaseCollectionView::DeductFixer(const ConsumableBalance& fixer) {
    if (!m_finalItemView) return;
    m_finalItemView->DeductFixer(fixer, m_isFinished);
    m_deductedFixers.insert(fixer.type);
    UpdateCompletedState();
}

Ref<RectTransform> CaseCollectionView::GetItemTweenTarget(int itemId) const {
    const auto tile = std::ranges::find_if(m_itemViews, [itemId](const auto& view) { return view->Id() == itemId; });
    return tile == m_itemViews.end() ? nullptr : RectTransform::Of((*tile)->GetSceneObject());
}

Ref<RectTransform> CaseCollectionView::GetFixerTweenTarget(std::string_view fixerType) const {
    return m_finalItemView ? m_finalItemView->GetFixerTweenTarget(fixerType) : nullptr;
}

// The bookkeeping is done in the call itself and only the animation runs as a routine. An unknown
// id returns an empty routine before any state is touched. The collected and found looks are taken
// off after UpdateCompletedState, so these values stand whatever it has just shown.
Routine CaseCollectionView::Gain(int itemId) {
    const auto tile = std::ranges::find_if(m_itemViews, [itemId](const auto& view) { return view->Id() == itemId; });
    if (tile == m_itemViews.end()) return {};
    m_deductedItems.erase(itemId);
    UpdateCompletedState();
    m_finalItemView->SetCollectedState(false);
    m_finalItemView->SetFoundState(false);
    m_rewardView->SetTagContent("isCollected", false);
    return RunRoutine(this, CoGain(*tile));
}

// Gain has refreshed the state before it makes this routine, so m_isCollected here already counts
// the landing item.
Steps CaseCollectionView::CoGain(Ref<CaseItemView> tile) {
    if (m_isCollected) {
        SetTagContent("isCollected", false);
        m_finalItemView->SetCollectedState(false);
        m_rewardView->SetTagContent("isCollected", false);
    }
    co_yield Co::Wait(tile->Gain(1));
    // The flag is read again after the tile's animation. Only a board hosted by a case popup goes
    // on to the research; elsewhere the gain ends with the tile.
    if (m_isCollected && HostingCasePopup()) co_yield Co::Wait(StartResearch());
}

Routine CaseCollectionView::GainFixer(const ConsumableBalance& fixer) {
    if (!m_finalItemView) return {};
    m_deductedFixers.erase(fixer.type);
    m_finalItemView->SetFoundState(false);
    return RunRoutine(this, CoGainFixer(fixer));
}

// The fixer comes by value because the routine goes on across waits, when a reference to the
// caller's balance might no longer hold.
Steps CaseCollectionView::CoGainFixer(ConsumableBalance fixer) {
    // Only the finished look goes; m_isFinished keeps its value.
    if (m_isFinished) SetTagContent("isFinished", false);
    co_yield Co::Wait(m_finalItemView->GainFixer(std::move(fixer)));
}

// Research and finishing

void CaseCollectionView::PrepareStartResearch() {
    // Only looks change here: m_isCollected and m_isFinished stay as they are.
    SetTagContent("isCollected", false);
    if (m_finalItemView) {
        m_finalItemView->SetCollectedState(false);
        m_finalItemView->SetFoundState(false);
    }
    if (m_rewardView) m_rewardView->SetTagContent("isCollected", false);
}

Routine CaseCollectionView::StartResearch() {
    return RunRoutine(this, CoStartResearch());
}

// Pulses the item tiles in turn, then follows the final quest. A grind quest hands over to the
// final tile's research and ends there; any other, or none, finishes the board at once.
Steps CaseCollectionView::CoStartResearch() {
    m_isFinished = false;
    // The loop waits between tiles, so it walks a copy: a change to m_itemViews during a wait
    // would break its iterators. With five tiles besides the final one the pulses take 5 x 0.2 = 1
    // second.
    for (const Ref<CaseItemView>& tile : std::vector(m_itemViews)) {
        if (!tile || m_collection.IsFinalItem(tile->Id())) continue;
        tile->Pulse();
        co_yield Co::Wait(0.2f);
    }
    const Quest* quest = FinalQuest(m_collection);
    if (quest && quest->type == QuestType::Grind) {
        // Where a subclass allows it, a grind of 0 ends the routine here, with neither the final
        // tile's research nor Finish started. The base class answers false, so there a grind of 0
        // is researched like any other.
        if (quest->grindAmount < 1 && ShouldAutoCompleteZeroGrind()) co_return;
        co_yield Co::Wait(m_finalItemView->StartResearch());
        co_return;
    }
    co_yield Co::Wait(Finish());
    if (const Ref<CasePopup> popup = HostingCasePopup()) co_yield Co::WaitOrContinue(popup->PostFinishCollection());
}

Routine CaseCollectionView::Finish() {
    return RunRoutine(this, CoFinish());
}

// The completed state is refreshed only after the final tile's animation has ended, or straight
// away without such a tile.
Steps CaseCollectionView::CoFinish() {
    if (m_finalItemView) co_yield Co::Wait(m_finalItemView->Finish());
    UpdateCompletedState();
}

// Shows the board with its items together and the final step still open: the board itself is
// tagged collected, the reward box is not.
void CaseCollectionView::SetUnfinished() {
    m_isFinished = false;
    SetTagContent("isFinished", false);
    if (m_finalItemView) m_finalItemView->SetUnfinished();
    SetTagContent("isCollected", true);
    if (m_rewardView) m_rewardView->SetTagContent("isCollected", false);
}

void CaseCollectionView::SetScale(float scale) {
    for (const Ref<CaseItemView>& tile : m_itemViews) tile->GetTransform()->SetLocalScale(scale);
    if (m_rewardView) m_rewardView->GetTransform()->SetLocalScale(scale);
    // The height is worked out from the original one, not the present one, so repeated calls don't
    // add up: with an original height of 200, a scale of 0.5 gives 100 each time. The width stays.
    if (const Ref<RectTransform> rect = RectTransform::Of(GetSceneObject())) {
        rect->SetSizeDelta({rect->SizeDelta().x, m_originalHeight * scale});
    }
}

// The reward popup of a board put together; the map's input comes back when it closes.
void CaseCollectionView::Claim() {
    UpdateCompletedState();
    const Ref<CasePopup> casePopup = HostingCasePopup();
    // The popup is only hidden for now; the release callback below closes it.
    if (casePopup) casePopup->GetSceneObject()->SetActive(false);
    WorldMap::SetInputEnabled(false, std::string(COLLECTION_REWARD_FLOW_LOCK));
    const Ref<IGameFlow> gameFlow = IGameFlow::Current();
    const bool secrets = gameFlow && gameFlow->GameState() == meta::GameState::Secrets;
    const Ref<RewardPopup> popup = PopupHost::Show<RewardPopup>(
        secrets ? "secrets" : "", {{"title", CollectionData::GetLocalizationName(m_collection.id)},
                                   {"description", "COLLECTION/combinedDescription"}});
    // The lock must be released under the same name that took it. The callback holds its own
    // reference to the case popup, as it may run long after Claim has returned.
    const Callback<> release = {this, [casePopup] {
                                    WorldMap::SetInputEnabled(true, std::string(COLLECTION_REWARD_FLOW_LOCK));
                                    if (casePopup) casePopup->Close();
                                }};
    // Without a reward screen to wait for, the map's input comes back at once.
    if (popup) {
        popup->onClose.push_back(release);
    } else {
        release();
    }
    // With a reward popup on screen, listeners hear of the claim as soon as it is shown, not when
    // it closes.
    OnClaimed(this);
}

}  // namespace quillby::game
