// The case file as the map opens it: its strip of cases, its cards, the end of a case and the phase lookups that the
// map's flows ask before opening it. The first case's content, with quest states that the test sets.

#include "game/story/case/case_popup.h"

#include <algorithm>
#include <optional>
#include <set>
#include <tuple>

#include "engine/platform/device.h"
#include "engine/platform/screen.h"
#include "engine/render/bitmap.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/text/unicode.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/text.h"
#include "game/content/content_database.h"
#include "game/content/game_data.h"
#include "game/content/localization/localized_text.h"
#include "game/content/localization/localizer.h"
#include "game/content/localization/runtime_localization_provider.h"
#include "game/content/story/character_data.h"
#include "game/story/case/case_collection_view.h"
#include "game/story/case/case_item_view.h"
#include "game/story/case/case_phase_completed_view.h"
#include "game/story/case/case_phase_view.h"
#include "game/story/case/case_popup_variants.h"
#include "game/story/case/elite_avatars_reward_item_tooltip.h"
#include "game/story/case/locked_case_view.h"
#include "game/story/case/normal_case_view.h"
#include "game/story/story_visuals.h"
#include "shared/config/master_configuration.h"
#include "shared/meta/meta_game.h"
#include "tests/support/game/game_test.h"

namespace quillby::game {
namespace {

class CasePopupTest : public test::GameTest {
protected:
    CasePopupTest() {
        BootToSplash();
        for (const char* bundle : {"case1", "case2", "secrets2"}) Load(bundle);
    }

    void Load(const std::string& bundle) {
        bool loaded = false;
        ContentDatabase::LoadBundle(bundle, false, [&](bool succeeded) { loaded = succeeded; });
        if (!StepUntil([&] { return loaded; }, 10)) throw std::runtime_error(bundle + " did not load");
    }

    static ProgressionConfiguration& Progression() { return GetPlayer().MasterConfiguration()->progressionConfig; }
    // The first case after the prologue, with a phase to each of its boards.
    static const Chapter& FirstCase() { return *Progression().FindChapter(2); }
    // Every item of the board found.
    static void Combine(int collectionId) {
        for (const CollectionItem& item : Progression().FindCollection(collectionId)->items)
            GetMetaGame().State().completedQuests.push_back(item.questId);
    }

    Ref<CasePopup> Open(ContentTable content = {}) {
        const Ref<CasePopup> popup = PopupHost::Show<CasePopup>(content);
        if (!StepUntil([&] { return popup && !popup->IsFillingPages() && !popup->IsAppearing(); }, 5))
            throw std::runtime_error("The case file did not open");
        return popup;
    }

    static bool IsShown(Ref<SceneElement> view, std::string_view path) { return view->FindChild(path)->IsActiveSelf(); }
};

// The first case's phases own one board each. A phase is over once the case has moved on to a later one.
TEST_F(CasePopupTest, APhaseIsOverOnceEveryBoardOfItIsCombined) {
    const std::span<const ChapterPhase> phases = FirstCase().phases;
    ASSERT_EQ(phases.size(), 5u);
    EXPECT_EQ(BaseCasePopup::GetCollectionPhase(2003), &phases[2]);
    EXPECT_EQ(BaseCasePopup::GetCurrentPhase(2003), &phases[0]);
    EXPECT_FALSE(BaseCasePopup::IsCollectionPhaseCompleted(2001));

    Combine(2001);
    EXPECT_EQ(BaseCasePopup::GetCurrentPhase(2001), &phases[1]);
    EXPECT_TRUE(BaseCasePopup::IsCollectionPhaseCompleted(2001));
    EXPECT_FALSE(BaseCasePopup::IsCollectionPhaseCompleted(2002));

    for (const int board : {2002, 2003, 2004, 2005}) Combine(board);
    EXPECT_EQ(BaseCasePopup::GetCurrentPhase(2005), nullptr);
    EXPECT_TRUE(BaseCasePopup::IsCollectionPhaseCompleted(2005));
}

// A secret report's boards are numbered from 900 within their chapter, and are found among the reports.
TEST_F(CasePopupTest, ASecretReportsBoardIsLookedUpAmongTheReports) {
    ASSERT_FALSE(Progression().secretReports.empty());
    // The order lists the reports lean; the lookup gives the loaded one, with its boards.
    const SecretReport* report = Progression().FindSecretReport(Progression().secretReports.front().id);
    ASSERT_TRUE(report);
    ASSERT_FALSE(report->Collections().empty());
    const int board = report->Collections().front().id;
    ASSERT_TRUE(StoryId::IsSecrets(board));
    EXPECT_EQ(BaseCasePopup::GetCollectionPhase(board), &report->phases.front());
    EXPECT_FALSE(BaseCasePopup::IsCollectionPhaseCompleted(board));
}

// The Secrets' reward boxes follow the reports in their order, one a board, whatever id the first report has.
TEST_F(CasePopupTest, TheSecretsRewardBoxesFollowTheReportsInTheirOrder) {
    for (const char* bundle : {"secrets1", "secrets3", "secrets4"}) Load(bundle);
    const std::vector<ProgressionRewardBox>& boxes =
        GameData::Get()->GetEconomyConfiguration()->secrets->progressionRewardBoxes;
    size_t box = 0;
    for (const SecretReport& listed : Progression().secretReports) {
        const SecretReport* report = Progression().FindSecretReport(listed.id);
        ASSERT_TRUE(report) << listed.id;
        for (const Collection& board : report->Collections()) {
            ASSERT_LT(box, boxes.size()) << board.id;
            EXPECT_EQ(&CaseCollectionView::ChooseRewardBox(board), &boxes[box++]) << board.id;
        }
    }
    EXPECT_EQ(box, 4u) << "four reports of a board each";
}

// A popup opened for a case that the configuration lacks says so and closes, though it never built a page to ask.
TEST_F(CasePopupTest, ACaseThatIsMissingIsNamedAndTheFileClosesWithoutAPage) {
    const Ref<CasePopup> popup = PopupHost::Show<CasePopup>({{"chapterId", int64_t{77}}});
    Wait(1);
    EXPECT_FALSE(popup);
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{"Missing chapter: 77"});
}

// A page that throws while it is built (here on a value of the wrong type) still lets the file appear, and its close
// control and the back key lead out.
TEST_F(CasePopupTest, AFileWhosePageFailedStillAppearsAndCloses) {
    for (const bool byKey : {false, true}) {
        const Ref<CasePopup> popup = PopupHost::Show<CasePopup>({{"viewCase", std::string("yes")}});
        ASSERT_TRUE(StepUntil([&] { return popup && !popup->IsAppearing(); }, 5)) << "it never finished appearing";
        Wait(Popup::OPENING_GUARD_SECONDS);  // Shown from here, it opened by itself.
        EXPECT_FALSE(popup->IsFillingPages());
        EXPECT_FALSE(popup->CurrentNormalCaseView()) << "a page that failed is not asked on the way out";
        const std::vector<std::string> errors = TakeErrors();
        EXPECT_THAT(errors, testing::Contains(testing::HasSubstr("Routine exception")));
        EXPECT_THAT(errors, testing::Contains("The case file's pages could not be built"));
        if (byKey) {
            Press(Key::Escape);
        } else {
            Click("Root/Close");
        }
        Wait(1);
        EXPECT_FALSE(popup) << (byKey ? "the back key" : "the close control");
    }
}

// The shown case is a full page at its place in the strip, the cards stand beside it, and an order that names more
// cases than are configured still gets a card slot at every position.
TEST_F(CasePopupTest, TheStripHasASlotForEveryCaseOfTheOrder) {
    Progression().chapterOrder = {1, 2, 3, 4, 5};
    const Ref<CasePopup> popup = Open();
    ASSERT_EQ(popup->LockedCaseViews().size(), 5u);
    EXPECT_FALSE(popup->LockedCaseViews()[0]) << "the full page stands in for the shown case's card";
    ASSERT_TRUE(popup->CurrentNormalCaseView());
    EXPECT_TRUE(popup->CurrentNormalCaseView()->IsActiveSelf());
    EXPECT_EQ(popup->LockedCaseViews()[4]->Name(), "Locked_case_5");
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{"Missing chapter: 5"});

    popup->Close();
    Wait(1);
    const Ref<CasePopup> limited = Open({{"limitChapterMin", int64_t{2}}, {"limitChapterMax", int64_t{2}}});
    EXPECT_FALSE(limited->LockedCaseViews()[2]) << "past the limit";
    EXPECT_TRUE(limited->LockedCaseViews()[1]);
    TakeErrors();
}

// Solving the last case: its card gets the stamp after a moment, the strip moves on to the cases to come, and the
// file closes by itself.
TEST_F(CasePopupTest, TheEndOfTheLastCaseStampsItsCardAndShowsWhatIsToCome) {
    const int last = Progression().chapterOrder.back();
    Load(fmt::format("case{}", last));
    const Ref<CasePopup> popup =
        PopupHost::Show<CasePopup>({{"chapterId", int64_t{last}}, {"caseEnd", true}, {"isAutomated", true}});
    ASSERT_TRUE(StepUntil([&] { return !popup->IsFillingPages(); }, 2));
    EXPECT_FALSE(popup->CurrentNormalCaseView()->IsActiveSelf()) << "the end plays on the cards";
    ASSERT_EQ(popup->LockedCaseViews().size(), Progression().chapterOrder.size());
    const Ref<LockedCaseView> card = popup->LockedCaseViews().back();
    ASSERT_TRUE(card);
    EXPECT_FALSE(IsShown(card, "Jacket/Stamp")) << "before the end plays";

    ASSERT_TRUE(StepUntil([&] { return IsShown(card, "Jacket/Stamp"); }, 2));
    Wait(1.5);
    EXPECT_TRUE(popup) << "the strip is still moving on";
    ASSERT_TRUE(StepUntil([&] { return !popup; }, 3));
}

// Solving the last secret report leaves no report after it, so the report just solved stays the current one. Its card
// plays the end as any report's does, as a solved report with its picture in colour, not as the covered next one.
TEST_F(CasePopupTest, TheEndOfTheLastSecretReportShowsItsCardSolved) {
    for (const char* bundle : {"secrets1", "secrets3", "secrets4"}) Load(bundle);
    meta::MetaGame& game = GetMetaGame();
    const int last = Progression().secretReports.back().id;
    int progress = 0;
    for (const SecretReport& listed : Progression().secretReports) {
        for (const Quest& quest : Progression().FindSecretReport(listed.id)->Quests())
            game.State().secrets.completedQuests.push_back(quest.id);
        progress += Progression().GetSecretReportEndProgress(listed.id);
    }
    game.State().secrets.progress = progress;
    game.SetCurrentSecretReport(Progression().GetSecretReportNumber(last));
    GetPlayer().Data().localData.secrets.hasConfirmedIntro = true;
    ASSERT_EQ(game.CurrentSecretReport()->id, last);
    ASSERT_TRUE(game.IsSecretReportCompleted(last));

    const Ref<CasePopup> popup = PopupHost::Show<CasePopup>({{"mode", CasePopup::Mode::SecretReport},
                                                             {"caseEnd", true},
                                                             {"isAutomated", true},
                                                             {"secretReportId", int64_t{last}}});
    ASSERT_TRUE(StepUntil([&] { return !popup->IsFillingPages(); }, 2));
    const Ref<LockedCaseView> card = popup->LockedCaseViews().back();
    ASSERT_TRUE(card);
    const auto figures = [&] { return card->FindChild("Jacket/Picture/Figures")->GetComponent<Image>()->GetColor(); };
    EXPECT_EQ(figures(), Color::WHITE) << "before the end plays";
    EXPECT_FALSE(IsShown(card, "Jacket/Stamp"));
    ASSERT_TRUE(StepUntil([&] { return IsShown(card, "Jacket/Stamp"); }, 3));
    EXPECT_EQ(figures(), Color::WHITE) << "once stamped";
    EXPECT_FALSE(IsShown(card, "Jacket/Cover")) << "a solved report has no cover to tear";
    PopupHost::CloseAll();
    Wait(1);
}

// A swipe sideways over the page of the case leads on to the next case's card, and the strip comes to rest on it; a
// swipe up and down stays with the page.
TEST_F(CasePopupTest, ASwipeOverThePageLeadsToTheNextCase) {
    const Ref<CasePopup> popup = Open();
    const Ref<RectTransform> strip = popup->FindChild("Root/Strip/Content")->GetComponent<RectTransform>();
    const float start = strip->AnchoredPosition().x;
    const Vec2 middle = ScreenPositionOf(popup->CurrentNormalCaseView()->FindChild("Collections"));

    Drag(middle, middle + Vec2(0, -200));
    Wait(1);
    EXPECT_NEAR(strip->AnchoredPosition().x, start, 1);

    Drag(middle, middle + Vec2(-500, 30));
    Wait(2);
    const Ref<LockedCaseView> next = popup->LockedCaseViews()[1];
    ASSERT_TRUE(next);
    EXPECT_NEAR(ScreenPositionOf(next).x, ScreenPositionOf(popup->FindChild("Root/Strip")).x, 2)
        << "the card of the case after the prologue stands in the middle";
}

// The close control leads out, and so does the back key, which then reaches nothing behind the file.
TEST_F(CasePopupTest, TheCloseControlAndTheBackKeyCloseTheFileAndNothingElse) {
    const Ref<CasePopup> popup = Open();
    Click("Root/Close");
    Wait(1);
    EXPECT_FALSE(popup);

    const Ref<CasePopup> again = Open();
    Press(Key::Escape);
    Wait(1);
    EXPECT_FALSE(again);
    EXPECT_TRUE(PopupHost::Empty());
}

// The map's case button may open a file while the end of a quest opens another over it: each page plays its moments,
// such as a phase's banner, on the file that holds it, and closing the top file leaves the other one whole.
TEST_F(CasePopupTest, TwoOpenFilesEachKeepTheirOwnPage) {
    const Ref<CasePopup> under = Open();
    const Ref<CasePopup> over = PopupHost::Show<CasePopup>();
    ASSERT_TRUE(StepUntil([&] { return over && !over->IsFillingPages() && over->IsAppearing(); }, 5));
    const Ref<NormalCaseView> page = over->CurrentNormalCaseView();
    EXPECT_TRUE(page->IsAppearing()) << "the page waits for its own file, not the first one open";
    ASSERT_TRUE(StepUntil([&] { return !over->IsAppearing(); }, 5));
    EXPECT_FALSE(page->IsAppearing());

    over->Close();
    Wait(1);
    EXPECT_FALSE(over);
    ASSERT_TRUE(under);
    EXPECT_TRUE(under->CurrentNormalCaseView()->IsActiveSelf());
    EXPECT_FALSE(under->CurrentNormalCaseView()->IsAppearing());
}

// The banner of a completed phase holds the file until the player confirms, and names no next phase after the last.
TEST_F(CasePopupTest, APhaseBannerWaitsForThePlayerAndLeavesTheFileHeld) {
    const Ref<CasePopup> popup = Open();
    const std::vector<CasePhase>& phases = popup->CurrentNormalCaseView()->Phases();
    ASSERT_EQ(phases.size(), 1u) << "the prologue's one";
    const auto banner = popup->FindChild("Root/PhaseCompleted")->GetComponent<CasePhaseCompletedViewFTUEv3>();
    EXPECT_FALSE(banner) << "the plain file has the plain banner";
    const Ref<CasePhaseCompletedView> shown =
        popup->FindChild("Root/PhaseCompleted")->GetComponent<CasePhaseCompletedView>();
    EXPECT_FALSE(shown->IsActiveSelf());

    const Routine last = RunRoutine(popup, popup->CoShowPhaseCompleted(&phases.back(), &phases.back()));
    ASSERT_TRUE(StepUntil([&] { return shown->IsWaitingConfirmation(); }, 3));
    Wait(2);
    EXPECT_FALSE(last.IsFinished()) << "until the player confirms";
    Click(popup->FindChild("Root/PhaseCompleted/Confirm"));
    ASSERT_TRUE(StepUntil([&] { return last.IsFinished(); }, 3));
    EXPECT_FALSE(shown->IsActiveSelf());
    EXPECT_FALSE(popup->FindChild("Root")->GetComponent<CanvasGroup>()->IsInteractable()) << "the page gives it back";
}

// The first-time file marks the one item to find next: the first not yet found, board by board.
TEST_F(CasePopupTest, TheFirstTimeFileMarksTheNextItemToFind) {
    const Ref<CasePopup> popup = PopupHost::Show<CasePopupFTUEv4>();
    ASSERT_TRUE(StepUntil([&] { return popup && !popup->IsFillingPages() && !popup->IsAppearing(); }, 5));
    Wait(1);
    std::vector<bool> marked;
    for (const Ref<CaseCollectionView>& board : popup->CurrentNormalCaseView()->CollectionViews()) {
        for (const Ref<CaseItemView>& tile : board->ItemViews()) marked.push_back(IsShown(tile, "Next"));
    }
    EXPECT_THAT(marked, testing::ElementsAre(true, false, false, false, false))
        << "nothing of the prologue is found yet";
}

// The first-time file's tooltip of a locked item says once when it turns up: how, then the level.
TEST_F(CasePopupTest, TheFirstTimeLockedTooltipSaysOnceWhenTheItemTurnsUp) {
    const Ref<CasePopup> popup = PopupHost::Show<CasePopupFTUEv4>();
    ASSERT_TRUE(StepUntil([&] { return popup && !popup->IsFillingPages() && !popup->IsAppearing(); }, 5));
    Wait(1);
    const Ref<CaseCollectionView> board = popup->CurrentNormalCaseView()->CollectionViews().front();
    Click(board->ItemViews().front()->GetSceneObject());
    const Ref<SceneObject> tooltip = board->Tooltip();
    ASSERT_TRUE(tooltip);
    Step();
    std::vector<std::string> lines;
    for (const Ref<Text>& text : tooltip->GetComponentsInChildren<Text>()) {
        if (!text->GetTransform()->IsChildOf(tooltip->FindChild("Play"))) lines.push_back(text->GetText());
    }
    EXPECT_THAT(lines, testing::ElementsAre("Found on reaching", testing::MatchesRegex("Level [0-9]+")));
}

// A locked item's tooltip stands in the file's own layer, above the tiles after it, and goes at a touch.
TEST_F(CasePopupTest, ALockedItemsTooltipIsNotCoveredByTheTilesAfterIt) {
    const Ref<CasePopup> popup = Open();
    const auto boards = popup->CurrentNormalCaseView()->GetComponentsInChildren<CaseCollectionView>();
    ASSERT_FALSE(boards.empty());
    const Ref<CaseCollectionView> board = boards.front();
    ASSERT_GE(board->ItemViews().size(), 2u);
    Click(board->ItemViews().front()->GetSceneObject());
    const Ref<SceneObject> tooltip = board->Tooltip();
    ASSERT_TRUE(tooltip) << "a locked item says where it is found";
    EXPECT_TRUE(tooltip->GetTransform()->IsChildOf(popup->TooltipContainer()));
    EXPECT_FALSE(tooltip->GetTransform()->IsChildOf(board->ItemViews().front()->GetSceneObject()));
    Click(Vec2(5, 5));
    EXPECT_FALSE(board->Tooltip() && board->Tooltip()->IsActiveInHierarchy());
}

// On a squarer screen than the desk's the folder grows taller than its pages; they stand in its middle, not at its top.
// A locked phase's tab shows its name and when it opens, the one clear of the other, over the tab's shade.
TEST_F(CasePopupTest, ThePagesStandInTheMiddleOfTheFolderOnEveryScreen) {
    for (const auto& [width, height] : {std::pair{1024, 768}, {1334, 750}, {2560, 1080}}) {
        Screen::SetSize(width, height);
        const Ref<CasePopup> popup = Open({{"chapterId", int64_t{FirstCase().id}}});
        const Ref<SceneObject> page = popup->CurrentNormalCaseView()->GetSceneObject();
        const float middle = ScreenPositionOf(popup->FindDescendant("Strip")).y;
        EXPECT_NEAR(ScreenPositionOf(page).y, middle, height * 0.02f) << width << "x" << height;
        // Nor does a neighbour's edge peek in beside the page.
        const Rect strip = RectTransform::Of(popup->FindDescendant("Strip"))->WorldRect();
        const float slack = strip.width * 0.01f;
        for (const Ref<LockedCaseView>& card : popup->GetComponentsInChildren<LockedCaseView>()) {
            const Rect rect = RectTransform::Of(card)->WorldRect();
            EXPECT_TRUE(rect.x >= strip.Max().x - slack || rect.Max().x <= strip.x + slack)
                << card->Name() << " at " << width << "x" << height;
        }

        const auto tabs = page->GetComponentsInChildren<CasePhaseView>();
        const auto locked = std::ranges::find_if(
            tabs, [](const Ref<CasePhaseView>& tab) { return tab->FindChild("Locked")->IsActiveSelf(); });
        ASSERT_NE(locked, tabs.end()) << "the first case's later phases wait for their levels";
        const Ref<SceneObject> name = (*locked)->FindChild("Name"), opens = (*locked)->FindChild("Opens");
        // A name of two lines reaches its box's foot, so the boxes keep a gap, in the tab's units.
        const Ref<RectTransform> tab = RectTransform::Of(*locked);
        const float unit = tab->WorldRect().height / tab->GetRect().height;
        EXPECT_GE(RectTransform::Of(name)->WorldRect().y - RectTransform::Of(opens)->WorldRect().Max().y, 8 * unit)
            << width << "x" << height;
        EXPECT_TRUE(name->GetComponent<Text>()->Fits()) << name->GetComponent<Text>()->GetText();
        EXPECT_GT(opens->GetTransform()->SiblingIndex(),
                  (*locked)->FindChild("Locked")->GetTransform()->SiblingIndex());

        popup->Close();
        ASSERT_TRUE(StepUntil([&] { return !popup; }, 3));
    }
}

// A phase's tab shows itself completed at once and ends its completion when the clip named for it has played.
TEST_F(CasePopupTest, APhasesTabCompletesWithItsOwnClip) {
    const Ref<SceneObject> tab = Spawn(
        "Tab: {CasePhaseView: {animator: ., animations: {completed: stamp}}, Animation: {clips: {stamp: {scale: 0=1; "
        ".5=1.2}}}}");
    const Ref<CasePhaseView> view = tab->GetComponent<CasePhaseView>();
    const Routine completing = view->Complete();
    Step();
    EXPECT_TRUE(tab->GetComponent<Animation>()->IsPlaying());
    EXPECT_FALSE(completing.IsFinished());
    Wait(0.7);
    EXPECT_TRUE(completing.IsFinished());
}

// The Secrets tab rebuilds the strip with the reports; asking for the tab already shown does nothing.
TEST_F(CasePopupTest, TheTabsRebuildTheStripInTheOtherMode) {
    const Ref<CasePopup> popup = Open();
    const Ref<NormalCaseView> casePage = popup->CurrentNormalCaseView();
    popup->ShowCases();
    Wait(1);
    EXPECT_EQ(popup->CurrentNormalCaseView(), casePage);

    popup->ShowSecrets();
    ASSERT_TRUE(StepUntil(
        [&] {
            const Ref<NormalCaseView> page = popup->CurrentNormalCaseView();
            return popup->IsShowingSecrets() && page && page != casePage && !popup->IsFillingPages();
        },
        5));
    EXPECT_TRUE(popup->IsShowingSecrets());
    EXPECT_EQ(popup->LockedCaseViews().size(), Progression().secretReports.size());
    EXPECT_EQ(popup->LockedCaseViews().at(0)->Name(), "Locked_SR_1") << "named by the report's id";
    Wait(3);
    EXPECT_NEAR(ScreenPositionOf(popup->LockedCaseViews().at(0)).x, ScreenPositionOf(popup->FindChild("Root/Strip")).x,
                1)
        << "the strip stays on the first report's card, where the tab put it";

    const Ref<NormalCaseView> reportPage = popup->CurrentNormalCaseView();
    popup->ShowCases();
    ASSERT_TRUE(StepUntil(
        [&] {
            const Ref<NormalCaseView> page = popup->CurrentNormalCaseView();
            return !popup->IsShowingSecrets() && page && page != reportPage && !popup->IsFillingPages();
        },
        5));
    EXPECT_EQ(popup->ShownStoryContent()->id, 1);
}

// A card looks solved, under way or covered, whatever the player's state when it is told which.
// A secret report's card shows the portrait that solving it unlocks, and a tap on the row lists it in a tooltip; while
// the report's case is still unsolved, both show the cover in its place, even with the report under way.
TEST_F(CasePopupTest, AReportsCardShowsThePortraitsThatItUnlocks) {
    Load("secrets1");
    const Ref<SceneObject> canvas = Spawn("Screen: {Canvas: }");
    const std::string cover = GameData::Get()->coverIcon->Name();
    const auto portraits = [&](int report, bool ongoing) {
        const auto card = Instantiate<LockedCaseView>("SecretReportCard", canvas);
        card->SetContent(CasePopup::Mode::SecretReport, report, false, false, ongoing);
        Step();
        EXPECT_TRUE(IsShown(card, "Jacket/Avatars"));
        EXPECT_TRUE(IsShown(card, "Jacket/Avatars/Frame1"));
        EXPECT_FALSE(IsShown(card, "Jacket/Avatars/Frame2"));
        EXPECT_FALSE(IsShown(card, "Jacket/Avatars/More"));
        const Ref<Sprite> portrait =
            card->FindChild("Jacket/Avatars/Frame1/Portrait")->GetComponent<Image>()->GetSprite();
        Click(card->FindChild("Jacket/Avatars/Frame1"));
        const Ref<EliteAvatarsRewardItemTooltip> tooltip = FindObjectOfType<EliteAvatarsRewardItemTooltip>();
        std::vector<std::string> listed;
        if (tooltip) {
            for (const Ref<UIView>& view : tooltip->AvatarViews())
                listed.push_back(view->FindChild("Portrait")->GetComponent<Image>()->GetSprite()->Name());
            Destroy(tooltip->GetSceneObject());
        }
        Destroy(card->GetSceneObject());
        Step();
        return std::pair{portrait ? portrait->Name() : "", listed};
    };
    for (const bool ongoing : {false, true}) {
        EXPECT_EQ(portraits(2, ongoing), std::pair(cover, std::vector{cover})) << "its case unsolved, " << ongoing;
    }
    const Chapter& prologue = *Progression().FindChapter(Progression().chapterOrder.front());
    for (const Quest& quest : prologue.Quests()) GetMetaGame().State().completedQuests.push_back(quest.id);
    const std::string gull = "avatars/captain_gull";
    EXPECT_EQ(portraits(1, true), std::pair(gull, std::vector{gull})) << "the prologue solved";
}

// A report's cover shows a figure of its case: during the story, while that case is unsolved, the cover shows the desk
// alone, shut or under way as the report may be, so the Secrets tab names no culprit ahead of the question.
TEST_F(CasePopupTest, AReportsCoverKeepsItsCasesFigureBackUntilItMayBeSeen) {
    const Ref<SceneObject> canvas = Spawn("Screen: {Canvas: }");
    const auto card = Instantiate<LockedCaseView>("SecretReportCard", canvas);
    for (const int report : {1, 2, 3, 4}) {
        ASSERT_FALSE(GetMetaGame().IsChapterCompleted(report));
        for (const bool ongoing : {false, true}) {
            card->SetContent(CasePopup::Mode::SecretReport, report, false, false, ongoing);
            EXPECT_FALSE(IsShown(card, "Jacket/Picture/Figures"))
                << "report " << report << ", its case unsolved, under way " << ongoing;
            EXPECT_TRUE(IsShown(card, "Jacket/Picture")) << "the desk still shows";
        }
    }
    card->SetContent(CasePopup::Mode::SecretReport, 2, false, true, false);
    EXPECT_TRUE(IsShown(card, "Jacket/Picture/Figures")) << "the report solved";

    const Chapter& prologue = *Progression().FindChapter(Progression().chapterOrder.front());
    for (const Quest& quest : prologue.Quests()) GetMetaGame().State().completedQuests.push_back(quest.id);
    ASSERT_TRUE(GetMetaGame().IsChapterCompleted(prologue.id));
    card->SetContent(CasePopup::Mode::SecretReport, 1, false, false, true);
    EXPECT_TRUE(IsShown(card, "Jacket/Picture/Figures")) << "the prologue solved";
    card->SetContent(CasePopup::Mode::SecretReport, 2, false, false, true);
    EXPECT_FALSE(IsShown(card, "Jacket/Picture/Figures")) << "the next case still ahead";

    const auto caseCard = Instantiate<LockedCaseView>("CaseCard", canvas);
    caseCard->SetContent(CasePopup::Mode::Chapter, 2, false, false, false);
    EXPECT_TRUE(IsShown(caseCard, "Jacket/Picture/Figures")) << "a case's own cover is not a report's";
}

TEST_F(CasePopupTest, ACardShowsItsCaseSolvedUnderWayOrCovered) {
    const Ref<SceneObject> canvas = Spawn("Screen: {Canvas: }");
    const auto card = Instantiate<LockedCaseView>("CaseCard", canvas);
    const struct {
        const char* look;
        std::optional<bool> completed;
        std::optional<bool> ongoing;
        meta::GameState state;
        bool stamp, view, banner, later;
    } cases[] = {
        {"covered", false, false, meta::GameState::Normal, false, false, true, false},
        {"under way", false, true, meta::GameState::Normal, false, true, false, false},
        {"solved", true, false, meta::GameState::Normal, true, true, false, false},
        {"under way, from the Secrets", std::nullopt, std::nullopt, meta::GameState::Secrets, false, false, true, true},
        {"solved, from the Secrets", true, false, meta::GameState::Secrets, true, true, false, true},
    };
    for (const auto& [look, completed, ongoing, state, stamp, view, banner, later] : cases) {
        card->SetContent(CasePopup::Mode::Chapter, 1, false, completed, ongoing, state);
        card->AllowBanner();
        EXPECT_EQ(IsShown(card, "Jacket/Stamp"), stamp) << look;
        EXPECT_EQ(IsShown(card, "Jacket/View"), view) << look;
        EXPECT_EQ(IsShown(card, "Jacket/Cover"), banner) << look;
        EXPECT_EQ(IsShown(card, "Jacket/Later"), later) << look;
        const Color figures = card->FindChild("Jacket/Picture/Figures")->GetComponent<Image>()->GetColor();
        EXPECT_EQ(figures.r == 0, banner) << look << ": a covered case shows its figures as a dark shape";
        if (view && later) {
            Step();
            const Ref<SceneObject> words = card->FindChild("Jacket/Later");
            for (const char* other : {"Jacket/View", "Jacket/Stamp"}) {
                EXPECT_FALSE(RectTransform::Of(words)->WorldRect().Overlaps(
                    RectTransform::Of(card->FindChild(other))->WorldRect()))
                    << look << ": the words stand clear of " << other;
            }
            EXPECT_TRUE(words->GetComponent<Text>()->Fits()) << look;
        }
    }

    card->TriggerUnlock();
    EXPECT_FALSE(card->IsBannerVisible());
    EXPECT_TRUE(IsShown(card, "Jacket/State/Ongoing"));
}

// Opening the next case tears its cover off, tape and all, so that nothing of it stays over the case's name.
TEST_F(CasePopupTest, AnUnlockedCardLosesItsWholeCover) {
    const Ref<SceneObject> canvas = Spawn("Screen: {Canvas: }");
    const auto card = Instantiate<LockedCaseView>("CaseCard", canvas);
    card->SetContent(CasePopup::Mode::Chapter, 1, false, false, false);
    card->AllowBanner();
    ASSERT_TRUE(IsShown(card, "Jacket/Cover"));
    card->TriggerUnlock();
    Wait(1.5);
    for (const Ref<Renderer>& part : card->FindChild("Jacket/Cover")->GetComponentsInChildren<Renderer>()) {
        float alpha = part->GetColor().a;
        for (Ref<Transform> at = part->GetTransform(); at; at = at->Parent()) {
            if (const Ref<CanvasGroup> group = at->GetComponent<CanvasGroup>()) alpha *= group->Alpha();
        }
        EXPECT_LT(alpha, 0.01f) << part->GetSceneObject()->Name() << " still shows";
    }
}

// Each phase between the opening and the end shows on its banner what its boards revealed: their final items.
TEST_F(CasePopupTest, APhaseBannerShowsWhatItsBoardsRevealed) {
    const Ref<SceneObject> canvas = Spawn("Screen: {Canvas: }");
    const auto banner = Instantiate<CasePhaseCompletedView>("CasePhaseCompleted", canvas);
    const std::span<const ChapterPhase> phases = FirstCase().phases;
    const std::span<const Collection> boards = FirstCase().Collections();
    for (size_t phase = 1; phase + 1 < phases.size(); ++phase) {
        banner->Init(phases[phase].type, phases[phase].resultType, boards.subspan(phase, 1), phases[phase + 1].type);
        ASSERT_EQ(banner->Items().size(), 1u) << "the board of phase " << phase + 1;
        // A suspect, as the line-up's board ends with, stands inside the photograph rather than over the banner.
        const Ref<SceneObject> photo = banner->Items()[0]->FindChild("Photo");
        for (const Ref<CharacterVisuals>& suspect : photo->GetComponentsInChildren<CharacterVisuals>()) {
            const float height = RectTransform::Of(suspect)->Size().y * suspect->GetTransform()->WorldScale().y;
            EXPECT_LE(height, RectTransform::Of(photo)->Size().y * photo->GetTransform()->WorldScale().y)
                << "the suspect of phase " << phase + 1;
        }
    }
}

// The banner spaces a phase of many boards more widely; the intro and the conclusion show the case's key items.
TEST_F(CasePopupTest, APhaseBannerSpacesManyBoardsWider) {
    const Ref<SceneObject> canvas = Spawn("Screen: {Canvas: }");
    const auto banner = Instantiate<CasePhaseCompletedView>("CasePhaseCompleted", canvas);
    const auto layout = banner->FindChild("Items")->GetComponent<LinearLayout>();
    const float spacing = layout->Spacing();
    const std::span<const Collection> boards = FirstCase().Collections();
    banner->Init(PhaseType::Investigation, PhaseResultType::Evidence, boards, PhaseType::Conclusion);
    EXPECT_EQ(layout->Spacing(), 2 * spacing);
    banner->Init(PhaseType::Investigation, PhaseResultType::Evidence, boards.first(3), PhaseType::Conclusion);
    EXPECT_EQ(layout->Spacing(), spacing);
    EXPECT_FALSE(banner->FindChild("Place")->IsActiveSelf()) << "a phase on the way plays over the case's page";

    Combine(2004);
    QuillbyRuntimeLocalizationProvider::TryLoadChapterLocalization(FirstCase().id);
    banner->Init(PhaseType::Conclusion, PhaseResultType::CaseClosed, boards.last(1), PhaseType::None);
    ASSERT_EQ(banner->Items().size(), 5u)
        << "one key item for each tag of the case: victim, motive, key evidence, suspect and culprit";
    EXPECT_TRUE(banner->FindChild("Place")->IsActiveSelf()) << "the case's end plays before its place";
    const Chapter& prologue = *Progression().FindChapter(1);
    banner->Init(PhaseType::Intro, PhaseResultType::CaseClosed, prologue.Collections(), PhaseType::None);
    EXPECT_TRUE(banner->FindChild("Place")->IsActiveSelf()) << "the prologue's end plays before its place too";
    banner->Init(PhaseType::Conclusion, PhaseResultType::CaseClosed, boards.last(1), PhaseType::None);
    EXPECT_EQ(layout->Spacing(), spacing) << "key items are not boards";
    std::vector<std::string> names;
    for (const Ref<UIView>& item : banner->Items()) {
        item->SetActive(true);
        Step();
        names.push_back(item->FindChild("Name")->GetComponent<Text>()->GetText());
        // The culprit shows as themselves, not as the folder of their confession.
        if (names.back().starts_with("Culprit:")) {
            const Ref<Image> picture = item->FindDescendant("Icon")->GetComponent<Image>();
            ASSERT_TRUE(picture && picture->GetSprite());
            EXPECT_EQ(picture->GetSprite()->Name(), "walrus/suspicious");
        }
    }
    // Someone's name is held together by a no-break space.
    EXPECT_THAT(names, testing::Contains("Culprit: Harbourmaster\u00a0Tusk"))
        << "the culprit is someone, not their card";
    EXPECT_THAT(names, testing::Contains("Victim: Old\u00a0Wick")) << "the victim is who was wronged, not their card";
}

// The cards hang under the line of what the phase came to, their pins clear of its words, on every screen.
TEST_F(CasePopupTest, APhaseBannersPinsStandClearOfItsResult) {
    const Ref<SceneObject> canvas = Spawn("Screen: {Canvas: }");
    const auto banner = Instantiate<CasePhaseCompletedView>("CasePhaseCompleted", canvas);
    Combine(2004);
    QuillbyRuntimeLocalizationProvider::TryLoadChapterLocalization(FirstCase().id);
    banner->Init(PhaseType::Conclusion, PhaseResultType::CaseClosed, FirstCase().Collections().last(1),
                 PhaseType::None);
    banner->SetItemsVisible(true);
    for (const auto& [width, height] : {std::pair{1334, 750}, {1024, 768}, {2560, 1080}}) {
        Screen::SetSize(width, height);
        Step(2);
        const Ref<SceneObject> result = banner->FindChild("Banner/Result");
        ASSERT_EQ(result->GetComponent<Text>()->GetText(), "Case Closed");
        for (const Ref<UIView>& item : banner->Items()) {
            EXPECT_FALSE(
                RectTransform::Of(item->FindChild("Pin"))->WorldRect().Overlaps(RectTransform::Of(result)->WorldRect()))
                << width << "x" << height;
        }
    }
}

// The case's opening is done and its banner shows the key items to come: those not yet found show what they are, the
// culprit or the motive, but neither their picture nor their name, or the opening would tell who did it.
TEST_F(CasePopupTest, APhaseBannerKeepsTheKeyItemsNotFoundSecret) {
    const Ref<SceneObject> canvas = Spawn("Screen: {Canvas: }");
    const auto banner = Instantiate<CasePhaseCompletedView>("CasePhaseCompleted", canvas);
    Combine(2001);
    banner->Init(PhaseType::Intro, PhaseResultType::NewCase, FirstCase().Collections().first(1), PhaseType::CrimeScene);
    ASSERT_EQ(banner->Items().size(), 5u);
    int found = 0;
    for (const Ref<UIView>& item : banner->Items()) {
        item->SetActive(true);
        const bool isFound = !item->FindChild("Photo/Unknown")->IsActiveSelf();
        found += isFound;
        EXPECT_EQ(item->FindChild("Name")->IsActiveSelf(), isFound);
        const Ref<SceneObject> tag = item->FindChild("Tag");
        EXPECT_TRUE(tag && tag->IsActiveSelf() != isFound) << "what the item is, in place of its name";
        if (!isFound) {
            EXPECT_EQ(item->FindChild("Photo/Unknown")->GetComponent<Image>()->GetColor().a, 1.0f)
                << "no picture shows";
            if (tag) EXPECT_TRUE(tag->GetComponent<LocalizedText>()->LocalizationKey().starts_with("COLLECTION/Tags/"));
        }
    }
    EXPECT_EQ(found, 1) << "the opening's board found the victim only";
}

// The paper of a card is where its picture is opaque, along its middle row and its middle column.
Rect PaperOf(const Ref<SceneObject>& card) {
    const Sprite& sprite = *card->GetComponent<Image>()->GetSprite();
    const Bitmap& pixels = sprite.GetTexture()->Pixels();
    const Rect region = sprite.Region();
    const auto span = [&](bool across) {
        const int count = RoundToInt(across ? region.width : region.height);
        std::optional<int> first;
        int last = 0;
        for (int i = 0; i < count; ++i) {
            const int x = RoundToInt(across ? region.x + i : region.Center().x);
            const int y = RoundToInt(across ? region.Center().y : region.y + i);
            if (pixels.At(x, y).ToColor().a <= 0.5f) continue;
            if (!first) first = i;
            last = i + 1;
        }
        return std::pair{float(first.value_or(0)) / count, float(last) / count};
    };
    const auto [left, right] = span(true);
    const auto [top, bottom] = span(false);  // Texels count down from the top.
    const Rect rect = RectTransform::Of(card)->WorldRect();
    return Rect::FromMinMax(rect.Min() + rect.Size() * Vec2(left, 1 - bottom),
                            rect.Min() + rect.Size() * Vec2(right, 1 - top));
}

// The cards at the case's end set their words at one size, the least that any of them needs, and the tails of a
// three-line name's last line stay on the paper, on a wide screen and a squarer one.
TEST_F(CasePopupTest, TheCaseEndsCardsShareOneSizeAndKeepTheirTailsOnThePaper) {
    constexpr float TAILS = 0.3f;  // How far under its line a "g" or a "p" reaches, in ems.
    constexpr float MARGIN = 6;    // In the card's units, as for the words' boxes below.
    const Ref<SceneObject> canvas = Spawn("Screen: {Canvas: }");
    const auto banner = Instantiate<CasePhaseCompletedView>("CasePhaseCompleted", canvas);
    for (const Collection& board : FirstCase().Collections()) {
        for (const CollectionItem& item : board.items) GetMetaGame().State().completedQuests.push_back(item.questId);
    }
    QuillbyRuntimeLocalizationProvider::TryLoadChapterLocalization(FirstCase().id);
    for (const auto& [width, height] : {std::pair{1334, 750}, {2560, 1080}}) {
        Screen::SetSize(width, height);
        banner->Init(PhaseType::Conclusion, PhaseResultType::CaseClosed, FirstCase().Collections().last(1),
                     PhaseType::None);
        banner->SetItemsVisible(true);
        Step(2);
        std::set<float> sizes;
        int mostLines = 0;
        for (const Ref<UIView>& item : banner->Items()) {
            const Ref<SceneObject> card = item->GetSceneObject();
            const Ref<Text> name = card->FindChild("Name")->GetComponent<Text>();
            sizes.insert(name->FittedSize());
            mostLines = std::max(mostLines, name->LineCount());
            const Vec2 last = name->CaretPosition(name->CharacterCount());
            const float lowest =
                name->GetTransform()->TransformPoint({last.x, last.y - TAILS * name->FittedSize(), 0}).y;
            const float margin =
                MARGIN * RectTransform::Of(card)->WorldRect().height / RectTransform::Of(card)->GetRect().height;
            EXPECT_GE(lowest, PaperOf(card).Min().y + margin)
                << width << "x" << height << " \"" << name->GetText() << "\" reaches the paper's foot";
        }
        EXPECT_EQ(sizes.size(), 1u) << width << "x" << height << ": " << fmt::format("{}", fmt::join(sizes, ", "));
        EXPECT_EQ(mostLines, 3) << "a name of three lines is among them";
    }
}

// Every card that a phase's banner can show, of every case and report, keeps its words on its paper: its name, or
// the mark of an item still to be found, fits its box, and the box stands clear of the paper's edges and of the
// photograph, on a wide screen and a squarer one. The key items of the opening and the end are each tag's last one
// found, so the items are found one by one and the banners drawn again after each.
TEST_F(CasePopupTest, APhaseBannersCardsKeepTheirWordsOnTheirPaper) {
    for (const char* bundle : {"case3", "case4", "secrets3", "secrets4"}) Load(bundle);
    std::vector<const StoryContent*> contents;
    for (const int id : Progression().chapterOrder)
        if (const Chapter* chapter = Progression().FindChapter(id)) contents.push_back(chapter);
    for (const SecretReport& lean : Progression().secretReports)
        if (const SecretReport* report = Progression().FindSecretReport(lean.id)) contents.push_back(report);
    ASSERT_GE(contents.size(), 7u) << "four cases and three reports";
    for (const int id : Progression().chapterOrder) QuillbyRuntimeLocalizationProvider::TryLoadChapterLocalization(id);

    constexpr float MARGIN = 6;  // In the card's units.
    std::set<std::string> shown;
    const Ref<SceneObject> canvas = Spawn("Screen: {Canvas: }");
    const auto banner = Instantiate<CasePhaseCompletedView>("CasePhaseCompleted", canvas);
    const auto check = [&](const StoryContent& content, size_t phase, size_t first, size_t count) {
        const PhaseType next = phase + 1 < content.phases.size() ? content.phases[phase + 1].type : PhaseType::None;
        banner->Init(content.phases[phase].type, content.phases[phase].resultType,
                     content.Collections().subspan(first, count), next);
        banner->SetItemsVisible(true);
        Step();
        for (const Ref<UIView>& item : banner->Items()) {
            const Ref<SceneObject> card = item->GetSceneObject(), photo = card->FindChild("Photo");
            const Rect paper = PaperOf(card);
            const float margin =
                MARGIN * RectTransform::Of(card)->WorldRect().width / RectTransform::Of(card)->GetRect().width;
            for (const Ref<Text>& text : card->GetComponentsInChildren<Text>()) {
                if (text->GetText().empty()) continue;
                const std::string what =
                    fmt::format("{} {}: \"{}\"", content.id, text->GetSceneObject()->Name(), text->GetText());
                EXPECT_TRUE(text->Fits()) << what << " runs past its box at " << text->FittedSize();
                if (text->GetTransform()->IsChildOf(photo)) continue;
                shown.insert(text->GetText());
                const Rect box = RectTransform::Of(text)->WorldRect();
                EXPECT_GE(box.Min().x, paper.Min().x + margin) << what << ": at the paper's left edge";
                EXPECT_LE(box.Max().x, paper.Max().x - margin) << what << ": at the paper's right edge";
                EXPECT_GE(box.Min().y, paper.Min().y + margin) << what << ": at the paper's foot";
                EXPECT_LE(box.Max().y, RectTransform::Of(photo)->WorldRect().Min().y)
                    << what << ": over the photograph";
            }
        }
    };
    const auto checkEveryPhase = [&](const StoryContent& content) {
        for (size_t phase = 0, first = 0; phase < content.phases.size();
             first += size_t(content.phases[phase++].collections))
            check(content, phase, first, size_t(content.phases[phase].collections));
    };

    for (const auto& [width, height] : {std::pair{1334, 750}, {1024, 768}}) {
        Screen::SetSize(width, height);
        for (const StoryContent* content : contents) {
            SCOPED_TRACE(fmt::format("{}x{}, story {}", width, height, content->id));
            GetMetaGame().State().completedQuests.clear();
            checkEveryPhase(*content);
            for (const Collection& board : content->Collections()) {
                for (const CollectionItem& item : board.items) {
                    GetMetaGame().State().completedQuests.push_back(item.questId);
                    check(*content, 0, 0, size_t(content->phases.front().collections));
                }
            }
            checkEveryPhase(*content);
        }
    }
    EXPECT_TRUE(shown.contains("Unanswered Call")) << fmt::format("{}", fmt::join(shown, " | "));
}

// A card that names someone, a culprit or a suspect, keeps the name whole on one line ("Culprit:" over "Mr Fennick",
// never "Culprit: Mr" over "Fennick"), and shares its words out over its lines rather than leaving one alone.
TEST_F(CasePopupTest, ACardKeepsTheNameItGivesOnOneLine) {
    for (const char* bundle : {"case3", "case4"}) Load(bundle);
    for (const int id : Progression().chapterOrder) QuillbyRuntimeLocalizationProvider::TryLoadChapterLocalization(id);
    const Ref<SceneObject> canvas = Spawn("Screen: {Canvas: }");
    const auto banner = Instantiate<CasePhaseCompletedView>("CasePhaseCompleted", canvas);
    std::set<std::string> names, people;
    for (const int id : Progression().chapterOrder) {
        const Chapter& chapter = *Progression().FindChapter(id);
        for (const Quest& quest : chapter.Quests()) {
            if (!quest.characterId.empty())
                people.insert(Localizer::Localize(CharacterData::GetLocalizationName(quest.characterId)));
        }
        for (const Collection& board : chapter.Collections()) {
            for (const CollectionItem& item : board.items) {
                GetMetaGame().State().completedQuests.push_back(item.questId);
                if (!item.characterId.empty())
                    people.insert(Localizer::Localize(CharacterData::GetLocalizationName(item.characterId)));
            }
        }
        for (size_t phase = 0, first = 0; phase < chapter.phases.size();
             first += size_t(chapter.phases[phase++].collections)) {
            banner->Init(chapter.phases[phase].type, chapter.phases[phase].resultType,
                         chapter.Collections().subspan(first, size_t(chapter.phases[phase].collections)),
                         PhaseType::None);
            banner->SetItemsVisible(true);
            Step();
            for (const Ref<UIView>& card : banner->Items()) {
                const Ref<Text> words = card->FindChild("Name")->GetComponent<Text>();
                const std::u32string text = unicode::Decode(words->GetText());
                const size_t colon = text.find(U": ");
                if (colon == std::u32string::npos) continue;
                std::u32string spaced = text.substr(colon + 2);
                std::ranges::replace(spaced, U'\u00a0', U' ');
                if (!people.contains(unicode::Encode(spaced))) continue;
                const std::string name = unicode::Encode(text.substr(colon + 2));
                EXPECT_EQ(name.find(' '), std::string::npos) << "\"" << name << "\" may break";
                // A name too long for a whole line of its own may break; any other stays on one.
                const float line = words->CaretPosition(int(colon + 2)).y;
                const bool ownLine = words->CaretPosition(int(colon)).y > line + 1;
                bool whole = true;
                for (size_t i = colon + 2; i < text.size(); ++i) {
                    whole &= std::abs(words->CaretPosition(int(i)).y - line) < 1;
                }
                EXPECT_TRUE(whole || ownLine) << "\"" << words->GetText() << "\"";
                if (whole) names.insert(name);
            }
        }
    }
    for (const char* name : {"Mr\u00a0Fennick", "Miss\u00a0Sable", "Old\u00a0Wick"}) {
        EXPECT_TRUE(names.contains(name)) << name << " in " << fmt::format("{}", fmt::join(names, " | "));
    }
}

}  // namespace
}  // namespace quillby::game
