/*
 * Onboarding variants of the case popup, the phase banner and the locked item's tooltip, each a
 * thin layer over its base view. The popup and the banner differ from their bases in a few
 * overrides: where the player is pointed to leave, and what the banner names as coming next. The
 * tooltip hands its clicks to callbacks held in its content. The screenshot routines fill the same
 * views with fixed content, wait until they have settled, and pass a redraw callback along with
 * each shot.
 */
#include "game/story/case/case_popup_variants.h"

#include "engine/animation/animation.h"
#include "engine/ui/rect_transform.h"
#include "framework/runtime/animation_extensions.h"
#include "framework/util/transform_extensions.h"
#include "game/backend/player.h"
#include "game/content/content_database.h"
#include "game/content/localization/localization_screenshots.h"
#include "game/content/localization/localizer.h"
#include "game/flow_api/game_flow.h"
#include "game/story/case/case_page_variants.h"
#include "game/story/case/case_phase_view.h"
#include "game/story/case/normal_case_view.h"
#include "shared/config/master_configuration.h"

namespace quillby::game {

COMPONENT(CasePopupFTUEv3);
COMPONENT(CasePopupFTUEv4);
COMPONENT(CasePhaseCompletedViewFTUEv3);
COMPONENT(LockedCaseItemTooltipFTUEv3);

void CasePopupFTUEv3::Describe(Fields<CasePopupFTUEv3>& fields) {
    fields.Base<CasePopup>();
}

// The first case at its start, as a new player sees it: with the onboarding on for every case and the board shown on
// the map, and its key items still to be found.
Steps CasePopupFTUEv3::CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) {
    if (m_root) m_root->SetLocalScale(1);
    // The prologue's bundle holds the season's jackets too.
    const std::shared_ptr<bool> done = std::make_shared<bool>(false);
    // The flag is shared and captured by value, so a callback that arrives after this routine was
    // stopped still writes to live memory. The callback ignores the result it is given, so the
    // wait ends on a failed load as well.
    ContentDatabase::LoadBundle("case1", true, [done](bool) { *done = true; });
    co_yield Co::WaitUntil([done] { return *done; });
    // Put back however the walk ends.
    struct Onboarding {
        // The old values are copied by the initialisers before the body overwrites them. The
        // destructor writes them back on an early co_return, at the end, or when a stopped
        // routine's frame is destroyed. The guard is built after the bundle wait, so the shared
        // configuration is unchanged while loading.
        explicit Onboarding(FTUEv3& record)
            : record(record), maxChapter(record.maxChapter), alwaysShown(record.alwaysShowCollectionInScene) {
            record.maxChapter = 100;
            record.alwaysShowCollectionInScene = true;
        }
        ~Onboarding() {
            record.maxChapter = maxChapter;
            record.alwaysShowCollectionInScene = alwaysShown;
        }
        FTUEv3& record;
        int maxChapter;
        bool alwaysShown;
    } onboarding(Player::Instance()->MasterConfiguration()->clientConfig.ftueV3);
    co_yield CoClearPages();
    // The overrides keep the player's own progress out of the picture: the quest check answers
    // false for every id, so no item counts as found through it.
    SetContent({
        {"chapterId", int64_t{1}},
        {"secretReportId", int64_t{1}},
        {"currentSecretReportId", int64_t{1}},
        {"secretReportProgress", int64_t{1}},
        {"viewCase", false},
        {"mode", Mode::Chapter},
        {"levelNumber", int64_t{2}},
        {"hasConfirmedSecretsIntro", true},
        {"questCompletedCheckOverride", std::function<bool(int)>([](int) { return false; })},
        {"gameStateOverride", meta::GameState::Normal},
        {"limitChapterMin", int64_t{0}},
        {"limitChapterMax", int64_t{2}},
    });
    co_yield Co::WaitUntil([this] { return !IsFillingPages(); });
    // Taken after the filling has ended, because a page read earlier could be missing or about to
    // be replaced.
    const Ref<NormalCaseView> page = m_currentNormalCaseView;
    if (!page) co_return;
    page->ScrollPhaseListUp();
    page->UpdateKeyItems(false);
    const Callback<> refresh{this, [this] {
                                 if (m_casesScroller) ForceRefreshLayout(m_casesScroller->GetSceneObject());
                             }};
    co_yield Co::WaitOrContinue(screenshots->TakeScreenshot(
        {"UI/FTUEv3/CasePopup", page->GetComponentsInChildren<ILocalizedElement>()}, refresh));
}

void CasePopupFTUEv4::Describe(Fields<CasePopupFTUEv4>& fields) {
    fields.Base<CasePopupFTUEv3>();
}

void CasePopupFTUEv4::IndicateCloseButton() {
    // The cast gives null when the current page is of another type. That case, and a page that has
    // no continue control to point at, both fall through to the inherited close button.
    const Ref<NormalCaseViewFTUEv3> page = m_currentNormalCaseView.As<NormalCaseViewFTUEv3>();
    if (page && page->TryIndicateContinueButton()) return;
    CasePopupFTUEv3::IndicateCloseButton();
}

void CasePhaseCompletedViewFTUEv3::Describe(Fields<CasePhaseCompletedViewFTUEv3>& fields) {
    fields.Base<CasePhaseCompletedView>();
}

int CasePhaseCompletedViewFTUEv3::NextCaseNumber() const {
    const std::optional<int> startProgress = WorldMap::SceneStartChapterProgress();
    // With start progress 3 the default is 4, or 3 when there is a prologue, which takes up a
    // chapter but no case number. An override goes through the same step, so 2 is shown as 1 in a
    // game with a prologue.
    int number =
        static_cast<int>(GetContentValue<int64_t>("overrideNextCaseNumber", startProgress ? *startProgress + 1 : 0));
    if (Player::Instance()->MasterConfiguration()->progressionConfig.HasPrologueChapter()) --number;
    return number;
}

void CasePhaseCompletedViewFTUEv3::Init(PhaseType phaseType, PhaseResultType resultType,
                                        std::span<const Collection> collections, PhaseType nextPhaseType) {
    CasePhaseCompletedView::Init(phaseType, resultType, collections, nextPhaseType);
    // PhaseType::None stands for the end of the case. Either way the tag receives finished text in
    // the current language, so a change of language needs Init to run again.
    if (nextPhaseType != PhaseType::None) {
        SetTagContent("nextPhaseName", Localizer::Localize(CasePhaseView::GetLocalizationPhaseName(nextPhaseType)));
    } else {
        SetTagContent("nextPhaseName", fmt::format("{} {}", Localizer::Localize("COLLECTION/case"), NextCaseNumber()));
    }
}

// The banner after a phase and after the case's last, over the first case; drawn again in each language.
Steps CasePhaseCompletedViewFTUEv3::CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) {
    const ProgressionConfiguration& progression = Player::Instance()->MasterConfiguration()->progressionConfig;
    const Chapter* chapter =
        progression.chapterOrder.empty() ? nullptr : progression.FindChapter(progression.chapterOrder.front());
    // Both shots depend on this check: first(1) and last(1) are undefined on an empty span.
    if (!chapter || chapter->Collections().empty()) co_return;
    const std::span<const Collection> collections = chapter->Collections();
    const auto phase = [this, collections] {
        Init(PhaseType::Intro, PhaseResultType::NewCase, collections.first(1), PhaseType::CrimeScene);
    };
    phase();
    co_yield Co::WaitOrContinue(Appear());
    AnimationExtensions::Skip(GetComponent<Animation>());
    SetItemsVisible(true);
    co_yield Co::WaitOrContinue(screenshots->TakeScreenshot(
        {"UI/FTUEv3/PhaseCompleted", GetComponentsInChildren<ILocalizedElement>()}, {this, phase}));
    // Set before caseEnd runs, since Init reads it through NextCaseNumber, and stored as int64_t
    // because that is the type it is read as.
    SetContent({{"overrideNextCaseNumber", int64_t{2}}});
    const auto caseEnd = [this, collections] {
        Init(PhaseType::Conclusion, PhaseResultType::CaseClosed, collections.last(1), PhaseType::None);
    };
    caseEnd();
    co_yield Co::WaitOrContinue(screenshots->TakeScreenshot(
        {"UI/FTUEv3/PhaseCompleted_CaseEnd", GetComponentsInChildren<ILocalizedElement>()}, {this, caseEnd}));
}

void LockedCaseItemTooltipFTUEv3::Describe(Fields<LockedCaseItemTooltipFTUEv3>& fields) {
    fields.Base<UIView>();
    METHOD(PlayClicked);
    METHOD(Close);
}

// Runs "OnPlay" alone and not "OnClose", so whoever supplies the callbacks has to take the tooltip
// down on play if it should go.
void LockedCaseItemTooltipFTUEv3::PlayClicked() {
    RunCallback("OnPlay");
}

void LockedCaseItemTooltipFTUEv3::Close() {
    RunCallback("OnClose");
}

}  // namespace quillby::game
