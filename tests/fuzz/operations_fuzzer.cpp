// Plays the game server to a hostile client. The input is a list of operations, each a sample of one kind with some
// of its members overwritten or dropped, or raw text. Whatever comes must end in a result or an exception, and leave a
// state that can be stored and read back.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>

#include "shared/meta/operations/operation_manager.h"
#include "shared/meta/steps/login_bonuses.h"
#include "tests/support/meta/sample_configuration.h"
#include "tests/support/meta/sample_operations.h"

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

void Serve(FuzzedDataProvider& input) {
    static const auto master = SampleConfiguration([](MasterConfiguration& config) {
        config.clientConfig.useSecretsEocLoop = config.clientConfig.secretsLeaderboardAlwaysUnlocked = true;
    });
    MetaGameLogger logger;
    MetaGameSyncedSaveData save;
    MetaGameOperationManager manager({*master, save, logger}, SystemClock());
    for (int count = 0; count < MAX_OPERATIONS && input.remaining_bytes() > 0; ++count) {
        try {
            manager.ApplyReceived(*MetaGameOperation::FromDictionary(Json::Parse(MakeOperation(input))));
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
