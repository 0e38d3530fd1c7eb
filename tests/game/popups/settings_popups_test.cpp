#include <gmock/gmock.h>

#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/render/sprite.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/audio/audio_utils.h"
#include "game/backend/sdk/service_settings.h"
#include "game/content/game_data.h"
#include "game/popups/credits_popup.h"
#include "game/popups/settings_popup.h"
#include "game/services/helpshift_manager.h"
#include "game/services/local_notification_manager.h"
#include "game/shop/ads.h"
#include "game/shop/cross_promo_popup.h"
#include "game/shop/local_notification_permission_popup.h"
#include "game/widgets/hide_under_other_popups.h"
#include "standins/device/dialogs.h"
#include "standins/device/system.h"
#include "standins/host/http_library.h"
#include "tests/support/game/game_test.h"

namespace quillby::game {
namespace {

// The second button of the stand-in advert.
constexpr int SKIP_ADVERT = 1;

class SettingsPopups : public test::GameTest {
protected:
    SettingsPopups() { BootToSplash(); }

    // Asks for the player afresh on each call, so a test can go on using it after Restart()
    // without holding a reference into the earlier session's data.
    static LocalData& Local() { return GetPlayer().Data().localData; }

    Ref<SettingsPopup> OpenSettings() {
        const auto popup = PopupHost::Show<SettingsPopup>();
        Wait(0.5);
        return popup;
    }

    // Reads the picture and not the stored setting: "Music" looks up "Music/Button/Off", which is
    // enabled while the switch is off. The popup has to be open for the path to be found.
    static bool IsOff(std::string_view toggle) { return Find<Image>(std::string(toggle) + "/Button/Off")->IsEnabled(); }

    // The bell has no "Off" image to enable; its state shows in which sprite the icon carries.
    static std::string BellSprite() { return Find<Image>("Notifications/Button/Icon")->GetSprite()->Name(); }
};

TEST_F(SettingsPopups, TheSwitchesTakeEffectAndSurviveARestart) {
    const auto popup = OpenSettings();
    // The content's hints go round the moves, the kind that the player may switch off.
    ASSERT_TRUE(popup->FindDescendant("Hints")->IsActiveSelf());
    // Joined with "or", this fails if even one switch starts off; the later checks join with
    // "and", so there all three must be off.
    EXPECT_FALSE(IsOff("Music") || IsOff("Sound") || IsOff("Hints"));
    Click("Music/Button");
    Click("Sound/Button");
    Click("Hints/Button");
    EXPECT_FALSE(AudioUtils::Instance()->IsMusicEnabled());
    EXPECT_FALSE(AudioUtils::Instance()->IsSoundEnabled());
    EXPECT_FALSE(Local().hintsEnabled);
    EXPECT_TRUE(IsOff("Music") && IsOff("Sound") && IsOff("Hints"));

    // The values are read back before the popup is opened again, so it can't be the popup that
    // restores them. Only then is it opened, to see that its pictures follow what was kept.
    Restart();
    BootToSplash();
    EXPECT_FALSE(AudioUtils::Instance()->IsMusicEnabled());
    EXPECT_FALSE(AudioUtils::Instance()->IsSoundEnabled());
    EXPECT_FALSE(Local().hintsEnabled);
    OpenSettings();
    EXPECT_TRUE(IsOff("Music") && IsOff("Sound") && IsOff("Hints"));
    Click("Music/Button");
    EXPECT_TRUE(AudioUtils::Instance()->IsMusicEnabled());
    EXPECT_FALSE(IsOff("Music"));
}

// The device answers a moment later, so the popup looks again after a second, unless the player has changed their
// mind by then.
TEST_F(SettingsPopups, NotificationsThatTheDeviceBlocksAreReportedOnce) {
    LocalNotificationManager::Instance();
    // One press with the channel allowed stays on. One press with it blocked is turned back off
    // with a popup on top. Two presses end at off before the popup looks again, so there is
    // nothing to report.
    const struct {
        const char* what;
        bool blocked;
        int toggles;
        bool warned;
        bool on;
    } cases[] = {
        {"allowed", false, 1, false, true},
        {"blocked", true, 1, true, false},
        {"on and off again", false, 2, false, false},
    };
    for (const auto& [what, blocked, toggles, warned, on] : cases) {
        SCOPED_TRACE(what);
        // The cases share one player. Without this reset the first case would leave the switch on,
        // and the next one's press would turn it off.
        Local().localNotificationQuestionAnswered = Local().localNotificationsEnabled = false;
        LocalNotificationManager::Instance()->SetLocalNotificationsEnabled(false);
        // The channel blocked for the second case would otherwise still be blocked in the third.
        Device().notifications->disabledChannels.clear();
        if (blocked)
            Device().notifications->disabledChannels.insert(LocalNotificationManager::DEFAULT_NOTIFICATION_CHANNEL_ID);

        const auto popup = OpenSettings();
        EXPECT_EQ(BellSprite(), "settings/bell_off");
        for (int i = 0; i < toggles; ++i) {
            Click("Notifications/Button");
            Wait(0.3);
        }
        // With the 0.3 seconds after each press, this makes 1.3 seconds since the last one, enough
        // for the look that comes after a second.
        Wait(1);
        // The question counts as answered by the press itself, even where the switch ends up off.
        EXPECT_TRUE(Local().localNotificationQuestionAnswered);
        EXPECT_EQ(Local().localNotificationsEnabled, on);
        EXPECT_EQ(BellSprite(), on ? "settings/bell" : "settings/bell_off");
        // A warning opens over the settings, so it shows as a topmost popup that is no longer this
        // one.
        EXPECT_EQ(PopupHost::TopmostPopup() != popup, warned);
        // Closes from the top down, the warning before the settings, so that the next case opens
        // its popup on an empty stack.
        while (PopupHost::TopmostPopup()) {
            PopupHost::TopmostPopup()->Close();
            Wait(0.5);
        }
    }
}

TEST_F(SettingsPopups, TheAccountRowFollowsTheSignIn) {
    const auto popup = OpenSettings();
    // The content offers the sign-in, so the row is there.
    EXPECT_TRUE(popup->FindDescendant("Account")->IsActiveSelf());

    const struct {
        AccountType type;
        const char* state;
    } cases[] = {
        {AccountType::Facebook, "Signed in with Facebook"},
        {AccountType::Apple, "Signed in with Apple"},
        {AccountType::None, "Your case file lives on this device only."},
    };
    popup->SetTagContent("signInEnabled", true);
    for (const auto& [type, state] : cases) {
        SCOPED_TRACE(NameOf(type));
        // The type is handed straight to the popup, so no account service takes part; only the
        // row's text and buttons are under test.
        popup->SetAccountType(type);
        Step();
        EXPECT_EQ(Find<Text>("Account/State")->GetText(), state);
        EXPECT_EQ(popup->FindDescendant("SignIn")->IsActiveSelf(), type == AccountType::None);
        EXPECT_EQ(popup->FindDescendant("SignOut")->IsActiveSelf(), type != AccountType::None);
    }
}

// Without the account row the switches sit just above the buttons, with no band where the row would be.
TEST_F(SettingsPopups, TheRowsCloseUpWithoutTheAccountRow) {
    const auto popup = OpenSettings();
    popup->SetTagContent("signInEnabled", false);
    Step();
    ASSERT_FALSE(popup->FindDescendant("Account")->IsActiveSelf());
    const Rect switches = RectTransform::Of(popup->FindDescendant("Switches"))->WorldRect();
    const Rect buttons = RectTransform::Of(popup->FindDescendant("Buttons"))->WorldRect();
    // The block of switches counts as 150 layout units tall, which makes the limit below
    // independent of the screen's size. If it measures 300, a unit is 2 and the gap has to stay
    // under 80.
    const float unit = switches.height / 150;
    // Y grows upwards, so this runs from the top edge of the buttons to the bottom edge of the
    // switches. A negative gap would mean that they overlap.
    const float gap = switches.y - (buttons.y + buttons.height);
    EXPECT_GE(gap, 0);
    EXPECT_LT(gap, 40 * unit);
}

TEST_F(SettingsPopups, SupportMarksUnreadMessages) {
    OpenSettings();
    ASSERT_TRUE(Find("Buttons/Support")->IsActiveSelf());
    const auto marker = Find("Buttons/Support")->FindChild("New");
    // The mark has to come, go and come back. The last count must be above zero, or the check
    // after the click would pass with the mark already hidden.
    for (const int64_t unread : {2, 0, 1}) {
        HelpshiftManager::Instance()->UpdateUnreadMessagesCount(unread);
        EXPECT_EQ(marker->IsActiveSelf(), unread > 0) << unread;
    }
    Click("Buttons/Support");
    EXPECT_FALSE(marker->IsActiveSelf());
}

TEST_F(SettingsPopups, TheNotificationQuestionIsAskedOnce) {
    const struct {
        const char* answer;
        bool enabled;
    } cases[] = {{"Yes", true}, {"No", false}};
    for (const auto& [answer, enabled] : cases) {
        SCOPED_TRACE(answer);
        Local().localNotificationQuestionAnswered = false;
        Wait(0.5);
        // The other games follow the answer only when there is a promotion to show, so it must be
        // ready before the question is put.
        Reach("a ready promotion", [] { return Ads::Instance()->IsReady("NewsFeed.xp"); });
        ASSERT_TRUE(LocalNotificationPermissionPopup::TryShow());
        Wait(0.5);
        Click(answer);
        // Either answer is followed by the other games, in their frame.
        Reach("the other games", [] { return PopupHost::IsOpen<CrossPromoPopup>(); });
        Device().dialogs->Press(SKIP_ADVERT);
        Reach("the way clear", [] { return PopupHost::Empty(); });
        EXPECT_TRUE(Local().localNotificationQuestionAnswered);
        EXPECT_EQ(Local().localNotificationsEnabled, enabled);
        // "No" settles the matter as much as "Yes" does: the answered flag decides, not whether
        // notifications are on.
        EXPECT_FALSE(LocalNotificationPermissionPopup::TryShow());
    }

    // The settings' switch is an answer too.
    Local().localNotificationQuestionAnswered = false;
    OpenSettings()->ToggleNotifications();
    EXPECT_FALSE(LocalNotificationPermissionPopup::TryShow());
}

TEST_F(SettingsPopups, TheCreditsRollUntilTouchedAndGoOnOnceLeftAlone) {
    const auto credits = PopupHost::Show<CreditsPopup>();
    Wait(1);
    const auto roll = Find<RectTransform>("Scroll/Roll");
    // More than two screens of text leave the roll room to keep moving for as long as the test
    // watches it.
    EXPECT_GT(roll->Size().y, 2 * engine::Screen::REFERENCE_SIZE.y);
    EXPECT_NE(roll->GetComponent<Text>()->GetText().find("Thank you for playing"), std::string::npos);
    const float before = roll->AnchoredPosition().y;
    Wait(1);
    EXPECT_GT(roll->AnchoredPosition().y, before + 30);
    EXPECT_TRUE(credits->IsScrolling());

    // Held still, the list is at rest, and rolls on as soon as it is let go.
    Vec2 point = ScreenPositionOf(roll->Parent());
    Input::FeedTouch(Touch::MOUSE_ID, TouchPhase::Began, point);
    Step(2);
    EXPECT_FALSE(credits->IsScrolling());
    const float held = roll->AnchoredPosition().y;
    Wait(1);
    // Exact equality is meant: while the finger is down nothing may move the list, not even
    // slightly.
    EXPECT_EQ(roll->AnchoredPosition().y, held);
    // Let go at the point where it was pressed, the list has no speed of its own to lose, so two
    // frames are enough for the roll to resume.
    Input::FeedTouch(Touch::MOUSE_ID, TouchPhase::Ended, point);
    Step(2);
    EXPECT_TRUE(credits->IsScrolling());

    // Dragged, it waits until it has come to rest.
    Input::FeedTouch(Touch::MOUSE_ID, TouchPhase::Began, point);
    // Ten moves of 12, one a frame, make a drag of 120 that is still under way at the release. The
    // list then glides on, and the roll must hold off until that ends.
    for (int i = 0; i < 10; ++i) {
        point.y -= 12;
        Input::FeedTouch(Touch::MOUSE_ID, TouchPhase::Moved, point);
        Step();
    }
    Input::FeedTouch(Touch::MOUSE_ID, TouchPhase::Ended, point);
    Step(2);
    EXPECT_FALSE(credits->IsScrolling());
    EXPECT_TRUE(StepUntil([&] { return credits->IsScrolling(); }, 5));
}

// A stack shows one way out: the close of the popup on top. The one below comes back when the top one goes, and a
// click where it stands reaches nothing of it meanwhile.
TEST_F(SettingsPopups, OnlyTheTopPopupShowsItsClose) {
    const auto settings = OpenSettings();
    const auto settingsClose = settings->GetComponentInChildren<HideUnderOtherPopups>();
    ASSERT_TRUE(settingsClose);
    EXPECT_FALSE(settingsClose->IsHidden());

    Click("Credits");
    Wait(1);
    const auto credits = PopupHost::Get<CreditsPopup>();
    ASSERT_TRUE(credits);
    const auto creditsClose = credits->GetComponentInChildren<HideUnderOtherPopups>();
    ASSERT_TRUE(creditsClose);
    EXPECT_TRUE(settingsClose->IsHidden());
    EXPECT_FALSE(creditsClose->IsHidden());
    // Clicks a place on the screen and not an object, so the touch goes to whatever lies on top
    // there.
    Click(ScreenPositionOf(settingsClose->GetSceneObject()));
    Wait(1);
    // The reference turns false once the popup is destroyed, so it is tested before the popup is
    // asked whether it is closing.
    EXPECT_TRUE(settings && !settings->IsDisappearing()) << "the hidden close took the click";

    credits->Close();
    Wait(1);
    EXPECT_FALSE(settingsClose->IsHidden());
}

// The licences are a page of the maker's site, which the stand-in cloud serves from the pages that ship with the game.
TEST_F(SettingsPopups, TheLicencesPageNamesTheLibrariesThatTheGameIsBuiltOn) {
    OpenSettings();
    Click("Licences");
    const std::vector<std::string>& opened = Device().browser->opened;
    // An assertion that stops the test, because front() on an empty list is undefined.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front(), Servers().host.Url() + "/site/oss");
    // With no browser the dialog names the page and the maker's address, never the stand-in's port.
    const NativeDialog* dialog = Device().dialogs->Current();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->title, "Quillby: Licences");
    EXPECT_EQ(dialog->body, "This link leads to\nhttps://quillby.example/oss");

    httplib::Client site(Servers().host.Url());
    const auto licences = site.Get("/site/oss");
    // The result is empty when the request itself fails, and must be tested before its status or
    // body is read.
    ASSERT_TRUE(licences);
    EXPECT_EQ(licences->status, 200);
    EXPECT_THAT(licences->get_header_value("Content-Type"), testing::StartsWith("text/html"));
    for (const char* library : {"SDL 2", "FreeType", "HarfBuzz", "OpenAL Soft", "libcurl", "SQLite", "zlib"}) {
        EXPECT_THAT(licences->body, testing::HasSubstr(library));
    }

    // The last two paths hide a step up to the parent folder in escapes: "..%2Fpage.css" decodes
    // to "../page.css" and "%2E%2E" to "..". Both get 404, though page.css is served under its
    // plain path.
    const struct {
        const char* path;
        int status;
    } pages[] = {{"/site/", 200},        {"/site/page.css", 200},      {"/site/terms.html", 200},
                 {"/site/nowhere", 404}, {"/site/..%2Fpage.css", 404}, {"/site/%2E%2E", 404}};
    for (const auto& [path, status] : pages) {
        const auto answer = site.Get(path);
        ASSERT_TRUE(answer) << path;
        EXPECT_EQ(answer->status, status) << path;
    }
}

// The privacy button opens the services' privacy page, which the stand-in cloud serves as the site's privacy notice.
TEST_F(SettingsPopups, ThePrivacyPageOpensWithTheNotice) {
    OpenSettings();
    Click("Privacy");
    const std::vector<std::string>& opened = Device().browser->opened;
    ASSERT_EQ(opened.size(), 1u);
    // The prefix ends at the question mark, so the query after it may vary. The dialog's text
    // further down leaves the query out.
    const std::string prefix = Servers().host.Url() + "/privacyweb/index.html?";
    ASSERT_TRUE(opened.front().starts_with(prefix)) << opened.front();
    const NativeDialog* dialog = Device().dialogs->Current();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->title, "Quillby: Privacy Notice");
    EXPECT_EQ(dialog->body, "This link leads to\nhttps://cloud.korvel.example/privacyweb/index.html");

    httplib::Client site(Servers().host.Url());
    // The client already knows the host, so that part is cut off and the path is sent with its
    // query, just as the game opened it.
    const auto page = site.Get(opened.front().substr(Servers().host.Url().size()));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_THAT(page->get_header_value("Content-Type"), testing::StartsWith("text/html"));
    EXPECT_EQ(page->body, site.Get("/site/privacy.html")->body);
    // Its style sheet and links are found beside it.
    EXPECT_EQ(site.Get("/privacyweb/page.css")->status, 200);
    EXPECT_EQ(site.Get("/privacyweb/terms.html")->status, 200);
}

}  // namespace
}  // namespace quillby::game
