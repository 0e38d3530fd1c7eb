// Plays the game server to a hostile client. The input picks a player to begin from, then a list of operations, each a
// sample of one kind with some of its members overwritten or dropped, or raw text. Whatever comes must end in a result
// or an exception, and leave a state that can be stored and read back. An operation that fails leaves the state as it
// was, but for the claim of an event's reward, which ends the event's state whatever becomes of the claim.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "shared/meta/operations/event_operations.h"
#include "shared/meta/operations/operation_manager.h"
#include "shared/meta/steps/login_bonuses.h"
#include "tests/support/meta/mock_events.h"
#include "tests/support/meta/sample_configuration.h"
#include "tests/support/meta/sample_operations.h"
#include "tests/support/meta/sample_player.h"

namespace quillby::test {
namespace {

using namespace meta;

constexpr int MAX_OPERATIONS = 24;

Json MakeValue(FuzzedDataProvider& input) {
    switch (input.ConsumeIntegralInRange(0, 7)) {
        case 0: return input.ConsumeIntegral<int64_t>();
        case 1: return input.ConsumeIntegral<int>();
        case 2: return input.ConsumeIntegralInRange(-1, 40);
        case 3:
            return StoryId::MakeId(input.PickValueInArray({0, 1, 2, 4, 7}), input.PickValueInArray({0, 900, 990})) +
                   input.ConsumeIntegralInRange(0, 14);
        case 4: return input.ConsumeBool();
        case 5:
            return input.PickValueInArray(
                {"Coins", "Energy", "Purse", "Stars", "SecretToken", "event", "gift", "SecretsLeaderboard"});
        case 6: return input.ConsumeRandomLengthString(24);
        default: return nullptr;
    }
}

void Tamper(Json& value, FuzzedDataProvider& input) {
    if (value.IsObject() && !value.Members().empty()) {
        std::vector<Json::Member>& members = value.Members();
        const auto member = members.begin() + input.ConsumeIntegralInRange<ptrdiff_t>(0, std::ssize(members) - 1);
        if (input.ConsumeIntegralInRange(0, 7) != 7) return Tamper(member->value, input);
        members.erase(member);
    } else if (value.IsArray() && !value.Items().empty()) {
        Tamper(value.Items()[input.ConsumeIntegralInRange<size_t>(0, value.Items().size() - 1)], input);
    } else {
        value = MakeValue(input);
    }
}

std::string MakeOperation(FuzzedDataProvider& input) {
    static const std::vector<Json> samples = ToJsonValue(SampleOperations()).Items();
    const auto kind = input.ConsumeIntegralInRange<size_t>(0, samples.size());
    if (kind == samples.size()) return input.ConsumeRandomLengthString();
    Json operation = samples[kind];
    for (int changes = input.ConsumeIntegralInRange(0, 4); changes > 0; --changes) Tamper(operation, input);
    return operation.Dump();
}

const std::shared_ptr<const MasterConfiguration>& Master() {
    static const std::shared_ptr<const MasterConfiguration> master =
        SampleConfiguration([](MasterConfiguration& config) {
            config.clientConfig.useSecretsEocLoop = config.clientConfig.secretsLeaderboardAlwaysUnlocked = true;
        });
    return master;
}

// A blank save, a new player's, and one in the second case with the week of Secrets of the samples under way.
const std::vector<MetaGameSyncedSaveData>& StartingSaves() {
    static const std::vector<MetaGameSyncedSaveData> saves = [] {
        const SamplePlayer newcomer(Master());
        SamplePlayer seasoned(Master(), 7);
        for (int step = 0; step < 30; ++step) seasoned.AdvanceStory();
        seasoned.events.secretsEvents = {
            MockSecretsEvent(seasoned.clock.UtcNow(), {.playerTag = "me", .maxSecret = 2, .id = "event"})};
        seasoned.events.secretsEvents.front().levelThreshold = 1;
        seasoned.AnnounceEvents();
        for (int step = 0; step < 4; ++step) seasoned.AdvanceSecrets();
        // Otherwise the samples would change so that most operations find nothing to work on.
        if (seasoned.server.sagaProgress < 10 || seasoned.server.gameEventStates.empty()) std::abort();
        return std::vector{MetaGameSyncedSaveData(), newcomer.server, seasoned.server};
    }();
    return saves;
}

void Serve(FuzzedDataProvider& input) {
    MetaGameLogger logger;
    const std::vector<MetaGameSyncedSaveData>& saves = StartingSaves();
    MetaGameSyncedSaveData save = saves[input.ConsumeIntegralInRange<size_t>(0, saves.size() - 1)];
    MetaGameOperationManager manager({*Master(), save, logger}, SystemClock());
    for (int count = 0; count < MAX_OPERATIONS && input.remaining_bytes() > 0; ++count) {
        try {
            const auto operation = MetaGameOperation::FromDictionary(Json::Parse(MakeOperation(input)));
            const MetaGameSyncedSaveData before = save;
            const bool endsEvent = dynamic_cast<const ClaimEventRewardOperation*>(operation.get()) != nullptr;
            if (manager.ApplyReceived(*operation) == OperationResult::Failure && !endsEvent && save != before) {
                std::fputs(operation->ToDictionary().Dump().c_str(), stderr);
                std::abort();
            }
        } catch (const std::exception&) {
            // A server answers with an error and goes on.
        }
    }
    GameServerLogic::OnBeforeOperationsApplied(manager.Context(), 1'900'000'000'000);
    if (FromJson<MetaGameSyncedSaveData>(ToJson(save)) != save) std::abort();
}

}  // namespace
}  // namespace quillby::test

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    quillby::test::Serve(input);
    return 0;
}
