// The Secrets week's screens: its results and introduction, the portraits a report hands over, and the trail's token
// counter. The player's week comes from the stand-in server.

#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "framework/input/input_manager.h"
#include "game/backend/player.h"
#include "game/backend/server/client_operation_manager.h"
#include "game/content/localization/localized_text.h"
#include "game/events/secret_token_counter_view.h"
#include "game/events/secrets_elite_avatars_reward_popup.h"
#include "game/events/secrets_event_results_popup.h"
#include "game/events/secrets_event_start_popup.h"
#include "game/popups/reward_item_view.h"
#include "shared/meta/events/secrets_event.h"
#include "shared/meta/meta_game.h"
#include "tests/support/game/game_test.h"

namespace quillby::game {
namespace {

// Opens the Secrets popups with hand-made content tables and judges them by which of their named
// children are active, what their labels hold and what lands in the player's data. The fixture
// boots to the splash screen, switches the Secrets on in the player's configuration and syncs
// before a test body runs, so the popups find a running week. A second fixture builds on this one,
// adding a small canvas with a token counter to test its tooltip. Time moves only through the
// steps, waits and clock jumps that the tests ask for.
class SecretsScreensTest : public test::GameTest {
protected:
    SecretsScreensTest() {
        BootToSplash();
        // The switch has to be set before the sync below, since the tests take the player's week
        // from what that exchange leaves in the meta game.
        GetPlayer().MasterConfiguration()->clientConfig.secretsEnabled = true;
        Sync();
    }

    // Flushes the queued client operations and steps until that routine has finished. The lambda
    // holds its own copy of the routine, so the condition doesn't depend on the local variable.
    void Sync() {
        const Routine sent = ClientOperationManager::Instance()->Flush();
        Reach("a sync", [sent] { return sent.IsFinished(); });
    }

    static std::shared_ptr<meta::SecretsEvent> Week() { return GetMetaGame().GetSecretsEvent(); }

    // True only if the child exists and its whole chain of parents is active: a rank that is
    // itself switched on still counts as hidden while Panel/Results is off. A path that matches
    // nothing also gives false, so a renamed child passes wherever false is expected.
    static bool Shown(const Ref<Popup>& popup, std::string_view path) {
        const Ref<SceneObject> child = popup->FindChild(path);
        return child && child->IsActiveInHierarchy();
    }
};

// Each caller's content picks one body; the rank and score show only for a result, the spinner only while one is
// awaited, and a key that the week earned comes first among the rewards.
TEST_F(SecretsScreensTest, TheResultsShowTheBodyThatTheirContentAsksFor) {
    const ItemBundle coins{.consumables = {{ConsumableType::Coins, 100}}};
    // Score and rank steer the results body. 1520 with rank 3 shows the rank; -1 for both shows
    // the message instead; rank 3 with no score at all means still waiting, so the spinner turns
    // and the rank stays hidden. The rewards panel is expected even when the rewards are null, and
    // in the offline row, where the key is the only thing earned.
    const struct {
        const char* what;
        ContentTable content;
        const char* body;
        bool rewards, spinner, rank, message;
    } cases[] = {
        {"leaderboard results",
         {{"source", RewardPopup::Source::GameEvent},
          {"rewards", coins},
          {"score", int64_t{1520}},
          {"rank", int64_t{3}}},
         "Panel/Results",
         true,
         false,
         true,
         false},
        {"no result",
         {{"rewards", coins}, {"score", int64_t{-1}}, {"rank", int64_t{-1}}},
         "Panel/Results",
         true,
         false,
         false,
         true},
        {"a result still awaited",
         {{"rewards", coins}, {"rank", int64_t{3}}},
         "Panel/Results",
         true,
         true,
         false,
         false},
        {"a result without rewards",
         {{"rewards", nullptr}, {"score", int64_t{10}}, {"rank", int64_t{2}}},
         "Panel/Results",
         true,
         false,
         true,
         false},
        {"the week ended before the key",
         {{"needKey", true}, {"newCase", true}},
         "Panel/NeedsKey",
         false,
         false,
         false,
         false},
        {"every clue found", {{"allKeys", true}}, "Panel/AllClues", false, false, false, false},
        {"no leaderboard", {{"hasLeaderboard", false}, {"gotKey", true}}, "Panel/Offline", true, false, false, false},
    };
    // Each row is checked against all four bodies, so a second body left on beside the right one
    // fails as well.
    const char* bodies[] = {"Panel/Results", "Panel/NeedsKey", "Panel/AllClues", "Panel/Offline"};
    for (const auto& row : cases) {
        const Ref<SecretsEventResultsPopup> popup = PopupHost::Show<SecretsEventResultsPopup>(row.content);
        ASSERT_TRUE(popup) << row.what;
        for (const char* body : bodies)
            EXPECT_EQ(Shown(popup, body), body == std::string(row.body)) << row.what << body;
        EXPECT_EQ(Shown(popup, "Panel/Rewards"), row.rewards) << row.what;
        EXPECT_EQ(Shown(popup, "Panel/Spinner"), row.spinner) << row.what;
        EXPECT_EQ(Shown(popup, "Panel/Results/Rank"), row.rank) << row.what;
        EXPECT_EQ(Shown(popup, "Panel/Message"), row.message) << row.what;
        // The expected value is read from the row's own content, so a row that sets newCase needs
        // no further column.
        EXPECT_EQ(Shown(popup, "Panel/NewCase"), row.content.Get<bool>("newCase")) << row.what;
        // Closes this row's popup and steps once before the next row opens its own.
        PopupHost::CloseAll();
        Step();
    }
}

TEST_F(SecretsScreensTest, TheLeaderboardResultNamesRankAndScoreAndPutsTheKeyFirst) {
    const auto popup =
        PopupHost::Show<SecretsEventResultsPopup>({{"rewards", ItemBundle{.consumables = {{"Coins", 100}}}},
                                                   {"score", int64_t{1520}},
                                                   {"rank", int64_t{3}},
                                                   {"gotKey", true}});
    Wait(0.5);
    // Looks for the bare number in the finished text, so the wording around it may change without
    // breaking the test.
    EXPECT_NE(popup->FindChild("Panel/Results/Rank")->GetComponent<LocalizedText>()->GetText().find('3'),
              std::string::npos);
    EXPECT_NE(popup->FindChild("Panel/Results/Score")->GetComponent<LocalizedText>()->GetText().find("1520"),
              std::string::npos);
    const Ref<SceneObject> tiles = popup->FindChild("Panel/Rewards");
    // One tile for the coins and one for the key, which comes from gotKey and not from the bundle.
    // It must hold before the first child is fetched below.
    ASSERT_EQ(tiles->GetTransform()->ChildCount(), 2);
    const Ref<RewardItemView> first = tiles->GetTransform()->GetChild(0)->GetComponent<RewardItemView>();
    EXPECT_EQ(first->FindChild("Icon")->GetComponent<Image>()->GetSprite(), Assets::Require<Sprite>("icons/key"));
    // A key is a single thing, so its tile shows no amount.
    EXPECT_FALSE(first->FindChild("Amount")->IsActiveSelf());
}

// The week shown after an ended week is the one that follows it; with none running the last week is named.
TEST_F(SecretsScreensTest, TheClueHuntNamesTheWeekToCome) {
    const std::shared_ptr<meta::SecretsEvent> week = Week();
    ASSERT_TRUE(week);
    const auto popup = PopupHost::Show<SecretsEventResultsPopup>({{"needKey", true}});
    // Finds the label anew at each call, so the second reading sees the arguments as they stand
    // after the override. Comparing the argument and not the text keeps the test free of the
    // translation.
    const auto weekShown = [&] { return popup->FindChild("Panel/NeedsKey/Week")->GetComponent<LocalizedText>(); };
    EXPECT_EQ(weekShown()->GetArguments().Get<std::string>("week"), std::to_string(week->Week()));
    // Handing over the week as the ended one moves the number on by one: if week 2 is running, the
    // label goes from 2 to 3.
    popup->SetOverrideEvent(week);
    EXPECT_EQ(weekShown()->GetArguments().Get<std::string>("week"), std::to_string(week->Week() + 1));
}

// It follows its week and goes when the week does; without a week to follow it waits for the player.
TEST_F(SecretsScreensTest, TheIntroductionClosesWithItsWeek) {
    // Two introductions are open at once, one tied to the week by its id and one with no id, so
    // the same clock jump tests both.
    const auto open = PopupHost::Show<SecretsEventStartPopup>({{SecretsEventStartPopup::EVENT_ID, Week()->Id()}});
    const auto idle = PopupHost::Show<SecretsEventStartPopup>();
    Wait(0.5);
    EXPECT_TRUE(Shown(open, "Panel/Timer"));
    EXPECT_TRUE(open->Blocking() && open->IsActiveInHierarchy());

    standins::StandIns::Start().MoveClock(TimeSpan::FromDays(8));
    Step(2);
    // Right after the jump the popup may be already gone or still animating out, and either will
    // do. A second later its reference must be empty.
    EXPECT_TRUE(!open || open->IsDisappearing()) << "the introduction outlived its week";
    Wait(1);
    EXPECT_FALSE(open);
    EXPECT_TRUE(idle && !idle->IsDisappearing());
}

// A report's elite portraits go to the player, marked as unseen so that the profile tells of them.
TEST_F(SecretsScreensTest, TheReportsPortraitsAreHandedOverAsUnseen) {
    // A reference to the live set, not a copy, so the last check sees what the popup added. It is
    // emptied first because that check compares the whole set.
    auto& unviewed = GetPlayer().Data().localData.unviewedAvatars;
    unviewed.clear();
    const auto popup = PopupHost::Show<SecretsEliteAvatarsRewardPopup>({{"secretReport", int64_t{2}}});
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->AvatarList(), std::vector<int>{1001});
    Wait(0.5);
    popup->Close();
    Wait(3);
    EXPECT_FALSE(popup);
    EXPECT_EQ(unviewed, std::set<int>{1001});
}

// The base constructor has already booted and synced when this one spawns its screen. Elsewhere is
// a target outside the counter, for a tooltip shown away from it.
class TokenCounterTest : public SecretsScreensTest {
protected:
    TokenCounterTest() {
        Spawn(R"(
Screen:
  /Camera: {Camera: }
  /Canvas:
    Canvas:
    /Elsewhere: {anchor: BottomLeft, position: [40, 40], size: [20, 20]}
)");
        m_counter = Instantiate(Assets::Require<SceneObject>("SecretTokenCounterView"), Find("Canvas"))
                        ->GetComponent<SecretTokenCounterView>();
        Step();
    }
    Ref<SecretTokenCounterView> Counter() const { return m_counter; }

    Ref<SecretTokenCounterView> m_counter;
};

// A counter destroyed while its tooltip is out takes the tooltip and its wait for a touch with it.
TEST_F(TokenCounterTest, TheTooltipGoesAtATouchAndWithTheCounter) {
    // Other parts may already be listening for touches, so the test compares with this starting
    // count and not with zero.
    const int handlers = InputManager::Instance()->TouchHandlerCount();
    const Ref<SceneObject> first = Counter()->ShowTooltip();
    ASSERT_TRUE(first);
    EXPECT_EQ(InputManager::Instance()->TouchHandlerCount(), handlers + 1);
    Click(Vec2(5, 5));
    EXPECT_FALSE(first->IsActiveInHierarchy());
    EXPECT_EQ(InputManager::Instance()->TouchHandlerCount(), handlers);

    // Passes its own template and target, so this tooltip is placed away from the counter that has
    // to clean it up.
    const Ref<SceneObject> away =
        Counter()->CreateTooltip(Assets::Require<SceneObject>("SecretTokenTooltip"), Find("Canvas/Elsewhere"));
    Destroy(Counter()->GetSceneObject());
    Step();
    // The tooltip may be destroyed or merely hidden; the reference is tested first so that a
    // destroyed one is not read.
    EXPECT_FALSE(away && away->IsActiveInHierarchy()) << "the tooltip outlived its counter";
    EXPECT_EQ(InputManager::Instance()->TouchHandlerCount(), handlers);
}

}  // namespace
}  // namespace quillby::game
