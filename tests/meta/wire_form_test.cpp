/*
 * Reads, writes and applies player operations, and checks that their JSON form, their effect on a
 * save and their failures stay as agreed. Read turns a text into an operation of the class its
 * type names; the WireForm tests compare dumps of such operations or apply them to a save through
 * Apply or ApplyReceived. SamplePlayer supplies a client state, a server save, a logger and the
 * list of sent texts, so the Operations tests can compare both ends. The StoredState tests turn to
 * the saves themselves: their member names, and how Validate compares a shadow save with a live
 * one.
 */
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "shared/config/lookup.h"
#include "shared/config/meta_game_exception.h"
#include "shared/meta/events/win_streak_event.h"
#include "shared/meta/operations/level_operations.h"
#include "shared/meta/operations/player_operations.h"
#include "tests/meta/meta_test.h"
#include "tests/support/meta/sample_operations.h"

namespace quillby::test {

namespace {

std::unique_ptr<MetaGameOperation> Read(std::string_view text) {
    return MetaGameOperation::FromDictionary(Json::Parse(text));
}

TEST(WireForm, EveryKindSurvivesItAndActsTheSame) {
    const auto master = SampleConfiguration();
    MetaGameLogger logger;
    // Both saves start equal and take the same operations in the same order, so state builds up
    // through the loop. A difference left by one operation would show in the later rounds as well.
    MetaGameSyncedSaveData sender, receiver;
    std::set<std::string> kinds;
    for (const auto& operation : SampleOperations()) {
        const std::string text = operation->ToDictionary().Dump();
        const auto received = Read(text);
        EXPECT_EQ(received->ToDictionary().Dump(), text);
        EXPECT_EQ(operation->Clone()->ToDictionary().Dump(), text);
        // The two Apply calls may run in either order, which is harmless because each writes to
        // its own save.
        EXPECT_EQ(received->Apply({*master, receiver, logger}), operation->Apply({*master, sender, logger})) << text;
        EXPECT_TRUE(receiver == sender) << text;
        // A set, so several samples of one kind count once. The expected number is one less than
        // the enumerators because None has no operation class.
        kinds.insert(operation->type);
    }
    EXPECT_EQ(kinds.size(), AllValues<OperationType>().size() - 1);

    const std::string queue = ToJson(SampleOperations());
    EXPECT_EQ(ToJson(FromJson<std::vector<std::unique_ptr<MetaGameOperation>>>(queue)), queue);
    // Equal texts on both sides would also result if writing through the base pointer lost a
    // member each time, so one member is looked for by name.
    EXPECT_THAT(queue, testing::HasSubstr("experimentId"));
}

TEST(WireForm, NamesEveryMemberAsTheServerKnowsIt) {
    SecretsLevelCompleteOperation level("week", 9, LevelDifficultyLabel::Hard, {},
                                        {.levelCompleteBoosters = {{TileType::BoosterBomb, 2}}});
    // Fixes the time, so that the timestamp written is 1234 on every run.
    level.Stamp(DateTime::FromUnixMilliseconds(1234));
    // The expected text is parsed and dumped as well, so its line breaks and indentation play no
    // part in the comparison.
    EXPECT_EQ(level.ToDictionary().Dump(),
              Json::Parse(R"({"id": 0, "type": "SecretsLevel", "configSignature": "", "metaVersion": 11,
        "timestamp": 1234, "eventId": "week", "stats": null, "tokensCollected": 9,
        "levelCompleteBoosters": {"BoosterBomb": 2}, "levelLabel": "Hard", "firstAttemptMultiplier": null})")
                  .Dump());

    // Two classes share the type ClaimBundle, and eventId decides between them: with "week" the
    // text reads back as a ClaimEventRewardOperation, while a missing or null eventId gives
    // another class.
    const Json claim = ClaimEventRewardOperation("week", "prize").ToDictionary();
    EXPECT_EQ(claim.At("type").AsString(), "ClaimBundle");
    EXPECT_EQ(claim.At("eventId").AsString(), "week");
    EXPECT_TRUE(dynamic_cast<ClaimEventRewardOperation*>(Read(claim.Dump()).get()));
    for (const char* plain : {R"({"type": "ClaimBundle", "bundleId": "prize"})",
                              R"({"type": "ClaimBundle", "bundleId": "prize", "eventId": null})"}) {
        EXPECT_FALSE(dynamic_cast<ClaimEventRewardOperation*>(Read(plain).get())) << plain;
    }
    // A text that leaves metaVersion out reads as 0, not as the 11 that the level operation above
    // writes, so the two can be told apart.
    EXPECT_EQ(Read(R"({"type": "StartSession"})")->metaVersion, 0);
}

// The announcement as the file cache keeps it, and a streak's progress as the server reads it.
TEST(WireForm, AStoredAnnouncementAndAStreaksProgressKeepTheirForm) {
    MetaGameEventManager::Configuration announced{.playerTag = "me", .serverTime = 5, .eventGracePeriodSeconds = 600};
    WinStreakEvent::Data streak;
    // Assigns just the Schedule base of the streak: its id and type, start 1, end 2 and
    // levelThreshold 5. The members that WinStreakEvent::Data adds are left alone and filled in
    // next.
    static_cast<ScheduledEvent::Schedule&>(streak) = {{"streak-1", WinStreakEvent::TYPE_STR}, 1, 2, 5};
    streak.streakLevels = {{1, {"PreGameBoosterStreakPack1"}}};
    announced.winStreakEvents = {streak};
    // Empty lists, a false resetToZero and an empty skin are written out rather than dropped, so
    // the stored text names every list even when there are no such events.
    const std::string stored =
        Json::Parse(R"({"playerTag": "me", "serverTime": 5, "secretsEvents": [], "winStreakEvents": [{"id": "streak-1",
        "type": "WIN_STREAK", "start": 1, "end": 2, "levelThreshold": 5, "streakLevels": [{"requiredWinStreak": 1,
        "boosters": ["PreGameBoosterStreakPack1"]}], "resetToZero": false, "skin": ""}], "zudezIzadEvents": [],
        "doubleTokenEvents": [], "eventGracePeriodSeconds": 600})")
            .Dump();
    EXPECT_EQ(ToJson(announced), stored);
    EXPECT_EQ(ToJson(FromJson<MetaGameEventManager::Configuration>(stored)), stored);

    // 0x702803 is 7350275 in decimal, the number expected in the text below: progress travels as
    // one plain integer.
    WinStreakProgressOperation progress("streak-1", 0x702803);
    progress.Stamp(DateTime::FromUnixMilliseconds(1234));
    const std::string sent = Json::Parse(R"({"id": 0, "type": "WinStreakProgress", "configSignature": "",
        "metaVersion": 11, "timestamp": 1234, "eventId": "streak-1", "stats": null, "progress": 7350275})")
                                 .Dump();
    EXPECT_EQ(progress.ToDictionary().Dump(), sent);
    const auto received = Read(sent);
    // Stops the test on a null or an operation of another class, before the next line dereferences
    // it.
    ASSERT_TRUE(dynamic_cast<WinStreakProgressOperation*>(received.get()));
    EXPECT_EQ(received->ToDictionary().Dump(), sent);
}

TEST(WireForm, WhatCannotBeReadIsAnError) {
    // An unknown type and the declared but classless None both give a MetaGameException. Malformed
    // JSON values, further down, give a JsonError instead, and callers can tell the two apart.
    for (const char* text : {R"({"type": "Jackpot"})", R"({"type": "None"})"})
        EXPECT_THROW(Read(text), MetaGameException) << text;
    // 9999 has no enumerator, so the message falls back to the number where a known kind would
    // show its name.
    for (const auto& [kind, name] :
         {std::pair(OperationType::None, "None"), {static_cast<OperationType>(9999), "9999"}}) {
        EXPECT_THAT([kind] { MetaGameOperation::GetOperationClassType(kind); },
                    ThrowsWith(std::string("Class type mapping missing for meta game operation type: ") + name));
    }
    // In order: not an object, no type, a type that is a number, a deposit without an amount, a
    // quest id given as text, and 99999999999, which is past the 32-bit limit of 2147483647. Each
    // must fail while being read, before there is an operation to apply.
    for (const char* text : {"[]", "{}", R"({"type": 3})", R"({"type": "InventoryDeposit", "consumable": "Coins"})",
                             R"({"type": "QuestComplete", "questId": "first"})",
                             R"({"type": "SagaLevel", "sagaProgress": 99999999999})"}) {
        EXPECT_THROW(Read(text), JsonError) << text;
    }
}

TEST(WireForm, WhatIsAbsurdFailsAndChangesNothing) {
    SamplePlayer player;
    // Joined first, so that entries naming "week" meet an event the save knows and fail for their
    // own contents. The copy to compare with is taken after this, or the join itself would count
    // as a change.
    player.Game().OperationManager().Apply(JoinEventOperation("week", "SECRETS"));
    const MetaGameSyncedSaveData before = player.server;
    MetaGameOperationManager server({*player.master, player.server, player.logger}, player.clock);
    // Each text reads without error and is refused only when applied. Some numbers sit at the
    // limit of their type, such as 9223372036854775807 for 64 bits, where adding to an existing
    // amount would overflow. All entries go to the same save, so every refusal has to leave it
    // untouched for the next.
    for (const char* text : {
             R"({"type": "InventoryDeposit", "consumable": "Purse", "amount": 9223372036854775807})",
             R"({"type": "SagaLevel", "sagaProgress": 37})",
             R"({"type": "SagaLevel", "sagaProgress": 1, "levelCompleteBoosters": {"BoosterBomb": 2000000000}})",
             R"({"type": "StarSystemSagaLevel", "sagaProgress": 2147483647})",
             R"({"type": "SecretsLevel", "eventId": "week", "tokensCollected": -5})",
             R"({"type": "SecretsLevel", "eventId": "other", "tokensCollected": 5})",
             R"({"type": "ZudezIzadProgress", "eventId": "week", "won": true,
                 "firstAttemptMultiplier": {"eventId": "week", "multiplier": -9}})",
             R"({"type": "QuestComplete", "questId": 1099})",
             R"({"type": "Cheat", "sagaProgress": 2147483647, "items": [], "bundles": []})",
             R"({"type": "GameEventStateCleanUp", "eventTypeStr": "SECRETS"})",
         }) {
        EXPECT_EQ(server.ApplyReceived(*Read(text)), OperationResult::Failure) << text;
        EXPECT_TRUE(player.server == before) << text;
    }
    // Here applying ends in an exception instead of a Failure, and the save must still be
    // unchanged. Read stands in the same statement, so this line alone does not show which of the
    // two threw; the next test does, since it reads outside its try block.
    EXPECT_ANY_THROW(server.ApplyReceived(
        *Read(R"({"type": "SagaLevel", "sagaProgress": 1, "levelCompleteBoosters": {"Anvil": 1}})")));
    EXPECT_TRUE(player.server == before);
}

// The boosters of a won level travel by the names of their tile types, or by their numbers, and come back out as they
// went in. A count out of bounds is refused, and a name that no tile type has throws, whichever comes first by name.
TEST(WireForm, BoosterCountsTravelByNameAndAnUnknownNameIsRefusedWhenApplied) {
    // Applies one level with the given boosters to a new player, so gains do not add up between
    // cases. The answer is the coins gained, "refused" for a returned failure, or the text of the
    // exception, which lets one table of strings cover all three outcomes.
    const auto applied = [](const std::string& boosters) -> std::string {
        SamplePlayer player;
        MetaGameOperationManager server({*player.master, player.server, player.logger}, player.clock);
        const std::unique_ptr<MetaGameOperation> operation =
            Read(R"({"type": "SagaLevel", "sagaProgress": 1, "levelCompleteBoosters": )" + boosters + "}");
        EXPECT_EQ(operation->ToDictionary().At("levelCompleteBoosters").Dump(), Json::Parse(boosters).Dump());
        const int64_t coins = player.server.GetAmount("Coins");
        try {
            if (server.ApplyReceived(*operation) != OperationResult::Success) return "refused";
        } catch (const std::exception& error) {
            return error.what();
        }
        return std::to_string(player.server.GetAmount("Coins") - coins);
    };
    // The coins for the level without boosters. Expected gains are counted from here, so a change
    // to that reward in the sample configuration does not upset the cases.
    const std::string table = applied("{}");
    const auto bonus = [&](int coins) { return std::to_string(std::stoll(table) + coins); };
    const std::string bomb = std::to_string(static_cast<int>(TileType::BoosterBomb));
    // Two bombs add 50 coins. A number and a name for the same tile type are separate keys that
    // both count, so 2 and 2 make 100. Within an entry the count is looked at before the name:
    // Anvil with -1 is refused, with 1 it throws. Between entries the order of names decides:
    // Anvil throws before BoosterBomb's -1 is reached, while BoosterBomb's -1 is refused before
    // Zebra is looked up.
    for (const auto& [boosters, expected] : std::vector<std::pair<std::string, std::string>>{
             {R"({"BoosterBomb": 2})", bonus(50)},
             {R"({")" + bomb + R"(": 2})", bonus(50)},
             {R"({")" + bomb + R"(": 2, "BoosterBomb": 2})", bonus(100)},
             {R"({"BoosterBomb": 1000001})", "refused"},
             {R"({"Anvil": 1})", "Unknown tile type: Anvil"},
             {R"({"Anvil": -1})", "refused"},
             {R"({"Anvil": 1, "BoosterBomb": -1})", "Unknown tile type: Anvil"},
             {R"({"BoosterBomb": -1, "Zebra": 1})", "refused"},
             {R"({"": 1})", "Unknown tile type: "},
         }) {
        EXPECT_EQ(applied(boosters), expected) << boosters;
    }
    // A count of the wrong JSON type already fails in Read, unlike an unknown name, and the
    // message gives the path down to the booster.
    EXPECT_THAT([] { Read(R"({"type": "SagaLevel", "levelCompleteBoosters": {"BoosterBomb": "two"}})"); },
                ThrowsWith("operation: levelCompleteBoosters.BoosterBomb: expected an integer, found a text"));
}

TEST(WireForm, AMultiplierIsNotTakenOnTrust) {
    // Answers with the same multiplier whatever event is asked for, so a differing result for
    // "other" must come from the save, which has a state for "joined" alone.
    struct Server : IEventInfoProvider {
        explicit Server(int multiplier) : inForce(multiplier) {}
        int GetEventTokenMultiplier(const std::string&) const override { return inForce; }
        int inForce;
    };
    const auto master = SampleConfiguration();
    MetaGameLogger logger;
    MetaGameSyncedSaveData save{.gameEventStates = {{"joined"}}};
    // The operation claims 5 each time, and Sanitize replaces it: with 4 in force for a joined
    // event the result is 4, with 0 it is 3, and for an event the save has no state for it is 1.
    for (const auto& [eventId, inForce, expected] : {std::tuple("joined", 0, 3), {"joined", 4, 4}, {"other", 4, 1}}) {
        ZudezIzadProgressOperation win("race", 0, 0, true, {{eventId, 5}});
        const Server server(inForce);
        win.Sanitize({*master, save, logger}, &server);
        EXPECT_EQ(win.FirstAttemptMultiplier(), expected);
    }
}

TEST(Operations, OnlyThoseThatSucceedAreSentAndOneWithoutAKindIsNotApplied) {
    SamplePlayer player;
    MetaGameOperationManager& manager = player.Game().OperationManager();
    // Counted here because setting up the player may already have sent operations.
    const size_t sentBefore = player.sent.size();
    for (const std::string kind : {"None", ""}) {
        SetUserValueOperation unnamed("mood", "grim");
        // Overwrites the kind that the constructor set, leaving an operation that would otherwise
        // succeed, as the last part of this test shows.
        unnamed.type = kind;
        EXPECT_EQ(manager.Apply(unnamed), OperationResult::Failure);
        EXPECT_EQ(player.logger.errors.back(), "Invalid operation type: " + kind);
    }
    // Must stay ahead of the successful operation below, which sets the same key.
    EXPECT_FALSE(player.state.userData.contains("mood"));

    // The kind is valid this time and the failure comes from the missing bundle, yet nothing may
    // be sent either.
    EXPECT_EQ(manager.Apply(ClaimItemBundleOperation("Nowhere")), OperationResult::Failure);
    EXPECT_EQ(player.logger.errors.back(), "Missing item bundle: Nowhere");
    EXPECT_EQ(player.sent.size(), sentBefore);

    EXPECT_EQ(manager.Apply(SetUserValueOperation("mood", "grim")), OperationResult::Success);
    ASSERT_EQ(player.sent.size(), sentBefore + 1);
    EXPECT_EQ(Json::Parse(player.sent.back()).At("type").AsString(), "SetUserValue");
    // The server save has the value too, so the sent operation was also applied there.
    EXPECT_EQ(player.server.userData.at("mood"), "grim");
}

TEST(Operations, ACheatWritesItsSnapshotWithoutEnergyAndCountsTheBoxesAsClaimed) {
    SamplePlayer player;
    // Takes its snapshot from the current state; the lines below change that snapshot and not the
    // player, until Apply writes it.
    CheatOperation cheat(player.state, 0, false, false);
    cheat.sagaProgress = 3;
    cheat.items.push_back({ConsumableType::Energy, 7, 0});
    EXPECT_EQ(player.Game().OperationManager().Apply(cheat), OperationResult::Success);
    EXPECT_EQ(player.state.sagaProgress, 3);
    // For a sagaProgress of 3 the last claimed level becomes 4. The Energy entry of 7 is left out
    // of the state altogether, not stored as zero.
    EXPECT_EQ(player.state.lastClaimedProgressionRewardBoxLevel, 4);
    EXPECT_FALSE(FindBy(*player.state.consumables, &ConsumableState::type, ConsumableType::Energy));
    EXPECT_EQ(player.ClientView(), player.ServerView());
}

TEST(StoredState, TheServerAndThePlayerFileEachHaveTheirOwnNames) {
    const Json synced = ToJsonValue(MetaGameSyncedSaveData{.xpLevel = 2, .bundles = {{.id = "plain"}}});
    // Counts the members written, so one that is added or dropped fails here until the number is
    // changed on purpose.
    EXPECT_EQ(synced.Members().size(), 19u);
    EXPECT_EQ(synced.At("xplevel").AsInteger(), 2);
    EXPECT_TRUE(synced.At("clientVersion").IsNull());
    // A bundle writes its source even when it is None, but leaves out unset members such as
    // sourceId. An unset clientVersion, in contrast, is written as null.
    EXPECT_EQ(synced.At("bundles").Dump(), R"([{"id":"plain","source":"None"}])");

    // The player file spells its names with capitals, unlike the synced save, and may hold null
    // for Secrets and Timers.
    auto file = FromJson<OfflineMetaGameState>(R"({"SagaProgress": 4, "Secrets": null, "Timers": null})");
    EXPECT_EQ(file.sagaProgress, 4);
    EXPECT_EQ(ToJsonValue(file).Members().size(), 32u);
    SamplePlayer host;
    // A game made from such a sparse file must get through an update, and then still count its
    // player as not initialized.
    MetaGame game(file, host.master, host, host.logger, nullptr);
    game.Update();
    EXPECT_FALSE(game.IsPlayerInitialized());
}

TEST(StoredState, ValidationNamesTheFirstDifferenceThatMatters) {
    using Save = MetaGameSyncedSaveData;
    const Save shadow{.activeQuests = {{1001}, {1002}}, .consumables = {{{"Coins", 1}}}, .bundles = {{.id = "box"}}};
    // Each change is made to a fresh copy of the shadow, and a null message means that Validate
    // must accept it. Accepted are quests in another order with another second value, an extra
    // Energy entry, an extra DailyLoginWeekly bundle, and null where the shadow has no
    // consumables. The changes take no captures, which is what lets them be plain function
    // pointers.
    const struct {
        void (*change)(Save&);
        const char* message;
    } cases[] = {
        {[](Save& live) { live.activeQuests = {{1002, 7}, {1001}}; }, nullptr},
        {[](Save& live) { live.consumables->push_back({"Energy", 3}); }, nullptr},
        {[](Save& live) { live.bundles.push_back({.source = Source::DailyLoginWeekly}); }, nullptr},
        {[](Save& live) { live.bundles[0] = FromJson<ItemBundle>(R"({"id": "box", "consumables": null})"); }, nullptr},
        {[](Save& live) { live.activeQuests[1].isCompleted = true; }, "ActiveQuest isCompleted mismatch: 1002"},
        {[](Save& live) { live.secrets.completedQuests = {2901}; }, "Secrets.completedQuests count mismatch"},
        {[](Save& live) { live.consumables->front().amountPaid = 1; }, "Consumables amountPaid mismatch: Coins"},
        {[](Save& live) { live.bundles[0].consumables = {{"Coins", 1}}; }, "Bundles consumables count mismatch: box"},
    };
    for (const auto& [change, message] : cases) {
        Save live = shadow;
        change(live);
        if (message) {
            EXPECT_THAT([&] { shadow.Validate(live); }, ThrowsWith(message));
        } else {
            EXPECT_NO_THROW(shadow.Validate(live));
        }
    }

    // A product bought twice waits as two bundles of its id, one for each purchase.
    const Save twice{.bundles = {{.id = "gems", .sourceId = "first"}, {.id = "gems", .sourceId = "second"}}};
    // If both bundles were matched with the first of their id, "second" would be compared with
    // "first" and even a save against itself would throw.
    EXPECT_NO_THROW(twice.Validate(twice));
    Save other = twice;
    other.bundles[1].sourceId = "third";
    EXPECT_THAT([&] { twice.Validate(other); }, ThrowsWith("Bundles sourceId mismatch: gems"));
}

}  // namespace

}  // namespace quillby::test
