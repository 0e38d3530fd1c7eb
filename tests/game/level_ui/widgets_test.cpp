// The parts of a level's interface that need no level.

#include "engine/animation/animation.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/board_view/visuals/power_up_activation_visuals.h"
#include "game/level_ui/banners/level_objectives_banner.h"
#include "game/level_ui/hud_objective_list.h"
#include "game/level_ui/ingame_left_bar.h"
#include "game/level_ui/level_number_badge.h"
#include "game/level_ui/praise/praise.h"
#include "game/level_ui/praise/praiser.h"
#include "game/level_ui/score_label.h"
#include "game/services/game_events.h"
#include "shared/config/master_configuration.h"
#include "shared/meta/meta_game.h"
#include "tests/support/game/game_test.h"

namespace quillby::game {
namespace {

using namespace GameEvents::Ingame;

// Designated initialisers must follow the order in which the fields are declared, so target is
// written before current although the parameters run the other way.
rules::ObjectiveStatus Status(ObjectiveType type, int64_t current, int64_t target) {
    return {{.target = target, .current = current}, type};
}

// Starts the game without opening a level and gives each test an empty canvas, under which it
// creates the prefabs it looks at.
class LevelWidgets : public test::GameTest {
protected:
    LevelWidgets() {
        Launch();
        m_canvas = Spawn("Screen: {Canvas: }");
    }

    // The list is reached through Instance() only after the left bar has been created, because it
    // comes with that prefab. The step lets a frame pass before a test reads texts or rectangles.
    Ref<HudObjectiveList> ShowGoals(const std::vector<rules::ObjectiveStatus>& objectives) {
        Instantiate("LeftBar", m_canvas);
        HudObjectiveList::Instance()->SetObjectives(objectives, false);
        Step();
        return HudObjectiveList::Instance();
    }

    // The count that the player sees, or "done" for the check mark.
    static std::string Shown(Ref<HudObjectiveItem> item) {
        const Ref<Text> count = item->FindDescendant("Amount")->GetComponent<Text>();
        const bool isDone = item->FindDescendant("Done")->IsActiveSelf();
        // Exactly one of the check mark and the count may show, so each call also checks that the
        // two exclude each other.
        EXPECT_NE(isDone, count->IsEnabled());
        return isDone ? "done" : count->GetText();
    }

    Ref<SceneObject> m_canvas;
};

TEST_F(LevelWidgets, AnObjectiveIsDoneOnceItsPiecesHaveArrivedAndNothingHoldsItOpen) {
    const Ref<HudObjectiveItem> item = ShowGoals({Status(ObjectiveType::Red, 0, 5)})->GetObjectiveItem(0);
    std::vector<int64_t> totals;
    item->OnValueChanged.Add([&](int64_t total) { totals.push_back(total); });

    // Reserving all 5 missing pieces marks the goal as about to be completed, yet the count stays
    // at 5 until progress arrives.
    item->Reserve(5);
    EXPECT_TRUE(item->IsReservedForCompletion());
    EXPECT_EQ(Shown(item), "5");
    item->AddProgress(3);
    // The rules report 1 while the item already stands at 3, so the higher value is kept and 5 - 3
    // = 2 remain.
    item->SetStatus(Status(ObjectiveType::Red, 1, 5));
    EXPECT_EQ(Shown(item), "2") << "progress is never taken back";
    item->SetStatus(Status(ObjectiveType::Red, 3, 5));
    EXPECT_FALSE(item->IsReservedForCompletion());

    // A lock holds the goal open: progress reaches 3 + 4 = 7 of 5, and the count stops at 0
    // instead of turning negative or giving way to the check mark.
    item->AddLock(1);
    item->AddProgress(4);
    EXPECT_EQ(Shown(item), "0");
    item->AddLock(-1);
    EXPECT_EQ(Shown(item), "done");
    item->AddLock(1);
    // The surplus is kept and the argument is added to the target: 5 + 6 = 11, less the 7
    // collected, leaves 4.
    item->IncreaseProgressTarget(6);
    EXPECT_EQ(Shown(item), "4");
    // Listeners hear the uncapped total, and only from the two AddProgress calls; status updates,
    // locks and the raised target report nothing.
    EXPECT_EQ(totals, (std::vector<int64_t>{3, 7}));
}

TEST_F(LevelWidgets, TheScoreGoalFollowsTheLabelAndOtherGoalsTheRules) {
    const auto goals = ShowGoals({Status(ObjectiveType::Score, 0, 2000), Status(ObjectiveType::Dust, 0, 9)});
    const Ref<ScoreLabel> score = FindObjectOfType<ScoreLabel>();

    // The event brings a new target as well, so the count becomes 10 - 4 = 6 rather than 9 - 4 =
    // 5.
    EventManager::Fire<ObjectiveUpdated>(ObjectiveType::Dust, 4, 10);
    EventManager::Fire<ObjectiveUpdated>(ObjectiveType::Score, 1900, 2000);
    EventManager::Fire<ObjectiveUpdated>(ObjectiveType::Blue, 1, 1);
    score->AddScore(500);
    // Neither a negative amount nor a lower total takes the score goal back from 500, and the 1900
    // from the event is not shown either. The bar is filled to 500 / 2000 = 0.25.
    score->AddScore(-100);
    score->UpdateScore(200);

    EXPECT_EQ(Shown(goals->GetObjectiveItem(ObjectiveType::Dust)), "6");
    EXPECT_EQ(Find<Text>("Status")->GetText(), "500 / 2,000");
    EXPECT_FLOAT_EQ(Find<Image>("Fill")->FillAmount(), 0.25f);
    // An update for a goal that is not listed adds no item, and an index past the last goal gives
    // an empty reference.
    EXPECT_FALSE(goals->GetObjectiveItem(2));
}

TEST_F(LevelWidgets, FourGoalsFitTheFolderWithoutOverlapping) {
    const auto goals = ShowGoals({Status(ObjectiveType::Red, 0, 120), Status(ObjectiveType::Blue, 0, 9),
                                  Status(ObjectiveType::Dust, 0, 64), Status(ObjectiveType::Chain, 0, 12)});
    const Rect panel = goals->HighlightRect()->WorldRect();
    // World y grows upwards, so the walk starts at the panel's top and each item must begin at or
    // below the bottom of the one before. The small tolerance absorbs float rounding.
    float ceiling = panel.Max().y;
    for (int index = 0; index < 4; ++index) {
        const Rect item = RectTransform::Of(goals->GetObjectiveItem(index))->WorldRect();
        EXPECT_LE(item.Max().y, ceiling + 0.001f) << index;
        ceiling = item.Min().y;
    }
    EXPECT_GE(ceiling, panel.Min().y);
}

TEST_F(LevelWidgets, PraisesTakeTurnsAndStandStillWithTheGame) {
    const Ref<Praiser> praiser = Praiser::Instance();
    std::vector<Routine> shows;
    for (const auto type :
         {Praiser::PraiseType::Reshuffle, Praiser::PraiseType::RankUp, Praiser::PraiseType::GridCleared}) {
        shows.push_back(RunGameUIRoutine(praiser, praiser->CoShow(type, 0.2f)));
    }
    // With the game clock stopped a praise must outlast the wait. The clock has to run again
    // before the loop below, which waits for all three routines to finish.
    GameTimeManager::GameClock()->SetPaused(true);
    Wait(3);
    EXPECT_TRUE(praiser->IsPraising());
    GameTimeManager::GameClock()->SetPaused(false);

    std::set<Praiser::PraiseType> shown;
    ASSERT_TRUE(StepUntil([&] {
        EXPECT_LE(FindObjectsOfType<Praise>().size(), 1);
        shown.insert(praiser->CurrentPraiseType());
        return std::ranges::all_of(shows, &Routine::IsFinished);
    }));
    using enum Praiser::PraiseType;
    // RankUp is requested like the others but never becomes the current type. None is in the set
    // because the condition also samples moments without a praise.
    EXPECT_EQ(shown, (std::set{None, Reshuffle, GridCleared}));
}

// A Secrets level is not numbered: its folder hides the number and has no tab left empty where the number would stand.
TEST_F(LevelWidgets, ASecretsLevelsFolderHasNoEmptyTabForTheNumberItHides) {
    BootToSplash({.cheats = true});
    GetPlayer().MasterConfiguration()->clientConfig.secretsEnabled = true;
    GetMetaGame().Cheats().SetChapterProgress(99);
    ASSERT_EQ(GetMetaGame().GameState(), meta::GameState::Secrets);
    // Whether the folder's picture is drawn where the tab of an ordinary folder is.
    const auto hasTab = [](const Ref<IngameLeftBar>& bar) {
        const Sprite& folder = *bar->HighlightRect()->GetComponent<Image>()->GetSprite();
        // The point is given as fractions of the sprite's region, so it holds at any size and
        // place in the texture: a region of 136 by 100 starting at (10, 0) is read at (53, 10).
        const Vec2 texel = folder.Region().Min() + folder.Region().Size() * Vec2(86.f / 272, 20.f / 200);
        return folder.GetTexture()->Pixels().At(RoundToInt(texel.x), RoundToInt(texel.y)).ToColor().a > 0.5f;
    };
    const auto ordinary = Instantiate<IngameLeftBar>("LeftBar", m_canvas);
    const auto secrets = Instantiate<IngameLeftBar>("LeftBarSecrets", m_canvas);
    Step();
    // The ordinary folder is the control: if it had no tab at this point, finding none on the
    // other folder would prove nothing.
    EXPECT_TRUE(hasTab(ordinary)) << "the tab is looked for in the wrong place";
    EXPECT_FALSE(secrets->LevelNumberBadge()->IsActiveSelf());
    EXPECT_FALSE(hasTab(secrets));
}

TEST_F(LevelWidgets, TheBannerOfAWonLevelReleasesTheCoinsAsItLeaves) {
    const auto banner = Instantiate<LevelObjectivesBanner>("LevelObjectivesBanner", m_canvas);
    banner->SetIsLevelComplete(true);
    banner->ShowObjectivesBanner(false);
    Wait(1);
    int releases = 0;
    banner->HideObjectivesBanner([&] { ++releases; });
    // The reference turns empty when the banner is destroyed, so the count is read after its whole
    // exit and would also catch a second call.
    ASSERT_TRUE(StepUntil([&] { return !banner; }, 2));
    EXPECT_EQ(releases, 1);
}

TEST_F(LevelWidgets, APowerUpHoldsTheBoardUntilItsBlowHasLandedOrItIsGone) {
    for (const std::string tool : {"Hammer", "Sledgehammer", "Glove"}) {
        SCOPED_TRACE(tool);
        const auto visuals = Instantiate<PowerUpActivationVisuals>(tool + "Activation");
        int hits = 0;
        visuals->Activate(nullptr, 2, 3, [&] { ++hits; });
        ASSERT_TRUE(StepUntil([&] { return !visuals->IsBlockingFlow(); }, 2));
        // The hit is counted by the time the board is released, so the blow lands no later than
        // the flow goes on.
        EXPECT_EQ(hits, 1);
        EXPECT_TRUE(StepUntil([&] { return !visuals; }, 2));
    }

    // With the board's clock stopped it is destroyed before its timer runs out.
    GameTimeManager::GameGridClock()->SetPaused(true);
    const auto visuals = Instantiate<PowerUpActivationVisuals>("HammerActivation");
    const PowerUpActivationVisuals* const pinned = visuals.Get();
    // The object is still questioned after its destruction, when the reference no longer leads to
    // it, so the pin keeps it readable through the raw pointer.
    const Pin pin(pinned);
    visuals->Activate(nullptr, 0, 0, {});
    ASSERT_TRUE(StepUntil([&] { return !pinned->IsBlockingFlow(); }, 3));
    EXPECT_FALSE(visuals);
}

}  // namespace
}  // namespace quillby::game
