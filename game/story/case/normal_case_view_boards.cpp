// The page's phases and boards: choosing a phase, laying out its boards, and bringing one of them into view.

#include "game/story/case/case_collection_view.h"
#include "game/story/case/case_phase_view.h"
#include "game/story/case/normal_case_view.h"
#include "game/tutorial/hint_arrow.h"

namespace quillby::game {

// Takes a record of m_phases, compared by address. Choosing the selected phase again does nothing,
// so its boards are not rebuilt.
void NormalCaseView::SelectPhase(const CasePhase* phase) {
    if (!phase || phase == m_selectedPhase) return;
    // Set before the tabs are updated, since they compare themselves with it.
    m_selectedPhase = phase;
    UpdatePhaseTabs();
    DisposeTooltip();
    for (const Ref<CaseCollectionView>& view : m_collectionViews) {
        if (!view) continue;
        // Views are hidden and queued rather than destroyed, and CreateCollectionView takes them
        // back for the new phase.
        view->GetSceneObject()->SetActive(false);
        m_collectionViewPool.push(view);
    }
    for (const Ref<SceneObject>& divider : m_collectionDividers) {
        if (divider) SceneObjectPool::Dispose(divider, true);
    }
    // Emptied before the loop, so lookups by id cannot hit views of the phase being left, which
    // are now waiting for reuse.
    m_collectionViews.clear();
    m_collectionDividers.clear();

    int finished = 0;
    for (size_t i = 0; i < phase->collections.size(); ++i) {
        const Collection& collection = phase->collections[i];
        CreateCollectionView(*phase, collection);
        // Asked after the view is created, so the answer comes from the view itself.
        if (IsFinished(collection)) ++finished;
        // Dividers stand only between boards: three boards get two.
        if (m_collectionDividerTemplate && i + 1 < phase->collections.size() && m_collectionScroller) {
            const Ref<SceneObject> divider = SceneObjectPool::New(m_collectionDividerTemplate);
            divider->GetTransform()->SetParent(m_collectionScroller->Content(), Keep::Local);
            divider->GetTransform()->SetLocalScale(1);
            divider->GetTransform()->SetLocalPosition(Vec3::ZERO);
            m_collectionDividers.push_back(divider);
        }
    }
    SetTagContent("isSelectedPhaseCompleted", IsFinished(*phase));
    RefreshCollectionLayout(*phase);
    if (m_collectionScroller && m_collectionScroller->IsEnabled()) {
        FocusCurrentCollection(finished, nullptr);
    } else if (m_collectionScroller) {
        // When everything fits, the list rests at its top, which is position 1.
        m_collectionScroller->SetVerticalNormalizedPosition(1);
    }
}

void NormalCaseView::UpdatePhaseTabs() {
    for (const CasePhase& phase : m_phases) {
        if (!phase.view) continue;
        phase.view->SetTagContent("isSelected", &phase == m_selectedPhase);
        // Moving each tab to the end in turn leaves the tabs in the order of m_phases.
        phase.view->GetTransform()->SetAsLastSibling();
    }
}

Ref<CaseCollectionView> NormalCaseView::CreateCollectionView(const CasePhase& phase, const Collection& collection) {
    Ref<CaseCollectionView> view;
    // The oldest pooled view is used first, and empty references are discarded on the way. A new
    // view is made only when the pool runs out.
    while (!view && !m_collectionViewPool.empty()) {
        view = m_collectionViewPool.front();
        m_collectionViewPool.pop();
    }
    if (view) {
        view->GetSceneObject()->SetActive(true);
        // A reused view keeps its old place among the children, so it is moved behind the boards
        // and dividers already laid out.
        view->GetTransform()->SetAsLastSibling();
    } else {
        view = Instantiate(m_collectionViewTemplate, m_collectionScroller ? m_collectionScroller->Content() : nullptr);
    }
    float scale = 1;
    for (const CollectionSizeConfig& config : m_sizeConfigs) {
        // The configured count leaves out the final item, so a board of 5 items matches an
        // itemCount of 4. The first match wins, and a board without one keeps scale 1.
        if (config.itemCount + 1 == static_cast<int>(collection.items.size())) {
            scale = config.collectionScale;
            break;
        }
    }
    view->SetScale(scale);
    view->SetCollection(m_casePopup, collection, phase.type);
    view->SetTooltipContainer(m_tooltipContainer);
    m_collectionViews.push_back(view);
    return view;
}

Ref<CaseCollectionView> NormalCaseView::FindCollectionView(int collectionId) const {
    for (const Ref<CaseCollectionView>& view : m_collectionViews) {
        if (view && view->Id() == collectionId) return view;
    }
    return nullptr;
}

// Focus

void NormalCaseView::FocusCollection(int collectionId, bool indicate) {
    // Searches all phases, so focusing a board can switch the page to another phase.
    const CasePhase* phase = FindPhaseOf(collectionId);
    if (!phase) {
        Log::Error("Collection view missing: {}", collectionId);
        return;
    }
    // Has to precede the view lookup, since views exist only for the selected phase.
    SelectPhase(phase);
    const Ref<CaseCollectionView> view = FindCollectionView(collectionId);
    if (!view) return;
    if (m_collectionScroller && m_collectionScroller->IsEnabled()) {
        const Ref<RectTransform> content = m_collectionScroller->Content();
        const float viewport = m_collectionScroller->Viewport()->Size().y;
        // Brings the board's anchored point to the middle of the viewport. With a viewport of 600
        // and a board at -1000, y is 700. Content 1400 tall allows up to 800, so 700 stands;
        // content 1200 tall limits it to 600.
        const float y = -0.5f * viewport - RectTransform::Of(view->GetSceneObject())->AnchoredPosition().y;
        const Vec2 at = content->AnchoredPosition();
        content->SetAnchoredPosition({at.x, std::clamp(y, 0.0f, std::max(0.0f, content->Size().y - viewport))});
    }
    if (indicate) HintArrow::Indicate(view->GetSceneObject());
}

// A negative index means the current phase.
void NormalCaseView::FocusOnCurrentPhase(int phaseIndex) {
    if (!m_phaseScroller) return;
    if (phaseIndex < 0) {
        const CasePhase* current = CurrentPhase();
        phaseIndex = current ? static_cast<int>(current - m_phases.data()) : 0;
    }
    // At least 1, so a single phase does not divide by zero. With four phases, index 1 gives 1 -
    // 1/3, about 0.67; the first gives 1 (top) and the last 0 (bottom).
    const int last = std::max(static_cast<int>(m_phases.size()) - 1, 1);
    m_phaseScroller->SetVerticalNormalizedPosition(1 - static_cast<float>(phaseIndex) / static_cast<float>(last));
}

Routine NormalCaseView::FocusCurrentCollection(int currentIndex, const CasePhase* selectedPhase) {
    return RunRoutine(this, CoFocusCurrentCollection(currentIndex, selectedPhase));
}

// Suspends once before reading anything, so phase and finished boards are judged on resuming. A
// selectedPhase passed in must therefore outlive that wait.
Steps NormalCaseView::CoFocusCurrentCollection(int currentIndex, const CasePhase* selectedPhase) {
    co_yield Co::Wait(0.0f);
    const CasePhase* phase = selectedPhase ? selectedPhase : CurrentPhase();
    if (!phase || !m_collectionScroller) co_return;
    const int count = static_cast<int>(phase->collections.size());
    if (currentIndex < 0) {
        // The number of finished boards serves as the index of the next one, which fits because
        // the sorting puts boards with completed items first.
        currentIndex = static_cast<int>(
            std::ranges::count_if(phase->collections, [this](const Collection& c) { return IsFinished(c); }));
    }
    // With all 3 boards finished the index would be 3, past the end; it becomes 2, and the
    // position 0, the bottom of the list.
    currentIndex = std::clamp(currentIndex, 0, std::max(count - 1, 0));
    // With fewer than two boards the clamped index is 0, so the position is 1 and the division by
    // count - 1 is avoided.
    const float position = count < 2 ? 1.0f - static_cast<float>(currentIndex)
                                     : 1.0f - static_cast<float>(currentIndex) / static_cast<float>(count - 1);
    if (m_collectionScroller->IsEnabled()) {
        m_collectionScroller->SetVerticalNormalizedPosition(position);
    } else if (const Ref<RectTransform> content = m_collectionScroller->Content()) {
        content->SetAnchoredPosition({content->AnchoredPosition().x, 0});
    }
}

}  // namespace quillby::game
