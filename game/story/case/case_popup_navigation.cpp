// The case file's ways to other cases: a second full page over another case's card, the Secrets tab, the content
// bundles that both need, and the walk that pictures every case for the translators.

#include <algorithm>

#include "engine/animation/animation.h"
#include "engine/assets/asset_bundle.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/scroll/snapping_scroll_rect.h"
#include "framework/util/transform_extensions.h"
#include "game/backend/player.h"
#include "game/content/bundles/asset_bundle_manager.h"
#include "game/content/content_database.h"
#include "game/content/localization/localization_screenshots.h"
#include "game/content/localization/runtime_localization_provider.h"
#include "game/story/case/case_popup.h"
#include "game/story/case/locked_case_view.h"
#include "game/story/case/normal_case_view.h"
#include "shared/config/master_configuration.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

// Moves the case file between cases and between its two tabs, and drives the screenshot walk over
// all of them. Each move is a routine that loads the bundles and texts first and builds pages
// afterwards, since the pages draw on both. Switching tabs plays the strip out, clears it, swaps
// bundles and hands SetContent a new table; viewing another case keeps the strip and lays a second
// full page over that case's card. The mode decides whether an id is looked up among chapters or
// secret reports, so it has to be set before positions are asked for.
int NavigationChapterId() {
    const Chapter* chapter = Player::Instance()->MetaGame()->CurrentChapter();
    return chapter ? chapter->id : -1;
}

// Before the Secrets are reached there is no current report; the first one of the order stands in.
int NavigationSecretReportId() {
    if (const SecretReport* report = Player::Instance()->MetaGame()->CurrentSecretReport()) return report->id;
    const std::vector<SecretReport>& reports = CurrentProgression().secretReports;
    return reports.empty() ? -1 : reports.front().id;
}

bool IsCharacterBundle(const std::string& name) {
    // The first letter is left out because the search is case-sensitive: names with "Characters"
    // and with "characters" both match.
    return name.find("haracters") != std::string::npos;
}

// Callbacks may come after the routine that waits for them has gone, so what they set is shared.
using Flag = std::shared_ptr<bool>;

// The result passed to the callback is ignored, so a failed load raises the flag too and the
// waiting routine goes on.
Callback<bool> Raise(const Flag& flag) {
    return [flag](bool) { *flag = true; };
}

// A load that has ended, however it went.
Steps CoLoad(std::string bundle) {
    const Flag done = std::make_shared<bool>(false);
    ContentDatabase::LoadBundle(bundle, true, Raise(done));
    co_yield Co::WaitUntil([done] { return *done; });
}

// Starts the load and returns without waiting, so the caller can load bundles meanwhile and wait
// for the flag just before it needs the texts.
Flag LoadLocalization(int chapterId) {
    const Flag done = std::make_shared<bool>(false);
    QuillbyRuntimeLocalizationProvider::TryLoadChapterLocalizationAsync(chapterId, Raise(done));
    return done;
}

}  // namespace

void CasePopup::SetChapter(int chapterId) {
    // A request made during a change is dropped, not queued. CoSetChapter clears the flag in its
    // last steps, together with the spinner, so any new early exit there has to clear both.
    if (m_changingCase) return;
    m_changingCase = true;
    SetTagContent("spinnerVisible", true);
    RunRoutine(this, CoSetChapter(chapterId));
}

int CasePopup::CardPosition(int id) const {
    // Numbers count from one and the vector of cards from zero: chapter number 3 has its card at
    // position 2.
    return (m_mode == Mode::SecretReport ? CurrentProgression().GetSecretReportNumber(id)
                                         : CurrentProgression().GetChapterNumber(id)) -
           1;
}

// Null has two sources: a position outside the strip, and a slot inside it that is empty because a
// full page stands there. Callers have to test for it.
Ref<LockedCaseView> CasePopup::CardAt(int position) const {
    return position >= 0 && position < static_cast<int>(m_lockedCaseViews.size()) ? m_lockedCaseViews[position]
                                                                                  : nullptr;
}

Steps CasePopup::CoSetChapter(int chapterId) {
    // The case viewed before gives up its bundles before the next one loads. The player's own case
    // is exempt, because its page stays in the strip, and so is a repeated request for the same
    // case.
    if (chapterId != m_currentChapter && m_currentChapter >= 0 && m_currentChapter != NavigationChapterId())
        UnloadBundle(m_currentChapter);
    const int position = CardPosition(chapterId);
    if (m_casesScroller) {
        // The strip ignores the player until the new page is in place; otherwise a drag during the
        // loads could take the view away from the slot being filled.
        m_casesScroller->SetInputEnabled(false);
        if (const Ref<LockedCaseView> card = CardAt(position)) {
            const TweenHandle move = m_casesScroller->MoveToChild(card, false);
            co_yield Co::Wait(move);
        }
    }

    m_currentChapter = chapterId;
    // Runs alongside the bundle loads below and is waited for after them, so the total wait is the
    // longer of the two, not their sum.
    const Flag localized = LoadLocalization(chapterId);
    co_yield CoLoad(ContentDatabase::CaseBundleName(chapterId));
    if (const Chapter* chapter = CurrentProgression().FindChapter(chapterId, false)) {
        for (const std::string& bundle : chapter->requiredBundles) {
            // Other required bundles are passed over here, just as UnloadBundle passes them over
            // when it releases the case.
            if (IsCharacterBundle(bundle)) co_yield CoLoad(bundle);
        }
    }
    co_yield Co::WaitUntil([localized] { return *localized; });

    // There is at most one secondary page. Viewing a further case moves the existing page to the
    // new slot and gives it new content.
    const Ref<SceneObject> page =
        m_secondaryCaseView ? m_secondaryCaseView->GetSceneObject() : Instantiate(m_normalCaseViewTemplate);
    page->SetActive(true);
    const Ref<RectTransform> rect = page->GetComponent<RectTransform>();
    rect->SetParent(m_casesContent, Keep::Local);
    rect->SetLocalScale(1);
    rect->SetLocalPosition(Vec3::ZERO);
    // Puts the page in the middle of its slot: with slots 1000 wide, position 2 has its centre at
    // 2500. The vertical offset of half the height is for the page's own size, so it is read after
    // the page has been parented and scaled.
    rect->SetAnchoredPosition({PageCentreX(position), -rect->Height() * 0.5f});
    m_secondaryCaseView = page->GetComponent<NormalCaseView>();
    // The flag viewCase is false when the player comes back to the current chapter, and true for
    // every other case.
    m_secondaryCaseView->SetContent(
        {{"chapterId", int64_t{chapterId}}, {"viewCase", chapterId != NavigationChapterId()}});

    // Page and card share a slot, so the card gives way. Going from case 3 to case 5 hides card 5
    // and brings back card 3; asking for case 3 again must not bring card 3 back under its own
    // page, hence the comparison of ids below.
    if (const Ref<LockedCaseView> card = CardAt(position)) card->SetActive(false);
    if (m_currentSecondaryCase >= 0 && m_currentSecondaryCase != chapterId) {
        if (const Ref<LockedCaseView> card = CardAt(CardPosition(m_currentSecondaryCase))) card->SetActive(true);
    }
    m_currentSecondaryCase = chapterId;
    SetTagContent("spinnerVisible", false);
    m_changingCase = false;
    if (m_casesScroller) m_casesScroller->SetInputEnabled(true);
}

void CasePopup::ShowCases() {
    // The routine changes the mode at its start, not its end, so a second tap during the disappear
    // clip already fails this check.
    if (m_mode != Mode::SecretReport) return;
    RunRoutine(this, CoShowCases());
}

void CasePopup::ShowSecrets() {
    if (m_mode != Mode::Chapter) return;
    RunRoutine(this, CoShowSecrets());
}

Steps CasePopup::CoShowCases() {
    const ContentTable content{{"mode", Mode::Chapter}, {"viewCase", false}};
    const int report = NavigationSecretReportId();
    const meta::GameState state = CurrentGameState();
    m_mode = Mode::Chapter;
    co_yield CoPlay(m_animations.disappear);
    co_yield CoClearPages();
    // The reverse of CoShowSecrets. In the Normal state the report was loaded just for the tab and
    // can go; in the Secrets state the current case was unloaded on the way in and has to come
    // back before its page is built.
    if (state == meta::GameState::Normal) ContentDatabase::UnloadBundle(ContentDatabase::SecretsBundleName(report));
    if (state == meta::GameState::Secrets) co_yield CoLoad(ContentDatabase::CaseBundleName(NavigationChapterId()));
    SetContent(content);
    co_yield CoPlay(m_animations.appear);
    // IsFillingPages also turns false when the building has thrown, so this wait ends either way,
    // and EndFailedFilling deals with that outcome before the banners are allowed.
    co_yield Co::WaitUntil([this] { return !IsFillingPages(); });
    EndFailedFilling();
    SetCardBanners(true);
}

Steps CasePopup::CoShowSecrets() {
    const ContentTable content{{"mode", Mode::SecretReport}, {"viewCase", false}};
    const int report = NavigationSecretReportId();
    const meta::GameState state = CurrentGameState();
    m_mode = Mode::SecretReport;
    co_yield CoPlay(m_animations.disappear);
    co_yield CoClearPages();
    const Flag localized = LoadLocalization(report);
    // The load is skipped in one case: the player is in the Secrets state and the report's bundle
    // is already there. In any other state it is requested on every visit, to match the unload in
    // CoShowCases.
    if (state != meta::GameState::Secrets ||
        !ContentDatabase::IsBundleLoaded(ContentDatabase::SecretsBundleName(report)))
        co_yield CoLoad(ContentDatabase::SecretsBundleName(report));
    // In the Secrets state the current case is not what the player is working on, so its bundle
    // makes room for the reports. CoShowCases loads it again.
    if (state == meta::GameState::Secrets)
        ContentDatabase::UnloadBundle(ContentDatabase::CaseBundleName(NavigationChapterId()));
    co_yield Co::WaitUntil([localized] { return *localized; });
    SetContent(content);
    co_yield CoPlay(m_animations.appear);
}

Steps CasePopup::CoClearPages() {
    // Comes before the page references are dropped below. Everything under the content goes,
    // including the coming-soon page, so the card and page references must not outlive this step.
    ReleaseViewedBundles();
    if (m_casesContent) {
        for (const Ref<Transform>& child : m_casesContent->Children()) Destroy(child->GetSceneObject());
    }
    m_lockedCaseViews.clear();
    m_currentNormalCaseView = nullptr;
    m_secondaryCaseView = nullptr;
    // Hands control back once, so that the caller builds the new pages after this step and not
    // within it.
    co_yield {};
}

// Keeps what the current case's own bundle depends on, and the characters that the case shown needs too.
void CasePopup::UnloadBundle(int chapterId, int /*nextChapterId*/) {
    // Without the manager or its manifest nothing is known about dependencies, so the kept list
    // stays empty and the case's bundle is unloaded.
    const Ref<AssetBundleManager> bundles = AssetBundleManager::Instance();
    const Ref<AssetBundleManifest> manifest = bundles ? bundles->Manifest() : nullptr;
    std::vector<std::string> kept;
    if (manifest) {
        const std::string current = bundles->GetAssetBundleNameWithHash(
            ContentDatabase::CaseBundleName(Player::Instance()->CurrentChapterId()));
        kept = manifest->DependenciesOf(current);
    }
    const std::string bundle = ContentDatabase::CaseBundleName(chapterId);
    // The manifest lists names with their hash, so the name has to be brought to that form before
    // it is compared. The unload itself takes the plain name.
    const std::string built = bundles ? bundles->GetAssetBundleNameWithHash(bundle) : bundle;
    if (std::ranges::find(kept, built) == kept.end()) ContentDatabase::UnloadBundle(bundle);

    const Chapter* chapter = CurrentProgression().FindChapter(chapterId, false);
    if (!chapter) return;
    for (const std::string& required : chapter->requiredBundles) {
        if (!IsCharacterBundle(required)) continue;
        // With no case shown nothing is shared, and all of the chapter's character bundles are
        // released. This test looks at the case shown, while the one above looks at the player's
        // current chapter; the two can differ.
        const bool shared = m_storyContent && std::ranges::find(m_storyContent->requiredBundles, required) !=
                                                  m_storyContent->requiredBundles.end();
        if (!shared) ContentDatabase::UnloadBundle(required);
    }
}

// Pictures for the translators: every case at its start and at its end, and each card locked and solved.

ContentTable CasePopup::DefaultLocalizationScreenshotContent() const {
    return {{"chapterId", int64_t{-1}}, {"secretReportId", int64_t{-1}}, {"mode", Mode::Chapter}, {"viewCase", false}};
}

Steps CasePopup::CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) {
    if (m_root) m_root->SetLocalScale(1);
    // The jackets of the season's cases come with the prologue.
    co_yield CoLoad(ContentDatabase::CaseBundleName(1));
    const ProgressionConfiguration& progression = CurrentProgression();
    // The number of the first level of each case, carried along the order: if the first case has
    // 12 steps of progress, it starts at 1 and the second at 13.
    int levelNumber = 1;
    for (int i = 0; i < static_cast<int>(progression.chapterOrder.size()); ++i) {
        const Chapter* chapter = progression.FindChapter(progression.chapterOrder[i]);
        if (!chapter) continue;
        co_yield CoTakeStoryScreenshots(screenshots, Mode::Chapter, chapter->id, i, levelNumber);
        levelNumber += chapter->CountEndProgress();
    }
    if (m_casesScroller && m_comingSoon) m_casesScroller->MoveToChild(m_comingSoon, true);
    co_yield Co::WaitOrContinue(
        screenshots->TakeScreenshot({"UI/CasePopup/Chapter/ComingSoon", LocalizedElements()}, RefreshStripLayout()));

    // Written to the player's local data, in addition to the key of the same meaning that each
    // story's content table carries.
    Player::Instance()->Data().localData.secrets.hasConfirmedIntro = true;
    // The reports count their levels from one again and do not continue from the last case.
    levelNumber = 1;
    const std::vector<int>& reports = progression.SecretReportOrder();
    for (int i = 0; i < static_cast<int>(reports.size()); ++i) {
        // The order holds entries that have to be turned into report ids first. A report that is
        // not found is passed over without moving the level number, while the position still
        // advances with the loop.
        const SecretReport* report = progression.FindSecretReport(progression.GetSecretReportId(reports[i]));
        if (!report) continue;
        co_yield CoTakeStoryScreenshots(screenshots, Mode::SecretReport, report->id, i, levelNumber);
        levelNumber += report->CountEndProgress();
    }
}

std::vector<Ref<ILocalizedElement>> CasePopup::LocalizedElements() const {
    return GetComponentsInChildren<ILocalizedElement>();
}

// A case of more than six phases does not show them all at once.
Steps CasePopup::CoTakeLowerPhasesScreenshot(Ref<LocalizationScreenshots> screenshots, std::string name) {
    // Six phases need no second picture, seven do. Called after the picture of the top of the
    // list, because it leaves the list scrolled down.
    if (!m_storyContent || m_storyContent->phases.size() <= 6 || !m_currentNormalCaseView) co_return;
    m_currentNormalCaseView->ScrollPhaseListDown();
    co_yield Co::WaitOrContinue(screenshots->TakeScreenshot({name, LocalizedElements()}, RefreshStripLayout()));
}

// A language of longer words lays the strip out anew before its picture.
Callback<> CasePopup::RefreshStripLayout() {
    return {this, [this] {
                if (m_casesScroller) ForceRefreshLayout(m_casesScroller->GetSceneObject());
            }};
}

Steps CasePopup::CoTakeStoryScreenshots(Ref<LocalizationScreenshots> screenshots, Mode mode, int id, int position,
                                        int levelNumber) {
    const std::string path = mode == Mode::SecretReport ? "UI/CasePopup/SecretReport" : "UI/CasePopup/Chapter";
    // Shared between this routine and the quest check inside the table. Raising it turns every
    // quest from open to completed without building a second table.
    const std::shared_ptr<bool> completed = std::make_shared<bool>(false);
    // The limits narrow the strip around the case: for position 4 they are 4 and 6. The card at
    // position 5 has to be within them, because the last step pictures it.
    const ContentTable content{
        {"chapterId", int64_t{id}},
        {"secretReportId", int64_t{id}},
        {"currentSecretReportId", int64_t{id}},
        {"secretReportProgress", int64_t{position + 1}},
        {"viewCase", false},
        {"mode", mode},
        {"levelNumber", int64_t{levelNumber}},
        {"hasConfirmedSecretsIntro", true},
        {"questCompletedCheckOverride", std::function<bool(int)>([completed](int) { return *completed; })},
        {"gameStateOverride", mode == Mode::SecretReport ? meta::GameState::Secrets : meta::GameState::Normal},
        {"limitChapterMin", int64_t{position}},
        {"limitChapterMax", int64_t{position + 2}},
    };
    // The pages of the story before are cleared before this story's bundle is loaded, and
    // SetContent follows the load because the pages take their pictures from it.
    co_yield CoClearPages();
    co_yield CoLoad(mode == Mode::SecretReport ? ContentDatabase::SecretsBundleName(id)
                                               : ContentDatabase::CaseBundleName(id));
    SetContent(content);
    co_yield Co::WaitUntil([this] { return !IsFillingPages(); });
    EndFailedFilling();
    if (m_currentNormalCaseView) {
        m_currentNormalCaseView->ScrollPhaseListUp();
        // Forced to not found, so the opening picture does not depend on the player's own
        // progress.
        m_currentNormalCaseView->UpdateKeyItems(false);
    }
    // The strip may still be on its way from the page of the case before.
    if (m_casesScroller && m_currentNormalCaseView && m_currentNormalCaseView->IsActiveInHierarchy()) {
        m_casesScroller->MoveToChild(m_currentNormalCaseView, true);
        co_yield {};
    }
    co_yield Co::WaitOrContinue(screenshots->TakeScreenshot(
        {fmt::format("{}/{:03}_Beginning", path, id), LocalizedElements()}, RefreshStripLayout()));
    co_yield CoTakeLowerPhasesScreenshot(screenshots, fmt::format("{}/{:03}_Beginning_2", path, id));

    // The pages are built anew, because those standing were filled while every quest counted as
    // open. The flag has to be raised before SetContent for the new ones to see the finished case.
    co_yield CoClearPages();
    *completed = true;
    SetContent(content);
    co_yield Co::WaitUntil([this] { return !IsFillingPages(); });
    EndFailedFilling();
    if (m_currentNormalCaseView) {
        m_currentNormalCaseView->UpdateKeyItems(true);
        if (m_storyContent) {
            const std::span<const Collection> boards = m_storyContent->Collections();
            // Boards with a negative phase index belong to no phase and are skipped. With indices
            // 0, 1, 2 and -1 the board of phase 2 gets the focus, as it would at the end of the
            // case.
            const auto last = std::ranges::find_if(boards.rbegin(), boards.rend(),
                                                   [](const Collection& board) { return board.phaseIndex >= 0; });
            if (last != boards.rend()) FocusCollection(last->id, false);
        }
        m_currentNormalCaseView->UpdatePhaseStates();
        // Back to the top for the main picture of the end; the lower phases follow in a picture of
        // their own.
        m_currentNormalCaseView->ScrollPhaseListUp();
        m_currentNormalCaseView->SetViewsUnfinished();
    }
    co_yield Co::WaitOrContinue(screenshots->TakeScreenshot(
        {fmt::format("{}/{:03}_End", path, id), LocalizedElements()}, RefreshStripLayout()));
    co_yield CoTakeLowerPhasesScreenshot(screenshots, fmt::format("{}/{:03}_End_2", path, id));

    co_yield CoTakeNextCardScreenshots(screenshots, mode, position, path);
}

// The card of the case after, locked and then unlocked.
Steps CasePopup::CoTakeNextCardScreenshots(Ref<LocalizationScreenshots> screenshots, Mode mode, int position,
                                           std::string path) {
    const Ref<LockedCaseView> card =
        CardAt(position + 1 < static_cast<int>(m_lockedCaseViews.size()) ? position + 1 : -1);
    // Nothing follows the last case, and a slot taken by a full page has no card; both end the
    // walk for this story without a picture.
    if (!card) co_return;
    // The two pictures use the same card, and of the arguments just the fourth changes between
    // them, from false to true.
    card->SetContent(mode, card->ChapterId(), false, false, false);
    card->AllowBanner();
    if (m_casesScroller) m_casesScroller->MoveToChild(card, true);
    co_yield {};
    // Lays out the card alone, not the whole strip, and serves both pictures. It holds its own
    // reference to the card.
    const Callback<> refreshCard{card.Get(), [card] { ForceRefreshLayout(card->GetSceneObject()); }};
    co_yield Co::WaitOrContinue(screenshots->TakeScreenshot(
        {fmt::format("{}/{:03}_Locked", path, card->ChapterId()), LocalizedElements()}, refreshCard));
    card->SetContent(mode, card->ChapterId(), false, true, false);
    // Comes after SetContent, so the forced key items are applied on top of the unlocked state it
    // has just set.
    card->ForceShowKeyItems(true);
    co_yield Co::WaitOrContinue(screenshots->TakeScreenshot(
        {fmt::format("{}/{:03}_Unlocked", path, card->ChapterId()), LocalizedElements()}, refreshCard));
}

}  // namespace quillby::game
