// The case file's pages on their own, with the first case's content after the prologue and quests whose states the
// test sets.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/ui/visual/texture_cache.h"
#include "game/content/content_database.h"
#include "game/content/game_data.h"
#include "game/content/localization/localized_text.h"
#include "game/content/story/character_data.h"
#include "game/content/story/collection_data.h"
#include "game/content/story/location_data.h"
#include "game/scene_manager/scene_manager.h"
#include "game/scenes/world_scene.h"
#include "game/story/case/arrest_popup.h"
#include "game/story/case/case_collection_view.h"
#include "game/story/case/case_item_info_popup.h"
#include "game/story/case/case_item_view.h"
#include "game/story/case/case_phase_view.h"
#include "game/story/case/case_popup.h"
#include "game/story/case/fixer_slot_view.h"
#include "game/story/case/normal_case_view.h"
#include "game/story/case/suspect_profile_view.h"
#include "game/tutorial/cutscene_handler.h"
#include "game/widgets/reward_popup.h"
#include "shared/meta/meta_game.h"
#include "tests/support/game/game_test.h"

namespace quillby::game {
namespace {

class CasePages : public test::GameTest {
protected:
    explicit CasePages(bool onMap = false, LaunchOptions options = {}) {
        if (onMap) {
            BootToWorld(options);
            ArriveOnTheMap();
        } else {
            BootToSplash(options);
        }
        for (const char* bundle : {"case1", "case2"}) {
            bool loaded = false;
            ContentDatabase::LoadBundle(bundle, false, [&](bool succeeded) { loaded = succeeded; });
            if (!StepUntil([&] { return loaded; }, 10)) throw std::runtime_error(std::string(bundle) + " did not load");
        }
        m_canvas = Spawn("Screen: {Canvas: }");
    }

    static meta::OfflineMetaGameState& State() { return GetMetaGame().State(); }
    static const Collection& Board(int id) { return *GetMetaGame().Progression().FindCollection(id); }
    static void Complete(std::initializer_list<int> quests) {
        State().completedQuests.insert(State().completedQuests.end(), quests);
    }

    int ShownItemTiles(Ref<CaseCollectionView> board) const {
        int shown = 0;
        for (const Ref<CaseItemView>& tile : board->GetComponentsInChildren<CaseItemView>()) {
            if (!tile->IsFinalTile()) ++shown;
        }
        return shown;
    }

    Ref<SceneObject> m_canvas;
};

// A board reused for a smaller one shows only its items, with the final item's tile once, after them.
TEST_F(CasePages, AReusedBoardShowsOnlyTheItemsOfItsNewCollection) {
    const auto board = Instantiate<CaseCollectionView>("CaseCollection", m_canvas);
    const Collection& large = Board(2003);
    const Collection& small = Board(2001);
    ASSERT_GT(large.items.size(), small.items.size());
    for (const Collection* shown : {&small, &large, &small, &small}) {
        board->SetCollection(nullptr, *shown, PhaseType::None);
        EXPECT_EQ(ShownItemTiles(board), static_cast<int>(shown->items.size()) - 1) << shown->id;
        ASSERT_EQ(board->ItemViews().size(), shown->items.size()) << shown->id;
        EXPECT_EQ(board->ItemViews().back(), board->FinalItemView()) << shown->id;
        EXPECT_EQ(board->ItemViews().back()->Id(), shown->items.back().id) << shown->id;
        EXPECT_EQ(std::ranges::count(board->ItemViews(), board->FinalItemView()), 1) << shown->id;
    }
}

// All but the final item found, with a research quest to close the board: research is due; a deducted item holds it
// open until it lands again.
TEST_F(CasePages, ABoardWaitsForResearchUntilAnItemIsDeducted) {
    const auto board = Instantiate<CaseCollectionView>("CaseCollection", m_canvas);
    Complete({2005, 2006, 2007});
    board->SetCollection(nullptr, Board(2002), PhaseType::None);
    EXPECT_TRUE(board->IsCollected());
    EXPECT_FALSE(board->IsFinished());

    board->Deduct(2004);
    EXPECT_FALSE(board->IsCollected());
    const Routine landing = board->Gain(2004);
    ASSERT_TRUE(landing);
    EXPECT_TRUE(board->IsCollected());
    EXPECT_FALSE(board->Gain(9999)) << "an item the board does not show";

    Complete({2008});
    board->SetCollection(nullptr, Board(2002), PhaseType::None);
    EXPECT_TRUE(board->IsFinished()) << "combined, so research is no longer due";
}

// A board wears its "Solved" stamp, beside its name and over its final item, once it is put together and only then:
// not while research is due, and not while it is put back to play its finish again, which stamps it anew.
TEST_F(CasePages, ABoardIsStampedSolvedOnceItIsPutTogether) {
    const auto board = Instantiate<CaseCollectionView>("CaseCollection", m_canvas);
    const auto stamps = [&] {
        return std::pair{board->FindChild("Solved")->IsActiveSelf(),
                         board->FinalItemView()->FindChild("Solved")->IsActiveSelf()};
    };
    const struct {
        const char* state;
        std::vector<int> found;
        bool stamped;
    } cases[] = {
        {"nothing found", {}, false},
        {"research due", {2005, 2006, 2007}, false},
        {"put together", {2008}, true},
    };
    for (const auto& [state, found, stamped] : cases) {
        State().completedQuests.insert(State().completedQuests.end(), found.begin(), found.end());
        board->SetCollection(nullptr, Board(2002), PhaseType::None);
        EXPECT_EQ(stamps(), std::pair(stamped, stamped)) << state;
    }

    board->SetUnfinished();
    EXPECT_EQ(stamps(), std::pair(false, false)) << "put back before its finish plays again";
    const Routine finish = board->Finish();
    ASSERT_TRUE(StepUntil([&] { return !finish.IsRunning(); }, 6));
    EXPECT_EQ(stamps(), std::pair(true, true)) << "finished";
}

// The final tile names its research only while research is to come: not for an item revealed by a level, and not once
// the item is found, on a board reused for each.
TEST_F(CasePages, TheFinalItemNamesItsResearchOnlyWhileItIsToCome) {
    const auto board = Instantiate<CaseCollectionView>("CaseCollection", m_canvas);
    const auto verbShown = [&] {
        Ref<SceneObject> verb = board->FinalItemView()->FindChild("Verb/Text");
        if (!verb) verb = board->FinalItemView()->FindChild("Verb");
        return verb && verb->IsActiveInHierarchy();
    };
    board->SetCollection(nullptr, Board(2002), PhaseType::None);
    EXPECT_TRUE(verbShown()) << "a research quest reveals the quay's last item";
    board->SetCollection(nullptr, Board(2001), PhaseType::None);
    EXPECT_FALSE(verbShown()) << "a level reveals the lamp's last item";
    Complete({2005, 2006, 2007, 2008});
    board->SetCollection(nullptr, Board(2002), PhaseType::None);
    EXPECT_FALSE(verbShown()) << "found";
}

// The research slot says how many fixers are still missing, in figures that stand out from the dark bar they sit on.
TEST_F(CasePages, TheResearchSlotsCountReadsAgainstItsBar) {
    const auto board = Instantiate<CaseCollectionView>("CaseCollection", m_canvas);
    Complete({2005, 2006, 2007});
    board->SetCollection(nullptr, Board(2002), PhaseType::None);
    Step(2);
    const Ref<FixerSlotView> slot = board->FinalItemView()->GetComponentInChildren<FixerSlotView>();
    ASSERT_TRUE(slot);
    const Ref<SceneObject> bar = slot->FindChild("Bar");
    ASSERT_TRUE(bar && bar->IsActiveInHierarchy());
    const Ref<SceneObject> count = bar->FindChild("AmountBox/Amount");
    ASSERT_TRUE(count && count->IsActiveInHierarchy()) << "research is due, and one fixer is missing";
    const auto luminance = [](const Color& c) {
        const auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
    };
    // Beside the figures, near the bar's right end, as far from its middle as the fixer's icon at its left end lies.
    const Vec2 middle = ScreenPositionOf(bar);
    const Vec2 beside = middle + (middle - ScreenPositionOf(bar->FindChild("Icon")));
    const float barLight = luminance(PixelAt(beside));
    const float figures = luminance(count->GetComponent<Renderer>()->GetColor());
    const float contrast = (std::max(barLight, figures) + 0.05f) / (std::min(barLight, figures) + 0.05f);
    EXPECT_GE(contrast, 3.0f) << "the count's colour against the bar's";
}

// While research is due, the research slot and the word for what it does stand on the board's paper, the word on one
// line just left of the slot, under the final photograph and clear of every photograph, on every screen.
TEST_F(CasePages, TheResearchSlotAndItsVerbStandSideBySideOnTheBoard) {
    Complete({2005, 2006, 2007});
    for (const auto& [width, height] : {std::pair{1334, 750}, {1024, 768}, {2560, 1080}}) {
        Screen::SetSize(width, height);
        const auto board = Instantiate<CaseCollectionView>("CaseCollection", m_canvas);
        board->SetCollection(nullptr, Board(2002), PhaseType::None);
        Step(2);
        const Ref<SceneObject> slot = board->FinalItemView()->FindChild("Slots");
        const Ref<SceneObject> verb = board->FinalItemView()->FindChild("Verb/Text");
        ASSERT_TRUE(slot && slot->IsActiveInHierarchy()) << width << "x" << height;
        ASSERT_TRUE(verb && verb->IsActiveInHierarchy()) << width << "x" << height;
        const Ref<Text> text = verb->GetComponent<Text>();
        EXPECT_TRUE(text->Fits()) << text->GetText();
        EXPECT_EQ(text->GetText().find('\n'), std::string::npos) << "on one line";

        const Ref<RectTransform> boardRect = RectTransform::Of(board);
        const float unit = boardRect->WorldRect().height / boardRect->GetRect().height;
        const Rect paper = boardRect->WorldRect();
        const Rect slotRect = RectTransform::Of(slot)->WorldRect();
        const Rect verbRect = RectTransform::Of(verb)->WorldRect();
        const auto inside = [&](const Rect& rect) {
            return rect.x >= paper.x && rect.y >= paper.y && rect.Max().x <= paper.Max().x &&
                   rect.Max().y <= paper.Max().y;
        };
        EXPECT_TRUE(inside(slotRect)) << "slot at " << width << "x" << height;
        EXPECT_TRUE(inside(verbRect)) << "verb at " << width << "x" << height;
        // Side by side: the word ends just short of the slot, on its line.
        EXPECT_LE(verbRect.Max().x, slotRect.x + unit) << width << "x" << height;
        EXPECT_LE(slotRect.x - verbRect.Max().x, 12 * unit) << width << "x" << height;
        EXPECT_NEAR(verbRect.Center().y, slotRect.Center().y, 2 * unit) << width << "x" << height;
        // Under the final photograph, and clear of every photograph.
        const Rect finalRect = RectTransform::Of(board->FinalItemView())->WorldRect();
        EXPECT_LE(slotRect.Max().y, finalRect.y + unit) << width << "x" << height;
        for (const Ref<CaseItemView>& tile : board->ItemViews()) {
            const Rect photo = RectTransform::Of(tile)->WorldRect();
            EXPECT_LE(verbRect.Max().y, photo.y + unit) << tile->Name() << " at " << width << "x" << height;
            EXPECT_LE(slotRect.Max().y, photo.y + unit) << tile->Name() << " at " << width << "x" << height;
        }
        Destroy(board->GetSceneObject());
        Step();
    }
}

// As a board finishes, the research's pad leaves with its fixers, so that no empty bar stands under the final item
// while it waits to show; a board whose research is due again has its pad whole.
TEST_F(CasePages, TheResearchPadLeavesWithItsFixers) {
    const auto board = Instantiate<CaseCollectionView>("CaseCollection", m_canvas);
    Complete({2005, 2006, 2007});
    board->SetCollection(nullptr, Board(2002), PhaseType::None);
    Step(2);
    const Ref<SceneObject> pad = board->FinalItemView()->FindChild("Slots");
    ASSERT_TRUE(pad);
    const auto padShown = [&] { return pad->IsActiveInHierarchy() && pad->GetTransform()->LocalScale().x > 0.01f; };
    ASSERT_TRUE(padShown()) << "research is due";

    Complete({2008});
    const Routine finish = board->Finish();
    Wait(2.2);
    ASSERT_TRUE(finish.IsRunning()) << "the fixers have gone, the item is still to show";
    EXPECT_FALSE(padShown());
    ASSERT_TRUE(StepUntil([&] { return !finish.IsRunning(); }, 6));

    std::erase(State().completedQuests, 2008);
    board->SetCollection(nullptr, Board(2002), PhaseType::None);
    Step(2);
    EXPECT_TRUE(padShown()) << "research is due again";
}

// A page's marks follow what it shows: "Solved" over a case looked back at, the tick of a completed phase chosen, the
// hint to solve every case over a report seen outside the Secrets, the last phase's mark on its tab; a page left
// empty, as the screenshots open it, shows none of them, nor the spinner.
TEST_F(CasePages, APagesMarksFollowTheCaseItShows) {
    bool loaded = false;
    ContentDatabase::LoadBundle("secrets2", false, [&](bool succeeded) { loaded = succeeded; });
    ASSERT_TRUE(StepUntil([&] { return loaded; }, 10));
    using Mode = CasePopup::Mode;
    const struct {
        const char* page;
        ContentTable content;
        bool solved, phaseDone, solveAll;
    } cases[] = {
        {"empty", {{"chapterId", int64_t{-1}}, {"secretReportId", int64_t{-1}}}, false, false, false},
        {"the case under way", {{"chapterId", int64_t{2}}}, false, false, false},
        {"a report outside the Secrets",
         {{"secretReportId", int64_t{2}}, {"mode", Mode::SecretReport}, {"gameStateOverride", meta::GameState::Normal}},
         false,
         false,
         true},
        {"a report in the Secrets",
         {{"secretReportId", int64_t{2}},
          {"mode", Mode::SecretReport},
          {"gameStateOverride", meta::GameState::Secrets}},
         false,
         false,
         false},
        {"a case solved, looked back at", {{"chapterId", int64_t{2}}, {"viewCase", true}}, true, true, false},
    };
    for (const auto& [name, content, solved, phaseDone, solveAll] : cases) {
        if (solved) {
            for (const Collection& board : GetMetaGame().Progression().FindChapter(2)->Collections()) {
                for (const CollectionItem& item : board.items) Complete({item.questId});
            }
        }
        const auto page = Instantiate<NormalCaseView>("NormalCaseView", m_canvas);
        page->SetContent(content);
        Step(2);
        EXPECT_EQ(page->FindChild("Solved")->IsActiveSelf(), solved) << name;
        EXPECT_EQ(page->FindChild("PhaseDone")->IsActiveSelf(), phaseDone) << name;
        EXPECT_EQ(page->FindChild("SolveAll")->IsActiveSelf(), solveAll) << name;
        EXPECT_FALSE(page->FindChild("Spinner")->IsActiveSelf()) << name;
        for (const CasePhase& phase : page->Phases()) {
            // A tick or a stamp tells a finished phase, and no other: every phase of a solved case is.
            if (!solved && !phase.view->GetContentValue<bool>("isCompleted", false)) {
                for (const Ref<Image>& image : phase.view->GetComponentsInChildren<Image>()) {
                    EXPECT_NE(image->GetSprite(), Assets::Require<Sprite>("icons/check")) << name;
                    EXPECT_NE(image->GetSprite(), Assets::Require<Sprite>("case_pages/solved")) << name;
                }
            }
            // A padlock tells a locked phase, and no other.
            if (phase.view->GetContentValue<bool>("isLocked")) continue;
            for (const Ref<Image>& image : phase.view->GetComponentsInChildren<Image>()) {
                EXPECT_NE(image->GetSprite(), Assets::Require<Sprite>("icons/lock")) << name;
            }
        }
        Destroy(page->GetSceneObject());
        Step();
    }
}

TEST_F(CasePages, ALockedItemOpensAtTheLevelsOfTheQuestsBeforeIt) {
    // The line-up's quests: 2020, 2021, 2022 one level each, the choice and its accusations none, and the grind 2030
    // of 1. Item 2013 comes with 2021.
    const Collection& board = Board(2004);
    EXPECT_EQ(CaseCollectionView::GetLockedItemUnlockLevel(board, 40, 2013), 40 + 1 + 1);
    Complete({2030});
    EXPECT_EQ(CaseCollectionView::GetLockedItemUnlockLevel(board, 40, 2013), 40 + 2 + 1);
}

// The crime scene's three leads, 2005 to 2007, give the items 2003 to 2005 one level each, and may be followed in any
// order: an item won is numbered with the level that won it, one won and not yet claimed comes next, and the rest
// follow in the case's order.
TEST_F(CasePages, AnItemIsNumberedWithTheLevelThatWonIt) {
    GetMetaGame().Cheats().SetChapterProgress(2);
    const struct {
        std::vector<int> claimed;
        std::optional<int> wonUnclaimed;
        std::vector<int> itemsByLevel;
    } cases[] = {
        {{}, std::nullopt, {2003, 2004, 2005}},
        {{2006}, std::nullopt, {2004, 2003, 2005}},
        {{2006}, 2007, {2004, 2005, 2003}},
        {{2007, 2005}, std::nullopt, {2005, 2003, 2004}},
    };
    for (const auto& [claimed, wonUnclaimed, itemsByLevel] : cases) {
        State().completedQuests = {2001, 2002, 2003};
        State().completedQuests.insert(State().completedQuests.end(), claimed.begin(), claimed.end());
        State().activeQuests.clear();
        if (wonUnclaimed) State().activeQuests.push_back({.id = *wonUnclaimed, .count = 1, .isCompleted = true});
        // The intro's last item comes with the last level before the crime scene.
        const int before = CaseCollectionView::LevelThatWins(2001);
        ASSERT_GT(before, 0);
        for (size_t i = 0; i < itemsByLevel.size(); ++i) {
            EXPECT_EQ(CaseCollectionView::LevelThatWins(itemsByLevel[i]), before + 1 + static_cast<int>(i))
                << "item " << itemsByLevel[i] << " after " << ::testing::PrintToString(claimed);
        }
    }
}

TEST_F(CasePages, TheArrestNamesUpToThreeAndPicturesEveryone) {
    const auto namesOf = [&](std::vector<std::string> arrests) {
        const auto popup = PopupHost::Show<ArrestPopup>({{"arrests", arrests}});
        Wait(0.5);
        std::string format = popup->FindDescendant("Names")->GetComponent<LocalizedText>()->LocalizationKey();
        popup->Close();
        Wait(1);
        return format;
    };
    EXPECT_EQ(namesOf({"CHR_Tusk"}), "CHARACTERS/Characters/CHR_Tusk/name");
    EXPECT_EQ(namesOf({"CHR_Tusk", "CHR_Gull"}), "QUESTS/arrestNameFormat/2");

    const auto popup = PopupHost::Show<ArrestPopup>(
        {{"arrests", std::vector<std::string>{"CHR_Tusk", "CHR_Gull", "CHR_Otter", "CHR_Wick", "CHR_Deputy"}}});
    EXPECT_EQ(popup->FindDescendant("Names")->GetComponent<LocalizedText>()->LocalizationKey(),
              "QUESTS/arrestNameFormat/3");
    EXPECT_EQ(popup->FindDescendant("Arrested1")->GetTransform()->ChildCount(), 2)
        << "the fourth reuses the first place";
    EXPECT_EQ(popup->FindDescendant("Player")->GetTransform()->ChildCount(), 1) << "CHR_Player stands in";
}

// The arrest says "Tap to continue" on its paper, and means it: a tap on the cell, the names, the words or the shade
// beside the card closes it, as its X does.
TEST_F(CasePages, TheArrestClosesOnATapAnywhereAndSaysSo) {
    for (const char* where : {"Cell", "Names", "Continue", "the shade"}) {
        const auto popup = PopupHost::Show<ArrestPopup>({{"arrests", std::vector<std::string>{"CHR_Tusk"}}});
        Wait(0.5);
        const Ref<SceneObject> words = popup->FindDescendant("Continue");
        ASSERT_TRUE(words && words->IsActiveInHierarchy()) << where;
        EXPECT_EQ(words->GetComponent<Text>()->GetText(), "Tap to continue");
        if (std::string_view(where) == "the shade")
            Click(Vec2(5, 5));
        else
            Click(popup->FindDescendant(where));
        Wait(1);
        EXPECT_FALSE(popup) << where;
    }
}

// The names of those arrested stand over the cell and their coats, and read against them.
TEST_F(CasePages, TheArrestedNamesReadAgainstThePictureBehind) {
    const auto popup = PopupHost::Show<ArrestPopup>({{"arrests", std::vector<std::string>{"CHR_Tusk", "CHR_Gull"}}});
    Wait(1);
    const Ref<SceneObject> names = popup->FindDescendant("Names");
    const auto luminance = [](const Color& c) {
        const auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
    };
    const float letters = luminance(names->GetComponent<Renderer>()->GetColor());
    // Within the line's ends, where no letter of two short names reaches.
    const Vec2 middle = ScreenPositionOf(names);
    const float half = RectTransform::Of(names)->Size().x * Canvas::ScaleFactor() * 0.45f;
    for (const float side : {-1.0f, 1.0f}) {
        const float behind = luminance(PixelAt(middle + Vec2(side * half, 0)));
        const float contrast = (std::max(behind, letters) + 0.05f) / (std::min(behind, letters) + 0.05f);
        EXPECT_GE(contrast, 3.0f) << (side < 0 ? "left" : "right");
    }
}

// A just-revealed item holds its close for a second.
TEST_F(CasePages, ARevealedItemCannotBeTappedAwayAtOnce) {
    Complete({1002});
    const auto popup = PopupHost::Show<CaseItemInfoPopup>({{"collectionId", int64_t{1001}},
                                                           {"itemId", int64_t{1001}},
                                                           {"delayTapToContinue", true},
                                                           {"justRevealed", true}});
    popup->CloseClicked();
    Step();
    EXPECT_TRUE(popup);
    Wait(1.1);
    popup->CloseClicked();
    Wait(1);
    EXPECT_FALSE(popup);
}

// "Tap to continue" holds for the whole screen: the card's picture and words, and the shade beside it.
TEST_F(CasePages, AnItemClosesOnATapAnywhere) {
    Complete({1002});
    for (const char* where : {"Picture", "Continue", "the shade"}) {
        const auto popup =
            PopupHost::Show<CaseItemInfoPopup>({{"collectionId", int64_t{1001}}, {"itemId", int64_t{1001}}});
        Wait(0.5);
        if (std::string_view(where) == "the shade")
            Click(Vec2(5, 5));
        else
            Click(popup->FindDescendant(where));
        Wait(1);
        EXPECT_FALSE(popup) << where;
    }
}

// An item's card stands over the place the case is in, blurred as the stage keeps it, in the place's own colours.
TEST_F(CasePages, AnItemsCardStandsOverTheStagesBlurredPlace) {
    bool loaded = false;
    ContentDatabase::LoadChapterAssets(1, [&loaded](bool) { loaded = true; });
    Reach("the case's pictures", [&loaded] { return loaded; });
    const Chapter* chapter = GetMetaGame().Progression().FindChapter(GetMetaGame().Progression().GetChapterId(1));
    ASSERT_TRUE(chapter && chapter->quests);
    Ref<LocationData> place;
    for (const Quest& quest : *chapter->quests) {
        const Ref<LocationData> found = ContentDatabase::FindLocation(quest.locationId);
        if (found && found->LevelBackground()) place = found;
    }
    ASSERT_TRUE(place);
    const Ref<CutsceneHandler> stage = CutsceneHandler::Instance();
    stage->SetLocation(place);
    Reach("the blurred copy",
          [&] { return stage->IsBlurringReady() && TextureCache::Instance()->Get(stage->BackgroundCacheId()); });

    Complete({1002});
    const auto popup = PopupHost::Show<CaseItemInfoPopup>({{"collectionId", int64_t{1001}}, {"itemId", int64_t{1001}}});
    Step();
    const Ref<RawImage> behind = popup->FindChild("Place")->GetComponent<RawImage>();
    ASSERT_TRUE(behind);
    EXPECT_EQ(behind->GetTexture(), TextureCache::Instance()->Get(stage->BackgroundCacheId()));
    EXPECT_EQ(behind->SharedMaterial(), place->LocationMaterial());
}

// Every case and every report of the season, on the case file's boards, its first-time boards and the map's drawer.
class CasePagesOfTheSeason : public CasePages {
protected:
    CasePagesOfTheSeason() {
        for (const char* bundle : {"case3", "case4", "secrets1", "secrets2", "secrets3", "secrets4"}) {
            bool loaded = false;
            ContentDatabase::LoadBundle(bundle, false, [&](bool succeeded) { loaded = succeeded; });
            if (!StepUntil([&] { return loaded; }, 10)) throw std::runtime_error(std::string(bundle) + " did not load");
        }
    }

    static std::vector<const Collection*> EveryBoard() {
        const ProgressionConfiguration& progression = GetMetaGame().Progression();
        std::vector<const Collection*> boards;
        for (const int id : progression.chapterOrder) {
            for (const Collection& board : progression.FindChapter(id)->Collections()) boards.push_back(&board);
        }
        for (const SecretReport& listed : progression.secretReports) {
            for (const Collection& board : progression.FindSecretReport(listed.id)->Collections())
                boards.push_back(&board);
        }
        return boards;
    }

    static Ref<Sprite> Picture(Ref<CaseItemView> tile) {
        const Ref<SceneObject> icon = tile->FindChild("Icon");
        return icon->IsActiveSelf() ? icon->GetComponent<Image>()->GetSprite() : nullptr;
    }
};

// Evidence still to find lies under tracing paper over one and the same cover, in every case: no tile shows the shape
// of what it hides, a culprit's confession least of all. Found, each tile shows its own picture.
TEST_F(CasePagesOfTheSeason, NoTileShowsWhatItHidesUntilItIsFound) {
    const Ref<Sprite> cover = GameData::Get()->coverIcon;
    ASSERT_TRUE(cover);
    int confessions = 0;
    for (const char* layout : {"CaseCollection", "CaseCollectionFTUEv3", "CaseCollectionInDrawer"}) {
        const auto board = Instantiate<CaseCollectionView>(layout, m_canvas);
        for (const Collection* collection : EveryBoard()) {
            State().completedQuests.clear();
            State().secrets.completedQuests.clear();
            board->SetCollection(nullptr, *collection, PhaseType::None);
            ASSERT_EQ(board->ItemViews().size(), collection->items.size()) << collection->id;
            for (size_t i = 0; i < collection->items.size(); ++i) {
                const CollectionItem& item = collection->items[i];
                EXPECT_EQ(Picture(board->ItemViews()[i]), cover) << layout << ": the covered item " << item.id;
                if (item.tag == CollectionItemTag::Killer) ++confessions;
            }
            // A report's items are found in the Secrets' own quests.
            for (const CollectionItem& item : collection->items) {
                State().completedQuests.push_back(item.questId);
                State().secrets.completedQuests.push_back(item.questId);
            }
            board->SetCollection(nullptr, *collection, PhaseType::None);
            for (const Ref<CaseItemView>& tile : board->ItemViews()) {
                const Ref<Sprite> own = tile->ItemData()->Icon() ? tile->ItemData()->Icon()
                                                                 : GameData::Get()->collectionItemPlaceholderIcon;
                EXPECT_EQ(Picture(tile), own) << layout << ": the found item " << tile->Id();
            }
        }
    }
    EXPECT_EQ(confessions, 3 * 3) << "each layout covers the confession of every case";
}

// A suspect's card carries a photograph of what its words tell, never of anyone: no card of any case shows the face
// of a character, the culprit's own least of all.
TEST_F(CasePagesOfTheSeason, NoSuspectsCardShowsAFace) {
    std::set<std::string> faces;
    int cards = 0;
    for (const Collection* collection : EveryBoard()) {
        for (const CollectionItem& item : collection->items) {
            if (!item.characterId.empty()) {
                const Ref<CharacterData> character = ContentDatabase::FindCharacter(item.characterId);
                ASSERT_TRUE(character && character->GetSprite()) << item.characterId;
                const std::string& face = character->GetSprite()->Name();
                faces.insert(face.substr(0, face.find('/') + 1));
            }
        }
    }
    for (const Collection* collection : EveryBoard()) {
        for (const CollectionItem& item : collection->items) {
            if (item.tag != CollectionItemTag::Suspect) continue;
            ++cards;
            const Ref<CollectionItemData> data = ContentDatabase::FindCollectionItem(item.id);
            ASSERT_TRUE(data && data->Icon()) << item.id;
            const std::string& icon = data->Icon()->Name();
            EXPECT_FALSE(faces.contains(icon.substr(0, icon.find('/') + 1))) << "the card " << item.id << ": " << icon;
        }
    }
    EXPECT_EQ(cards, 9);
}

// Each card of the cases and of their secret reports is photographed as its own words tell it, so no two of them show
// one picture: a drawing made for one card shows what another card's words leave out.
TEST_F(CasePagesOfTheSeason, NoTwoCardsOfTheCasesShareAPicture) {
    std::map<std::string, int> shownBy;
    for (const Collection* board : EveryBoard()) {
        for (const CollectionItem& item : board->items) {
            const Ref<CollectionItemData> data = ContentDatabase::FindCollectionItem(item.id);
            ASSERT_TRUE(data && data->Icon()) << item.id;
            const auto [first, added] = shownBy.emplace(data->Icon()->Name(), item.id);
            EXPECT_TRUE(added) << "the cards " << first->second << " and " << item.id << " show " << first->first;
        }
    }
}

// Every suspect's photograph is drawn alike, from the sheet of the cases' clues, so that none of them stands apart.
TEST_F(CasePagesOfTheSeason, EverySuspectIsPicturedAlike) {
    int suspects = 0;
    for (const Collection* collection : EveryBoard()) {
        for (const CollectionItem& item : collection->items) {
            if (item.tag != CollectionItemTag::Suspect) continue;
            ++suspects;
            const Ref<CollectionItemData> data = ContentDatabase::FindCollectionItem(item.id);
            ASSERT_TRUE(data && data->Icon()) << item.id;
            EXPECT_TRUE(data->Icon()->Name().starts_with("clues/"))
                << "the card " << item.id << ": " << data->Icon()->Name();
        }
    }
    EXPECT_EQ(suspects, 9);
}

// Every card of the cases and their reports is a photograph from the sheet of the cases' clues, as the case's end and a
// won level show it: none borrows a piece of the board, whose lamp reads as a coin and whose ledger as a blank tile.
// Only a culprit's confession shows a face, their own.
TEST_F(CasePagesOfTheSeason, EveryCardIsPhotographedFromTheCluesSheet) {
    int cards = 0;
    for (const Collection* collection : EveryBoard()) {
        for (const CollectionItem& item : collection->items) {
            const Ref<CollectionItemData> data = ContentDatabase::FindCollectionItem(item.id);
            ASSERT_TRUE(data && data->Icon()) << item.id;
            ++cards;
            if (item.tag == CollectionItemTag::Killer) continue;
            EXPECT_TRUE(data->Icon()->Name().starts_with("clues/"))
                << "the card " << item.id << ": " << data->Icon()->Name();
        }
    }
    EXPECT_GT(cards, 9);
}

// In the star system a piece of evidence that has just been opened is drawn in its own layout, picture and all.
class CasePagesInTheStarSystem : public CasePages {
protected:
    CasePagesInTheStarSystem() : CasePages(false, {.starSystem = true}) {}
};

TEST_F(CasePagesInTheStarSystem, ARevealedItemShowsItsPicture) {
    ASSERT_TRUE(GetMetaGame().IsStarSystem());
    Complete({1002});
    const auto popup = PopupHost::Show<CaseItemInfoPopup>(
        {{"collectionId", int64_t{1001}}, {"itemId", int64_t{1001}}, {"justRevealed", true}});
    Wait(1);
    const Ref<SceneElement> reveal = popup->FindDescendant("StarReveal");
    ASSERT_TRUE(reveal && reveal->IsActiveInHierarchy());
    int pictures = 0;
    for (const Ref<Image>& image : reveal->GetComponentsInChildren<Image>()) {
        if (image->IsActiveInHierarchy() && image->GetSprite()) ++pictures;
    }
    EXPECT_EQ(pictures, 1);
}

// The same pages inside the case file on the map.
class CasePagesOnTheMap : public CasePages {
protected:
    CasePagesOnTheMap() : CasePages(true) {}
};

// The reward screen of a board holds the map still while it is open, and no longer; a second claim holds it again.
TEST_F(CasePagesOnTheMap, ClaimingABoardGivesTheMapBackWhenItsRewardCloses) {
    const auto board = Instantiate<CaseCollectionView>("CaseCollection", m_canvas);
    board->SetCollection(nullptr, Board(1001), PhaseType::None);
    for (const int claim : {1, 2}) {
        board->Claim();
        const Ref<RewardPopup> reward = PopupHost::Get<RewardPopup>();
        ASSERT_TRUE(reward) << claim;
        EXPECT_FALSE(WorldScene::Instance()->IsInputEnabled()) << claim;
        reward->Close();
        Wait(1);
        EXPECT_TRUE(WorldScene::Instance()->IsInputEnabled()) << claim;
    }
}

// A page asked to show another case loads that case's own bundle, and lets it go again for the next one.
TEST_F(CasePagesOnTheMap, APageSwitchedToAnotherCaseLoadsThatCasesBundle) {
    PopupHost::Show<CasePopup>();
    const auto page = Instantiate<NormalCaseView>("NormalCaseView", m_canvas);
    ASSERT_FALSE(ContentDatabase::IsBundleLoaded("case3"));
    page->SetChapter(3);
    EXPECT_TRUE(StepUntil([&] { return ContentDatabase::IsBundleLoaded("case3"); }, 5));
    Wait(1);
    page->SetChapter(4);
    EXPECT_TRUE(StepUntil([&] { return ContentDatabase::IsBundleLoaded("case4"); }, 5));
    EXPECT_FALSE(ContentDatabase::IsBundleLoaded("case3"));
}

// A research start holds the boards still; once a finished board has paid out, they scroll again.
TEST_F(CasePagesOnTheMap, TheBoardsScrollAgainAfterAFinishedBoard) {
    PopupHost::Show<CasePopup>();
    const auto page = Instantiate<NormalCaseView>("NormalCaseView", m_canvas);
    page->SetContent({{"chapterId", int64_t{2}}});
    ASSERT_EQ(page->Phases().size(), 5u);
    Wait(1);
    page->CollectionScroller()->SetAllowScroll(false);
    const Routine after = page->PostFinishCollection();
    ASSERT_TRUE(StepUntil([&] { return !after.IsRunning(); }, 5));
    EXPECT_TRUE(page->CollectionScroller()->AllowScroll());
}

}  // namespace
}  // namespace quillby::game
