#include "tools/dev/level_run.h"

#include <gmock/gmock.h>

#include "engine/ui/text.h"
#include "game/content/localization/localized_text.h"
#include "game/level/game_scene.h"
#include "game/level_ui/ingame_ui_manager.h"
#include "game/level_ui/level_number_badge.h"
#include "game/tutorial/ftue.h"
#include "tests/support/game/game_test.h"

namespace quillby::dev {
namespace {

using namespace game;

class LevelRunTest : public test::GameTest {};

// A level entered straight from the login looks as it does from the map: its own number on the badge, and its lesson
// spoken by someone with a name.
TEST_F(LevelRunTest, ShowsTheLevelsNumberAndTheSpeakerOfItsLesson) {
    BootToSplash();
    LevelRun::Start({.number = 3});
    Reach("the lesson of the level", [] { return GameScene::Instance() && FTUE::IsBlocking(); });
    Wait(1);

    const Ref<LevelNumberBadge> badge = GameScene::Instance()->UIManager()->LevelNumberBadge();
    ASSERT_TRUE(badge);
    std::vector<std::string> texts;
    for (const Ref<Text>& text : badge->GetComponentsInChildren<Text>()) texts.push_back(text->GetText());
    EXPECT_THAT(texts, testing::Contains(testing::HasSubstr("3")));
    EXPECT_THAT(texts, testing::Not(testing::Contains(testing::HasSubstr("1000003"))));
    std::vector<std::string> keys;
    for (const Ref<LocalizedRichText>& label : FTUE::Instance()->Root()->GetComponentsInChildren<LocalizedRichText>()) {
        keys.push_back(label->LocalizationKey());
    }
    EXPECT_THAT(keys, testing::Contains("CHARACTERS/Characters/CHR_Deputy/name"));
}

}  // namespace
}  // namespace quillby::dev
