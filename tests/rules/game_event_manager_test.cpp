#include <gmock/gmock.h>

#include "shared/rules/game_event_manager.h"

namespace quillby::test {
namespace {

using namespace rules;
using namespace testing;

struct Listener final : IEventListener {
    explicit Listener(std::function<void()> action) : action(std::move(action)) {}
    void OnEvent(const Event&) override { action(); }

    std::function<void()> action;
};

TEST(GameEventManager, ChangesOfListenersCountFromTheNextDispatch) {
    GameEventManager bus;
    std::string calls;
    Listener removed([&] { calls += 'r'; });
    Listener added([&] { calls += 'a'; });
    Listener first([&] {
        calls += 'f';
        bus.UnregisterEventCallback(EventType::Update, &removed);
        bus.RegisterEventCallback(EventType::Update, &added);
    });
    bus.RegisterEventCallback(EventType::Update, &first);
    bus.RegisterEventCallback(EventType::Update, &removed);

    for (int round = 0; round < 3; ++round) bus.Fire(EventType::Update);
    EXPECT_EQ(calls, "frfafa");
}

TEST(GameEventManager, KeepsAListenerOnceAndIgnoresOneItNeverHad) {
    GameEventManager bus;
    int calls = 0;
    Listener twice([&] { ++calls; });
    Listener stranger([] {});
    bus.RegisterEventCallback(EventType::Update, &twice);
    bus.RegisterEventCallback(EventType::Update, &twice);
    bus.UnregisterEventCallback(EventType::Update, &stranger);

    bus.Fire(EventType::Update);
    EXPECT_EQ(calls, 1);
    bus.UnregisterEventCallback(EventType::Update, &twice);
    bus.Fire(EventType::Update);
    EXPECT_EQ(calls, 1);
}

TEST(GameEventManager, NestedDispatchesRunDepthFirst) {
    GameEventManager bus;
    std::string calls;
    Listener inner([&] { calls += 'i'; });
    Listener outer([&] { bus.Fire(EventType::Flipped); });
    Listener last([&] { calls += 'l'; });
    bus.RegisterEventCallback(EventType::Flipped, &inner);
    bus.RegisterEventCallback(EventType::Update, &outer);
    bus.RegisterEventCallback(EventType::Update, &last);

    bus.Fire(EventType::Update);
    EXPECT_EQ(calls, "il");
}

}  // namespace
}  // namespace quillby::test
