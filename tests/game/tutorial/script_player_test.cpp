#include <random>

#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/backend/player.h"
#include "game/content/localization/localized_text.h"
#include "game/content/story/location_data.h"
#include "game/flow_api/game_flow.h"
#include "game/map/location_controller.h"
#include "game/map/map_view.h"
#include "game/popups/consent_popups.h"
#include "game/scene_manager/scene_manager.h"
#include "game/scenes/world_scene.h"
#include "game/services/game_events.h"
#include "game/story/story_visuals.h"
#include "game/tutorial/cutscene_handler.h"
#include "game/tutorial/ftue.h"
#include "game/tutorial/ftue_tutorial.h"
#include "game/tutorial/tutorial_view.h"
#include "game/tutorial/typewriter.h"
#include "game/widgets/message_popup.h"
#include "tests/support/game/game_test.h"

namespace quillby::game {
namespace {

using HideType = TutorialView::HideType;
using Item = Tutorial::Item;

Item Line(FTUETemplate kind, std::string character, std::string location = {}) {
    return {.tutorialTemplate = kind,
            .text = "LESSONS/swap/1",
            .character = std::move(character),
            .location = std::move(location)};
}

class ScriptPlayer : public test::GameTest, public Object {
protected:
    ScriptPlayer() {
        BootToWorld();
        ReadOnToTheMap();  // The season opens with a scene of its own.
        EventManager::Register<GameEvents::TutorialItemShown>(this, [this](const Item&) { ++m_shown; });
    }

    static std::vector<Ref<TutorialView>> Views() {
        return FTUE::Instance()->Root()->GetComponentsInChildren<TutorialView>();
    }

    // Until the line on screen has typed out and waits.
    void ReachWaitingLine() {
        Reach("a line that waits", [] {
            const auto views = Views();
            const Ref<Typewriter> typewriter =
                views.empty() ? nullptr : views.front()->GetComponentInChildren<Typewriter>();
            return typewriter && FTUE::Instance()->BlockInput() && !typewriter->IsAnimating();
        });
        Wait(0.5);
    }

    void Tap(Vec2 point) {
        Click(point);
        Step(2);
    }

    int m_shown = 0;
};

TEST_F(ScriptPlayer, ShowsEachLineUntilItIsTappedAway) {
    FTUE::ShowDynamic({.items = {Line(FTUETemplate::Character, "CHR_Deputy"), Line(FTUETemplate::TitleCard, "")}});
    EXPECT_EQ(m_shown, 1);  // The first line starts inside the call.
    ReachWaitingLine();
    ASSERT_EQ(Views().size(), 1u);
    EXPECT_EQ(Views().front()->GetComponentInChildren<LocalizedRichText>()->LocalizationKey(),
              "CHARACTERS/Characters/CHR_Deputy/name");
    Wait(2);
    EXPECT_EQ(m_shown, 1);

    Tap(Screen::Size() / 2);
    Reach("the title card", [this] { return m_shown == 2; });
    Reach("a single view", [] { return Views().size() == 1; });
    ReachWaitingLine();
    Tap(Screen::Size() / 2);
    Reach("the end of the script", std::not_fn(FTUE::IsRunning));
    EXPECT_FALSE(FTUE::Instance()->BlockInput());
    Reach("no view left", [] { return Views().empty(); });
}

// A lesson that comes up under a finger already down, as the player reached for the map, is not closed by its
// release; a tap begun once the line is there reads on.
TEST_F(ScriptPlayer, AFingerDownBeforeTheLineCameClosesItNot) {
    const Vec2 middle = Screen::Size() / 2;
    Input::FeedTouch(Touch::MOUSE_ID, TouchPhase::Began, middle);
    Step(2);
    FTUE::ShowDynamic({.items = {Line(FTUETemplate::Character, "CHR_Deputy"), Line(FTUETemplate::TitleCard, "")}});
    ReachWaitingLine();
    Input::FeedTouch(Touch::MOUSE_ID, TouchPhase::Ended, middle);
    Step(2);
    Wait(1);
    EXPECT_EQ(m_shown, 1) << "the line was closed by a finger that came before it";

    Tap(middle);
    Reach("the next line, for a tap begun on this one", [&] { return m_shown == 2; });
}

// A swap tried on the board while a lesson types: the press itself shows the whole line, and the line stays until a
// tap begun once it is whole, so that the player reads what the board waits for.
TEST_F(ScriptPlayer, APressWhileALineTypesShowsItWholeAndClosesItNot) {
    FTUE::ShowDynamic({.items = {Line(FTUETemplate::Character, "CHR_Deputy"), Line(FTUETemplate::TitleCard, "")}});
    const Ref<Typewriter> typewriter = Views().front()->GetComponentInChildren<Typewriter>();
    Reach("the line typing", [&] { return typewriter && typewriter->IsAnimating(); });
    const Vec2 middle = Screen::Size() / 2;
    Input::FeedTouch(Touch::MOUSE_ID, TouchPhase::Began, middle);
    Wait(0.8);  // The bubble's appearing, which no press hurries.
    EXPECT_FALSE(typewriter->IsAnimating()) << "the press did not show the whole line";
    Wait(1);
    Input::FeedTouch(Touch::MOUSE_ID, TouchPhase::Ended, middle + Vec2{0, 80});
    Step(2);
    Wait(1);
    EXPECT_EQ(m_shown, 1) << "the press that showed the line closed it too";

    Tap(middle);
    Reach("the next line, for a tap on the whole line", [&] { return m_shown == 2; });
}

// A line that asks for a move leaves the board to the player while it types: the swap it asks for, made before the
// last word, is played, not taken for a press that hurries the text.
TEST_F(ScriptPlayer, ALineThatWaitsForAMoveLeavesTheBoardFreeWhileItTypes) {
    Item line = Line(FTUETemplate::Tutorial, "");
    line.closeTrigger = CloseTrigger::Gameplay;
    FTUE::ShowDynamic({.items = {line}});
    Reach("the line typing", [] {
        const auto views = Views();
        const Ref<Typewriter> typewriter =
            views.empty() ? nullptr : views.front()->GetComponentInChildren<Typewriter>();
        return typewriter && typewriter->IsAnimating();
    });
    EXPECT_FALSE(FTUE::IsBlocking()) << "the turn waits for the line to be read";
    EXPECT_FALSE(FTUE::Instance()->BlockInput()) << "the board is covered while the line types";
    Reach("the end of the script", std::not_fn(FTUE::IsRunning));
}

TEST_F(ScriptPlayer, AChoiceWaitsForAnAnswerAndNotForATap) {
    Item choice = Line(FTUETemplate::Choice, "CHR_Player");
    choice.choices = {"COMMON/yes", "COMMON/no"};
    FTUE::ShowDynamic({.items = {choice}});
    const auto answer = [] { return Views().front()->GetComponentsInChildren<Button>(Inactive::Include).back(); };
    EXPECT_FALSE(answer()->IsActiveInHierarchy());  // Not before the question is typed out.
    Wait(3);
    EXPECT_TRUE(answer()->IsActiveInHierarchy());

    Tap({40, 40});
    Wait(1);
    EXPECT_TRUE(FTUE::IsRunning());
    Click(ScreenPositionOf(answer()));
    Reach("the end of the choice", std::not_fn(FTUE::IsRunning));
}

TEST_F(ScriptPlayer, LetsTheGameGoOnWhileItWaitsForAPopup) {
    FTUE::ShowDynamic({.items = {{.closeTrigger = CloseTrigger::PopupOpened}}});
    Step(2);
    EXPECT_TRUE(FTUE::IsRunning());
    EXPECT_FALSE(FTUE::IsBlocking());
    // A tap on the map away from its spots, so that no quest opens a popup of its own.
    Tap({40, Screen::Size().y / 2});
    EXPECT_TRUE(FTUE::IsRunning());

    MessagePopup::Show(MessagePopup::Message::ConnectionError);
    Reach("the end of the script", std::not_fn(FTUE::IsRunning));
}

TEST_F(ScriptPlayer, SkippingEndsTheScriptWithTheLineOnScreen) {
    FTUE::ShowDynamic({.isSkippable = true,
                       .items = {Line(FTUETemplate::Character, "CHR_Deputy"), Line(FTUETemplate::Character, "CHR_Gull"),
                                 Line(FTUETemplate::CharacterRight, "CHR_Player")}});
    Step(3);
    const auto buttons = FTUE::Instance()->GetComponentsInChildren<Button>();
    const auto skip = std::ranges::find(buttons, "Skip", [](const Ref<Button>& button) { return button->Name(); });
    ASSERT_NE(skip, buttons.end());
    Click(*skip);
    Reach("the end of the script", std::not_fn(FTUE::IsRunning));
    EXPECT_EQ(m_shown, 1);
    EXPECT_FALSE((*skip)->IsActiveInHierarchy());
}

// An agreement asked for over a line holds the line: neither a tap nor skip closes it until the question is answered.
TEST_F(ScriptPlayer, ALineWaitsUnderAnAgreementAskedForEvenWhenSkipped) {
    FTUE::ShowDynamic({.isSkippable = true,
                       .items = {Line(FTUETemplate::Character, "CHR_Deputy"), Line(FTUETemplate::TitleCard, "")}});
    ReachWaitingLine();
    const Ref<ConsentPopup> consent = ConsentPopup::Show(TosConsent{}, {});
    ASSERT_TRUE(consent);
    Step(2);
    FTUE::Instance()->Skip();
    Tap(Screen::Size() / 2);
    Wait(1);
    EXPECT_TRUE(FTUE::IsRunning());
    EXPECT_EQ(m_shown, 1);

    consent->Close();
    Reach("the end of the skipped script", std::not_fn(FTUE::IsRunning));
    EXPECT_EQ(m_shown, 1);
}

// A line whose view cannot be made, here because the pooled one has lost its view, ends its script with an error
// and leaves nothing behind; the next script plays.
TEST_F(ScriptPlayer, ALineThatIsNoViewEndsItsScriptAndTheNextPlays) {
    const Ref<FTUE> director = FTUE::Instance();
    const auto play = [&](std::vector<Item> lines) {
        const Ref<FTUETutorial> script = CreateAsset<FTUETutorial>();
        script->Load({.alwaysShow = true, .items = std::move(lines)});
        return RunRoutine(director, script->CoShow(director, std::make_shared<FTUEConfig>(), false, {}, true));
    };
    const Routine first = play({Line(FTUETemplate::Tutorial, "")});
    ReachWaitingLine();
    const Ref<SceneObject> pooled = Views().front()->GetSceneObject();
    Tap(Screen::Size() / 2);
    Reach("the line back in the pool", [&] { return first.IsFinished() && Views().empty(); });
    DestroyImmediate(pooled->GetComponent<TutorialView>());

    std::vector<std::string> errors;
    const LogListener listener([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    const Routine broken = play({Line(FTUETemplate::Tutorial, ""), Line(FTUETemplate::Character, "CHR_Deputy")});
    Reach("the end of the broken script", [&] { return broken.IsFinished(); });
    EXPECT_THAT(errors, testing::ElementsAre(testing::HasSubstr("is no view")));
    TakeErrors();
    EXPECT_TRUE(Views().empty()) << "the broken script went on past its broken line";
    Step(2);
    EXPECT_FALSE(pooled) << "the broken line's object stayed";

    FTUE::ShowDynamic({.items = {Line(FTUETemplate::Character, "CHR_Gull")}});
    ReachWaitingLine();
    Tap(Screen::Size() / 2);
    Reach("the end of the next script", std::not_fn(FTUE::IsRunning));
    EXPECT_FALSE(director->BlockInput());
}

// A script played from the pool hands its view and its speaker's figure back as each line goes, and the next script
// takes them up again instead of making its own.
TEST_F(ScriptPlayer, APooledScriptHandsItsViewAndFigureBackForTheNextOne) {
    struct Shown {
        Ref<TutorialView> view;
        Ref<CharacterVisuals> figure;
    };
    const auto play = [this](const Item& line) {
        const Ref<FTUETutorial> script = CreateAsset<FTUETutorial>();
        script->Load({.alwaysShow = true, .items = {line}});
        const Ref<FTUE> director = FTUE::Instance();
        const Routine show =
            RunRoutine(director, script->CoShow(director, std::make_shared<FTUEConfig>(), false, {}, true));
        ReachWaitingLine();
        Wait(1);  // A pooled line does not type again: it waits for its entrance only.
        const Shown shown{Views().front(), Views().front()->GetComponentInChildren<CharacterVisuals>()};
        Tap(Screen::Size() / 2);
        Reach("the end of the script", [show] { return show.IsFinished(); });
        Reach("the line gone", [] { return Views().empty(); });
        return shown;
    };
    const Shown first = play(Line(FTUETemplate::Character, "CHR_Deputy"));
    ASSERT_TRUE(first.view && first.figure);
    // The figure is laid over its slot, whatever size its own box has.
    const Ref<RectTransform> box = RectTransform::Of(first.figure);
    EXPECT_EQ(box->AnchorMin(), Vec2(0, 0));
    EXPECT_EQ(box->AnchorMax(), Vec2(1, 1));
    EXPECT_EQ(box->SizeDelta(), Vec2(0, 0));
    EXPECT_TRUE(first.view->GetComponent<PooledSceneObject>()->IsPooled());
    EXPECT_TRUE(first.figure->GetComponent<PooledSceneObject>()->IsPooled());

    const Shown second = play(Line(FTUETemplate::Character, "CHR_Deputy"));
    EXPECT_EQ(second.view, first.view);
    EXPECT_EQ(second.figure, first.figure);
}

TEST(ScriptLines, KeepTheirSpeakerOnStageWhenTheNextLineIsTheirsOrADevicesToo) {
    const Item deputy = Line(FTUETemplate::Character, "CHR_Deputy");
    const Item deputyRight = Line(FTUETemplate::CharacterRight, "CHR_Deputy");
    const Item deputyAway = Line(FTUETemplate::Character, "CHR_Deputy", "LOC_PD");
    const Item radio = Line(FTUETemplate::RadioLeft, "CHR_Gull");
    const Item laptop = Line(FTUETemplate::LaptopRight, "CHR_Otter");
    const Item card = Line(FTUETemplate::TitleCard, "CHR_Deputy");
    const struct {
        const Item& item;
        const Item* next;
        const char* leaving;
        bool skipping;
        HideType hide;
    } cases[] = {
        {deputy, &deputyRight, "", false, HideType::Reappear},
        {deputy, &deputyAway, "", false, HideType::Hide},
        {deputy, &card, "", false, HideType::Hide},
        {radio, &laptop, "", false, HideType::Reappear},
        {deputy, &deputyRight, "", true, HideType::Hide},
        {deputy, nullptr, "CHR_Deputy", false, HideType::LeaveCharacter},
        {deputy, nullptr, "CHR_Deputy", true, HideType::Hide},
        {radio, nullptr, "CHR_Deputy", false, HideType::Hide},
    };
    for (const auto& [item, next, leaving, skipping, hide] : cases) {
        EXPECT_EQ(FTUETutorial::HideOf(item, next, "Harbour", leaving, skipping), hide)
            << fmt::format("{} before {}", item.tutorialTemplate, next ? next->tutorialTemplate : FTUETemplate::None);
    }
    EXPECT_TRUE(FTUETutorial::Reappears(deputyRight, "CHR_Deputy", FTUETemplate::Character, "Harbour"));
    EXPECT_FALSE(FTUETutorial::Reappears(deputyAway, "CHR_Deputy", FTUETemplate::Character, "Harbour"));
    EXPECT_TRUE(FTUETutorial::Reappears(laptop, "", FTUETemplate::RadioLeft, ""));
    EXPECT_FALSE(FTUETutorial::Reappears(card, "CHR_Deputy", FTUETemplate::Character, ""));
}

// Every lesson, played where it would be, with a player who taps anywhere at any time.
TEST_F(ScriptPlayer, RandomTapsNeverLockALessonOrTheGame) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(0, Screen::Size().x), y(0, Screen::Size().y);
    std::uniform_int_distribution<int> pause(0, 40);
    const Ref<FTUEData> data = FTUE::Instance()->Data();
    ASSERT_FALSE(data->Configs().empty());
    for (const FTUEConfig& lesson : data->Configs()) {
        const FTUETrigger& trigger = lesson.trigger;
        const std::string tag = trigger.levelTag.value_or("");
        if (trigger.placement == FTUETrigger::Placement::Level) FTUE::LevelTag(tag, trigger.grid, trigger.move);
        if (trigger.placement == FTUETrigger::Placement::LevelStart) FTUE::LevelStartTag(tag);
        EXPECT_TRUE(FTUE::IsRunning()) << trigger.id;
        for (int tap = 0; tap < 400 && FTUE::IsRunning(); ++tap) {
            Click({x(random), y(random)});
            Step(pause(random));
        }
        EXPECT_FALSE(FTUE::IsRunning()) << trigger.id << " cannot be finished";
        EXPECT_FALSE(FTUE::Instance()->BlockInput()) << trigger.id;
        EXPECT_TRUE(FTUE::IsAllowedAction(UIAction::PlayButton)) << trigger.id;
        PopupHost::CloseAll();
        Step(30);
    }
}

// A case's title too long for one line is shared out over two, "The Lamplighter's / Last Round", and never leaves a
// word alone on its last line, on a wide screen and a squarer one.
TEST_F(ScriptPlayer, ATitleCardSharesItsWordsOutOverItsLines) {
    for (const auto& [width, height] : {std::pair{1334, 750}, {1024, 768}, {2560, 1080}}) {
        Screen::SetSize(width, height);
        FTUE::ShowDynamic({.alwaysShow = true,
                           .items = {{.tutorialTemplate = FTUETemplate::TitleCard, .text = "CUTSCENES/Case2Title/1"}}});
        ReachWaitingLine();
        const Ref<Text> title = Views().front()->GetComponentInChildren<Text>();
        ASSERT_EQ(title->GetText(), "The Lamplighter's Last Round");
        ASSERT_EQ(title->LineCount(), 2) << width << "x" << height;
        std::vector<std::string> lines(1);
        for (int i = 0; i < title->CharacterCount(); ++i) {
            if (i > 0 && title->CaretPosition(i).y < title->CaretPosition(i - 1).y - 1) lines.emplace_back();
            lines.back() += title->GetText()[i];
        }
        EXPECT_EQ(lines, (std::vector<std::string>{"The Lamplighter's ", "Last Round"})) << width << "x" << height;
        Click(Screen::Size() / 2);
        Reach("the end of the card", std::not_fn(FTUE::IsRunning));
        Wait(1);
    }
}

TEST_F(ScriptPlayer, EveryKindOfLineAndEveryStyleHasALook) {
    const Ref<FTUE> director = FTUE::Instance();
    for (int kind = 1; kind <= 28; ++kind) {
        EXPECT_NO_THROW(director->MapTemplate(static_cast<FTUETemplate>(kind)))
            << fmt::format("{}", static_cast<FTUETemplate>(kind));
    }
    // Each style tints the stage while its line shows, and gives it back as it found it.
    const Ref<RawImage> stage = CutsceneHandler::Instance()->BlurredBackground();
    for (int style = 1; style <= 24; ++style) {
        FTUE::ShowDynamic({.alwaysShow = true,
                           .items = {{.tutorialTemplate = FTUETemplate::Tutorial,
                                      .text = "LESSONS/swap/1",
                                      .style = static_cast<CutsceneStyle>(style)}}});
        Wait(3);
        EXPECT_NE(stage->GetColor(), Color::WHITE) << fmt::format("{}", static_cast<CutsceneStyle>(style));
        Click(Screen::Size() / 2);
        Reach("the end of the line", std::not_fn(FTUE::IsRunning));
        Wait(1.5);
        EXPECT_EQ(stage->GetColor(), Color::WHITE) << fmt::format("{}", static_cast<CutsceneStyle>(style));
    }
}

TEST_F(ScriptPlayer, ATypewriterTypesThirtyCharactersASecondUntilSkipped) {
    const Ref<SceneObject> label = Spawn(R"(
Label:
  Canvas:
  /Text: {size: [800, 200], Text: {text: "It was a dark night on the quay, and the thirteenth lamp was out."}, Typewriter: }
)");
    const Ref<Typewriter> typewriter = Find<Typewriter>("Label/Text");
    int finished = 0;
    typewriter->OnFinished.Add([&] { ++finished; });
    Wait(1);
    const int visible = Find<Text>("Label/Text")->MaxVisibleCharacters();
    EXPECT_NEAR(visible, 30, 3);
    EXPECT_TRUE(typewriter->IsAnimating());

    typewriter->Skip();
    EXPECT_FALSE(typewriter->IsAnimating());
    EXPECT_GE(Find<Text>("Label/Text")->MaxVisibleCharacters(), Find<Text>("Label/Text")->CharacterCount());
    typewriter->Skip();
    EXPECT_EQ(finished, 2);
    (void)label;
}

TEST_F(ScriptPlayer, TheStageFadesOutWithItsLastLockAndTellsWhenTheScreenIsCovered) {
    std::string told;
    EventManager::Register<GameEvents::FullScreenBlockingStarted>(this, [&] { told += "+"; });
    EventManager::Register<GameEvents::FullScreenBlockingEnded>(this, [&] { told += "-"; });
    const Ref<CutsceneHandler> stage = CutsceneHandler::Instance();
    const int first = 0, second = 0;
    stage->ShowBlurredBackground(&first);
    stage->ShowBlurredBackground(&second);
    Wait(1);
    EXPECT_TRUE(CutsceneHandler::IsBlockingFullScreen());
    EXPECT_FALSE(static_cast<bool>(stage->Hide(&first, true)));
    EXPECT_TRUE(CutsceneHandler::IsBlockingFullScreen());
    EXPECT_TRUE(static_cast<bool>(stage->Hide(&second, true)));
    EXPECT_FALSE(CutsceneHandler::IsBlockingFullScreen());
    EXPECT_EQ(told, "+-");
    EXPECT_FALSE(static_cast<bool>(stage->Hide(&second, true)));
}

// The stage is set by a quest's script even once it was shown: an intro that opens on a title card stands over the
// place as the story has it, plays nothing, and leaves the HUD to the caller's Hide.
TEST_F(ScriptPlayer, AQuestCutsceneIsStagedByItsScriptShownOrNot) {
    FTUETrigger trigger{.id = "intro", .placement = FTUETrigger::Placement::QuestPhaseIntro, .quest = 9001};
    trigger.tutorial = Tutorial{.name = "intro", .items = {Line(FTUETemplate::TitleCard, "")}};
    const std::vector<FTUETrigger> triggers{trigger};
    FTUE::Instance()->LoadTriggers(triggers);
    Player::Instance()->Data().runtime.questIntrosShown.insert(9001);

    const Ref<CutsceneHandler> stage = CutsceneHandler::Instance();
    ASSERT_TRUE(stage->Location());
    stage->NormalBackground()->SetTexture(nullptr);
    const int lock = 0;
    bool hasFTUE = true;
    const Routine cutscene = stage->PlayQuestCutscene(CutsceneHandler::CutsceneType::QuestIntro, Quest{.id = 9001},
                                                      true, true, hasFTUE, &lock);
    EXPECT_FALSE(hasFTUE);
    EXPECT_TRUE(stage->NormalBackground()->IsActiveInHierarchy());
    EXPECT_EQ(stage->NormalBackground()->GetTexture(), stage->Location()->Picture()->GetTexture());
    EXPECT_FALSE(stage->BlurredBackground()->IsActiveInHierarchy());
    ASSERT_TRUE(StepUntil([&] { return !cutscene.IsRunning(); }, 120));
    EXPECT_EQ(m_shown, 0);
    stage->Hide(&lock, true);
    Wait(1);
}

// A scene at night that the game leaves halfway, as a restart of the session does, takes its night with it: the
// next scene on the stage stands in daylight.
TEST_F(ScriptPlayer, AStyleCutOffByASceneChangeLeavesTheStageUntinted) {
    Item night = Line(FTUETemplate::Character, "CHR_Deputy");
    night.style = CutsceneStyle::Night;
    FTUETrigger trigger{.id = "intro", .placement = FTUETrigger::Placement::QuestPhaseIntro, .quest = 9001};
    trigger.tutorial = Tutorial{.name = "intro", .items = {night}};
    const std::vector<FTUETrigger> triggers{trigger};
    FTUE::Instance()->LoadTriggers(triggers);
    const Ref<CutsceneHandler> stage = CutsceneHandler::Instance();
    const int lock = 0;
    bool hasFTUE = false;
    stage->PlayQuestCutscene(CutsceneHandler::CutsceneType::QuestIntro, Quest{.id = 9001}, true, true, hasFTUE, &lock);
    ReachWaitingLine();
    Wait(1);
    ASSERT_LT(stage->BlurredBackground()->GetColor().r, 0.9f) << "the night never fell";

    SceneManager::LoadScene<WorldScene>();
    Reach("the next scene", [] { return !SceneManager::Instance()->IsChangingScene() && WorldScene::Instance(); });
    ReadOnToTheMap();
    const int next = 0;
    stage->ShowBlurredBackground(&next);
    Wait(1);
    const Color shown = stage->BlurredBackground()->GetColor();
    EXPECT_EQ(Color(shown.r, shown.g, shown.b, 1), Color::WHITE);
    stage->Hide(&next, true);
    Wait(1);
}

// A new player's first scene, skipped after that many of its lines had shown, or watched to its end (0).
class OpeningScene : public test::GameTest, public Object, public testing::WithParamInterface<int> {};

// Skipped on its title card or later, the scene leaves the map where watching it does: inside the place it showed,
// whose picture holds the first quest's spot.
TEST_P(OpeningScene, EndsInsideThePlaceItShowedHoweverLittleWasWatched) {
    int shown = 0;
    EventManager::Register<GameEvents::TutorialItemShown>(this, [&shown](const Item&) { ++shown; });
    BootToWorld();
    const int skipAt = GetParam();
    bool isPressed = false;
    Reach("the end of the arrival on the map", [&] {
        if (skipAt > 0 && shown >= skipAt && FTUE::IsBlocking()) FTUE::Instance()->Skip();
        ReadOn({}, isPressed);
        const Ref<WorldScene> scene = WorldScene::Instance();
        return scene && !scene->IsEntryFlow() && !SceneManager::Instance()->IsChangingScene() && !FTUE::IsRunning();
    });
    Wait(2);
    EXPECT_GE(shown, 1);
    const Ref<ILocationController> locations = IGameFlow::Current()->LocationController();
    EXPECT_EQ(locations->LocationId(), "Harbour");
    ASSERT_TRUE(locations->CurrentLocationVisuals());
    EXPECT_TRUE(locations->CurrentLocationVisuals()->IsActiveInHierarchy());
    EXPECT_FALSE(locations->Map()->IsActiveInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(SkippedOrWatched, OpeningScene, testing::Values(1, 3, 0));

}  // namespace
}  // namespace quillby::game
