// What the level tells the lessons about itself: whether it runs, and where a pointer at one of its bars goes.

#include <fmt/format.h>
#include "engine/platform/screen.h"

#include "game/content/localization/localized_text.h"
#include "game/level/game_state_manager.h"
#include "game/level_ui/hud_objective_list.h"
#include "game/level_ui/ingame_left_bar.h"
#include "game/level_ui/ingame_ui_manager.h"
#include "game/level_ui/moves_bar.h"
#include "game/level_ui/power_up_button_view.h"
#include "game/level_ui/running_level.h"
#include "game/level_ui/score_label.h"
#include "game/tutorial/cutscene_handler.h"
#include "game/tutorial/ftue.h"
#include "game/tutorial/ftue_data.h"
#include "game/tutorial/ftue_highlighter.h"
#include "game/tutorial/ftue_tutorial.h"
#include "game/tutorial/tutorial_level.h"
#include "game/tutorial/tutorial_view.h"
#include "tests/support/game/game_test.h"

namespace quillby::game {
namespace {

class LevelForTutorials : public test::GameTest {
protected:
    void ExpectTheLineLeavesInSight(int number, Tutorial::Item line);
    void ExpectTheLessonLightsItsGoals(int number, const std::string& trigger);
    void ExpectTheLessonStandsOff(int number, const std::string& trigger);
};

TEST_F(LevelForTutorials, SaysWhetherItRunsAndWhereItsBarsStand) {
    const ITutorialLevel* level = ITutorialLevel::Get();
    ASSERT_TRUE(level);
    BootToWorld();
    EXPECT_FALSE(level->IsRunning());
    EXPECT_FALSE(level->BarRect(IndicationTarget::MovesBar));

    BootToLevel(1, {.skipTutorials = true});
    EXPECT_TRUE(level->IsRunning());
    EXPECT_FALSE(level->IsLevelEditor());
    const std::pair<IndicationTarget, Ref<RectTransform>> bars[] = {
        {IndicationTarget::MovesBar, FindObjectOfType<MovesBar>()->TweenTarget()},
        {IndicationTarget::LevelObjectives, FindObjectOfType<HudObjectiveList>()->HighlightRect()},
        {IndicationTarget::IngameLeftBar, FindObjectOfType<IngameLeftBar>()->HighlightRect()},
        {IndicationTarget::Action, nullptr},
    };
    for (const auto& [target, rect] : bars) EXPECT_EQ(level->BarRect(target), rect) << NameOf(target);
    EXPECT_TRUE(level->BarRect(IndicationTarget::MovesBar));
}

// A lesson's box leaves in sight the cells that it speaks of (the swap that it asks for, the obstacles), the bar that
// it points at and the buttons around the board, and stays on the screen.
void LevelForTutorials::ExpectTheLineLeavesInSight(int number, Tutorial::Item line) {
    if (line.text.empty()) line.text = "LESSONS/crate/1";
    line.character = "CHR_Deputy";
    FTUE::ShowDynamic(Tutorial{.name = "line", .alwaysShow = true, .items = {line}});
    Step(30);
    const Ref<TutorialView> view = FTUE::Instance()->GetComponentInChildren<TutorialView>();
    ASSERT_TRUE(view) << number;
    Ref<RectTransform> box;
    for (const Ref<RectTransform>& rect : view->GetComponentsInChildren<RectTransform>()) {
        if (rect->Name() == "Panel") box = rect;
    }
    ASSERT_TRUE(box) << number;
    const Rect placed = box->WorldRect();
    const std::optional<ITutorialLevel::BoardArea> board = ITutorialLevel::Get()->BoardOnScreen();
    ASSERT_TRUE(board) << number;
    EXPECT_FALSE(board->spokenOf.empty()) << number;
    for (const Rect& cell : board->spokenOf) EXPECT_FALSE(placed.Overlaps(cell)) << number;
    if (const Ref<RectTransform> bar = ITutorialLevel::Get()->BarRect(line.indicationTarget)) {
        EXPECT_FALSE(placed.Overlaps(bar->WorldRect())) << number;
    }
    std::vector<Ref<SceneElement>> buttons = {FindObjectOfType<IngameUIManager>()->PauseButton()};
    for (const Ref<PowerUpButtonView>& tool : Find("PowerUpRoot")->GetComponentsInChildren<PowerUpButtonView>()) {
        buttons.push_back(tool);
    }
    for (const Ref<SceneElement>& button : buttons) {
        EXPECT_FALSE(placed.Overlaps(RectTransform::Of(button)->WorldRect())) << number << " " << button->Name();
    }
    // With the speaker's name on its edge.
    const Rect screen = RectTransform::Of(view)->WorldRect();
    for (const Ref<RectTransform>& part : box->GetComponentsInChildren<RectTransform>()) {
        EXPECT_GE(part->WorldRect().y, screen.y) << number << " " << part->Name();
        EXPECT_LE(part->WorldRect().Max().y, screen.Max().y) << number << " " << part->Name();
    }
}

// A note at the top, over the swap that the first level asks for.
TEST_F(LevelForTutorials, ANoteLeavesTheSwapInSight) {
    BootToLevel(1, {.skipTutorials = true});
    ExpectTheLineLeavesInSight(1, {.tutorialTemplate = FTUETemplate::Tutorial, .alignment = FTUEAlignment::Top});
}

// The deputy's first words, from beside him at the bottom, which would stand over the tools on the right.
TEST_F(LevelForTutorials, TheFirstLineLeavesTheToolsInSight) {
    BootToLevel(1, {.skipTutorials = true});
    ExpectTheLineLeavesInSight(1, {.tutorialTemplate = FTUETemplate::Character, .text = "LESSONS/swap/1"});
}

// The deputy's line about crates, on a board that fills the screen's height and has its crates at the bottom.
TEST_F(LevelForTutorials, ALineAboutCratesLeavesThemAndTheGoalsInSight) {
    BootToLevel(3, {.skipTutorials = true});
    ExpectTheLineLeavesInSight(
        3, {.tutorialTemplate = FTUETemplate::CharacterRight, .indicationTarget = IndicationTarget::LevelObjectives});
}

// The deputy's line about the cats stuck in the top row, on a board that fills the screen's height and has crates
// across its lower rows: no edge of the screen is free of both, so the box stands beside the cats, and it leaves the
// bottom row that they are to be brought to in sight too, on a narrow screen and on a wide one.
TEST_F(LevelForTutorials, ALineAboutTheCatsLeavesThemTheCratesAndTheGoalsInSight) {
    BootToLevel(7, {.skipTutorials = true});
    for (const auto& [width, height] : {std::pair{1334, 750}, {1024, 768}, {2560, 1080}}) {
        Screen::SetSize(width, height);
        Step(2);
        ExpectTheLineLeavesInSight(width, {.tutorialTemplate = FTUETemplate::CharacterRight,
                                           .text = "LESSONS/rescue/1",
                                           .indicationTarget = IndicationTarget::LevelObjectives});
        const Ref<TutorialView> view = FTUE::Instance()->GetComponentInChildren<TutorialView>();
        ASSERT_TRUE(view) << width;
        const Rect placed = RectTransform::Of(view->FindDescendant("Panel"))->WorldRect();
        const ITutorialLevel::BoardArea board = ITutorialLevel::Get()->BoardOnScreen().value();
        const Rect bottomRow{board.board.x, board.board.y, board.board.width, board.spokenOf.at(0).height};
        EXPECT_FALSE(placed.Overlaps(bottomRow)) << width;
        FTUE::Instance()->Clear();
        Step(2);
    }
}

// The lessons of the first levels, on a board that fills the screen's height (1334x750), leaves a strip under it
// (1024x768) or room beside it (2560x1080): their boxes and the deputy stand off the board, which the line speaks of,
// and off the goals and the tools beside it. A box that only fits beside the board is narrower, its words wrapped
// anew; the deputy who does not fit there stands smaller.
void LevelForTutorials::ExpectTheLessonStandsOff(int number, const std::string& trigger) {
    {
        BootToLevel(number, {.skipTutorials = true});
        const auto lesson = std::ranges::find(FTUE::Instance()->Data()->Configs(), trigger,
                                              [](const FTUEConfig& config) { return config.trigger.id; });
        ASSERT_NE(lesson, FTUE::Instance()->Data()->Configs().end()) << trigger;
        for (const auto& [width, height] : {std::pair{1334, 750}, {1024, 768}, {2560, 1080}}) {
            Screen::SetSize(width, height);
            Step(2);
            for (const Tutorial::Item& line : lesson->tutorial->TutorialItems()) {
                const std::string at = fmt::format("{} {}x{} {}", trigger, width, height, line.text);
                ExpectTheLineLeavesInSight(number, line);
                const Ref<TutorialView> view = FTUE::Instance()->GetComponentInChildren<TutorialView>();
                ASSERT_TRUE(view) << at;
                const ITutorialLevel& level = *ITutorialLevel::Get();
                const Rect board = level.BoardOnScreen().value().board;
                std::vector<Rect> besides = level.HudButtons();
                besides.push_back(
                    RectTransform::Of(FindObjectOfType<ScoreLabel>()->GetTransform()->Parent())->WorldRect());
                for (const IndicationTarget bar :
                     {IndicationTarget::LevelObjectives, IndicationTarget::IngameLeftBar}) {
                    if (const Ref<RectTransform> rect = level.BarRect(bar)) besides.push_back(rect->WorldRect());
                }
                const Ref<RectTransform> box = RectTransform::Of(view->FindDescendant("Panel"));
                EXPECT_FALSE(box->WorldRect().Overlaps(board)) << at;
                const Ref<SceneObject> speaker = view->FindDescendant("Speaker");
                if (speaker && speaker->IsActiveInHierarchy()) {
                    // As drawn: the figure stands out of its slot, which itself draws nothing.
                    std::optional<Rect> drawn;
                    for (const Ref<Graphic>& graphic : speaker->GetComponentsInChildren<Graphic>()) {
                        if (!graphic->IsEnabled()) continue;
                        const Rect part = RectTransform::Of(graphic)->WorldRect();
                        drawn = !drawn ? part
                                       : Rect::FromMinMax({std::min(drawn->x, part.x), std::min(drawn->y, part.y)},
                                                          {std::max(drawn->Max().x, part.Max().x),
                                                           std::max(drawn->Max().y, part.Max().y)});
                    }
                    ASSERT_TRUE(drawn) << at;
                    const Rect figure = *drawn;
                    EXPECT_FALSE(figure.Overlaps(board)) << at;
                    EXPECT_FALSE(figure.Overlaps(box->WorldRect())) << at;
                    for (const Rect& part : besides) EXPECT_FALSE(figure.Overlaps(part)) << at;
                    const Rect screen = RectTransform::Of(view)->WorldRect();
                    EXPECT_GE(figure.x, screen.x) << at;
                    EXPECT_LE(figure.Max().x, screen.Max().x) << at;
                }
                // Its words still fit its box, at no less than two thirds of their size.
                const Ref<LocalizedRichText> words = box->FindDescendant("Text")->GetComponent<LocalizedRichText>();
                EXPECT_TRUE(words->Fits()) << at;
                EXPECT_EQ(words->FittedSize(), words->FontSize()) << at;
                EXPECT_GE(words->FontSize(), 20) << at;
                FTUE::Instance()->Clear();
                Step(2);
            }
        }
    }
}

TEST_F(LevelForTutorials, TheFirstLessonStandsOffTheBoardTheGoalsAndTheTools) {
    ExpectTheLessonStandsOff(1, "lesson.swap.1.0");
}

TEST_F(LevelForTutorials, TheRocketLessonStandsOffTheBoardTheGoalsAndTheTools) {
    ExpectTheLessonStandsOff(2, "lesson.rocket.1.0");
}

TEST_F(LevelForTutorials, ThePlaneLessonStandsOffTheBoardTheGoalsAndTheTools) {
    ExpectTheLessonStandsOff(3, "lesson.crate.1.0");
}

TEST_F(LevelForTutorials, TheDustLessonStandsOffTheBoardTheGoalsAndTheTools) {
    ExpectTheLessonStandsOff(4, "lesson.dust.1.0");
}

TEST_F(LevelForTutorials, TheBrickLessonStandsOffTheBoardTheGoalsAndTheTools) {
    ExpectTheLessonStandsOff(5, "lesson.brick.1.0");
}

TEST_F(LevelForTutorials, TheLensLessonStandsOffTheBoardTheGoalsAndTheTools) {
    ExpectTheLessonStandsOff(6, "lesson.five.1.0");
}

// Behind the story's stage the board is out of sight: a line there stands where its script puts it, at the bottom.
TEST_F(LevelForTutorials, ALineOverTheStoryStageStandsWhereItsScriptPutsIt) {
    BootToLevel(7, {.skipTutorials = true});
    const int lock = 0;
    CutsceneHandler::Instance()->ShowBlurredBackground(&lock);
    Reach("the stage", [] { return CutsceneHandler::IsBlockingFullScreen(); });
    FTUE::ShowDynamic(Tutorial{.name = "line",
                               .items = {{.tutorialTemplate = FTUETemplate::CharacterRight,
                                          .text = "LESSONS/rescue/1",
                                          .character = "CHR_Deputy"}}});
    Step(30);
    const Ref<TutorialView> view = FTUE::Instance()->GetComponentInChildren<TutorialView>();
    ASSERT_TRUE(view);
    const Rect screen = RectTransform::Of(view)->WorldRect();
    const Rect placed = RectTransform::Of(view->FindDescendant("Panel"))->WorldRect();
    EXPECT_LT(placed.Max().y, screen.y + screen.height / 2);
    CutsceneHandler::Instance()->Hide(&lock, true);
}

// A line that waits for a tap holds the board back, but dims it only behind what it points at; one that waits for a
// move leaves it free.
TEST_F(LevelForTutorials, OnlyALineThatPointsAtSomethingDimsTheBoard) {
    BootToLevel(1, {.skipTutorials = true});
    FTUE::ForcedMovesShown(RunningSession()->LevelConfiguration().name);
    ASSERT_FALSE(FTUE::IsDimmed());
    FTUE::ShowDynamic(Tutorial{
        .name = "tap",
        .items = {
            {.tutorialTemplate = FTUETemplate::Character, .text = "LESSONS/boosters/1", .character = "CHR_Deputy"}}});
    Step(30);
    EXPECT_TRUE(FTUE::Instance()->BlockInput());
    EXPECT_FALSE(FTUE::IsDimmed());
    Reach("the line's end", [&] {
        Click(Screen::Size() / 2);
        return !FTUE::IsRunning();
    });

    FTUE::ShowDynamic(Tutorial{.name = "goals",
                               .items = {{.tutorialTemplate = FTUETemplate::CharacterRight,
                                          .text = "LESSONS/goals/1",
                                          .indicationTarget = IndicationTarget::LevelObjectives,
                                          .resetHighlights = true,
                                          .character = "CHR_Deputy"}}});
    Step(30);
    EXPECT_TRUE(FTUE::IsDimmed());
    Reach("the line's end", [&] {
        Click(Screen::Size() / 2);
        return !FTUE::IsRunning();
    });
    EXPECT_FALSE(FTUE::IsDimmed());

    FTUE::ShowDynamic(Tutorial{.name = "move",
                               .items = {{.tutorialTemplate = FTUETemplate::Tutorial,
                                          .text = "LESSONS/swap/2",
                                          .closeTrigger = CloseTrigger::Gameplay}}});
    Step(30);
    EXPECT_TRUE(FTUE::IsRunning());
    EXPECT_FALSE(FTUE::Instance()->BlockInput());
    EXPECT_FALSE(FTUE::IsDimmed());
}

// A lesson about an obstacle lights it on the board; the plain pieces stay dimmed.
void LevelForTutorials::ExpectTheLessonLightsItsGoals(int number, const std::string& trigger) {
    BootToLevel(number, {.skipTutorials = true});
    FTUE::ForcedMovesShown(RunningSession()->LevelConfiguration().name);
    const auto lesson = std::ranges::find(FTUE::Instance()->Data()->Configs(), trigger,
                                          [](const FTUEConfig& config) { return config.trigger.id; });
    ASSERT_NE(lesson, FTUE::Instance()->Data()->Configs().end()) << trigger;
    FTUE::ShowDynamic(Tutorial{.name = trigger, .items = lesson->tutorial->TutorialItems()});
    Reach("the line", [] { return FTUE::IsRunning() && FindObjectOfType<TutorialView>(); });
    Wait(1);
    EXPECT_TRUE(FTUE::IsDimmed()) << number;
    const ITutorialLevel& level = *ITutorialLevel::Get();
    const std::vector<Point> goals = level.GoalCells();
    EXPECT_GE(goals.size(), 9u) << number;
    const auto isLit = [&](Point cell) {
        const Ref<SceneElement> tile = level.CellTargets(cell, false, false).front().view;
        const Ref<FTUEHighlighter> highlighter = tile ? tile->GetComponent<FTUEHighlighter>() : nullptr;
        return highlighter && highlighter->IsHighlighted();
    };
    for (const Point cell : goals) EXPECT_TRUE(isLit(cell)) << number << " " << cell.x << "," << cell.y;
    // The top row holds plain pieces only.
    EXPECT_FALSE(isLit({4, RunningSession()->LevelConfiguration().height - 1})) << number;
}

// The crates, once the scripted move has made its plane.
TEST_F(LevelForTutorials, TheCrateLessonLightsTheCrates) {
    ExpectTheLessonLightsItsGoals(3, "lesson.crate.1.1");
}

TEST_F(LevelForTutorials, TheBrickLessonLightsTheBricks) {
    ExpectTheLessonLightsItsGoals(5, "lesson.brick.1.0");
}

// The lesson on the tools tells the player to pick one: the tap that picks it is the tool's, not the line's, and the
// line goes with the move that the tool makes.
TEST_F(LevelForTutorials, TheToolsLessonLeavesTheToolsToBePicked) {
    BootToLevel(13, {.skipTutorials = true});
    const auto lesson = std::ranges::find(FTUE::Instance()->Data()->Configs(), "lesson.rocket.1.3",
                                          [](const FTUEConfig& config) { return config.trigger.id; });
    ASSERT_NE(lesson, FTUE::Instance()->Data()->Configs().end());
    FTUE::ShowDynamic(Tutorial{.name = "tools", .items = lesson->tutorial->TutorialItems()});
    Reach("the line", [] { return FTUE::IsRunning() && FindObjectOfType<TutorialView>(); });
    Wait(1);
    EXPECT_FALSE(FTUE::Instance()->BlockInput());

    const auto hammer = Find<PowerUpButtonView>("PWR_Hammer");
    Click(hammer);
    EXPECT_TRUE(hammer->IsSelected());
    Reach("the hammer's blow", [] { return RunningSession()->PowerUpTargeted(Point{4, 4}); });
    Reach("the line's end", std::not_fn(FTUE::IsRunning));
}

}  // namespace
}  // namespace quillby::game
