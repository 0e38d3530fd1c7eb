#include "tools/dev/case_run.h"

#include "tests/support/game/game_test.h"

namespace quillby::game {
namespace {

// The start of the first case, tapped through as a player would: the map, the hotspots, the level popups and back,
// with the game and the server in step at every answer. `quillby-dev --play-case 0` plays the whole case.
class CaseRunTest : public test::GameTest {};

TEST_F(CaseRunTest, TapsThroughTheFirstQuestsInStepWithTheServer) {
    Launch();
    const Ref<dev::CaseRun> run = dev::CaseRun::Start(
        {.quests = 4, .serverState = [] { return Servers().gameServer.Record(GetPlayer().UserId()).state; }});
    Reach("the end of the run", [&] { return run->IsOver(); }, 1800);
    EXPECT_TRUE(run->Problems().empty());
    EXPECT_GE(run->CompletedQuests(), 4);
    EXPECT_GE(run->LevelsPlayed(), 1);
}

}  // namespace
}  // namespace quillby::game
