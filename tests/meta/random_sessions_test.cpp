#include <array>
#include <string>

#include "shared/config/lookup.h"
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

void Cheat(SamplePlayer& player) {
    MetaGameCheats cheats = player.Game().Cheats();
    switch (player.Random(0, 8)) {
        case 0: return cheats.SetChapterProgress(player.Random(1, 6));
        case 1: return cheats.SetLevelProgress(player.Random(0, 10));
        case 2: return cheats.SetSecretReportProgress(player.Random(2, 4));
        case 3: return cheats.SetSecretsLevelProgress(player.Random(0, 3));
        case 4: return cheats.CompleteSecretsQuest(2902);
        case 5: return cheats.CompleteBlockingSecretsKeyQuest();
        case 6: return cheats.SetDailyLoginState(player.Random(0, 9), player.Random(0, 7));
        default: return cheats.SetLongTermLoginState(player.Random(0, 5));
    }
}

void Shop(SamplePlayer& player) {
    constexpr std::array PRODUCTS = {"Bombs", "Hour", "EnergyRefill"};
    constexpr std::array CONSUMABLES = {"Coins", "Purse", "Coffee", "Energy", "BST_Bomb", "XP"};
    MetaGame& game = player.Game();
    const char* consumable = CONSUMABLES[player.Random(0, Count(CONSUMABLES))];
    switch (player.Random(0, 6)) {
        case 0:
            return game.GainConsumables(consumable, player.Random(0, 50),
                                        static_cast<ConsumableGainType>(player.Random(0, 2)));
        case 1: return game.LoseConsumables(consumable, player.Random(0, 50));
        case 2: game.PurchaseSoftIAP(PRODUCTS[player.Random(0, Count(PRODUCTS))]); return;
        case 3: game.GiftBoxVideoWatched("advert"); return;
        case 4: return game.FacebookLikeShown();
        default: return game.FacebookLiked();
    }
}

// The server's answer would paper over a difference, so it is looked for first.
void LogIn(SamplePlayer& player) {
    ASSERT_EQ(player.ClientView(), player.ServerView());
    player.LogIn();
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
    } else if (roll < 83) {
        player.ClaimAllBundles();
    } else if (roll < 88) {
        AnnounceNewEvents(player);
    } else if (roll < 93) {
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
    }
}

}  // namespace

}  // namespace quillby::test
