#include "engine/platform/screen.h"
#include "engine/render/renderer.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "game/board_view/grid_view.h"
#include "game/board_view/views/tile_view.h"
#include "game/level/game_scene.h"
#include "game/level_ui/hud_objective_list.h"
#include "game/level_ui/moves_bar.h"
#include "game/level_ui/power_up_button_view.h"
#include "game/scene_manager/scene_manager.h"
#include "game/scenes/world_scene.h"
#include "game/services/game_events.h"
#include "game/tutorial/ftue.h"
#include "game/tutorial/ftue_data.h"
#include "game/tutorial/ftue_tutorial.h"
#include "game/tutorial/hint_arrow.h"
#include "game/tutorial/tutorial_finger.h"
#include "game/tutorial/tutorial_view.h"
#include "game/widgets/message_popup.h"
#include "tests/support/game/game_test.h"

namespace quillby::game {
namespace {

using Placement = FTUETrigger::Placement;

// Of one step, which says its name.
FTUETrigger Script(const std::string& name, FTUETrigger trigger, Tutorial::Item step = {}) {
    step.text = name;
    trigger.id = name;
    trigger.tutorial = Tutorial{.name = name, .items = {step}};
    return trigger;
}

class Tutorials : public test::GameTest, public Object {
protected:
    Tutorials() {
        BootToWorld();
        ReadOnToTheMap();
        EventManager::Register<GameEvents::TutorialItemShown>(
            this, [this](const Tutorial::Item& item) { m_shown += item.text; });
    }

    static void Load(std::vector<FTUETrigger> triggers) { FTUE::Instance()->LoadTriggers(triggers); }
    // A tap for each step.
    void PlayOut() {
        for (int tap = 0; tap < 20 && FTUE::IsRunning(); ++tap) Click(Screen::Size() / 2);
        Reach("the end of the tutorials", std::not_fn(FTUE::IsRunning));
    }

    std::string m_shown;
};

TEST_F(Tutorials, PlayInTurnAndOnlyOnce) {
    Load({Script("b", {.placement = Placement::QuestPhaseOutro, .quest = 7, .order = 2}),
          Script("a", {.placement = Placement::QuestPhaseOutro, .quest = 7, .order = 1}),
          Script("c", {.placement = Placement::Level, .levelTag = "docks", .grid = 1, .move = 3})});
    EXPECT_FALSE(FTUE::HasQuestOutro(8));
    EXPECT_FALSE(FTUE::HasLevelTutorialTag("docks", 1, 2));
    EXPECT_TRUE(FTUE::HasLevelTutorialTag("docks", 1, 3));

    FTUE::QuestOutro(7);
    FTUE::LevelTag("docks", 1, 3);
    FTUE::LevelTag("docks", 1, 3);
    FTUE::QuestOutro(7);
    EXPECT_EQ(m_shown, "a");
    EXPECT_TRUE(FTUE::IsBlocking());

    PlayOut();
    EXPECT_EQ(m_shown, "acb");
    EXPECT_FALSE(FTUE::HasQuestOutro(7));
    EXPECT_FALSE(FTUE::Instance()->BlockInput());
}

// A trigger whose tag or collectible type was left blank is for no level and no collectible: it is not shown for a
// level that has no tag, or a collectible that has no type.
TEST_F(Tutorials, AnEmptyTagOrTypeMatchesNothing) {
    Load({Script("a",
                 {.placement = Placement::Level, .levelPath = "levels/docks", .levelTag = "", .grid = 1, .move = 1}),
          Script("b", {.placement = Placement::LevelStart, .levelPath = "levels/docks", .levelTag = ""}),
          Script("c", {.placement = Placement::MetaCollectible, .metaCollectible = ""})});
    EXPECT_TRUE(FTUE::HasLevelTutorial("levels/docks", 1, 1));
    EXPECT_TRUE(FTUE::HasLevelStart("levels/docks"));
    EXPECT_FALSE(FTUE::HasLevelTutorialTag("", 1, 1));
    EXPECT_FALSE(FTUE::HasLevelStartTag(""));
    EXPECT_FALSE(FTUE::HasMetaCollectibleTutorial(""));

    FTUE::LevelTag("", 1, 1);
    FTUE::LevelStartTag("");
    FTUE::MetaCollectible("");
    EXPECT_FALSE(FTUE::IsRunning());
    EXPECT_EQ(m_shown, "");
}

TEST_F(Tutorials, FallSilentWhenTheServerDropsThem) {
    const FTUETrigger trigger = Script("a", {.placement = Placement::CaseTransition, .chapter = 2});
    Load({trigger});
    Load({});
    EXPECT_FALSE(FTUE::HasCaseTransition(2));
    Load({trigger});
    EXPECT_TRUE(FTUE::HasCaseTransition(2));
}

TEST_F(Tutorials, WaitUntilTheLastLockIsGone) {
    EventManager::Register<GameEvents::FTUEVisibilityChanged>(this,
                                                              [this](bool visible) { m_shown += visible ? "+" : "-"; });
    FTUE::Hide("pause");
    FTUE::Hide("exit");
    FTUE::ShowDynamic(*Script("a", {}).tutorial);
    FTUE::Restore("pause");
    Step(5);
    EXPECT_EQ(m_shown, "-");

    FTUE::Restore("exit");
    PlayOut();
    EXPECT_EQ(m_shown, "-+a");
}

// A line that something moved out from under the tutorial's root while it was hidden is put back over the whole root
// when the tutorial shows again, and a clear takes it away wherever it stands.
TEST_F(Tutorials, ComeBackUnderTheirRootWhenShownAgain) {
    const Ref<FTUE> ftue = FTUE::Instance();
    FTUE::ShowDynamic(*Script("a", {}, {.tutorialTemplate = FTUETemplate::Character}).tutorial);
    Reach("the line", [ftue] { return static_cast<bool>(ftue->GetComponentInChildren<TutorialView>()); });
    const Ref<TutorialView> view = ftue->GetComponentInChildren<TutorialView>();

    FTUE::Hide("pause");
    view->GetTransform()->SetParent(ftue, Keep::Local);
    RectTransform::Of(view)->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    FTUE::Restore("pause");
    EXPECT_EQ(view->GetTransform()->Parent(), ftue->Root()->GetTransform());
    EXPECT_EQ(RectTransform::Of(view)->AnchorMin(), Vec2(0, 0));
    EXPECT_EQ(RectTransform::Of(view)->AnchorMax(), Vec2(1, 1));

    view->GetTransform()->SetParent(ftue, Keep::Local);
    ftue->Clear();
    Step();
    EXPECT_FALSE(view);
}

TEST_F(Tutorials, LeaveTheGameClockAsTheyFoundItWhenCleared) {
    Clock& clock = *GameTimeManager::GameClock();
    for (const bool wasPaused : {false, true}) {
        clock.SetPaused(wasPaused);
        FTUE::ShowDynamic(*Script(wasPaused ? "a" : "b", {}, {.pauseGame = true}).tutorial);
        EXPECT_TRUE(clock.IsPaused());

        FTUE::Instance()->Clear();
        EXPECT_EQ(clock.IsPaused(), wasPaused);
        EXPECT_FALSE(FTUE::Instance()->IsPausingGame());
        EXPECT_FALSE(FTUE::IsRunning());
    }
}

// Two buttons over the map: one that a lesson may ask for, and one that it may not.
constexpr std::string_view TWO_BUTTONS = R"(
Buttons:
  Canvas: {layer: Popup}
  /PlayButton: {position: [-200, 0], size: [200, 80], Image: panels/button_green, BasicButton: , FTUEActionTarget: {action: PlayButton}}
  /Level1: {position: [200, 0], size: [200, 80], Image: panels/button_blue, BasicButton: }
)";

TEST_F(Tutorials, ForceOneActionUnlessItsButtonIsOutOfReach) {
    Spawn(std::string(TWO_BUTTONS));
    Step(1);  // The buttons start listening to the lesson on their first frame.
    int taken = 0;
    const Ref<FTUE> director = FTUE::Instance();
    director->ForceAction(UIAction::Pause, {}, false, false);
    EXPECT_FALSE(Find<Button>("PlayButton")->IsInteractable());

    director->ForceAction(UIAction::PlayButton, [&] { ++taken; }, true, false);
    Click("Level1");
    EXPECT_FALSE(SceneManager::Instance()->IsChangingScene());
    EXPECT_TRUE(FindObjectOfType<TutorialFinger>());
    EXPECT_TRUE(FTUE::TryAction(UIAction::PlayButton));
    EXPECT_EQ(taken, 1);
    Step(5);
    EXPECT_FALSE(FindObjectOfType<TutorialFinger>());

    MessagePopup::Show(MessagePopup::Message::ConnectionError);
    director->ForceAction(UIAction::PlayButton, [&] { ++taken; }, true, false);
    EXPECT_EQ(taken, 2);
    EXPECT_TRUE(FTUE::IsAllowedAction(UIAction::None));
}

// A line that waits for a button waits only where the screen has that button: one that nothing can answer would hold
// every other button back for good.
TEST_F(Tutorials, ALineWaitsForItsButtonOnlyWhereThereIsOne) {
    Spawn(std::string(TWO_BUTTONS));
    Step(1);
    const auto askFor = [](UIAction action) {
        const Tutorial::Item line{.tutorialTemplate = FTUETemplate::Tutorial,
                                  .text = "a",
                                  .closeTrigger = CloseTrigger::Action,
                                  .forcedAction = action};
        FTUE::ShowDynamic({.alwaysShow = true, .items = {line}});
    };
    std::vector<std::string> lines;
    const LogListener listener([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    askFor(UIAction::PlayButton);
    Wait(3);
    // The log names the line that waits.
    const auto waiting = std::ranges::find(lines, "Tutorial waiting for forced action");
    ASSERT_NE(waiting, lines.end());
    ASSERT_NE(waiting + 1, lines.end());
    EXPECT_THAT(waiting[1], testing::StartsWith("Tutorial: "));
    const std::string view = waiting[1].substr(std::string_view("Tutorial: ").size());
    EXPECT_FALSE(view.empty());
    EXPECT_TRUE(FTUE::IsRunning());
    EXPECT_FALSE(FTUE::IsAllowedAction(UIAction::None));
    EXPECT_TRUE(FTUE::TryAction(UIAction::PlayButton));
    Reach("the end of the line that its button answered", std::not_fn(FTUE::IsRunning));
    // And the line that closes names the same view.
    EXPECT_THAT(lines, testing::Contains("Tutorial closing: " + view));

    askFor(UIAction::ActivateHammer);  // A tool of the levels, which the map does not have.
    Reach("the end of the line that nothing could answer", std::not_fn(FTUE::IsRunning), 10);
    EXPECT_TRUE(FTUE::IsAllowedAction(UIAction::None));
}

TEST_F(Tutorials, LiftAPieceOutOfTheDarkAndPutItBack) {
    OpenLevel(1);
    ReachTurn();
    Wait(8);
    FTUE::ResetHighlightSystem();  // The level opens with a highlighted move of its own.
    Wait(1);
    const auto tile = GameScene::Instance()->GridView()->GetGridObjectViews<TileView>().front();
    const Vec2 point = ScreenPositionOf(tile);
    const Color piece = PixelAt(point);
    const Color corner = PixelAt({660, 745});

    const Point cells[] = {tile->Position(), tile->Position()};
    FTUE::RegisterHighlightedCells(cells);
    FTUE::ShowHighlights(IndicationTarget::None);
    Wait(1);
    EXPECT_NEAR(PixelAt(point).r, piece.r, 0.1);
    EXPECT_LT(PixelAt({660, 745}).b, corner.b);

    // A popup that hides the lesson hides its pieces too, until it closes.
    const Ref<Renderer> renderer = tile->GetComponentInChildren<Renderer>();
    const SortingLayerId lifted = renderer->GetSortingLayerId();
    EXPECT_NE(lifted, tile->Sorting().layer);
    FTUE::Hide("pause");
    EXPECT_EQ(renderer->GetSortingLayerId(), tile->Sorting().layer);
    FTUE::Restore("pause");
    EXPECT_EQ(renderer->GetSortingLayerId(), lifted);

    FTUE::ResetHighlightSystem();
    Wait(1);
    EXPECT_EQ(tile->GetComponentInChildren<Renderer>()->GetSortingLayerId(), tile->Sorting().layer);
    EXPECT_NEAR(PixelAt({660, 745}).b, corner.b, 0.02);
}

// A lesson that points at a part of the level's panel dims the board and leaves what that part shows as bright as it
// was.
TEST_F(Tutorials, APointedAtPanelStandsOutOfTheDark) {
    OpenLevel(1);
    ReachTurn();
    Wait(8);
    FTUE::ResetHighlightSystem();
    Wait(1);
    const Vec2 board = ScreenPositionOf(GameScene::Instance()->GridView()->GetGridObjectViews<TileView>().front());
    // A goal's picture, and the panel's heading of the moves.
    const std::pair<IndicationTarget, Ref<SceneElement>> parts[] = {
        {IndicationTarget::LevelObjectives,
         FindObjectOfType<HudObjectiveList>()->FindChild("Items")->GetComponentInChildren<Image>()},
        {IndicationTarget::MovesBar, FindObjectOfType<MovesBar>()->FindChild("Heading")},
    };
    for (const auto& [target, part] : parts) {
        const Vec2 point = ScreenPositionOf(part);
        const Color shown = PixelAt(point), boardShown = PixelAt(board);
        FTUE::RegisterIndicationHighlights(target);
        FTUE::ShowHighlights(target);
        Wait(1);
        EXPECT_NEAR(PixelAt(point).g, shown.g, 0.05) << NameOf(target);
        EXPECT_LT(PixelAt(board).g, boardShown.g - 0.1) << NameOf(target);

        FTUE::ResetHighlightSystem();
        Wait(1);
        EXPECT_NEAR(PixelAt(board).g, boardShown.g, 0.02) << NameOf(target);
    }
}

// What the lesson on the tools points at, as the content has it, lights the tools wherever the layout puts them.
TEST_F(Tutorials, TheToolsLessonLightsTheTools) {
    OpenLevel(5, {.skipTutorials = true});
    Wait(2);
    const auto lesson = std::ranges::find(FTUE::Instance()->Data()->Configs(), "lesson.rocket.1.3",
                                          [](const FTUEConfig& config) { return config.trigger.id; });
    ASSERT_NE(lesson, FTUE::Instance()->Data()->Configs().end());
    const IndicationTarget target = lesson->tutorial->TutorialItems().front().indicationTarget;
    const Ref<PowerUpButtonView> tool = FindObjectOfType<PowerUpButtonView>();
    ASSERT_TRUE(tool);
    // Beside the picture on the button, on its face.
    const Vec2 point = ScreenPositionOf(tool) + Vec2{-24, -24};
    const Vec2 board = ScreenPositionOf(FindObjectOfType<HudObjectiveList>());
    const Color shown = PixelAt(point), boardShown = PixelAt(board);

    FTUE::RegisterIndicationHighlights(target);
    FTUE::ShowHighlights(target);
    Wait(1);
    EXPECT_GE(PixelAt(point).g, shown.g - 0.02) << NameOf(target);
    EXPECT_LT(PixelAt(board).g, boardShown.g - 0.1) << NameOf(target);
}

TEST_F(Tutorials, ArrowsGoByThemselvesOrWhenAPopupOpens) {
    Spawn(std::string(TWO_BUTTONS));
    HintArrow::Indicate(Find("PlayButton"));
    Wait(1);
    EXPECT_TRUE(HintArrow::IsIndicating());
    Wait(2);
    EXPECT_FALSE(HintArrow::IsIndicating());

    HintArrow::Indicate(Find("PlayButton"));
    HintArrow::Indicate(Find("Level1"));
    MessagePopup::Show(MessagePopup::Message::ConnectionError);
    EXPECT_FALSE(HintArrow::IsIndicating());
}

// The prologue's seal sits on the end of the speaker's plaque, on the paper, so that it stands out of the bubble no
// further than the plaque does, over the board behind a lesson least of all, and leaves the words and the bubble's
// picture alone, with the speaker on either side.
TEST_F(Tutorials, TheProloguesSealStaysOnItsBubble) {
    const Ref<SceneObject> canvas = Spawn("Screen: {Canvas: }");
    for (const char* kind : {"TutorialCharacter", "TutorialCharacterRight", "TutorialChoice"}) {
        const auto line = Instantiate<TutorialView>(kind, canvas);
        line->SetTagContent("isPrologue", true);
        line->FindDescendant("Icon")->SetActive(true);
        Step();
        const auto rectOf = [&](const char* name) {
            return RectTransform::Of(line->FindDescendant(name))->WorldRect();
        };
        const Ref<SceneObject> seal = line->FindDescendant("Prologue")->GetSceneObject();
        ASSERT_TRUE(seal->IsActiveInHierarchy()) << kind;
        const Rect shown = rectOf("Prologue"), panel = rectOf("Panel"), plaque = rectOf("Name");
        EXPECT_TRUE(shown.x >= panel.x && shown.Max().x <= panel.Max().x && shown.y >= panel.y) << kind;
        EXPECT_LE(shown.Max().y, plaque.Max().y + 0.01f) << kind;
        EXPECT_FALSE(shown.Overlaps(rectOf("Text"))) << kind;
        EXPECT_FALSE(shown.Overlaps(rectOf("Icon"))) << kind;
        Destroy(line->GetSceneObject());
    }
}

// It drags to the end and back, round after round, and rests between rounds on the piece that it moves, where the
// next round begins.
TEST_F(Tutorials, AFingerOnTheBoardSwipesInWorldUnitsAndRepeats) {
    const auto finger = Instantiate<TutorialFinger>("TutorialFinger", SceneObject::Create("Board"));
    finger->GetTransform()->SetLocalPosition({1, 2, 0});
    std::vector<Vec3> rests;
    finger->OnFinish([&] { rests.push_back(finger->GetTransform()->Position()); });
    finger->Swap({2, 2, 0}, {1, 0}, 0.5f);

    float furthest = 1;
    Reach("two swipes", [&] {
        furthest = std::max(furthest, finger->GetTransform()->Position().x);
        return rests.size() == 2;
    });
    EXPECT_NEAR(furthest, 2, 0.001);
    for (const Vec3& rest : rests) {
        EXPECT_NEAR(rest.x, 1, 0.001);
        EXPECT_NEAR(rest.y, 2, 0.001);
    }
}

// The player, the server's configuration and the chapter each hand the triggers over as a launch goes on; they are
// taken in once, when a tutorial is first looked for.
class ALaunch : public test::GameTest {};

TEST_F(ALaunch, TakesInTheTutorialTriggersOnce) {
    int merges = 0;
    const LogListener listener([&](LogLevel, std::string_view line) { merges += line.ends_with(" FTUE triggers"); });
    BootToWorld();
    ReadOnToTheMap();
    EXPECT_EQ(merges, 1);
}

}  // namespace
}  // namespace quillby::game
