/*
 * Runs the popup that shows cases or secret reports as a strip of slots, with one full page and a
 * card for the others. SetContent picks the story and starts a routine that builds the strip over
 * several frames; CoAppear holds the popup back until that routine has ended, well or badly. From
 * then on callers play the case's moments through the full page, which can be null. A popup opened
 * for a case's end instead runs a closing sequence of its own, which moves along the cards and
 * then closes it.
 */
#include "game/story/case/case_popup.h"

#include <algorithm>
#include <limits>

#include "engine/animation/animation.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/runtime/korvel_events.h"
#include "framework/runtime/routine_extensions.h"
#include "framework/ui/scroll/snapping_scroll_rect.h"
#include "game/backend/player.h"
#include "game/content/content_database.h"
#include "game/content/game_data.h"
#include "game/content/story/collection_data.h"
#include "game/flow_api/game_flow.h"
#include "game/services/analytics/analytics.h"
#include "game/story/case/case_collection_view.h"
#include "game/story/case/case_item_info_popup.h"
#include "game/story/case/case_phase_completed_view.h"
#include "game/story/case/locked_case_view.h"
#include "game/story/case/normal_case_view.h"
#include "game/story/case/reward_item_tooltip.h"
#include "game/story/story_quests.h"
#include "game/tutorial/hint_arrow.h"
#include "shared/config/master_configuration.h"
#include "shared/meta/events/secrets_event.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

// Seconds between the request and the arrow on the close control.
constexpr float CLOSE_HINT_DELAY = 2;

meta::MetaGame& PlayerMeta() {
    return *Player::Instance()->MetaGame();
}

// Gives -1 when the player has no current chapter; SetContent reads negative ids as nothing to
// show.
int CaseChapterId() {
    const Chapter* chapter = PlayerMeta().CurrentChapter();
    return chapter ? chapter->id : -1;
}

// Before the Secrets are reached there is no current report; the first one of the order stands in.
int CaseSecretReportId() {
    if (const SecretReport* report = PlayerMeta().CurrentSecretReport()) return report->id;
    const std::vector<SecretReport>& reports = CurrentProgression().secretReports;
    return reports.empty() ? -1 : reports.front().id;
}

}  // namespace

COMPONENT(CasePopup);

void CasePopup::Animations::Describe(Fields<Animations>& fields) {
    FIELD(appear);
    FIELD(disappear);
}

void CasePopup::Describe(Fields<CasePopup>& fields) {
    fields.Base<BaseCasePopup>();
    FIELD(m_root);
    FIELD(m_dimming);
    FIELD(m_animator);
    FIELD(m_animations);
    FIELD(m_canvasGroup);
    FIELD(m_phaseCompletedView);
    FIELD(m_lockedItemTooltip);
    FIELD(m_rewardItemTooltip);
    FIELD(m_secretsRewardItemTooltip);
    FIELD(m_tooltipContainer);
    FIELD(m_closeButton);
    FIELD(m_casesScroller);
    FIELD(m_lockedCaseViewTemplate);
    FIELD(m_normalCaseViewTemplate);
    FIELD(m_normalSecretReportViewTemplate);
    FIELD(m_lockedSecretReportViewTemplate);
    FIELD(m_comingSoonViewTemplate);
    FIELD(m_casesContent);
    FIELD(m_viewport);
    METHOD(CloseClicked);
    METHOD(ShowCases);
    METHOD(ShowSecrets);
}

// A running flow's state takes precedence over the one in the player's progress.
meta::GameState CasePopup::CurrentGameState() {
    if (const Ref<IGameFlow> flow = IGameFlow::Current()) return flow->GameState();
    return PlayerMeta().GameState();
}

// Starting and filling.

void CasePopup::OnStart() {
    BaseCasePopup::OnStart();
    // Scale and dimming start at zero so that the half-built strip is not seen; CoAppear brings
    // them back.
    if (m_root) m_root->SetLocalScale(0);
    if (m_dimming) m_dimming->SetAlpha(0);
    EventManager::Register<KorvelEvents::PopupOpened>(this, &CasePopup::OnPopupOpened);
    Analytics::Instance()->CasePopupOpened(GetContentValue<bool>("isAutomated", false));
}

void CasePopup::OnPopupOpened(Ref<Popup> popup) {
    // This popup's own opening is reported here too and must not count as another one covering it.
    if (popup != this) DisposeTooltip();
}

// Values in the content take precedence over the player's current case and report. The mode
// decides which of the two ids is used.
void CasePopup::SetContent(ContentTable content) {
    BaseCasePopup::SetContent(content);
    m_isCaseEnd = GetContentValue<bool>("caseEnd", false);
    m_isNewCaseUnlock = GetContentValue<bool>("newCaseUnlock", false);
    const int chapterId = static_cast<int>(GetContentValue<int64_t>("chapterId", CaseChapterId()));
    const int reportId = static_cast<int>(GetContentValue<int64_t>("secretReportId", CaseSecretReportId()));
    // Nothing is filled when neither id is known. The popup can still appear, since no filling is
    // pending.
    if (chapterId < 0 && reportId < 0) return;

    m_mode = GetContentValue<Mode>("mode", Mode::Chapter);
    // Both sides are cast to their common base, as the two branches need one type.
    m_storyContent = m_mode == Mode::SecretReport
                         ? static_cast<const StoryContent*>(CurrentProgression().FindSecretReport(reportId))
                         : static_cast<const StoryContent*>(CurrentProgression().FindChapter(chapterId));
    if (!m_storyContent) {
        Log::Error("Missing chapter: {}", m_mode == Mode::SecretReport ? reportId : chapterId);
        Close();
        return;
    }
    SetTagContent("secretsTabVisible", GameData::Get()->GetClientConfiguration()->secretsEnabled);
    SetTagContent("secretsTabSelected", m_mode == Mode::SecretReport);
    m_scrollWidth = m_viewport ? m_viewport->Width() : 0;
    // Raised before the routine starts, so that the routine's own lowering of it comes last even
    // if it runs straight through.
    m_fillingPages = true;
    m_filling =
        RunRoutine(this, m_mode == Mode::SecretReport ? CoFillSecretsPages(reportId) : CoFillChapterPages(chapterId));
}

// The flag alone is not enough: a routine that threw stops with the flag still up, and whoever
// waits for the pages would wait for good.
bool CasePopup::IsFillingPages() const {
    return m_fillingPages && m_filling.IsRunning();
}

// Pages that threw while being built leave the popup as far as it got: it still appears, with its close control.
void CasePopup::EndFailedFilling() {
    // A raised flag with a stopped routine means that the filling broke off. One that finished has
    // lowered the flag itself.
    if (!m_fillingPages || m_filling.IsRunning()) return;
    Log::Error("The case file's pages could not be built");
    m_fillingPages = false;
    // Drops the half-built page, so that later calls find no page and do nothing instead of
    // driving an incomplete one.
    m_currentNormalCaseView = nullptr;
    SetTagContent("spinnerVisible", false);
}

float CasePopup::SlotWidth() const {
    // The viewport's width is asked for each time because it can still change after the popup
    // opens; the width noted in SetContent is only the fallback.
    return m_viewport ? m_viewport->Width() : m_scrollWidth;
}

// A frame after the file opened it stands on the screen, whose width the slots take: the page moves to its slot as
// wide as the viewport turned out, and the strip shows that slot.
void CasePopup::ShowSlot(Ref<SceneObject> page, int position, float slots) {
    const Ref<RectTransform> rect = page->GetComponent<RectTransform>();
    rect->SetAnchoredPosition({PageCentreX(position), rect->AnchoredPosition().y});
    // Width covers the given number of slots; height stays as it was.
    m_casesContent->SetSizeDelta({SlotWidth() * slots, m_casesContent->SizeDelta().y});
    // The strip moves against the page: a slot centred at 1500 puts the strip at -1500, which
    // brings that slot into view.
    m_casesContent->SetAnchoredPosition({-PageCentreX(position), m_casesContent->AnchoredPosition().y});
}

// Puts a page of the strip in its slot.
Ref<SceneObject> CasePopup::PlacePage(Ref<SceneObject> pageTemplate, int position, float& width, float& height) {
    // Positions count from 0, while case numbers count from 1, so callers pass the number less
    // one. Width and height return the page's measured size.
    const Ref<SceneObject> page = Instantiate(pageTemplate, m_casesContent);
    page->SetActive(true);
    const Ref<RectTransform> rect = page->GetComponent<RectTransform>();
    rect->SetLocalScale(1);
    width = rect->Width();
    height = rect->Height();
    // From the strip's top left corner: the anchor point that a local position counts from moves with the strip's
    // layout, which may not have run yet when the file opens in the same frame as its caller.
    rect->SetAnchoredPosition({PageCentreX(position), -height * 0.5f});
    return page;
}

Steps CasePopup::CoFillChapterPages(int chapterId) {
    const ProgressionConfiguration& progression = CurrentProgression();
    // A case that has just begun may still be loading its bundle, which holds the collections that its page shows.
    const std::string bundle = ContentDatabase::CaseBundleName(CaseChapterId());
    // A newly unlocked case waits for the load even when its bundle already counts as loaded.
    if (m_isNewCaseUnlock || !ContentDatabase::IsBundleLoaded(bundle))
        co_yield Co::Wait(ContentDatabase::LoadBundle(bundle, true));

    const std::vector<int>& order = progression.chapterOrder;
    // The order may name more chapters than are configured, and its cards are placed by their position in it.
    m_lockedCaseViews.assign(std::max(progression.chapters.size(), order.size()), nullptr);
    // A number from 1: the third case of the order gives 3 and stands at position 2.
    const int shown = progression.GetChapterNumber(chapterId);
    const meta::GameState state = GetContentValue<meta::GameState>("gameStateOverride", CurrentGameState());

    float width = 0;
    float height = 0;
    const Ref<SceneObject> page = PlacePage(m_normalCaseViewTemplate, shown - 1, width, height);
    m_currentNormalCaseView = page->GetComponent<NormalCaseView>();
    m_currentNormalCaseView->SetContent(Content());

    const auto count = static_cast<float>(order.size());
    m_casesContent->SetAnchoredPosition(Vec2::ZERO);
    // The cases and the page that promises more.
    m_casesContent->SetSizeDelta({SlotWidth() * (count + 1), height});
    // At a case's end, or once the player is in the Secrets, a card stands in this slot instead.
    // The page is still built, since its size gives the strip its height.
    if (m_isCaseEnd || state == meta::GameState::Secrets) page->SetActive(false);

    co_yield {};
    // The viewport may have got its real width during the frame just passed, so the page and the
    // strip are placed again.
    ShowSlot(page, shown - 1, count + 1);
    co_yield {};

    // Both limits are case numbers and both are included: 2 and 4 keep indexes 1, 2 and 3. The
    // defaults let every case through.
    const int minimum = static_cast<int>(GetContentValue<int64_t>("limitChapterMin", std::numeric_limits<int>::min()));
    const int maximum = static_cast<int>(GetContentValue<int64_t>("limitChapterMax", std::numeric_limits<int>::max()));
    const bool pageReplacesCard = !m_isCaseEnd && state == meta::GameState::Normal;
    float lastWidth = width;
    float lastHeight = height;
    for (int i = 0; i < static_cast<int>(order.size()); ++i) {
        if (i >= maximum || i + 1 < minimum) continue;
        // The full page already fills this slot. Slots skipped here or by the limits stay null in
        // the list of cards, so its users have to check.
        if (i + 1 == shown && pageReplacesCard) continue;
        const Ref<SceneObject> card = PlacePage(m_lockedCaseViewTemplate, i, lastWidth, lastHeight);
        // With case 3 shown, a case's end marks indexes 2 and 3, the case that ended and the one
        // after it. Otherwise only index 3 is marked, and only if the shown case is completed. A
        // new unlock overrides both and marks index 2, the shown case itself.
        bool justCompleted =
            m_isCaseEnd ? (i == shown - 1 || i == shown) : (i == shown && PlayerMeta().IsChapterCompleted(chapterId));
        if (m_isNewCaseUnlock) justCompleted = i == shown - 1;
        const Ref<LockedCaseView> view = card->GetComponent<LockedCaseView>();
        view->OnCloseClicked.Add({this, &CasePopup::CaseViewCloseClicked});
        card->SetName(fmt::format("Locked_case_{}", i + 1));
        m_lockedCaseViews[i] = view;
        view->SetContent(Mode::Chapter, order[i], justCompleted);
        // Other cards wait for SetCardBanners; the newly unlocked one may show its banner from the
        // start.
        if (m_isNewCaseUnlock && justCompleted) view->AllowBanner();
    }

    const Ref<SceneObject> comingSoon = Instantiate(m_comingSoonViewTemplate, m_casesContent);
    comingSoon->SetActive(true);
    m_comingSoon = comingSoon->GetComponent<RectTransform>();
    m_comingSoon->SetLocalScale(1);
    // The last slot, one past the cases: with ten of them it is position 10, which is why the
    // strip is eleven slots wide.
    m_comingSoon->SetAnchoredPosition({PageCentreX(static_cast<int>(order.size())), -lastHeight * 0.5f});

    SetTagContent("spinnerVisible", false);
    m_fillingPages = false;
    // The sequence takes the number of the completed case. With case 3 shown that is 3 at its own
    // end, but 2 when case 3 has just been unlocked, so that in both cases the next card is the
    // one to open.
    if (m_isCaseEnd) RunRoutine(this, CoCaseEnd(m_isNewCaseUnlock ? shown - 1 : shown));
}

// Works like the chapter strip with two differences: every report gets a card, which is switched
// on or off instead of being skipped, and no extra page follows the last.
Steps CasePopup::CoFillSecretsPages(int secretReportId) {
    Log::Info("Filling the pages of secret report {}", secretReportId);
    const ProgressionConfiguration& progression = CurrentProgression();
    m_lockedCaseViews.assign(progression.secretReports.size(), nullptr);
    const int shown = progression.GetSecretReportOrderNumber(secretReportId);

    float width = 0;
    float height = 0;
    const Ref<SceneObject> page = PlacePage(m_normalSecretReportViewTemplate, shown - 1, width, height);
    m_currentNormalCaseView = page->GetComponent<NormalCaseView>();
    m_currentNormalCaseView->SetContent(Content());
    const auto count = static_cast<float>(progression.secretReports.size());
    m_casesContent->SetAnchoredPosition(Vec2::ZERO);
    m_casesContent->SetSizeDelta({SlotWidth() * count, height});
    if (m_isCaseEnd) page->SetActive(false);
    co_yield {};
    ShowSlot(page, shown - 1, count);
    co_yield {};

    const bool hasConfirmedIntro = GetContentValue<bool>(
        "hasConfirmedSecretsIntro", Player::Instance()->Data().localData.secrets.hasConfirmedIntro);
    // Until the intro is confirmed or a first Secrets level has been played, the full page stays
    // hidden and all cards show.
    const bool introPending = !hasConfirmedIntro && PlayerMeta().TotalSecretsLevelsPlayed() < 1;
    page->SetActive(!introPending && !m_isCaseEnd);
    const int current = static_cast<int>(GetContentValue<int64_t>("currentSecretReportId", CaseSecretReportId()));

    for (int i = 0; i < static_cast<int>(progression.secretReports.size()); ++i) {
        const int id = progression.secretReports[i].id;
        float cardWidth = 0;
        float cardHeight = 0;
        const Ref<SceneObject> card = PlacePage(m_lockedSecretReportViewTemplate, i, cardWidth, cardHeight);
        const bool justCompleted = m_isCaseEnd && id == secretReportId;
        const Ref<LockedCaseView> view = card->GetComponent<LockedCaseView>();
        view->OnCloseClicked.Add({this, &CasePopup::CaseViewCloseClicked});
        card->SetName(fmt::format("Locked_SR_{}", id));
        m_lockedCaseViews[i] = view;
        // At a report's end the current report is the next one, covered until it opens; after the last report there
        // is none, and the current report is the one just solved.
        if (m_isCaseEnd && id == current && id != secretReportId) {
            view->SetContent(Mode::SecretReport, id, justCompleted, false, false);
        } else {
            view->SetContent(Mode::SecretReport, id, justCompleted);
        }
        // In ordinary use the current report's card gives way to the full page. With the intro
        // pending, or at a report's end, no card is hidden.
        card->SetActive(introPending || m_isCaseEnd || id != current);
    }

    SetTagContent("spinnerVisible", false);
    m_fillingPages = false;
    if (m_isCaseEnd) RunRoutine(this, CoSecretReportEnd(secretReportId));
}

// Appearing and disappearing.

Steps CasePopup::CoPlay(std::string clip) {
    // Without an animator or the clip this ends at once, so callers go on as if it had played. The
    // name is taken by value because the routine outlives the call's arguments.
    if (!m_animator || !m_animator->HasClip(clip)) co_return;
    m_animator->Play(clip);
    co_yield Co::WaitUntil([this, clip] { return !m_animator || !m_animator->IsPlaying(clip); });
}

// Allows or hides the banners of all cards at once. Slots without a card are passed over.
void CasePopup::SetCardBanners(bool allowed) {
    for (const Ref<LockedCaseView>& card : m_lockedCaseViews) {
        if (!card) continue;
        if (allowed) {
            card->AllowBanner();
        } else {
            card->HideBanner();
        }
    }
}

Steps CasePopup::CoAppear() {
    if (m_canvasGroup) m_canvasGroup->SetInteractable(false);
    co_yield {};
    // The pages must stand before the popup shows. A filling that failed ends this wait too and is
    // cleaned up on the next line.
    co_yield Co::WaitUntil([this] { return !IsFillingPages(); });
    EndFailedFilling();
    // OnStart shrank the root to nothing. An appear clip is left to grow it back; without one it
    // gets its size here.
    if (m_root && !(m_animator && m_animator->HasClip(m_animations.appear))) m_root->SetLocalScale(1);
    if (m_dimming) m_dimming->SetAlpha(1);
    co_yield CoPlay(m_animations.appear);
    // Banners and input come only after the clip, so nothing can be pressed while the popup is
    // still moving.
    SetCardBanners(true);
    if (m_canvasGroup) m_canvasGroup->SetInteractable(true);
    OnAppeared();
}

Steps CasePopup::CoDisappear() {
    if (m_canvasGroup) m_canvasGroup->SetInteractable(false);
    // Hidden before the clip starts, so the banners don't stay up while the popup leaves.
    SetCardBanners(false);
    co_yield CoPlay(m_animations.disappear);
    OnDisappeared();
}

void CasePopup::OnFocusGained() {
    SetCardBanners(true);
    BaseCasePopup::OnFocusGained();
}

// A popup that opens on top takes the focus, and the cards' banners go until it comes back.
void CasePopup::OnFocusLost() {
    SetCardBanners(false);
    BaseCasePopup::OnFocusLost();
}

// Input.

void CasePopup::BlockInput() {
    // Controls and scrolling are switched separately, and both must go off. There is no count of
    // nested calls: a single EnableInput undoes any number of blocks.
    if (m_canvasGroup) m_canvasGroup->SetInteractable(false);
    if (m_casesScroller) m_casesScroller->SetInputEnabled(false);
}

void CasePopup::EnableInput() {
    if (m_canvasGroup) m_canvasGroup->SetInteractable(true);
    if (m_casesScroller) m_casesScroller->SetInputEnabled(true);
}

// Tooltips.

void CasePopup::ShowTooltip(Ref<SceneObject> tooltipTemplate, Ref<RectTransform> target, ContentTable content) {
    if (!tooltipTemplate || !target) return;
    const Ref<SceneObject> tooltip = m_tooltip.ShowTooltip(tooltipTemplate, target, std::move(content));
    // Moved under the container only once it is shown, and only if the popup has one.
    if (tooltip && m_tooltipContainer) tooltip->GetTransform()->SetParent(m_tooltipContainer);
}

void CasePopup::DisposeTooltip() {
    m_tooltip.DisposeTooltip();
}

void CasePopup::ShowLockedItemTooltip(Ref<CollectionItemData> item, Ref<RectTransform> target) {
    const CollectionItem* config = item ? CurrentProgression().FindCollectionItem(item->Id()) : nullptr;
    // Levels are stored from 0 and shown from 1, so a stored 13 reads as 14. An unknown item shows
    // level 1.
    ShowTooltip(m_lockedItemTooltip, target, {{"unlockLevel", int64_t{config ? config->level + 1 : 1}}});
}

void CasePopup::ShowRewardTooltip(const ProgressionRewardBox& box, Ref<RectTransform> target) {
    // Shown with empty content, as the rewards are handed to the tooltip's own component right
    // after.
    ShowTooltip(CurrentGameState() == meta::GameState::Secrets ? m_secretsRewardItemTooltip : m_rewardItemTooltip,
                target, {});
    if (const Ref<SceneObject> tooltip = m_tooltip.Tooltip()) {
        if (const Ref<RewardItemTooltip> rewards = tooltip->GetComponent<RewardItemTooltip>())
            rewards->ShowRewards(box);
    }
}

void CasePopup::ShowItemInfoPopup(Ref<CollectionData> collection, Ref<CollectionItemData> item) {
    if (const Ref<CaseItemInfoPopup> popup = PopupHost::Show<CaseItemInfoPopup>())
        popup->SetCollectionItem(collection, item, false);
}

Ref<CaseItemInfoPopup> CasePopup::GetItemInfoPopup() const {
    return PopupHost::Get<CaseItemInfoPopup>();
}

void CasePopup::IndicateCloseButton() {
    // The button is checked when the delay is over, not when the hint is asked for, since it may
    // be gone by then.
    Invoke(this,
           {this,
            [this] {
                if (m_closeButton) HintArrow::Indicate(m_closeButton);
            }},
           CLOSE_HINT_DELAY, TimeManager::DefaultClock());
}

// Closing.

void CasePopup::CloseClicked() {
    // Set before closing, because Close reports to analytics whether the player asked for it.
    m_isManualClose = true;
    Close();
}

void CasePopup::CaseViewCloseClicked() {
    CloseClicked();
}

void CasePopup::ReleaseViewedBundles() {
    // The bundle of the player's current chapter is kept. Both ids go back to -1, so a second call
    // releases nothing twice.
    if (m_currentChapter >= 0 && m_currentChapter != CaseChapterId()) UnloadBundle(m_currentChapter);
    m_currentChapter = -1;
    if (m_currentSecondaryCase >= 0) UnloadBundle(m_currentSecondaryCase);
    m_currentSecondaryCase = -1;
}

// Can leave the popup open: when the page's TryAutoCompleteResearch answers true, it returns
// before bundles are released or the closing is reported, and Close has to be called again. Calls
// during or after the disappearing do nothing.
void CasePopup::Close() {
    if (IsDestroyed() || IsDisappearing()) return;
    DisposeTooltip();
    // A popup that found its case missing has no page to ask.
    if (m_currentNormalCaseView && m_currentNormalCaseView->TryAutoCompleteResearch()) return;
    ReleaseViewedBundles();
    Analytics::Instance()->CasePopupClosed(!m_isManualClose);
    BaseCasePopup::Close();
}

// The case's moments, played by the full page.

void CasePopup::FocusCollection(int collectionId, bool indicate) {
    if (m_currentNormalCaseView) m_currentNormalCaseView->FocusCollection(collectionId, indicate);
}

// Like its neighbours, this passes the call to the full page; without a page the caller gets an
// empty Routine.
Routine CasePopup::StartResearch(int collectionId) {
    return m_currentNormalCaseView ? m_currentNormalCaseView->StartResearch(collectionId) : Routine();
}

Routine CasePopup::FinishCollection(int collectionId) {
    return m_currentNormalCaseView ? m_currentNormalCaseView->FinishCollection(collectionId) : Routine();
}

Routine CasePopup::PostFinishCollection() {
    // Input stays blocked when this returns, with or without a page, so the caller has to enable
    // it again.
    BlockInput();
    return m_currentNormalCaseView ? m_currentNormalCaseView->PostFinishCollection() : Routine();
}

Ref<CaseCollectionView> CasePopup::FindCollectionView(int collectionId) const {
    return m_currentNormalCaseView ? m_currentNormalCaseView->FindCollectionView(collectionId) : nullptr;
}

bool CasePopup::IsFinished(const Collection& collection) const {
    return m_currentNormalCaseView && m_currentNormalCaseView->IsFinished(collection);
}

void CasePopup::GiveItem(int itemId) {
    const Collection* collection = CurrentProgression().FindCollectionForItem(itemId);
    const Ref<CaseCollectionView> view = collection ? FindCollectionView(collection->id) : nullptr;
    if (!view) return;
    // Taken off at once, before the routine's waits, so that the item is not seen as already there
    // and the later Gain has something to add.
    view->Deduct(itemId);
    RunRoutine(this, CoGiveItem(itemId));
}

Steps CasePopup::CoGiveItem(int itemId) {
    const Collection* collection = CurrentProgression().FindCollectionForItem(itemId);
    co_yield Co::WaitUntil([this] { return !IsAppearing(); });
    BlockInput();
    co_yield Co::Wait(0.2f);
    // Looked up again after the waits, as the page may have changed since GiveItem found it.
    if (const Ref<CaseCollectionView> view = FindCollectionView(collection->id))
        co_yield Co::WaitOrContinue(view->Gain(itemId));
    EnableInput();
}

Steps CasePopup::CoShowPhaseCompleted(const CasePhase* completedPhase, const CasePhase* nextPhase) {
    BlockInput();
    // Leaves with input blocked, just as the full run does, so whoever awaits this enables it in
    // either case.
    if (!m_phaseCompletedView || !completedPhase) co_return;
    // The last phase can come with itself as the next one, or with none; both are passed on as
    // None.
    const PhaseType next = nextPhase == completedPhase || !nextPhase ? PhaseType::None : nextPhase->type;
    m_phaseCompletedView->Init(completedPhase->type, completedPhase->resultType, completedPhase->collections, next);
    SetCardBanners(false);
    co_yield Co::WaitOrContinue(m_phaseCompletedView->Appear());
    // Only the controls come back, so the player can confirm but not scroll the strip behind the
    // banner.
    if (m_canvasGroup) m_canvasGroup->SetInteractable(true);
    co_yield Co::WaitOrContinue(m_phaseCompletedView->WaitConfirmation());
    BlockInput();
    co_yield Co::WaitOrContinue(m_phaseCompletedView->Disappear());
}

// The end of a case: the check mark on it, then the strip moves on and the next case's banner comes off.
Steps CasePopup::CoCaseEnd(int completedNumber) {
    co_yield Co::WaitUntil([this] { return !IsAppearing(); });
    BlockInput();
    co_yield Co::Wait(0.55f);
    // Takes a position from 0 and gives null outside the list as well as for slots that were
    // skipped.
    const auto card = [this](int position) {
        return position >= 0 && position < static_cast<int>(m_lockedCaseViews.size()) ? m_lockedCaseViews[position]
                                                                                      : nullptr;
    };
    // A new unlock has no case to check off here. From the end of the appearing, such a run closes
    // after 0.55 + 0.4 + 4 = 4.95 seconds, an ordinary one after 0.55 + 0.75 + 1.4 + 4 = 6.7.
    if (!m_isNewCaseUnlock) {
        if (const Ref<LockedCaseView> done = card(completedNumber - 1)) done->TriggerCompleted();
        co_yield Co::Wait(0.75f);
    }

    const std::shared_ptr<meta::SecretsEvent> event = PlayerMeta().GetSecretsEvent();
    // With a threshold of 50, level 50 already hands over to the event and level 49 does not. The
    // next case is then not opened here.
    const bool eventTakesOver =
        event && event->IsRunning() && Player::Instance()->CurrentLevelNumber() >= event->LevelThreshold();
    if (eventTakesOver) {
        // Each way out enables input before closing, since Close may decline and leave the popup
        // in use.
        EnableInput();
        Close();
        co_return;
    }
    // With ten slots, completing number 10 leaves no card at position 10, so the strip moves to
    // the closing page instead.
    if (completedNumber >= static_cast<int>(m_lockedCaseViews.size())) {
        if (m_casesScroller && m_comingSoon) m_casesScroller->MoveToChild(m_comingSoon, false);
        co_yield Co::Wait(2.4f);
        EnableInput();
        Close();
        co_return;
    }
    if (m_isNewCaseUnlock) {
        // No scrolling is needed, as the strip already stands on the newly unlocked case.
        co_yield Co::Wait(0.4f);
    } else {
        if (const Ref<LockedCaseView> next = card(completedNumber); next && m_casesScroller)
            m_casesScroller->MoveToChild(next, false);
        co_yield Co::Wait(1.4f);
    }
    // The completed number counts from 1 and positions from 0, so the same figure points at the
    // following case.
    if (const Ref<LockedCaseView> next = card(completedNumber)) next->TriggerUnlock();
    co_yield Co::Wait(4);
    EnableInput();
    Close();
}

Steps CasePopup::CoSecretReportEnd(int secretReportId) {
    co_yield Co::WaitUntil([this] { return !IsAppearing(); });
    BlockInput();
    co_yield Co::Wait(0.55f);
    // A number from 1, so it is also the index of the following report: report 2 is at index 1 and
    // the next at index 2.
    const int number = CurrentProgression().GetSecretReportOrderNumber(secretReportId);
    const int slots = static_cast<int>(m_lockedCaseViews.size());
    // Awaited to its end, where the chapter sequence allows its check mark a fixed time.
    if (number >= 1 && number <= slots && m_lockedCaseViews[number - 1])
        co_yield m_lockedCaseViews[number - 1]->CoTriggerCompleted();
    // After the last report, or for one that the order does not know, there is no card to move to
    // and the popup closes at once.
    if (number >= slots || number < 1 || !m_lockedCaseViews[number]) {
        EnableInput();
        Close();
        co_return;
    }
    if (m_casesScroller) m_casesScroller->MoveToChild(m_lockedCaseViews[number], false);
    co_yield Co::Wait(1.4f);
    m_lockedCaseViews[number]->TriggerUnlock();
    co_yield Co::Wait(4);
    EnableInput();
    Close();
}

}  // namespace quillby::game
