/*
 * Boots a game for each test and drives the debug popups through their own methods, checking when
 * they appear, which callback a press runs and what text an input hands over. The boot comes
 * first, since its cheats option decides whether Show gives a popup or null.
 */
#include "tools/panels/debug_popups.h"

#include "game/common/developer_hooks.h"
#include "tests/support/game/game_test.h"

namespace quillby::panels {
namespace {

class DebugPopups : public test::GameTest {};

TEST_F(DebugPopups, ShowNothingWithoutCheats) {
    BootToSplash();
    EXPECT_FALSE(DebugPopup::Show("title", "message"));
    EXPECT_FALSE(ScrollableDebugPopup::Show("title", "message"));
    EXPECT_FALSE(DebugInputPopup::Show("title", "message", DebugInputPopup::ContentType::Standard, nullptr));
}

TEST_F(DebugPopups, RunOnlyTheCallbackOfTheButtonPressed) {
    BootToSplash({.cheats = true});
    std::string pressed;
    // The callback belongs to the second button, so ConfirmClicked, which presses the first, must
    // close the popup and leave `pressed` empty.
    const Ref<DebugPopup> two = DebugPopup::Show("Sure?", "Really", "Cancel", "Confirm", [&] { pressed += "2"; });
    ASSERT_TRUE(two);
    EXPECT_TRUE(two->ShowsButton2());
    EXPECT_FALSE(two->ShowsButton3());
    two->ConfirmClicked();
    Step();
    EXPECT_EQ(pressed, "");
    EXPECT_FALSE(two);

    const Ref<DebugPopup> three =
        DebugPopup::Show("Which?", "One", "Second", [&] { pressed += "2"; }, "Third", [&] { pressed += "3"; });
    three->Confirm3Clicked();
    Step();
    // Each callback appends its own digit, so "23" here would show that the second button's had
    // run too.
    EXPECT_EQ(pressed, "3");
    EXPECT_FALSE(three);

    // The game's own requests for a message come here too.
    ConnectDebugPopups();
    // The hook leads to the scrollable popup only after ConnectDebugPopups.
    game::DeveloperHooks::Get().showDebugPopup("Operation Validation", "They differ");
    ASSERT_TRUE(FindObjectOfType<ScrollableDebugPopup>());
    EXPECT_EQ(FindObjectOfType<ScrollableDebugPopup>()->Message(), "They differ");
}

TEST_F(DebugPopups, InputKeepsToItsTypeAndHandsOverEvenAnEmptyText) {
    BootToSplash({.cheats = true});
    std::vector<std::string> given;
    const auto receive = [&given](const std::string& text) { given.push_back(text); };
    const struct {
        DebugInputPopup::ContentType type;
        // An integer keeps its minus sign and a pin does not: "-12a3" gives "-123", but "12-34"
        // gives "1234".
        std::string typed, kept;
    } cases[] = {
        {DebugInputPopup::ContentType::Standard, "", ""},
        {DebugInputPopup::ContentType::Standard, "any, thing", "any, thing"},
        {DebugInputPopup::ContentType::IntegerNumber, "-12a3", "-123"},
        {DebugInputPopup::ContentType::Pin, "12-34", "1234"},
        {DebugInputPopup::ContentType::Alphanumeric, "a b_1", "ab1"},
    };
    for (const auto& [type, typed, kept] : cases) {
        const Ref<DebugInputPopup> popup = DebugInputPopup::Show("Name", "Type it", type, receive);
        popup->SetText(typed);
        popup->Confirm();
        Step();
        EXPECT_FALSE(popup);
        ASSERT_FALSE(given.empty());
        EXPECT_EQ(given.back(), kept) << typed;
    }
    // One call for each case, the empty text included; back() alone could not show a text handed
    // over twice.
    EXPECT_EQ(given.size(), std::size(cases));
}

}  // namespace
}  // namespace quillby::panels
