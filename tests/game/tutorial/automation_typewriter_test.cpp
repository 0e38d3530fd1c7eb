#include "game/common/developer_hooks.h"
#include "game/tutorial/ftue.h"
#include "game/tutorial/ftue_tutorial.h"
#include "game/tutorial/tutorial_view.h"
#include "game/tutorial/typewriter.h"
#include "tests/support/game/game_test.h"

namespace quillby::game {
namespace {

// Plays by itself, as the automation of the developer's build does.
class SelfPlay : public test::GameTest, public Object, public IAutomation {
protected:
    SelfPlay() {
        BootToWorld();
        ReadOnToTheMap();
    }
    ~SelfPlay() override { DeveloperHooks::Get().automation = nullptr; }

    bool IsFixedLevel() const override { return false; }
    bool BlockEvents() const override { return false; }

    // Whether the line's text is still typing out a second after the line came up.
    bool TypesALine() {
        FTUE::ShowDynamic(
            {.items = {
                 {.tutorialTemplate = FTUETemplate::Character, .text = "LESSONS/swap/1", .character = "CHR_Deputy"}}});
        Ref<Typewriter> typewriter;
        Reach("a line on screen", [&] {
            const auto views = FTUE::Instance()->Root()->GetComponentsInChildren<TutorialView>();
            typewriter = views.empty() ? nullptr : views.front()->GetComponentInChildren<Typewriter>();
            return bool(typewriter);
        });
        Wait(1);
        const bool typing = typewriter && typewriter->IsAnimating();
        FTUE::Instance()->Skip();
        Reach("the end of the line", std::not_fn(FTUE::IsRunning));
        return typing;
    }
};

// Nobody reads along while the game plays itself, so the text stands whole at once.
TEST_F(SelfPlay, SkipsTheTypewriter) {
    EXPECT_TRUE(TypesALine());
    DeveloperHooks::Get().automation = Ref<IAutomation>(this);
    EXPECT_FALSE(TypesALine());
}

}  // namespace
}  // namespace quillby::game
