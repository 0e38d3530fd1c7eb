// What the level tells the lessons about itself: whether it runs, and where a pointer at one of its bars goes.

#include "game/level_ui/hud_objective_list.h"
#include "game/level_ui/ingame_left_bar.h"
#include "game/level_ui/moves_bar.h"
#include "game/tutorial/tutorial_level.h"
#include "tests/support/game/game_test.h"

namespace quillby::game {
namespace {

class LevelForTutorials : public test::GameTest {};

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

}  // namespace
}  // namespace quillby::game
