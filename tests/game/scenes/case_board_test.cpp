/*
 * Drives the board of level cards with taps, keys and cheats, and checks the cards' states and the
 * coin balance. A test boots, moves progress on by playing through WinAndReturn or by calling
 * SolveUnplayed, then reads the result with StateOf and Coins. SolveUnplayed goes straight to the
 * meta game, and the tests call it between BootToSplash and BootToWorld, so the board comes up
 * with that progress.
 */
#include "engine/platform/screen.h"
#include "engine/ui/text.h"
#include "game/level/game_scene.h"
#include "game/level_ui/popups/level_completed_popup.h"
#include "game/scenes/case_board/level_card.h"
#include "game/scenes/scene_manager.h"
#include "game/scenes/world_scene.h"
#include "shared/meta/level_flow_handlers.h"
#include "shared/meta/meta_game.h"
#include "tests/support/game/game_test.h"

namespace quillby::game {
namespace {

using State = LevelCard::State;

class CaseBoardTest : public test::GameTest {
protected:
    template <class Scene>
    void ArriveIn() {
        Reach("the next scene",
              [] { return SceneManager::IsIn<Scene>() && !SceneManager::Instance()->IsChangingScene(); });
    }

    // Needs a level already on its way in, and returns once the world scene has finished changing.
    void WinAndReturn() {
        ArriveIn<GameScene>();
        Reach("the player's turn", [] { return !GameScene::Instance()->IsInputLocked(); });
        GameScene::Instance()->CheatWin();
        Reach("the cheers", [] { return PopupHost::IsOpen<LevelCompletedPopup>(); });
        Wait(3);
        Press(Key::Escape);
        ArriveIn<WorldScene>();
        Wait(2);
    }

    // Each pass completes the level that is next at that moment, so 30 passes from a new game
    // leave level 31 next.
    static void SolveUnplayed(int levels) {
        for (int level = 0; level < levels; ++level) {
            meta::SagaMetaGameLevelFlowHandler(GetMetaGame(), nullptr).OnLevelCompleted(meta::LevelOutcome::Unplayed());
        }
    }

    static State StateOf(int level) { return Find<LevelCard>(fmt::format("Level{}", level))->GetState(); }
    static int64_t Coins() { return GetMetaGame().GetConsumables(ConsumableType::Coins); }
};

TEST_F(CaseBoardTest, AWinOpensTheNextLevelPaysOnceAndSurvivesARestart) {
    BootToWorld({.cheats = true});
    const int64_t coinsAtFirst = Coins();
    // Level 2 is still locked, so the tap must start no scene change.
    Click("Level2");
    EXPECT_FALSE(SceneManager::Instance()->IsChangingScene());

    Click("Level1");
    WinAndReturn();
    EXPECT_EQ(StateOf(1), State::Solved);
    EXPECT_EQ(StateOf(2), State::Next);
    EXPECT_EQ(StateOf(3), State::Locked);
    const int64_t coins = Coins();
    EXPECT_GT(coins, coinsAtFirst);

    // Replaying a solved level neither moves progress on nor pays again.
    Click("Level1");
    WinAndReturn();
    EXPECT_EQ(StateOf(2), State::Next);
    EXPECT_EQ(Coins(), coins);

    Restart();
    BootToWorld();
    EXPECT_EQ(StateOf(2), State::Next);
    EXPECT_EQ(Coins(), coins);
}

TEST_F(CaseBoardTest, OpensOnTheNextLevelAndScrolls) {
    BootToSplash();
    SolveUnplayed(30);
    BootToWorld();
    EXPECT_EQ(StateOf(31), State::Next);
    EXPECT_NEAR(ScreenPositionOf(Find("Level31")).x, Screen::Size().x / 2, 20);
    EXPECT_EQ(Find<Text>("Progress/Count")->GetText(), "30 / 60");

    // A drag that begins on a card does not pick it.
    EXPECT_FALSE(SceneObject::Find("Level24"));
    // Dragging right brings earlier levels in: card 24, absent before, can then be found.
    const Vec2 card = ScreenPositionOf(Find("Level28"));
    Drag(card, card + Vec2(600, 0), 30);
    EXPECT_EQ(StateOf(24), State::Solved);
    EXPECT_FALSE(SceneManager::Instance()->IsChangingScene());
}

TEST_F(CaseBoardTest, StaysPlayableOnceEveryLevelIsSolved) {
    BootToSplash({.cheats = true});
    // Leaves only level 60, the last, to be won by play.
    SolveUnplayed(59);
    BootToWorld();
    Click("PlayButton");
    WinAndReturn();
    EXPECT_EQ(StateOf(60), State::Solved);

    Restart();
    BootToWorld();
    // With no next level left, the button opens level 60 again.
    Click("PlayButton");
    ArriveIn<GameScene>();
    EXPECT_EQ(GameScene::Instance()->LevelFlow()->SagaLevelNumber(), 60);
}

}  // namespace
}  // namespace quillby::game
