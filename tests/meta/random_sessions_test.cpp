#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "shared/config/lookup.h"
#include "shared/meta/operations/event_operations.h"
#include "shared/meta/operations/player_operations.h"
#include "tests/meta/meta_test.h"
#include "tests/support/folders.h"

namespace quillby::test {

namespace {

void AnnounceNewEvents(SamplePlayer& player) {
    const DateTime now = player.clock.UtcNow();
    const std::string suffix = std::to_string(now.UnixMilliseconds());
    player.events.winStreakEvents = {MockWinStreakEvent(now - TimeSpan::FromMinutes(1), 1)};
    player.events.winStreakEvents.front().id = "streak" + suffix;
    player.events.zudezIzadEvents = {MockZudezIzadEvent(now, "me", "race" + suffix, 0, 1)};
    player.events.doubleTokenEvents = {MockDoubleTokenEvent(now, "double" + suffix, 1)};
    AnnounceSecrets(player, player.Random(2, 4), "week" + suffix);
}

// The server's answer would paper over a difference, so it is looked for first.
void LogIn(SamplePlayer& player) {
    ASSERT_EQ(player.ClientView(), player.ServerView());
    player.LogIn();
}

// The server closes the week of Secrets, and tells the player at the next login.
void FinishSecretsWeek(SamplePlayer& player) {
    if (const auto week = player.Game().GetSecretsEvent()) {
        LogIn(player);
        EditorMockFinish(*week, {*player.master, player.server, player.logger});
        player.LogIn();
    }
}

// What the client does when it shows the end of an event: a race's result is marked as seen, and a reward waiting for
// an event is claimed as that event's.
void CloseEvents(SamplePlayer& player) {
    MetaGame& game = player.Game();
    const auto isOver = [](const ZudezIzadEvent& race) {
        return race.IsEnded() && race.IsJoined() && !race.IsRewarded();
    };
    for (const auto& race : game.GetEvents<ZudezIzadEvent>(isOver))
        game.OperationManager().Apply(ZudezIzadClaimEventOperation(race->Id(), -1));
    for (const auto& event : game.GetEvents<MetaGameEvent>()) {
        if (const std::optional<ItemBundle> reward = event->GetPendingReward()) event->TryClaimReward(reward->id);
    }
}

void Cheat(SamplePlayer& player) {
    MetaGameCheats cheats = player.Game().Cheats();
    switch (player.Random(0, 9)) {
        case 0: return cheats.SetChapterProgress(player.Random(1, 6));
        case 1: return cheats.SetLevelProgress(player.Random(0, 10));
        case 2: return cheats.SetSecretReportProgress(player.Random(2, 4));
        case 3: return cheats.SetSecretsLevelProgress(player.Random(0, 3));
        case 4: return cheats.CompleteSecretsQuest(2902);
        case 5: return cheats.CompleteBlockingSecretsKeyQuest();
        case 6: return cheats.SetDailyLoginState(player.Random(0, 9), player.Random(0, 7));
        case 7: return FinishSecretsWeek(player);
        default: return cheats.SetLongTermLoginState(player.Random(0, 5));
    }
}

void Shop(SamplePlayer& player) {
    constexpr std::array PRODUCTS = {"Bombs", "Hour", "EnergyRefill"};
    constexpr std::array CONSUMABLES = {"Coins", "Purse", "Coffee", "Energy", "BST_Bomb", "XP"};
    MetaGame& game = player.Game();
    const char* consumable = CONSUMABLES[player.Random(0, Count(CONSUMABLES))];
    switch (player.Random(0, 7)) {
        case 0:
            return game.GainConsumables(consumable, player.Random(0, 50),
                                        static_cast<ConsumableGainType>(player.Random(0, 2)));
        case 1: return game.LoseConsumables(consumable, player.Random(0, 50));
        case 2: game.PurchaseSoftIAP(PRODUCTS[player.Random(0, Count(PRODUCTS))]); return;
        case 3: game.GiftBoxVideoWatched("advert"); return;
        case 4: return game.FacebookLikeShown();
        case 5:
            game.OperationManager().Apply(SetUserValueOperation(consumable, std::to_string(player.Random(0, 9))));
            return;
        default: return game.FacebookLiked();
    }
}

void DoSomething(SamplePlayer& player) {
    player.clock.Advance(TimeSpan::FromSeconds(player.Random(1, 600)));
    const int roll = player.Random(0, 100);
    if (roll < 40) {
        player.AdvanceStory();
    } else if (roll < 60) {
        player.AdvanceSecrets();
    } else if (roll < 66) {
        player.PlayLevel(0, {.movesLeft = player.Random(0, 2)});
    } else if (roll < 78) {
        Shop(player);
    } else if (roll < 82) {
        player.ClaimAllBundles();
    } else if (roll < 86) {
        AnnounceNewEvents(player);
    } else if (roll < 90) {
        CloseEvents(player);
    } else if (roll < 93) {
        // Now and then with an update of the app.
        if (player.Random(0, 4) == 0) player.clientVersion = fmt::format("1.{}.0", player.Random(9, 30));
        player.Restart();
    } else if (roll < 97) {
        player.clock.Advance(TimeSpan::FromDays(player.Random(0, 5)));
        LogIn(player);
    } else {
        Cheat(player);
    }
}

TEST(RandomSessions, AServerThatIsGivenOnlyTheOperationsEndsInTheSameState) {
    const std::array configurations = {
        SampleConfiguration(),
        SampleConfiguration(UseStars),
        SampleConfiguration([](MasterConfiguration& master) {
            master.clientConfig.useSecretsEocLoop = master.clientConfig.secretsLeaderboardAlwaysUnlocked = true;
            master.economyConfig.activeExperimentRewards["prices"] = {.consumables = {{"Purse", 1}}};
        }),
    };
    std::set<std::string> kindsSent;
    for (int session = 0; session < Rounds(60, 10'000); ++session) {
        SCOPED_TRACE(session);
        SamplePlayer player(configurations[session % configurations.size()], session);
        for (int action = 0; action < 150; ++action) ASSERT_NO_FATAL_FAILURE(DoSomething(player));
        ASSERT_EQ(player.ClientView(), player.ServerView());

        // Whatever has happened, the story can still be played to its end.
        player.Restart();
        while (player.AdvanceStory()) {
        }
        ASSERT_EQ(player.Game().StoryProgress(), 36) << player.ClientView();
        ASSERT_EQ(player.ClientView(), player.ServerView());
        ASSERT_THAT(player.logger.errors, IsEmpty());
        for (const std::string& text : player.sent) kindsSent.insert(Json::Parse(text).At("type").AsString());
    }
    // The claim of an event's reward travels under the name of a plain claim. Nothing makes the end of a game level,
    // the claim of a sub-task needs a guided first case, a new player is at the current version already, and what has
    // an effect is used as it is gained, so that nothing is left over for the next session to use.
    std::vector<std::string> notSent;
    for (const OperationType kind : AllValues<OperationType>()) {
        if (!kindsSent.contains(std::string(NameOf(kind)))) notSent.emplace_back(NameOf(kind));
    }
    EXPECT_THAT(notSent, ElementsAre("None", "EndGameLevel", "ClaimSubTask", "Version", "ClaimEventReward",
                                     "ActivateConsumables"));
}

}  // namespace

}  // namespace quillby::test
