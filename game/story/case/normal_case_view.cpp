/*
 * Builds and runs the page of one case or secret report: it picks the story content, fills the
 * header tags, splits the story's boards into phases and keeps tabs, progress and key items up to
 * date. SetContent drives it all, and its order matters, because the header and phase steps read
 * the story content, game state and level numbers stored before them. Phase records live in
 * m_phases, and the selected phase is a pointer into that vector, so rebuilding it ends every
 * earlier phase pointer. SetChapter reaches the same path through a routine that first waits for
 * the case's bundles, while Close either finishes pending research or releases the bundle of a
 * browsed case.
 */
#include "game/story/case/normal_case_view.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "framework/util/transform_extensions.h"
#include "game/backend/case_collections.h"
#include "game/backend/player.h"
#include "game/content/content_database.h"
#include "game/content/story/collection_data.h"
#include "game/content/story/story_data.h"
#include "game/story/case/case_collection_view.h"
#include "game/story/case/case_item_info_popup.h"
#include "game/story/case/case_phase_view.h"
#include "game/story/case/case_popup.h"
#include "game/story/story_quests.h"
#include "shared/config/master_configuration.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

// Content exactly as tall as the viewport counts as fitting, and a missing scroller or content
// gives false, so callers turn scrolling off in both cases.
bool IsTallerThanViewport(Ref<ScrollView> scroller) {
    if (!scroller || !scroller->Content()) return false;
    return scroller->Content()->Size().y > scroller->Viewport()->Size().y;
}

}  // namespace

COMPONENT(NormalCaseView);

void NormalCaseView::CollectionSizeConfig::Describe(Fields<CollectionSizeConfig>& fields) {
    FIELD(itemCount);
    FIELD(collectionScale);
}

void NormalCaseView::Describe(Fields<NormalCaseView>& fields) {
    fields.Base<UIView>();
    FIELD(m_collectionViewTemplate);
    FIELD(m_collectionScroller);
    FIELD(m_phaseViewTemplate);
    FIELD(m_phaseScroller);
    FIELD(m_canvasGroup);
    FIELD(m_keyItems);
    FIELD(m_tooltipContainer);
    FIELD(m_collectionDividerTemplate);
    FIELD(m_sizeConfigs);
    FIELD(m_casesScroller);
    METHOD(Close);
    METHOD(SecretsProgressOkClicked);
    METHOD(SetChapter);
}

void NormalCaseView::OnAwake() {
    UIView::OnAwake();
    // Kept as a function so that the same check can also be handed to CaseCollections for boards
    // that have no view.
    m_questCompletedCheck = [](int questId) { return CurrentMetaGame().HasCompletedQuest(questId); };
}

// The fallback covers calls made while no check is set, such as before OnAwake.
bool NormalCaseView::IsCompleted(int questId) const {
    return m_questCompletedCheck ? m_questCompletedCheck(questId) : CurrentMetaGame().HasCompletedQuest(questId);
}

bool NormalCaseView::IsAppearing() const {
    // A page without a hosting popup reports that it is still appearing.
    return !m_casePopup || m_casePopup->IsAppearing();
}

// Building the page

void NormalCaseView::SetContent(ContentTable content) {
    UIView::SetContent(std::move(content));
    HideMarks();
    // The file that holds the page, not the first one open: the map's case button may open a file while the quest's
    // end opens another, and each page plays its moments on its own file.
    m_casePopup = GetComponentInParent<CasePopup>(Inactive::Include);
    // The scroller already set on the page stays when the popup has none of its own.
    if (m_casePopup && m_casePopup->CasesScroller()) m_casesScroller = m_casePopup->CasesScroller();
    if (!LoadStoryContent()) return;
    // An override in the content wins over the live state. ShowCaseName reads the result, so this
    // has to come first.
    m_gameState = GetContentValue<meta::GameState>("gameStateOverride", CurrentMetaGame().GameState());
    ShowCaseName();
    ShowLevelNumber();
    CreatePhaseViews();
    ShowPhases();
    // Absent means false, so a page opened without this flag keeps its progress bar and hides the
    // completed title.
    const bool viewCase = GetContentValue<bool>("viewCase");
    SetTagContent("hideProgressBar", viewCase);
    SetTagContent("showCompletedTitle", viewCase);
}

// The page's marks stand in its template so that the page hears of them; they show only once the case says so, and a
// page left empty shows none.
void NormalCaseView::HideMarks() {
    for (const std::string_view mark :
         {"spinnerVisible", "solveAllCasesVisible", "showCompletedTitle", "isSelectedPhaseCompleted"}) {
        SetTagContent(mark, false);
    }
}

// The case or report the content names, else the current one. Closes the popup when it names one that is missing.
bool NormalCaseView::LoadStoryContent() {
    const Chapter* current = CurrentMetaGame().CurrentChapter();
    const SecretReport* currentReport = CurrentMetaGame().CurrentSecretReport();
    // -1 stands for "no chapter"; the same goes for the report id below.
    const int chapterId = static_cast<int>(GetContentValue<int64_t>("chapterId", current ? current->id : -1));
    const int reportId =
        static_cast<int>(GetContentValue<int64_t>("secretReportId", currentReport ? currentReport->id : -1));
    // One valid id is enough to go on. With neither, the page stays empty and the popup stays
    // open, unlike the missing-content case below.
    if (chapterId < 0 && reportId < 0) return false;

    m_mode = GetContentValue<CasePopup::Mode>("mode", CasePopup::Mode::Chapter);
    // The casts bring both lookups to the common base type, which the conditional expression
    // needs.
    m_storyContent = m_mode == CasePopup::Mode::SecretReport
                         ? static_cast<const StoryContent*>(CurrentProgression().FindSecretReport(reportId))
                         : static_cast<const StoryContent*>(CurrentProgression().FindChapter(chapterId));
    if (!m_storyContent) {
        Log::Error("Missing chapter: {}", chapterId);
        CloseCasePopup();
        return false;
    }
    return true;
}

// A report's name shows once the player has come as far as the report, or has solved its first quest.
void NormalCaseView::ShowCaseName() {
    if (m_mode != CasePopup::Mode::SecretReport) {
        const auto [format, number] = ChapterData::GetCaseNameFormatAndNumber(m_storyContent->id);
        SetTagContent("caseNameFormat", format);
        SetTagContent("caseNumber", int64_t{number});
        SetTagContent("caseName", ChapterData::GetLocalizationName(m_storyContent->id));
        return;
    }
    // The content may carry its own progress, which then replaces the player's for the visibility
    // test below.
    const int reportProgress =
        static_cast<int>(GetContentValue<int64_t>("secretReportProgress", CurrentMetaGame().SecretReportProgress()));
    const auto [format, number] = SecretReportData::GetSecretNameFormatAndNumber(m_storyContent->id);
    SetTagContent("caseNameFormat", format);
    SetTagContent("caseNumber", int64_t{number});
    SetTagContent("caseName", SecretReportData::GetLocalizationName(m_storyContent->id));
    const std::span<const Quest> quests = m_storyContent->Quests();
    // With order number 3 and progress 2 the name stays hidden until the report's first quest is
    // completed; with progress 3 it shows at once. The empty test guards front().
    SetTagContent("caseNameVisible",
                  reportProgress >= CurrentProgression().GetSecretReportOrderNumber(m_storyContent->id) ||
                      (!quests.empty() && IsCompleted(quests.front().id)));
    SetTagContent("solveAllCasesVisible", m_gameState != meta::GameState::Secrets);
    // back() needs at least one chapter; without any, the tag is left as it is.
    if (!CurrentProgression().chapters.empty()) {
        SetTagContent("lastCaseName", ChapterData::GetLocalizationName(CurrentProgression().chapters.back().id));
    }
}

// A "levelNumber" in the content stands in for both numbers. Without it they come from different
// sources: the shown level from the player, and the story level, which decides the locks of
// chapter tabs, from story progress plus one. Story progress 6 gives story level 7, which opens a
// phase whose unlock level is 7.
void NormalCaseView::ShowLevelNumber() {
    const ContentValue* level = Content().Find("levelNumber");
    const bool hasLevel = level && !level->IsNone();
    m_currentLevelNumber = hasLevel ? static_cast<int>(level->As<int64_t>()) : Player::Instance()->CurrentLevelNumber();
    m_currentStoryLevel = hasLevel ? static_cast<int>(level->As<int64_t>()) : CurrentMetaGame().StoryProgress() + 1;
    SetTagContent("levelNumber", int64_t{m_currentLevelNumber});
}

// Phases own consecutive runs of the story's boards, and each unlocks after the last final item of the one before.
void NormalCaseView::CreatePhaseViews() {
    if (m_phaseScroller && m_phaseScroller->Content()) m_phaseScroller->Content()->DestroyChildren();
    m_phases.clear();
    m_phases.reserve(m_storyContent->phases.size());
    // The old pointer led into the records just cleared. Left in place, it could equal the address
    // of a new record, and SelectPhase would then take that phase for the one already shown and
    // build nothing.
    m_selectedPhase = nullptr;
    const std::span<const Collection> collections = m_storyContent->Collections();
    size_t offset = 0;
    int runningLevel = 0;
    for (size_t i = 0; i < m_storyContent->phases.size(); ++i) {
        const ChapterPhase& chapterPhase = m_storyContent->phases[i];
        // Start and count are both clamped to the boards that exist. With 4 boards and phases
        // asking for 3, 3 and 2, the runs hold 3, 1 and 0 boards; a phase left without boards
        // still gets its record and tab.
        const size_t start = std::min(offset, collections.size());
        const size_t count =
            std::min(static_cast<size_t>(std::max(chapterPhase.collections, 0)), collections.size() - start);
        std::vector<Collection> run(collections.begin() + static_cast<ptrdiff_t>(start),
                                    collections.begin() + static_cast<ptrdiff_t>(start + count));
        // Taken before this phase's own boards raise the running level. If the first phase's final
        // items sit at levels 4 and 9, the first phase unlocks at 1 and the second at 10. The
        // maximum keeps the level from falling when final items are not in rising order, and a
        // board without a final item leaves it unchanged.
        const int unlockLevel = runningLevel + 1;
        for (const Collection& each : run) {
            if (const CollectionItem* final = each.FinalItem()) runningLevel = std::max(runningLevel, final->level);
        }
        CreatePhaseView(static_cast<int>(i) + 1, chapterPhase, std::move(run), unlockLevel);
        // Advances by the number asked for, not the number received; the clamp on the next start
        // absorbs any excess.
        offset += static_cast<size_t>(std::max(chapterPhase.collections, 0));
    }
}

// Lays the phases out, brings their states up to date and turns to the current phase's first board.
void NormalCaseView::ShowPhases() {
    if (m_phaseScroller && m_phaseScroller->Content()) {
        // The layout has to be current before the heights are compared, or the scroller would be
        // switched by stale sizes.
        ForceRefreshLayout(m_phaseScroller->Content());
        m_phaseScroller->SetEnabled(IsTallerThanViewport(m_phaseScroller));
    }
    UpdatePhaseStates();
    UpdateCaseProgress();
    UpdateKeyItems(std::nullopt);
    if (const CasePhase* phase = CurrentPhase(); phase && !phase->collections.empty()) {
        // Selects the current phase and so creates its board views; until then the page has no
        // boards for this content.
        FocusCollection(phase->collections.front().id, false);
    }
    if (m_phaseScroller && m_phaseScroller->IsEnabled()) FocusOnCurrentPhase(-1);
    // Runs as a routine that waits first, so it sets the scroll position after the direct focusing
    // above.
    FocusCurrentCollection(-1, nullptr);
}

Ref<CasePhaseView> NormalCaseView::CreatePhaseView(int number, const ChapterPhase& chapterPhase,
                                                   std::vector<Collection> collections, int unlockLevelNumber) {
    // Without a template or scroller the phase gets no tab, but its record is still added, so its
    // boards can be found and selected.
    const Ref<CasePhaseView> tab =
        m_phaseViewTemplate && m_phaseScroller ? Instantiate(m_phaseViewTemplate, m_phaseScroller->Content()) : nullptr;
    if (tab) {
        tab->SetPhase(number, chapterPhase.type, unlockLevelNumber);
    }
    // Sorted once, here: a quest completed later does not move its board until the page is built
    // again.
    std::ranges::sort(collections, &NormalCaseView::CollectionSorting);
    m_phases.push_back({chapterPhase.type, chapterPhase.resultType, tab, std::move(collections)});
    const size_t index = m_phases.size() - 1;
    if (const Ref<Button> button = tab ? tab->GetComponentInChildren<Button>(Inactive::Include) : nullptr) {
        // The handler keeps the index rather than a pointer, since records move or vanish when
        // m_phases is rebuilt. The bounds check covers a click that arrives after the list has
        // become shorter.
        button->Clicked.Add(this, [this, index] {
            if (index < m_phases.size()) SelectPhase(&m_phases[index]);
        });
    }
    return tab;
}

// Gives the place in the completed list of the first item, in item order, that is completed, which
// need not be the lowest place. With items for quests 11, 12, 13 and a completed list of 13, 12,
// quest 11 is absent and 12 stands at 1, so the result is 1. The negative results mean nothing is
// completed: -2 for a board with an active quest, -1 for the rest.
int NormalCaseView::GetCollectionSortingIndex(const Collection& collection) {
    const std::vector<int>& completed = CurrentMetaGame().State().CompletedQuestsFor(collection.id);
    for (const CollectionItem& item : collection.items) {
        const auto at = std::ranges::find(completed, item.questId);
        if (at != completed.end()) return static_cast<int>(at - completed.begin());
    }
    return StoryQuests::HasActiveQuestWithin(collection) ? -2 : -1;
}

// Found boards in the order of finding, then the one in play, then those not started, by id.
bool NormalCaseView::CollectionSorting(const Collection& a, const Collection& b) {
    const int left = GetCollectionSortingIndex(a), right = GetCollectionSortingIndex(b);
    // A plain comparison would put the negative indices first. With this test, indices 2, -1, 0,
    // -2 come out as 0, 2, -2, -1.
    if ((left >= 0) != (right >= 0)) return left >= 0;
    if (left != right) return left < right;
    // The id breaks ties, so boards that have not been started keep a stable order.
    return a.id < b.id;
}

// Finished rules

bool NormalCaseView::IsFinished(const Collection& collection) const {
    if (const Ref<CaseCollectionView> view = FindCollectionView(collection.id)) return view->IsFinished();
    return CaseCollections::IsCollectionCombined(collection.id, m_questCompletedCheck);
}

// In a chapter, finished boards are enough, and a phase without boards counts as finished. In the
// current report, while a key quest blocks the secrets, the phase also has to wait until some item
// of the next phase has been found; the last phase then stays unfinished because nothing follows
// it.
bool NormalCaseView::IsFinished(const CasePhase& phase) const {
    for (const Collection& collection : phase.collections) {
        if (!IsFinished(collection)) return false;
    }
    if (m_mode == CasePopup::Mode::Chapter) return true;
    const SecretReport* current = CurrentMetaGame().CurrentSecretReport();
    if (!current || current->id != m_storyContent->id || !CurrentMetaGame().IsSecretsBlockedByKeyQuest()) return true;
    const CasePhase* next = NextPhase(phase);
    if (!next) return false;
    for (const Collection& collection : next->collections) {
        for (const CollectionItem& item : collection.items) {
            if (CurrentMetaGame().IsCollectionItemFound(item.id)) return true;
        }
    }
    return false;
}

const CasePhase* NormalCaseView::CurrentPhase() const {
    for (const CasePhase& phase : m_phases) {
        if (!IsFinished(phase)) return &phase;
    }
    return m_phases.empty() ? nullptr : &m_phases.back();
}

// The argument must be an element of m_phases, not a copy, because its index comes from pointer
// arithmetic. Of three records, index 1 gives index 2, and index 2 gives null.
const CasePhase* NormalCaseView::NextPhase(const CasePhase& phase) const {
    const size_t index = static_cast<size_t>(&phase - m_phases.data());
    return index + 1 < m_phases.size() ? &m_phases[index + 1] : nullptr;
}

const CasePhase* NormalCaseView::FindPhaseOf(int collectionId) const {
    for (const CasePhase& phase : m_phases) {
        if (std::ranges::any_of(phase.collections, [&](const Collection& c) { return c.id == collectionId; })) {
            return &phase;
        }
    }
    return nullptr;
}

// Tabs lock by different rules. In a report each tab after the first waits for the phase before it
// to finish; in a chapter a tab opens once the story level reaches its unlock level. Call this
// again after either changes, as tabs do not follow by themselves.
void NormalCaseView::UpdatePhaseStates() {
    for (size_t i = 0; i < m_phases.size(); ++i) {
        const CasePhase& phase = m_phases[i];
        if (!phase.view) continue;
        phase.view->SetCompleted(IsFinished(phase));
        if (m_mode == CasePopup::Mode::SecretReport) {
            phase.view->SetLocked(i > 0 && !IsFinished(m_phases[i - 1]));
        } else {
            phase.view->SetLocked(m_currentStoryLevel < phase.view->UnlockLevelNumber());
        }
    }
}

// Counts items across all phases, not just the selected one: 3 completed of 8 gives 0.375. A page
// without items leaves the tag untouched, which also avoids dividing by zero.
void NormalCaseView::UpdateCaseProgress() {
    int total = 0, found = 0;
    for (const CasePhase& phase : m_phases) {
        for (const Collection& collection : phase.collections) {
            for (const CollectionItem& item : collection.items) {
                ++total;
                if (IsCompleted(item.questId)) ++found;
            }
        }
    }
    if (total > 0) SetTagContent("caseProgress", static_cast<float>(found) / static_cast<float>(total));
}

// Each tag takes one slot however many items carry it: tags A, B, A fill two slots, and a third is
// hidden. Tags beyond the number of slots are not shown.
void NormalCaseView::UpdateKeyItems(std::optional<bool> overrideFound) {
    std::vector<CollectionItemTag> tags;
    for (const Collection& collection : m_storyContent->Collections()) {
        for (const CollectionItem& item : collection.items) {
            if (item.tag != CollectionItemTag::None && std::ranges::find(tags, item.tag) == tags.end()) {
                tags.push_back(item.tag);
            }
        }
    }
    for (size_t i = 0; i < m_keyItems.size(); ++i) {
        CasePopup::KeyItem& slot = m_keyItems[i];
        if (slot.sceneObject) slot.sceneObject->SetActive(i < tags.size());
        if (i >= tags.size()) continue;
        slot.tag = tags[i];
        slot.Update(*m_storyContent, overrideFound);
    }
}

// Lays out first and measures second. The enabled flag set here later decides whether SelectPhase
// and FocusCollection scroll at all.
void NormalCaseView::RefreshCollectionLayout(const CasePhase&) {
    if (!m_collectionScroller || !m_collectionScroller->Content()) return;
    ForceRefreshLayout(m_collectionScroller->Content());
    m_collectionScroller->SetEnabled(IsTallerThanViewport(m_collectionScroller));
}

// Popups and tooltips

void NormalCaseView::ShowItemInfoPopup(Ref<CollectionData> collectionData, Ref<CollectionItemData> item) {
    PopupHost::Show<CaseItemInfoPopup>()->SetCollectionItem(collectionData, item);
}

void NormalCaseView::DisposeTooltip() {
    for (const Ref<CaseCollectionView>& view : m_collectionViews) {
        if (view) view->DisposeTooltip();
    }
}

Ref<CaseItemInfoPopup> NormalCaseView::GetItemInfoPopup() const {
    return PopupHost::Get<CaseItemInfoPopup>();
}

// Switching cases

void NormalCaseView::SetChapter(int chapterId) {
    // Requests made while a switch is running are dropped, not queued; the routine clears the flag
    // once the new content is set.
    if (m_changingCase) return;
    m_changingCase = true;
    // Stays on during the loading; SetContent turns it off again through HideMarks.
    SetTagContent("spinnerVisible", true);
    RunRoutine(this, CoSetChapter(chapterId));
}

Steps NormalCaseView::CoSetChapter(int chapterId) {
    const Chapter* current = CurrentMetaGame().CurrentChapter();
    const int currentId = current ? current->id : -1;
    // The case being left is released only if the player merely browsed it; the current chapter's
    // bundle is kept.
    if (chapterId != m_currentChapter && m_currentChapter >= 0 && m_currentChapter != currentId) {
        UnloadBundle(m_currentChapter, chapterId);
    }
    SetCaseScrollerInput(false);
    m_currentChapter = chapterId;
    co_yield Co::Wait(ContentDatabase::LoadBundle(ContentDatabase::CaseBundleName(chapterId), true));
    if (const Chapter* chapter = CurrentProgression().FindChapter(chapterId, false)) {
        // Iterates over a copy because the routine is suspended inside the loop, and the list must
        // stay valid across each wait.
        for (const std::string& bundle : std::vector(chapter->requiredBundles)) {
            // Leaving out the first letter matches both "Characters" and "characters", as find is
            // case-sensitive.
            if (bundle.find("haracters") != std::string::npos) {
                co_yield Co::Wait(ContentDatabase::LoadBundle(bundle, true));
            }
        }
    }
    // Set only after the waits, so the page is built with its bundles loaded. No mode is passed,
    // so the page is built as a chapter.
    SetContent({{"chapterId", int64_t{chapterId}}, {"viewCase", chapterId != currentId}});
    m_changingCase = false;
    SetCaseScrollerInput(true);
}

// The case's own bundle stays while the running case depends on it.
void NormalCaseView::UnloadBundle(int chapterId, int) {
    const Chapter* running = CurrentProgression().FindChapter(Player::Instance()->CurrentChapterId(), false);
    const std::string name = ContentDatabase::CaseBundleName(chapterId);
    const bool needed = running && std::ranges::find(running->requiredBundles, name) != running->requiredBundles.end();
    if (!needed) ContentDatabase::UnloadBundle(name);
    const Chapter* chapter = CurrentProgression().FindChapter(chapterId, false);
    if (!chapter) return;
    for (const std::string& bundle : chapter->requiredBundles) {
        if (bundle.find("haracters") == std::string::npos) continue;
        const bool shown = m_storyContent && std::ranges::find(m_storyContent->requiredBundles, bundle) !=
                                                 m_storyContent->requiredBundles.end();
        if (!shown) ContentDatabase::UnloadBundle(bundle);
    }
}

void NormalCaseView::Close() {
    DisposeTooltip();
    if (m_autoCompletingResearch) {
        // Cleared before the finishing starts, so a second Close does not claim and finish the
        // same board again.
        const Ref<CaseCollectionView> pending = std::exchange(m_autoCompletingResearch, nullptr);
        if (!pending->Collection().items.empty()) {
            CurrentMetaGame().ClaimCompletedQuest(pending->Collection().items.back().questId);
        }
        FinishCollection(pending->Id());
        // Closing with research pending ends here: the bundle release and the reset of
        // m_currentChapter below are not reached.
        return;
    }
    const Chapter* current = CurrentMetaGame().CurrentChapter();
    // m_currentChapter is -1 unless SetChapter chose a case, so a page that never switched
    // releases nothing.
    if (m_currentChapter >= 0 && (!current || current->id != m_currentChapter)) UnloadBundle(m_currentChapter, -1);
    m_currentChapter = -1;
}

void NormalCaseView::SecretsProgressOkClicked() {
    CloseCasePopup();
}

void NormalCaseView::CloseCasePopup() {
    if (m_casePopup) m_casePopup->Close();
}

// Screenshots

void NormalCaseView::ScrollPhaseListUp() {
    if (!m_phaseScroller || !m_phaseScroller->Content()) return;
    const Ref<RectTransform> content = m_phaseScroller->Content();
    content->SetAnchoredPosition({content->AnchoredPosition().x, 0});
}

void NormalCaseView::ScrollPhaseListDown() {
    if (!m_phaseScroller || !m_phaseScroller->Content()) return;
    const Ref<RectTransform> content = m_phaseScroller->Content();
    // Content 900 tall in a viewport of 600 moves to 300, which brings its end into view. A list
    // that fits is not moved.
    const float overhang = content->Size().y - m_phaseScroller->Viewport()->Size().y;
    if (overhang > 0) content->SetAnchoredPosition({content->AnchoredPosition().x, overhang});
}

// Reaches only the boards now on the page; phases that are not selected have no views to change.
void NormalCaseView::SetViewsUnfinished() {
    for (const Ref<CaseCollectionView>& view : m_collectionViews) {
        if (view) view->SetUnfinished();
    }
}

}  // namespace quillby::game
