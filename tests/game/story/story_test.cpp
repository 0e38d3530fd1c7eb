// The story's pictures on the map, each on its own, with the first case's content and quests whose states the test
// sets.

#include "engine/animation/animation.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/ui/popup.h"
#include "framework/ui/visual/texture_cache.h"
#include "game/content/content_database.h"
#include "game/content/localization/localized_text.h"
#include "game/content/localization/localizer.h"
#include "game/content/localization/runtime_localization_provider.h"
#include "game/content/story/location_data.h"
#include "game/content/story/quest_data.h"
#include "game/flow_api/game_flow.h"
#include "game/map/hud_controller.h"
#include "game/scene_manager/scene_manager.h"
#include "game/scenes/world_scene.h"
#include "game/services/game_events.h"
#include "game/story/quest_hotspot.h"
#include "game/story/quest_list_view.h"
#include "game/story/quest_target_character_view.h"
#include "game/story/quest_target_choice_view.h"
#include "game/story/quest_target_item_view.h"
#include "game/story/quest_target_location_view.h"
#include "game/story/quest_target_research_view.h"
#include "game/story/story_quests.h"
#include "game/story/story_visuals.h"
#include "game/tutorial/cutscene_handler.h"
#include "game/tutorial/ftue.h"
#include "shared/meta/meta_game.h"
#include "standins/stand_ins.h"
#include "tests/game/flow/fake_map.h"
#include "tests/support/game/game_test.h"

namespace quillby::game {
namespace {

class FakeHud : public Object, public IHUDController {
public:
    void SetHUDVisible(bool visible) override { isVisible = visible; }
    void UpdateHUDButtons() override {}
    TweenHandle FadeOutHUD() override { return {}; }
    TweenHandle FadeInHUD() override { return {}; }
    void SetHUDAlpha(float) override {}
    Routine RestoreHUD() override { return nullptr; }
    Ref<ICaseButton> CaseButton() const override { return nullptr; }

    bool isVisible = true;
};

// A list that stands in for the map's: no location, and a HUD that only remembers whether it is shown.
class FakeQuestList : public Object, public IQuestListView {
public:
    void InitQuest(const Quest&, bool) override {}
    Routine AddNewQuest(const Quest&, bool) override { return nullptr; }
    void StartIndicateQuests() override {}
    void HideQuestTargets(bool) override {}
    Ref<QuestView> GetQuestView(int) const override { return nullptr; }
    Ref<QuestHotspot> GetQuestHotspot(int) const override { return nullptr; }
    Ref<ILocationController> LocationController() const override { return nullptr; }
    Ref<IHUDController> HudController() const override { return const_cast<FakeHud*>(&hud); }

    FakeHud hud;
};

class StoryViews : public test::GameTest {
protected:
    StoryViews() {
        BootToSplash();
        for (const char* bundle : {"case1", "case2"}) {
            bool loaded = false;
            ContentDatabase::LoadBundle(bundle, false, [&](bool succeeded) { loaded = succeeded; });
            if (!StepUntil([&] { return loaded; }, 10))
                throw std::runtime_error(fmt::format("{} did not load", bundle));
        }
        m_canvas = Spawn("Screen: {Canvas: }");
    }

    static meta::OfflineMetaGameState& State() { return GetMetaGame().State(); }
    static const ProgressionConfiguration& Progression() { return GetMetaGame().Progression(); }
    static const Quest& QuestOf(int id) { return *Progression().FindQuest(id); }
    // The case's group of the given kind: its line-up, or its accusation.
    static const Quest& GroupOf(int chapter, QuestType type, QuestGroupType groupType = QuestGroupType::None) {
        for (const Quest& quest : Progression().FindChapter(chapter)->Quests()) {
            if (quest.type == type && quest.groupType == groupType && !quest.subTasks.empty()) return quest;
        }
        throw std::runtime_error(fmt::format("case {} has no such group", chapter));
    }
    static const Quest& LineUpOf(int chapter) { return GroupOf(chapter, QuestType::Group, QuestGroupType::LineUp); }
    static const Quest& AccusationOf(int chapter) { return GroupOf(chapter, QuestType::ChoiceGroup); }
    // Quests that the test adds to a story, in the order of their ids after its own.
    static void Append(const StoryContent* content, std::vector<Quest> quests) {
        auto& list = *const_cast<StoryContent*>(content)->quests;
        list.insert(list.end(), quests.begin(), quests.end());
    }

    static void SetActive(std::initializer_list<QuestState> quests) {
        State().activeQuests.clear();
        State().secrets.activeQuests.clear();
        for (const QuestState& quest : quests) State().ActiveQuestsFor(quest.id).push_back(quest);
        EventManager::Fire<GameEvents::QuestsUpdated>();
    }

    template <class T>
    Ref<T> Make(std::string_view templateName) {
        return Instantiate<T>(templateName, m_canvas);
    }

    // Shows a character for a quest and hides it twice at once, the later hide while its hotspot is coming in again,
    // as a claimed quest followed at once by one that clears the map does.
    std::pair<Routine, Routine> HideTwiceWhileTheHotspotComesIn(QuestTargetCharacterView& target, int quest) {
        SetActive({{.id = quest}});
        target.Show(m_list, QuestOf(quest), true, true);
        const Ref<QuestHotspot> hotspot = target.GetQuestHotspot(quest);
        if (!hotspot) throw std::runtime_error(fmt::format("quest {} showed no hotspot", quest));
        Routine first = target.Hide(false);
        Wait(0.1);
        hotspot->GetComponentInChildren<Animation>()->Restart("appear");
        Routine second = target.Hide(false);
        return {first, second};
    }

    Ref<SceneObject> m_canvas;
    FakeQuestList m_list;
};

// Which of the six pictures draws a quest, asked of their templates as the list asks.
std::string TargetsOf(const Quest& quest) {
    const std::pair<const char*, const char*> targets[] = {
        {"QuestTargetCharacter", "character"}, {"QuestTargetInterrogation", "interrogation"},
        {"QuestTargetChoice", "choice"},       {"QuestTargetItem", "item"},
        {"QuestTargetLocation", "location"},   {"QuestTargetResearch", "research"},
    };
    std::string taken;
    for (const auto& [name, kind] : targets) {
        if (!Assets::Require<SceneObject>(name)->GetComponent<IQuestTargetView>()->ShouldShow(quest)) continue;
        taken += taken.empty() ? kind : std::string(" ") + kind;
    }
    return taken;
}

TEST_F(StoryViews, EveryKindOfQuestOfTheFirstCaseFindsItsPicture) {
    const struct {
        int quest;
        const char* targets;
    } cases[] = {
        {2001, "location"},      {2003, "character"}, {2004, "location"}, {2018, "location"},
        {2011, "interrogation"}, {2013, "item"},      {2008, "research"}, {2019, "location"},
        {2023, "choice"},        {2027, "character"}, {2030, "location"}, {2031, "character"},
    };
    for (const auto& [quest, targets] : cases) EXPECT_EQ(TargetsOf(QuestOf(quest)), targets) << quest;
}

// The spots of a question about a piece of evidence sit on its picture, which takes touches while a question is still
// open, and not once each is answered and claimed.
TEST_F(StoryViews, AnItemTakesTouchesWhileOneOfItsQuestionsIsOpen) {
    const Ref<QuestTargetItemView> view = Make<QuestTargetItemView>("QuestTargetItem");
    const auto takesTouches = [&] {
        return view->FindDescendant("Item")->GetComponent<CanvasGroup>()->IsInteractable();
    };
    SetActive({{.id = 2013}, {.id = 2014}, {.id = 2015}});
    for (const int quest : {2013, 2014, 2015}) view->Show(m_list, QuestOf(quest), true, false);
    Step();
    EXPECT_TRUE(takesTouches());

    SetActive({{.id = 2013}, {.id = 2015}});
    view->UpdateState();
    EXPECT_TRUE(takesTouches());
    SetActive({{.id = 2013}});
    view->UpdateState();
    EXPECT_FALSE(takesTouches());
}

// The evidence stands in front of the stage's blurred copy of the place: while the stage still makes it, the picture
// and its spots wait for it.
TEST_F(StoryViews, AnItemStandsInFrontOfTheStagesBlurredPlace) {
    bool loaded = false;
    ContentDatabase::LoadChapterAssets(1, [&loaded](bool) { loaded = true; });
    Reach("the case's pictures", [&loaded] { return loaded; });
    const Ref<LocationData> place = ContentDatabase::FindLocation(QuestOf(2013).locationId);
    ASSERT_TRUE(place && place->LevelBackground());
    const Ref<CutsceneHandler> stage = CutsceneHandler::Instance();
    stage->SetLocation(place);
    ASSERT_TRUE(TextureCache::Instance()->IsPreLoading(stage->BackgroundCacheId()));

    const Ref<QuestTargetItemView> view = Make<QuestTargetItemView>("QuestTargetItem");
    SetActive({{.id = 2013}, {.id = 2014}, {.id = 2015}});
    for (const int quest : {2013, 2014, 2015}) view->Show(m_list, QuestOf(quest), true, false);
    EXPECT_FALSE(view->GetQuestHotspot(2014)) << "spots made before the place behind them";
    Reach("the blurred copy",
          [&] { return stage->IsBlurringReady() && TextureCache::Instance()->Get(stage->BackgroundCacheId()); });
    Step();
    const Ref<RawImage> behind = view->FindDescendant("Picture")->GetComponent<RawImage>();
    ASSERT_TRUE(behind);
    EXPECT_EQ(behind->GetTexture(), TextureCache::Instance()->Get(stage->BackgroundCacheId()));
    EXPECT_TRUE(view->GetQuestHotspot(2014));
}

// A case's board follows the story's running quests and a report's board those of Secrets, even where the numbers of
// the one fall within the other's.
TEST_F(StoryViews, ABoardFollowsTheRunningQuestsOfItsOwnKind) {
    const Collection caseBoard{.id = 1001, .items = {{.questId = 1850}, {.questId = 1950}}};
    const Collection reportBoard{.id = 1901, .items = {{.questId = 1901}, {.questId = 1905}}};
    const struct {
        std::vector<QuestState> story, secrets;
        bool caseBoardRuns, reportBoardRuns;
    } cases[] = {
        {{}, {{.id = 1902}}, false, true},
        {{{.id = 1900}}, {}, true, false},
        {{{.id = 1902}}, {}, true, false},
    };
    for (const auto& [story, secrets, caseBoardRuns, reportBoardRuns] : cases) {
        State().activeQuests = story;
        State().secrets.activeQuests = secrets;
        EXPECT_EQ(StoryQuests::HasActiveQuestWithin(caseBoard), caseBoardRuns);
        EXPECT_EQ(StoryQuests::HasActiveQuestWithin(reportBoard), reportBoardRuns);
    }
}

// The evidence's name is looked up once, by its key: its label holds the key and shows the name.
TEST_F(StoryViews, AnItemShowsItsNameFromItsKey) {
    QuillbyRuntimeLocalizationProvider::TryLoadChapterLocalization(2);
    const Ref<QuestTargetItemView> view = Make<QuestTargetItemView>("QuestTargetItem");
    SetActive({{.id = 2013}, {.id = 2014}, {.id = 2015}});
    for (const int quest : {2013, 2014, 2015}) view->Show(m_list, QuestOf(quest), true, false);
    Step();
    const Ref<LocalizedText> name = view->FindDescendant("Name")->GetComponent<LocalizedText>();
    ASSERT_TRUE(name);
    EXPECT_TRUE(Localizer::HasLocalization(name->LocalizationKey())) << name->LocalizationKey();
    EXPECT_EQ(name->GetText(), "Brass Key");
}

// The map shows the evidence while its location still zooms in, so the picture is small when its spots are made; they
// must settle with it at their own size and place, not stay blown up over the whole screen, covering the other spots.
TEST_F(StoryViews, AnItemShownMidZoomKeepsItsSpotsInPlace) {
    SetActive({{.id = 2013}, {.id = 2014}, {.id = 2015, .count = 1}});
    const Ref<QuestTargetItemView> view = Make<QuestTargetItemView>("QuestTargetItem");
    view->GetTransform()->SetLocalScale(0.2f);
    for (const int quest : {2013, 2014, 2015}) view->Show(m_list, QuestOf(quest), true, false);
    view->GetTransform()->SetLocalScale(1);
    Step();

    const struct {
        int quest;
        Vec3 place;
    } spots[] = {{2014, {230, -80, 0}}, {2015, {90, 110, 0}}};
    for (const auto& [quest, place] : spots) {
        const Ref<QuestHotspot> hotspot = view->GetQuestHotspot(quest);
        ASSERT_TRUE(hotspot) << quest;
        EXPECT_EQ(hotspot->GetTransform()->LocalScale(), Vec3::ONE) << quest;
        EXPECT_EQ(hotspot->GetTransform()->LocalPosition(), place) << quest;
    }
}

// A grind quest with a spot of no name is played at the location; one with no spot at all is not.
TEST_F(StoryViews, AnEmptyHotspotNameIsAHotspot) {
    Quest quest{.type = QuestType::Grind, .locationId = "Harbour", .grindAmount = 3};
    EXPECT_EQ(TargetsOf(quest), "");
    quest.hotspot = "";
    EXPECT_EQ(TargetsOf(quest), "location");
    quest.locationId = "LOC_ResearchDesk";
    EXPECT_EQ(TargetsOf(quest), "research");
}

// Its group has a claim waiting, but the sub-task itself has not started, so there is nothing to claim.
TEST_F(StoryViews, AnUnstartedSecretSubTaskSaysWhyOnATap) {
    Append(Progression().FindSecretReport(2), {
                                                  {.id = 2904, .type = QuestType::Group, .subTasks = {2905, 2906}},
                                                  {.id = 2905, .parentGroup = 2904},
                                                  {.id = 2906, .parentGroup = 2904},
                                              });
    SetActive({{.id = 2904, .count = 1}, {.id = 2906}});
    ASSERT_TRUE(GetMetaGame().HasUnclaimedSubTasks(2904));
    const auto hotspot = Make<QuestHotspot>("QuestHotspotLabeled");
    hotspot->SetQuest(&QuestOf(2905), 0, true);

    hotspot->Clicked();
    Step();
    EXPECT_TRUE(PopupHost::IsOpen<DisabledQuestHotspotTooltipPopup>());
    hotspot->Clicked();
    Step();
    EXPECT_EQ(PopupHost::PopupCount(), 1);
    EXPECT_TRUE(GetMetaGame().GetQuestState(2906)) << "nothing was claimed";
}

// A badge's name stands under it on the dark maps: on a plaque that holds the whole name and is drawn after the ink
// line from the badge, and the line runs to the spot that the badge is about, away from the name.
TEST_F(StoryViews, ABadgesNameStandsWholeOnAPlaqueOverItsInkLine) {
    for (const char* name : {"QuestHotspotEvidence", "QuestHotspotSecrets", "QuestHotspotLarge"}) {
        SetActive({{.id = 1002}});
        const auto hotspot = Make<QuestHotspot>(name);
        hotspot->SetQuest(&QuestOf(1002), 0, true);
        hotspot->SetTargetPosition({-120, -60});
        Step(2);
        const Ref<SceneObject> title = hotspot->GetSceneObject()->FindDescendant("Title");
        ASSERT_TRUE(title) << name;
        const Ref<Text> text = title->GetComponent<Text>();
        ASSERT_TRUE(text && !text->GetText().empty()) << name;
        const Ref<SceneObject> plaque = title->GetTransform()->Parent()->GetSceneObject();
        ASSERT_TRUE(plaque->GetComponent<Image>()) << name << ": the name stands on nothing";
        const Rect words = RectTransform::Of(title)->WorldRect(), back = RectTransform::Of(plaque)->WorldRect();
        const float scale = words.Size().x / RectTransform::Of(title)->GetRect().width;
        EXPECT_LT(text->PreferredWidth() * scale, back.Size().x) << name;
        EXPECT_NEAR(words.Center().x, back.Center().x, 0.01f) << name;
        const Ref<SceneObject> arrow = hotspot->GetSceneObject()->FindChild("Arrow");
        ASSERT_TRUE(arrow) << name;
        const Ref<Transform> line = arrow->GetTransform();
        const Vec3 end = hotspot->GetTransform()->InverseTransformPoint(
            line->TransformPoint({0, RectTransform::Of(arrow)->GetRect().height, 0}));
        EXPECT_NEAR(end.x, -120, 1) << name;
        EXPECT_NEAR(end.y, -60, 1) << name;
        EXPECT_LT(arrow->GetTransform()->SiblingIndex(),
                  hotspot->GetSceneObject()->FindChild("Pulse")->GetTransform()->SiblingIndex())
            << name << ": the line is drawn over the name";
        Destroy(hotspot->GetSceneObject());
    }
}

// The sill was searched and its clue found; the window waits. The sill's spot stays on the map with a tick, and a tap
// on it says it is done, and neither plays a level for it again nor claims it a second time, whether or not a claim
// waits in its group.
TEST_F(StoryViews, AClearedSubTaskIsNotPlayedAgain) {
    for (const int waiting : {0, 1}) {
        SetActive({{.id = 1003, .count = 1 + waiting}, {.id = 1004}});
        State().completedQuests = {1001, 1002, 1005};
        EventManager::Fire<GameEvents::QuestsUpdated>();
        ASSERT_EQ(GetMetaGame().HasUnclaimedSubTasks(1003), waiting == 1);
        const auto hotspot = Make<QuestHotspot>("QuestHotspotLabeled");
        hotspot->SetQuest(&QuestOf(1005), 0, true);
        int selected = 0;
        hotspot->OnQuestSelected.Add([&](const Quest&) { ++selected; });

        Step(2);
        const Ref<SceneObject> tick = hotspot->GetSceneObject()->FindChild("Check");
        EXPECT_TRUE(tick && tick->IsActiveInHierarchy()) << waiting;

        Click(hotspot->GetSceneObject()->FindDescendant("Plate"));
        Step();
        EXPECT_EQ(selected, 0) << waiting;
        EXPECT_EQ(GetMetaGame().HasUnclaimedSubTasks(1003), waiting == 1) << "nothing was claimed";
        EXPECT_TRUE(GetMetaGame().GetQuestState(1004)) << waiting;
        const Ref<DisabledQuestHotspotTooltipPopup> note = PopupHost::Get<DisabledQuestHotspotTooltipPopup>();
        ASSERT_TRUE(note) << waiting;
        EXPECT_EQ(note->CustomTag(), "cleared") << waiting;
        const Ref<SceneObject> words = note->GetSceneObject()->FindDescendant("Words");
        ASSERT_TRUE(words);
        EXPECT_EQ(words->GetComponent<Text>()->GetText(), "Done already. What it turned up is in the case file.");
        PopupHost::CloseAll();
        Step();
        Destroy(hotspot->GetSceneObject());
    }
}

// The bollard is searched while its spot is on the map: the plate goes, the tick stays on the bollard, and a tap on
// the tick says that it is done. Made again for the map, the spot looks as it was left.
TEST_F(StoryViews, AClearedSubTasksTickSaysItIsDone) {
    State().completedQuests = {2001, 2002, 2003};
    SetActive({{.id = 2004}, {.id = 2005}, {.id = 2006}, {.id = 2007}});
    const auto hotspot = Make<QuestHotspot>("QuestHotspotLabeled");
    hotspot->SetTargetPosition({-67, 70});
    hotspot->SetQuest(&QuestOf(2006), 0, true);
    Step();
    State().completedQuests.push_back(2006);
    SetActive({{.id = 2004, .count = 1}, {.id = 2005}, {.id = 2007}});
    Wait(1);
    ASSERT_FALSE(hotspot->IsAnimating());
    const Ref<SceneObject> tick = hotspot->GetSceneObject()->FindChild("Check");
    ASSERT_TRUE(tick && tick->IsActiveInHierarchy());
    EXPECT_LT(hotspot->GetSceneObject()->FindDescendant("Body")->GetTransform()->LocalScale().x, .01f)
        << "its plate has gone";

    Click(tick);
    Step();
    const Ref<DisabledQuestHotspotTooltipPopup> note = PopupHost::Get<DisabledQuestHotspotTooltipPopup>();
    ASSERT_TRUE(note) << "a tap on the tick does nothing";
    EXPECT_EQ(note->CustomTag(), "cleared");
    EXPECT_NEAR(ScreenPositionOf(note->GetSceneObject()->FindChild("Root")).x, ScreenPositionOf(tick).x, 1)
        << "the note stands by the tick";
    EXPECT_TRUE(GetMetaGame().GetQuestState(2005)) << "nothing was claimed";
    PopupHost::CloseAll();
    Step();

    // Back from the next level the spot is made again, and looks as it was left.
    const auto again = Make<QuestHotspot>("QuestHotspotLabeled");
    again->SetQuest(&QuestOf(2006), 0, false);
    Wait(1);
    const Ref<SceneObject> body = again->GetSceneObject()->FindDescendant("Body");
    EXPECT_LT(body->GetTransform()->LocalScale().x, .01f) << "it came back as a plate";
    EXPECT_TRUE(again->GetSceneObject()->FindChild("Check")->IsActiveInHierarchy());
}

// A quest played with someone shows an icon on its label, as every other quest's label does.
TEST_F(StoryViews, AQuestPlayedWithSomeoneShowsItsIcon) {
    for (const int id : {1002, 1006, 2003, 2002, 2031}) {
        SetActive({{.id = id}});
        const auto hotspot = Make<QuestHotspot>("QuestHotspotLabeled");
        hotspot->SetQuest(&QuestOf(id), 0, true);
        Step();
        const Ref<SceneObject> icon = hotspot->GetSceneObject()->FindDescendant("Icon");
        ASSERT_TRUE(icon) << id;
        EXPECT_TRUE(icon->IsActiveInHierarchy() && icon->GetComponent<Image>()->GetSprite()) << id;
        Destroy(hotspot->GetSceneObject());
    }
}

// Each place of the first cases fills the screen with a picture of its own, not the town's skyline, and its levels
// stand on that same picture.
TEST_F(StoryViews, EachPlaceIsDrawnAsItself) {
    for (const char* id : {"LOC_PD", "LOC_ResearchDesk", "LOC_PrisonCell", "Harbour"}) {
        const Ref<LocationData> location = ContentDatabase::FindLocation(id);
        ASSERT_TRUE(location && location->Visuals()) << id;
        const Ref<SceneObject> picture = location->Visuals()->GetSceneObject()->FindChild("Picture");
        ASSERT_TRUE(picture) << id;
        const Ref<Sprite> sprite = picture->GetComponent<Image>()->GetSprite();
        ASSERT_TRUE(sprite) << id;
        EXPECT_NE(sprite->Name(), "backdrops/city") << id;
        EXPECT_EQ(location->LevelBackground(), sprite) << id;
    }
}

// The quay shows its thirteenth lamp lit through the prologue, dark from the prologue's close (the card pinned to the
// board) through the first case, and lit again from the moment the case mends it, on the picture already on the
// screen as on one made later.
TEST_F(StoryViews, TheQuaysThirteenthLampIsLitOnceTheCaseMendsIt) {
    // The prologue closes with the card pinned to the board, its last quest.
    EXPECT_TRUE(QuestOf(1007).nextQuests.empty());
    const Ref<LocationData> harbour = ContentDatabase::FindLocation("Harbour");
    ASSERT_TRUE(harbour && harbour->Visuals());
    const Ref<SceneObject> shown = Instantiate(harbour->Visuals()->GetSceneObject(), m_canvas);
    const auto pictureOf = [](const Ref<SceneObject>& place) {
        return place->FindChild("Picture")->GetComponent<Image>()->GetSprite()->Name();
    };
    const struct {
        std::vector<int> completed;
        const char* picture;
    } cases[] = {
        {{}, "locations/harbour_lit"},
        {{1001, 1002, 1006}, "locations/harbour_lit"},
        {{1001, 1002, 1006, 1007}, "locations/harbour"},
        {{1007, 2001, 2031}, "locations/harbour"},
        {{1007, 2001, 2031, 2032}, "locations/harbour_lit"},
        {{1007, 2001, 2031, 2032, 2033}, "locations/harbour_lit"},
    };
    for (const auto& [completed, picture] : cases) {
        State().completedQuests = completed;
        EventManager::Fire<GameEvents::QuestsUpdated>();
        EXPECT_EQ(pictureOf(shown), picture) << completed.size() << " quests done";
        const Ref<SceneObject> made = Instantiate(harbour->Visuals()->GetSceneObject(), m_canvas);
        EXPECT_EQ(pictureOf(made), picture) << completed.size() << " quests done, a picture made then";
        Destroy(made);
    }
}

// The sill's search was won and waits in its group: a tap on its spot claims it, and nothing else. A spot whose group
// has ended goes at the next change of the quests; one whose group runs on stays.
TEST_F(StoryViews, ASubTasksSpotClaimsWhatWaitsAndGoesWithItsGroup) {
    State().completedQuests = {1001, 1002};
    SetActive({{.id = 1003, .count = 1}, {.id = 1004}, {.id = 1005}});
    ASSERT_TRUE(GetMetaGame().HasUnclaimedSubTasks(1003));
    const auto sill = Make<QuestHotspot>("QuestHotspotLabeled");
    sill->SetQuest(&QuestOf(1004), 0, true);
    int selected = 0;
    sill->OnQuestSelected.Add([&](const Quest&) { ++selected; });
    sill->Clicked();
    Step();
    const std::optional<QuestState> claimed = GetMetaGame().GetQuestState(1004);
    EXPECT_TRUE(claimed && claimed->isCompleted);
    EXPECT_FALSE(GetMetaGame().HasUnclaimedSubTasks(1003));
    EXPECT_EQ(selected, 0) << "a claim selects nothing";

    const auto window = Make<QuestHotspot>("QuestHotspotLabeled");
    window->SetQuest(&QuestOf(1005), 1, true);
    window->Clicked();
    EXPECT_EQ(selected, 0) << "the window's spot belongs to the one that listens";
    Step();
    EventManager::Fire<GameEvents::QuestsUpdated>();
    Wait(1);
    EXPECT_TRUE(window && window->IsActiveInHierarchy()) << "its group runs on";
    State().activeQuests.clear();
    EventManager::Fire<GameEvents::QuestsUpdated>();
    EXPECT_TRUE(window->IsAnimating()) << "its group has ended";
}

// A grind level was won: the counter shows the count before it, and counts up once the quest is claimed.
TEST_F(StoryViews, AGrindCounterStepsBackThenCountsUp) {
    // The second case's cell door takes two levels.
    SetActive({{.id = 3028, .count = 1}});
    const auto hotspot = Make<QuestHotspot>("QuestHotspotLarge");
    hotspot->SetQuest(&QuestOf(3028), 0, true);
    const auto counter = hotspot->GetComponentInChildren<QuestHotspotGrindCounter>();
    const auto label = [&] { return counter->FindChild("Amount")->GetComponent<Text>()->GetText(); };
    ASSERT_EQ(label(), "1/2");

    EventManager::Fire<GameEvents::GrindQuestProgressWillIncrease>(1);
    EXPECT_EQ(label(), "0/2");
    EventManager::Fire<GameEvents::GrindQuestProgressIncreased>(1);
    EXPECT_EQ(label(), "1/2");
    EXPECT_TRUE(counter->IsAnimating());
    Wait(0.6);
    EXPECT_FALSE(counter->IsAnimating());
}

// Old Wick's quest arrives while Mrs Gull's still runs: she leaves, and Wick comes with a hotspot to tap.
TEST_F(StoryViews, ACharacterWhoTakesOverBringsTheQuestThatCalledThem) {
    const auto target = Make<QuestTargetCharacterView>("QuestTargetCharacter");
    SetActive({{.id = 2003}});
    target->Show(m_list, QuestOf(2003), true, true);
    ASSERT_TRUE(target->GetQuestHotspot(2003));

    SetActive({{.id = 2003}, {.id = 2031}});
    target->Show(m_list, QuestOf(2031), false, true);
    EXPECT_TRUE(target->IsDisappearing());
    ASSERT_TRUE(StepUntil([&] { return !target->IsDisappearing(); }, 3));
    Step();
    EXPECT_FALSE(target->GetQuestHotspot(2003));
    const Ref<QuestHotspot> hotspot = target->GetQuestHotspot(2031);
    ASSERT_TRUE(hotspot);
    EXPECT_TRUE(hotspot->IsActiveInHierarchy());
    EXPECT_TRUE(target->FindDescendant("CHR_Wick") || target->FindDescendant("WickVisuals(Clone)"));
}

// A quest is claimed and the next one clears the map at once, so the character is hidden twice. The later hide waits
// for the hotspot still coming in, and by then the first has put the character away: it must end all the same, as the
// next quest's hotspot waits for it.
TEST_F(StoryViews, ACharacterHiddenTwiceAtOnceIsGoneOnceBothEnd) {
    const auto target = Make<QuestTargetCharacterView>("QuestTargetCharacter");
    const auto [first, second] = HideTwiceWhileTheHotspotComesIn(*target, 2003);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(StepUntil([&] { return !first.IsRunning() && !second.IsRunning(); }, 3));
    EXPECT_FALSE(target->IsDisappearing());
    EXPECT_FALSE(target->GetQuestHotspot(2003));
}

// A wrong accusation is done: its suspect is hidden twice at once, the later hide waiting for a hotspot still moving.
// The map brings the next suspect only once the view has stopped disappearing, and they must stay, with their hotspot:
// the first hide to end let them in while the later one still ran and took them away again.
TEST_F(StoryViews, TheNextSuspectComesOnceEveryHideHasEndedAndStays) {
    const auto target = Make<QuestTargetCharacterView>("QuestTargetCharacter");
    const auto [first, second] = HideTwiceWhileTheHotspotComesIn(*target, 2028);
    ASSERT_TRUE(StepUntil([&] { return !target->IsDisappearing(); }, 3));
    EXPECT_FALSE(first.IsRunning() || second.IsRunning());

    SetActive({{.id = 2029}});
    target->Show(m_list, QuestOf(2029), false, true);
    Wait(2);
    EXPECT_FALSE(target->IsDisappearing());
    const Ref<QuestHotspot> next = target->GetQuestHotspot(2029);
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->IsActiveInHierarchy());
    EXPECT_TRUE(target->FindDescendant("CHR_Tusk") || target->FindDescendant("TuskVisuals(Clone)"));
}

// The station, as the map shows it when a line-up stands there.
class StationMap : public fakes::FakeMap {
public:
    Ref<LocationVisuals> CurrentLocationVisuals() const override { return visuals; }

    Ref<LocationVisuals> visuals;
};

// Once the last suspect of the station's line-up is heard, the suspects sink out of sight, and the plates and ticks
// over their heads go with them rather than hang in the air until the map moves on.
TEST_F(StoryViews, TheLineUpsTicksGoWithItsSuspects) {
    StationMap station;
    station.visuals = Instantiate(ContentDatabase::FindLocation("LOC_PD")->Visuals()->GetSceneObject(), m_canvas)
                          ->GetComponent<LocationVisuals>();
    ASSERT_TRUE(station.visuals);
    const Quest& lineUp = LineUpOf(2);
    ASSERT_EQ(lineUp.groupType, QuestGroupType::LineUp);
    State().completedQuests.clear();
    State().activeQuests = {{.id = lineUp.id}};
    for (const int id : lineUp.subTasks) State().activeQuests.push_back({.id = id});
    const auto view = Make<QuestTargetLocationView>("QuestTargetLocation");
    view->Show(station, lineUp, true, true);
    Wait(1);
    const auto ticksShown = [&] {
        int shown = 0;
        for (const int id : lineUp.subTasks) {
            const Ref<QuestHotspot> hotspot = view->GetQuestHotspot(id);
            if (!hotspot || !hotspot->IsActiveInHierarchy()) continue;
            const Ref<CanvasGroup> group = hotspot->GetComponent<CanvasGroup>();
            if (group && group->Alpha() < 0.01f) continue;
            const Ref<SceneObject> tick = hotspot->FindChild("Check");
            if (tick && tick->IsActiveInHierarchy()) ++shown;
        }
        return shown;
    };
    const auto standing = [&] { return view->FindChild("LineUp")->GetTransform()->ChildCount(); };
    ASSERT_EQ(standing(), 3);
    const auto hear = [&](int id) {
        std::erase_if(State().activeQuests, [&](const QuestState& quest) { return quest.id == id; });
        State().completedQuests.push_back(id);
    };
    // The first two heard in turn: a tick over each.
    for (size_t i = 0; i + 1 < lineUp.subTasks.size(); ++i) {
        hear(lineUp.subTasks[i]);
        EventManager::Fire<GameEvents::QuestsUpdated>();
        Wait(1);
    }
    EXPECT_EQ(ticksShown(), 2);
    EXPECT_EQ(standing(), 3);
    // The last one heard closes the line-up.
    hear(lineUp.subTasks.back());
    hear(lineUp.id);
    EventManager::Fire<GameEvents::QuestsUpdated>();
    Wait(1);
    EXPECT_EQ(standing(), 0) << "the suspects have gone";
    EXPECT_EQ(ticksShown(), 0) << "ticks hang where the suspects stood";
    EXPECT_TRUE(view->IsActiveSelf()) << "the view stays for the list to take away";
}

// Each suspect of the station's line-up has a board over their head that says what a tap on it does, "Hear Mrs Gull",
// and each at the accusation a button at their feet that says "Accuse Mrs Gull": neither is a blank plate.
TEST_F(StoryViews, TheLineUpsBoardsAndTheAccusationsButtonsSayWhatATapDoes) {
    QuillbyRuntimeLocalizationProvider::TryLoadChapterLocalization(2);
    StationMap station;
    station.visuals = Instantiate(ContentDatabase::FindLocation("LOC_PD")->Visuals()->GetSceneObject(), m_canvas)
                          ->GetComponent<LocationVisuals>();
    const auto says = [](const Ref<QuestHotspot>& hotspot) {
        const Ref<SceneObject> caption = hotspot ? hotspot->FindDescendant("Caption") : nullptr;
        if (!caption || !caption->IsActiveInHierarchy()) return std::string("nothing");
        std::string words = caption->GetComponentInChildren<Text>()->GetText();
        // A name is kept whole on its line.
        for (size_t at; (at = words.find("\u00a0")) != std::string::npos;) words.replace(at, 2, " ");
        return words;
    };
    const auto nameOf = [](int id) { return Localizer::Localize(QuestData::GetLocalizationHotspot(id)); };

    // Every case's row, the longest names too.
    for (const char* bundle : {"case3", "case4"}) {
        bool loaded = false;
        ContentDatabase::LoadBundle(bundle, false, [&](bool succeeded) { loaded = succeeded; });
        ASSERT_TRUE(StepUntil([&] { return loaded; }, 10)) << bundle;
    }
    for (const int chapter : {2, 3, 4}) {
        QuillbyRuntimeLocalizationProvider::TryLoadChapterLocalization(chapter);
        const Quest& lineUp = LineUpOf(chapter);
        SetActive(
            {{.id = lineUp.id}, {.id = lineUp.subTasks[0]}, {.id = lineUp.subTasks[1]}, {.id = lineUp.subTasks[2]}});
        const auto row = Make<QuestTargetLocationView>("QuestTargetLocation");
        row->Show(station, lineUp, true, true);
        Wait(1);
        for (const int id : lineUp.subTasks) EXPECT_EQ(says(row->GetQuestHotspot(id)), "Hear " + nameOf(id)) << id;
        // The words over one head stand clear of the words over the next, on every shape of screen.
        for (const auto& [width, height] : {std::pair{1024, 768}, {1334, 750}, {2560, 1080}}) {
            Screen::SetSize(width, height);
            Wait(0.5);
            const auto wordsOf = [&](size_t i) {
                return RectTransform::Of(row->GetQuestHotspot(lineUp.subTasks[i])->FindDescendant("Caption"))
                    ->WorldRect();
            };
            for (size_t i = 1; i < lineUp.subTasks.size(); ++i) {
                EXPECT_LT(wordsOf(i - 1).Max().x, wordsOf(i).Min().x)
                    << "case " << chapter << ", suspects " << i << " and " << i + 1 << " at " << width << "x" << height;
            }
        }
        Destroy(row->GetSceneObject());
        Step();
    }
    QuillbyRuntimeLocalizationProvider::TryLoadChapterLocalization(2);

    const Quest& accusation = AccusationOf(2);
    std::vector<QuestState> running = {{.id = accusation.id}};
    for (const int id : accusation.subTasks) running.push_back({.id = id});
    State().activeQuests = running;
    EventManager::Fire<GameEvents::QuestsUpdated>();
    const auto choice = Make<QuestTargetChoiceView>("QuestTargetChoice");
    choice->Show(m_list, accusation, true, true);
    Wait(1);
    for (const int id : accusation.subTasks) {
        const Ref<QuestHotspot> hotspot = choice->GetQuestHotspot(id);
        EXPECT_EQ(says(hotspot), "Accuse " + nameOf(id)) << id;
    }
    // The button and its words stand in front of the suspect, not behind.
    for (const char* place : {"Stage/Suspect1", "Stage/Suspect2", "Stage/Suspect3"}) {
        const Ref<SceneObject> suspect = choice->FindChild(place);
        const Ref<CharacterVisuals> figure = suspect->GetComponentInChildren<CharacterVisuals>();
        ASSERT_TRUE(figure) << place;
        EXPECT_LT(figure->GetTransform()->SiblingIndex(), suspect->FindChild("Pick")->GetTransform()->SiblingIndex())
            << place;
    }
}

class Choices : public StoryViews {
protected:
    Choices() {
        // A second accusation, between two others.
        Append(Progression().FindChapter(2),
               {
                   {.id = 2034, .type = QuestType::ChoiceGroup, .subTasks = {2035, 2036}},
                   {.id = 2035, .type = QuestType::Choice, .characterId = "CHR_Deputy", .parentGroup = 2034},
                   {.id = 2036, .type = QuestType::Choice, .characterId = "CHR_Wick", .parentGroup = 2034},
               });
        m_target = Make<QuestTargetChoiceView>("QuestTargetChoice");
        SetActive({{.id = 2023}, {.id = 2024}, {.id = 2025}, {.id = 2026}});
        m_target->Show(m_list, QuestOf(2023), true, true);
    }

    Ref<QuestTargetChoiceView> m_target;
};

TEST_F(Choices, ANewSetOfSuspectsComesWithItsHotspotsAndKeepsTheHudAway) {
    ASSERT_TRUE(m_target->GetQuestHotspot(2026));
    Wait(0.5);

    SetActive({{.id = 2023}, {.id = 2024}, {.id = 2025}, {.id = 2026}, {.id = 2034}, {.id = 2035}, {.id = 2036}});
    m_target->Show(m_list, QuestOf(2034), false, true);
    ASSERT_TRUE(StepUntil([&] { return !m_target->IsDisappearing(); }, 3));
    Step();
    EXPECT_FALSE(m_target->GetQuestHotspot(2024));
    EXPECT_TRUE(m_target->GetQuestHotspot(2035));
    EXPECT_TRUE(m_target->GetQuestHotspot(2036));
    EXPECT_TRUE(m_target->IsActiveSelf());
    EXPECT_FALSE(m_list.hud.isVisible);
}

TEST_F(Choices, OnceOneIsPickedNoneAnswersEvenWithAHotspotGone) {
    DestroyImmediate(m_target->GetQuestHotspot(2024)->GetSceneObject());
    const Ref<QuestHotspot> picked = m_target->GetQuestHotspot(2025);
    picked->Clicked();
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("QuestTargetChoiceView hotspot is null")));
    for (const int id : {2025, 2026}) {
        const Ref<QuestHotspot> hotspot = m_target->GetQuestHotspot(id);
        ASSERT_TRUE(hotspot) << id;
        EXPECT_TRUE(hotspot->IsActiveInHierarchy()) << id;
        for (const Ref<Button>& button : hotspot->GetComponentsInChildren<Button>(Inactive::Include)) {
            EXPECT_FALSE(button->IsInteractable()) << id;
        }
    }
}

// The choice's title is its own case's question: the third case asks after the necklace, not the lamp of the second.
TEST_F(StoryViews, EachCaseAsksItsOwnQuestionAtTheChoice) {
    bool loaded = false;
    ContentDatabase::LoadBundle("case3", false, [&](bool succeeded) { loaded = succeeded; });
    ASSERT_TRUE(StepUntil([&] { return loaded; }, 10));
    int texts = 0;
    for (const int chapter : {2, 3}) {
        QuillbyRuntimeLocalizationProvider::TryLoadChapterLocalizationAsync(chapter, [&](bool) { ++texts; });
    }
    ASSERT_TRUE(StepUntil([&] { return texts == 2; }, 10));

    std::vector<std::string> titles;
    for (const int group : {2023, 3021}) {
        SetActive({{.id = group}, {.id = group + 1}, {.id = group + 2}, {.id = group + 3}});
        const Ref<QuestTargetChoiceView> target = Make<QuestTargetChoiceView>("QuestTargetChoice");
        target->Show(m_list, QuestOf(group), true, true);
        titles.push_back(target->FindChild("Title")->GetComponent<Text>()->GetText());
        EXPECT_EQ(titles.back(), Localizer::Localize(QuestData::GetLocalizationName(group)));
    }
    EXPECT_THAT(titles[0], testing::HasSubstr("lamp"));
    EXPECT_THAT(titles[1], testing::Not(testing::HasSubstr("lamp")));
    EXPECT_THAT(titles[1], testing::HasSubstr("Harbour Star"));
}

class Research : public StoryViews {
protected:
    Research() { m_board = Make<QuestTargetResearchView>("QuestTargetResearch"); }

    std::vector<bool> ShownSlots() const {
        std::vector<bool> shown;
        for (int slot = 1; slot <= 8; ++slot) {
            shown.push_back(m_board->FindChild(fmt::format("Board/Items/Slot{}", slot))->IsActiveSelf());
        }
        return shown;
    }

    Ref<QuestTargetResearchView> m_board;
};

TEST_F(Research, ComesBackForTheSameQuestOnceHidden) {
    SetActive({{.id = 2008}});
    m_board->Show(m_list, QuestOf(2008), true, false);
    ASSERT_TRUE(m_board->IsActiveSelf());
    m_board->Hide(true);
    ASSERT_FALSE(m_board->IsActiveSelf());

    m_board->Show(m_list, QuestOf(2008), true, false);
    EXPECT_TRUE(m_board->IsActiveSelf());
    EXPECT_TRUE(m_board->GetQuestHotspot(2008));
}

TEST_F(Research, GivesALargerCollectionTheSlotsThatASmallerOneLeftEmpty) {
    // The last collection has a single item before its final one.
    SetActive({{.id = 2032}});
    m_board->Show(m_list, QuestOf(2032), true, false);
    EXPECT_THAT(ShownSlots(), testing::ElementsAre(true, false, false, false, false, false, false, false));

    // The investigation's collection has six.
    SetActive({{.id = 2018}});
    m_board->Show(m_list, QuestOf(2018), true, false);
    EXPECT_THAT(ShownSlots(), testing::ElementsAre(true, true, true, true, true, true, false, false));
}

// On the map, each suspect's button of a choice takes a tap at its place on every shape of screen, and lies wholly on
// it: the map's buttons in the corners, which the HUD's hiding leaves, stand clear of the suspects, each of them shown
// as when it offers something.
class ChoicesOnTheMap : public test::GameTest {
protected:
    ChoicesOnTheMap() {
        BootToWorld();
        ArriveOnTheMap();
    }
};

TEST_F(ChoicesOnTheMap, EverySuspectsButtonTakesATapAtItsPlace) {
    const Ref<IGameFlow> gameFlow = IGameFlow::Current();
    ASSERT_TRUE(gameFlow);
    const Ref<QuestListView> list = gameFlow->QuestListView().As<QuestListView>();
    ASSERT_TRUE(list);
    const Ref<SceneObject> hud = gameFlow->HudController().As<HUDController>()->GetSceneObject();
    for (const char* corner : {"VideoGift/Button", "RewardBox", "Portfolio"}) {
        const Ref<SceneObject> button = hud->FindChild(corner);
        ASSERT_TRUE(button) << corner;
        button->SetActive(true);
    }
    auto& state = GetMetaGame().State();
    state.activeQuests.clear();
    for (const int id : {2023, 2024, 2025, 2026}) state.activeQuests.push_back({.id = id});
    const auto choice = Instantiate<QuestTargetChoiceView>("QuestTargetChoice", list->GetSceneObject());
    choice->Show(*list, *GetMetaGame().Progression().FindQuest(2023), true, true);
    gameFlow->HudController()->SetHUDVisible(false);
    const char* const corners[] = {"VideoGift", "RewardBox", "Portfolio"};
    for (const auto& [width, height] : {std::pair{2560, 1080}, {1024, 768}, {1334, 750}}) {
        Screen::SetSize(width, height);
        Wait(1);
        const Rect screen = RectTransform::Of(list->GetSceneObject())->WorldRect();
        for (const char* name : {"Stage/Suspect1", "Stage/Suspect2", "Stage/Suspect3"}) {
            const Rect suspect = RectTransform::Of(choice->FindChild(name))->WorldRect();
            for (const char* corner : corners) {
                EXPECT_FALSE(suspect.Overlaps(RectTransform::Of(hud->FindChild(corner))->WorldRect()))
                    << name << " stands under " << corner << " at " << width << "x" << height;
            }
            // Only the button at their feet accuses: a tap on the suspect's head or body reaches none of the
            // choice's hotspots.
            const Vec2 figure = ScreenPositionOf(choice->FindChild(name));
            const float tall = RectTransform::Of(choice->FindChild(name))->Size().y * Canvas::ScaleFactor();
            for (const float up : {0.3f, 0.6f, 0.85f}) {
                for (const RaycastHit& hit : EventSystem::RaycastAll(figure + Vec2(0, (up - 0.5f) * tall))) {
                    const Ref<QuestHotspot> reached = hit.object->GetComponentInParent<QuestHotspot>();
                    EXPECT_FALSE(reached && reached->GetTransform()->IsChildOf(choice->GetSceneObject()))
                        << "a tap at " << up << " of " << name << "'s height accuses, through "
                        << hit.object->HierarchyPath() << ", at " << width << "x" << height;
                }
            }
        }
        for (const int id : {2024, 2025, 2026}) {
            const Ref<QuestHotspot> hotspot = choice->GetQuestHotspot(id);
            ASSERT_TRUE(hotspot) << id;
            const Ref<Button> button = hotspot->GetComponentInChildren<Button>();
            ASSERT_TRUE(button) << id;
            const Rect shown = RectTransform::Of(button->GetSceneObject())->WorldRect();
            EXPECT_TRUE(shown.x >= screen.x && shown.y >= screen.y && shown.Max().x <= screen.Max().x &&
                        shown.Max().y <= screen.Max().y)
                << "suspect " << id << "'s button leaves the screen at " << width << "x" << height;
            // The middle of the button and near each of its corners.
            const Vec2 middle = ScreenPositionOf(button->GetSceneObject());
            const Vec2 reach = RectTransform::Of(button->GetSceneObject())->Size() * Canvas::ScaleFactor() * 0.4f;
            for (const Vec2 corner : {Vec2(0, 0), Vec2(-1, -1), Vec2(1, -1), Vec2(-1, 1), Vec2(1, 1)}) {
                const std::vector<RaycastHit> hits = EventSystem::RaycastAll(middle + corner * reach);
                ASSERT_FALSE(hits.empty()) << id;
                EXPECT_TRUE(hits.front().object->GetTransform()->IsChildOf(hotspot->GetSceneObject()))
                    << "suspect " << id << " at " << width << "x" << height << " lies under "
                    << hits.front().object->Name();
            }
        }
    }
    // The right-hand suspect, the line-up's last, beside the corner's buttons, is picked by a tap.
    const std::vector<int>& suspects = GetMetaGame().Progression().FindQuest(2023)->subTasks;
    const Ref<Button> right = choice->GetQuestHotspot(suspects.back())->GetComponentInChildren<Button>();
    Click(right->GetSceneObject());
    Step();
    EXPECT_FALSE(
        choice->GetQuestHotspot(suspects.front())->GetComponentInChildren<Button>(Inactive::Include)->IsInteractable())
        << "once one is picked the others answer no more";
}

// A character's label plays that character's scene: after level 3 Mrs Gull's label comes up with her scene still to
// play, her tap plays it, and Old Wick's label, which follows at the quay, waits for its own tap in turn.
TEST_F(ChoicesOnTheMap, ACharactersLabelPlaysTheScenesItNames) {
    constexpr int GULL = 1008, WICK = 1009;
    // The station searched, on the server too, or its first answer would take the progress back.
    const auto searched = [](meta::MetaGameSyncedSaveData& state) {
        state.activeQuests = {{.id = GULL}};
        for (const int id : {1001, 1002, 1003, 1004, 1005}) {
            if (std::ranges::find(state.completedQuests, id) == state.completedQuests.end()) {
                state.completedQuests.push_back(id);
            }
        }
    };
    searched(GetMetaGame().State());
    if (auto* servers = standins::StandIns::Start().GetServers()) {
        servers->gameServer.EditState(GetPlayer().UserId(), searched);
    }
    const auto& played = GetPlayer().Data().runtime.questIntrosShown;
    const auto labelOf = [](int quest) -> Ref<QuestHotspot> {
        const Ref<IGameFlow> flow = IGameFlow::Current();
        const Ref<QuestHotspot> hotspot =
            flow && flow->QuestListView() ? flow->QuestListView()->GetQuestHotspot(quest) : nullptr;
        return hotspot && hotspot->GetComponentInChildren<Button>() ? hotspot : nullptr;
    };
    const auto readOnTo = [&](std::string_view what, int quest) {
        bool isPressed = false;
        Reach(
            what,
            [&] {
                ReadOn({}, isPressed);
                const Ref<WorldScene> scene = WorldScene::Instance();
                return scene && !scene->IsEntryFlow() && !SceneManager::Instance()->IsChangingScene() &&
                       !FTUE::IsBlocking() && labelOf(quest);
            },
            60);
    };
    SceneManager::LoadScene<WorldScene>();
    readOnTo("Mrs Gull's label", GULL);
    EXPECT_FALSE(played.contains(GULL)) << "her scene waits for her label's tap";

    Wait(1);
    Click(labelOf(GULL)->GetComponentInChildren<Button>()->GetSceneObject());
    Reach("a scene", [] { return FTUE::IsBlocking(); }, 10);
    EXPECT_TRUE(played.contains(GULL)) << "her tap plays her scene";
    EXPECT_FALSE(played.contains(WICK)) << "and not Old Wick's";
    readOnTo("Old Wick's label", WICK);
    EXPECT_FALSE(played.contains(WICK)) << "his scene waits for his label's tap";
}

// A player reading Old Wick's scene on with a tap every 1.2 s goes on at that rhythm into the line-up that comes up
// after it, where the middle suspect's button lies under the story's taps: none of those accuses Mrs Gull, and a
// tap after a pause does.
TEST_F(ChoicesOnTheMap, TapsReadingOnIntoTheLineUpAccuseNobody) {
    constexpr int WICK = 1009, LINE_UP = 1010, GULL = 1011;
    const auto asked = [](meta::MetaGameSyncedSaveData& state) {
        state.activeQuests = {{.id = WICK}};
        for (const int id : {1001, 1002, 1003, 1004, 1005, 1008}) {
            if (std::ranges::find(state.completedQuests, id) == state.completedQuests.end()) {
                state.completedQuests.push_back(id);
            }
        }
    };
    asked(GetMetaGame().State());
    if (auto* servers = standins::StandIns::Start().GetServers()) {
        servers->gameServer.EditState(GetPlayer().UserId(), asked);
    }
    const auto hotspotOf = [](int quest) -> Ref<QuestHotspot> {
        const Ref<IGameFlow> flow = IGameFlow::Current();
        const Ref<QuestHotspot> hotspot =
            flow && flow->QuestListView() ? flow->QuestListView()->GetQuestHotspot(quest) : nullptr;
        return hotspot && hotspot->GetComponentInChildren<Button>() ? hotspot : nullptr;
    };
    SceneManager::LoadScene<WorldScene>();
    bool isPressed = false;
    Reach(
        "Old Wick's label",
        [&] {
            ReadOn({}, isPressed);
            const Ref<WorldScene> scene = WorldScene::Instance();
            return scene && !scene->IsEntryFlow() && !SceneManager::Instance()->IsChangingScene() &&
                   !FTUE::IsBlocking() && hotspotOf(WICK);
        },
        60);
    Wait(Popup::READING_SECONDS);
    Click(hotspotOf(WICK)->GetComponentInChildren<Button>()->GetSceneObject());
    Reach("his scene", [] { return FTUE::IsBlocking(); }, 10);
    const std::function<bool()> isAccused = [&] {
        const std::vector<int>& completed = GetMetaGame().State().completedQuests;
        return GetPlayer().Data().runtime.questIntrosShown.contains(GULL) ||
               std::ranges::find(completed, GULL) != completed.end();
    };
    // The story's taps, then the same rhythm on Mrs Gull's button once the line-up is up.
    int tapsOnTheLineUp = 0;
    for (int tap = 0; tap < 60 && tapsOnTheLineUp < 4; ++tap) {
        if (FTUE::IsBlocking() && FTUE::CloseTrigger() == CloseTrigger::Tap) {
            const auto answers = FTUE::Instance()->Root()->GetComponentsInChildren<Button>();
            Click(answers.empty() ? Screen::Size() / 2 : ScreenPositionOf(answers.front()));
        } else if (const Ref<QuestHotspot> gull = hotspotOf(GULL); gull && !FTUE::IsBlocking()) {
            Click(gull->GetComponentInChildren<Button>()->GetSceneObject());
            ++tapsOnTheLineUp;
        }
        Wait(1.2);
        ASSERT_FALSE(isAccused()) << "a tap reading on accused Mrs Gull, tap " << tap;
    }
    ASSERT_EQ(tapsOnTheLineUp, 4) << "the line-up " << LINE_UP << " came up";
    const Ref<Button> button = hotspotOf(GULL)->GetComponentInChildren<Button>();
    EXPECT_TRUE(button->IsHeld()) << "shown held back";
    Wait(Popup::READING_SECONDS);
    EXPECT_FALSE(button->IsHeld());
    Click(button->GetSceneObject());
    Reach("her accusation", isAccused, 10);
}

// The station's line-up stands its suspects from the screen's foot up, between the map's buttons in the corners, on
// every shape of screen.
TEST_F(ChoicesOnTheMap, TheLineUpStandsBetweenTheCorners) {
    const Ref<IGameFlow> gameFlow = IGameFlow::Current();
    ASSERT_TRUE(gameFlow);
    const Ref<QuestListView> list = gameFlow->QuestListView().As<QuestListView>();
    ASSERT_TRUE(list);
    const Ref<SceneObject> hud = gameFlow->HudController().As<HUDController>()->GetSceneObject();
    const char* const corners[] = {"CaseButton", "VideoGift", "RewardBox", "Portfolio"};
    for (const char* corner : corners) hud->FindChild(corner)->SetActive(true);
    const Ref<LocationData> station = ContentDatabase::FindLocation("LOC_PD");
    ASSERT_TRUE(station && station->Visuals());
    const Ref<SceneObject> visuals = Instantiate(station->Visuals()->GetSceneObject(), list->GetSceneObject());
    const std::vector<Ref<QuestHotspotPlaceholder>>& row = visuals->GetComponent<LocationVisuals>()->LineUpHotspots();
    ASSERT_EQ(row.size(), 3u);
    for (const auto& [width, height] : {std::pair{2560, 1080}, {1024, 768}, {1334, 750}}) {
        Screen::SetSize(width, height);
        Wait(1);
        const float foot = RectTransform::Of(list->GetSceneObject())->WorldRect().y;
        for (const Ref<QuestHotspotPlaceholder>& spot : row) {
            const Rect stand = spot->ContentRect()->WorldRect();
            // A suspect's figure runs down from the stand to the foot of the screen.
            const Rect figure = Rect::FromMinMax({stand.x, foot}, stand.Max());
            for (const char* corner : corners) {
                EXPECT_FALSE(figure.Overlaps(RectTransform::Of(hud->FindChild(corner))->WorldRect()))
                    << spot->Name() << " stands under " << corner << " at " << width << "x" << height;
            }
        }
    }
}

// The map's HUD stays over an evidence's close-up, so the evidence's name must stand on the screen clear of the top
// bar and of the buttons in the corners, on every shape of screen.
TEST_F(ChoicesOnTheMap, AnItemsNameStandsClearOfTheHud) {
    bool loaded = false;
    ContentDatabase::LoadBundle("case2", false, [&](bool succeeded) { loaded = succeeded; });
    ASSERT_TRUE(StepUntil([&] { return loaded; }, 10));
    QuillbyRuntimeLocalizationProvider::TryLoadChapterLocalization(2);
    const Ref<IGameFlow> gameFlow = IGameFlow::Current();
    ASSERT_TRUE(gameFlow);
    const Ref<QuestListView> list = gameFlow->QuestListView().As<QuestListView>();
    ASSERT_TRUE(list);
    const Ref<SceneObject> hud = gameFlow->HudController().As<HUDController>()->GetSceneObject();
    const char* const parts[] = {"Lives", "Coins", "Settings", "CaseButton", "VideoGift", "RewardBox", "Portfolio"};
    for (const char* part : {"VideoGift", "RewardBox", "Portfolio"}) {
        const Ref<SceneObject> button = hud->FindDescendant(part);
        ASSERT_TRUE(button) << part;
        button->SetActive(true);
    }
    auto& state = GetMetaGame().State();
    state.activeQuests.clear();
    for (const int id : {2013, 2014, 2015}) state.activeQuests.push_back({.id = id});
    const auto item = Instantiate<QuestTargetItemView>("QuestTargetItem", list->GetSceneObject());
    for (const int id : {2013, 2014, 2015}) item->Show(*list, *GetMetaGame().Progression().FindQuest(id), true, false);
    const Ref<SceneObject> name = item->FindDescendant("Name");
    ASSERT_TRUE(name);
    for (const auto& [width, height] : {std::pair{2560, 1080}, {1024, 768}, {1334, 750}}) {
        Screen::SetSize(width, height);
        Wait(1);
        const std::string where = fmt::format("{}x{}", width, height);
        ASSERT_EQ(name->GetComponent<LocalizedText>()->GetText(), "Brass Key") << where;
        const Rect words = RectTransform::Of(name)->WorldRect();
        const Rect screen = RectTransform::Of(list->GetSceneObject())->WorldRect();
        EXPECT_TRUE(words.x >= screen.x && words.y >= screen.y && words.Max().x <= screen.Max().x &&
                    words.Max().y <= screen.Max().y)
            << "the name leaves the screen at " << where;
        EXPECT_FALSE(words.Overlaps(RectTransform::Of(item->FindDescendant("Item"))->WorldRect()))
            << "the name covers the picture at " << where;
        for (const char* part : parts) {
            const Ref<SceneObject> element = hud->FindDescendant(part);
            ASSERT_TRUE(element) << part;
            EXPECT_FALSE(words.Overlaps(RectTransform::Of(element)->WorldRect()))
                << "the name lies under " << part << " at " << where;
        }
    }
}

}  // namespace
}  // namespace quillby::game
