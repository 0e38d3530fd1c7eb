// The story moments of a case page: research starts, a board is put together and pays its box, a phase ends.

#include "engine/ui/canvas.h"
#include "game/backend/player.h"
#include "game/flow_api/game_flow.h"
#include "game/services/analytics/analytics.h"
#include "game/story/case/case_collection_view.h"
#include "game/story/case/case_item_info_popup.h"
#include "game/story/case/case_phase_view.h"
#include "game/story/case/case_popup.h"
#include "game/story/case/locked_case_view.h"
#include "game/story/case/normal_case_view.h"
#include "shared/config/master_configuration.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
// Both scrollers and the canvas group are optional parts of the page. The popup around the page
// has its own input switch, so a sequence that must stop all taps also calls BlockPopupInput, and
// EnablePopupInput at its end.
void NormalCaseView::SetPageInput(bool enabled) {
    if (m_canvasGroup) m_canvasGroup->SetInteractable(enabled);
    if (m_collectionScroller) m_collectionScroller->SetAllowScroll(enabled);
    SetCaseScrollerInput(enabled);
}

void NormalCaseView::SetCaseScrollerInput(bool enabled) {
    if (m_casesScroller) m_casesScroller->SetInputEnabled(enabled);
}

void NormalCaseView::BlockPopupInput() {
    if (m_casePopup) m_casePopup->BlockInput();
}

void NormalCaseView::EnablePopupInput() {
    if (m_casePopup) m_casePopup->EnableInput();
}

// Outside Chapter mode a phase cannot be completed while the key quest blocks the secrets.
// CoPostFinishCollection then skips the completion and just gives the input back.
bool NormalCaseView::CanCompletePhase() const {
    return m_mode == CasePopup::Mode::Chapter || !CurrentMetaGame().IsSecretsBlockedByKeyQuest();
}

// Research

Routine NormalCaseView::StartResearch(int collectionId) {
    const Ref<CaseCollectionView> view = FindCollectionView(collectionId);
    if (!view) return {};
    view->PrepareStartResearch();
    const Quest* quest = CaseCollectionView::FinalQuest(view->Collection());
    // Assigned on every start, so a view left from an earlier research is dropped. It is kept just
    // for a board whose final quest is a grind of amount 0, which has nothing to play and is
    // finished by TryAutoCompleteResearch.
    m_autoCompletingResearch = quest && quest->type == QuestType::Grind && quest->grindAmount == 0 ? view : nullptr;
    if (const CasePhase* phase = FindPhaseOf(collectionId)) {
        // The following phase is shown locked for now; CoPhaseCompleted unlocks it once this phase
        // has ended on screen.
        if (const CasePhase* next = NextPhase(*phase); next && next->view) next->view->SetLocked(true);
    }
    return RunRoutine(this, CoStartResearch(view));
}

Steps NormalCaseView::CoStartResearch(Ref<CaseCollectionView> view) {
    // The focus calls and the board's animation start after the page has finished appearing.
    co_yield Co::WaitUntil([this] { return !IsAppearing(); });
    FocusOnCurrentPhase(-1);
    FocusCurrentCollection(-1, nullptr);
    SetPageInput(false);
    BlockPopupInput();
    co_yield Co::Wait(0.2f);
    co_yield Co::Wait(view->StartResearch());
    if (view->ShouldAutoCompleteZeroGrind()) {
        if (const Routine autoComplete = TryAutoCompleteResearch()) {
            // The finishing routine gives the input back at its own end, in
            // CoPostFinishCollection, so this one leaves without doing it.
            co_yield Co::Wait(autoComplete);
            co_return;
        }
    }
    if (ShouldAutoCloseAfterStartResearch()) {
        co_yield Co::Wait(AutoCloseAfterStartResearchDelay());
        CloseCasePopup();
        co_return;
    }
    SetPageInput(true);
    EnablePopupInput();
}

Routine NormalCaseView::TryAutoCompleteResearch() {
    if (!m_autoCompletingResearch) return {};
    // The field is emptied before any work, so a second call finds nothing and returns an empty
    // routine.
    const Ref<CaseCollectionView> pending = std::exchange(m_autoCompletingResearch, nullptr);
    if (!pending->Collection().items.empty()) {
        // The claim comes before FinishCollection, because its later steps read the current phase
        // and the chapter's completion to tell whether a phase has ended.
        CurrentMetaGame().ClaimCompletedQuest(pending->Collection().items.back().questId);
    }
    return FinishCollection(pending->Id());
}

// Finishing a board

Routine NormalCaseView::FinishCollection(int collectionId) {
    FocusCollection(collectionId, false);
    return RunRoutine(this, CoFinishCollection(collectionId));
}

Steps NormalCaseView::CoFinishCollection(int collectionId) {
    SetCaseScrollerInput(false);
    const CasePhase* phase = FindPhaseOf(collectionId);
    const Ref<CaseCollectionView> view = FindCollectionView(collectionId);
    if (!phase || !view) co_return;
    // The finished board, its phase and the next one are set back to how they looked before, so
    // that Finish, and later Complete and Unlock, have a change to show.
    view->SetUnfinished();
    if (phase->view) phase->view->SetCompleted(false);
    if (const CasePhase* next = NextPhase(*phase); next && next->view) next->view->SetLocked(true);
    co_yield Co::WaitUntil([this] { return !IsAppearing(); });
    FocusCollection(collectionId, false);
    BlockPopupInput();
    co_yield Co::Wait(0.2f);
    co_yield Co::Wait(view->Finish());
    PopupHost::Show<CaseItemInfoPopup>({{"collectionId", int64_t{collectionId}},
                                        {"showParticleFx", true},
                                        {"delayTapToContinue", true},
                                        {"justRevealed", true}});
    // The info popup is still open at this point; CoPostFinishCollection waits for it before it
    // hands out the box.
    co_yield Co::Wait(PostFinishCollection());
}

Routine NormalCaseView::PostFinishCollection() {
    return RunRoutine(this, CoPostFinishCollection());
}

Steps NormalCaseView::CoPostFinishCollection() {
    // Both phases are taken before the first wait. If they differ, the board just finished has
    // moved the progress on, and the selected phase is the one that ended.
    const CasePhase* selected = m_selectedPhase;
    const CasePhase* current = CurrentPhase();
    if (current != selected && current && current->view) current->view->SetLocked(true);
    FocusCurrentCollection(-1, selected);
    if (const Ref<CaseItemInfoPopup> popup = GetItemInfoPopup()) co_yield Co::Wait(popup);

    const Ref<IGameFlow> gameFlow = IGameFlow::Current();
    const Ref<IProgressionRewardBox> box = gameFlow ? gameFlow->ProgressionRewardBoxButton() : nullptr;
    // The box is claimed and its rewards are given before the phase completion starts, since that
    // sequence may close the popup.
    if (box && box->CanClaim()) {
        co_yield Co::WaitOrContinue(box->Claim());
        co_yield Co::WaitOrContinue(gameFlow->GivePendingRewards(true));
    }

    // With phases A and B, finishing A's last board gives selected A and current B, and the call
    // is (A, B). In the last phase both are B: it ends as (B, B) when the chapter is completed, or
    // when each quest that gives collection items is. Quests without such rewards don't hold it
    // back.
    if (CanCompletePhase() && selected && current) {
        if (selected != current) {
            co_yield CoPhaseCompleted(selected, current);
        } else if (CurrentMetaGame().IsChapterCompleted(m_storyContent->id)) {
            co_yield CoPhaseCompleted(current, current);
        } else if (const Chapter* chapter = CurrentMetaGame().CurrentChapter()) {
            const bool allFound = std::ranges::all_of(chapter->Quests(), [this](const Quest& quest) {
                return !quest.rewards || !quest.rewards->GivesCollectionItems() || IsCompleted(quest.id);
            });
            if (allFound) co_yield CoPhaseCompleted(current, current);
        }
    }
    // Input comes back whole, scrolling too, after an automatic research as after any other.
    SetPageInput(true);
    EnablePopupInput();
}

// Completing a phase

Steps NormalCaseView::CoPhaseCompleted(const CasePhase* completedPhase, const CasePhase* nextPhase) {
    Log::Warning("CoPhaseCompleted({}, {})", NameOf(completedPhase->resultType), NameOf(nextPhase->resultType));
    OnPhaseCompleted(*completedPhase, *nextPhase);
    // The subtraction needs completedPhase to point into m_phases. The position counts from 1, so
    // the second phase is reported as "02_" and its type name.
    const int position = static_cast<int>(completedPhase - m_phases.data()) + 1;
    Analytics::Instance()->CaseProgressed(Analytics::CaseStepType::PhaseCompleted,
                                          fmt::format("{:02}_{}", position, NameOf(completedPhase->type)));
    co_yield Co::Wait(0.5f);
    FocusOnCurrentPhase(-1);
    if (m_casePopup) {
        // The loop runs over a copy of the list, so a change to the popup's own list meanwhile
        // cannot break it. Banners stay hidden during the completion and are allowed again below
        // when a phase follows.
        for (const Ref<LockedCaseView>& card : std::vector(m_casePopup->LockedCaseViews())) {
            if (card) card->HideBanner();
        }
        co_yield m_casePopup->CoShowPhaseCompleted(completedPhase, nextPhase);
    }
    if (completedPhase->view) co_yield Co::Wait(completedPhase->view->Complete());
    if (nextPhase == completedPhase) {
        SetCaseScrollerInput(true);
        EnablePopupInput();
        CloseCasePopup();
        co_return;
    }
    if (m_casePopup) {
        for (const Ref<LockedCaseView>& card : std::vector(m_casePopup->LockedCaseViews())) {
            if (card) card->AllowBanner();
        }
    }
    co_yield Co::Wait(0.75f);
    UpdateKeyItems(std::nullopt);
    // The unlocking comes after the old phase's Complete has been waited for, so the two are seen
    // one after the other.
    if (nextPhase->view) nextPhase->view->Unlock();
    SelectPhase(nextPhase);
    FocusOnCurrentPhase(-1);
    // The collection scroller is not switched here; SetPageInput in CoPostFinishCollection does
    // that when this sequence returns.
    if (m_canvasGroup) m_canvasGroup->SetInteractable(true);
    SetCaseScrollerInput(true);
    if (m_casePopup) m_casePopup->OnFocusGained();
    if (ShouldAutoCloseAfterPhaseComplete()) {
        co_yield Co::Wait(AutoCloseAfterPhaseCompleteDelay());
        CloseCasePopup();
        co_return;
    }
    EnablePopupInput();
    if (m_casePopup) m_casePopup->IndicateCloseButton();
}

}  // namespace quillby::game
