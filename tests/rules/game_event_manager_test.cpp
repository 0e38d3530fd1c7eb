/*
 * Pins down the order in which GameEventManager calls its listeners, above all when a listener
 * changes the list or fires another event during a dispatch. Most listeners append a letter to a
 * string, so that string records who was called and when. Registration takes plain pointers, and
 * the tests own the listeners.
 */
#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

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
        // The removed listener is still called in the running dispatch, so it has to stay alive
        // until that dispatch ends.
        bus.UnregisterEventCallback(EventType::Update, &removed);
        bus.RegisterEventCallback(EventType::Update, &added);
    });
    bus.RegisterEventCallback(EventType::Update, &first);
    bus.RegisterEventCallback(EventType::Update, &removed);

    for (int round = 0; round < 3; ++round) bus.Fire(EventType::Update);
    // Round one calls f and r, although f has just removed r and added a. Later rounds call f and
    // a; repeating both changes has no effect.
    EXPECT_EQ(calls, "frfafa");
}

// However many listen, a dispatch calls those that were there when it began, in order.
TEST(GameEventManager, ChangesOfAnyNumberOfListenersCountFromTheNextDispatch) {
    for (const int count : {2, 8, 9, 20}) {
        GameEventManager bus;
        std::string calls;
        std::vector<std::unique_ptr<Listener>> others;
        Listener added([&] { calls += '+'; });
        // Captures the list by reference, because it is filled only after this listener is made.
        Listener first([&] {
            calls += 'f';
            for (const auto& other : others) bus.UnregisterEventCallback(EventType::Update, other.get());
            bus.RegisterEventCallback(EventType::Update, &added);
        });
        bus.RegisterEventCallback(EventType::Update, &first);
        for (int i = 1; i < count; ++i) {
            // The index is captured by value, since the listener outlives the loop pass that made
            // it.
            others.push_back(std::make_unique<Listener>([&calls, i] { calls += static_cast<char>('a' + i % 26); }));
            bus.RegisterEventCallback(EventType::Update, others.back().get());
        }

        std::string expected = "f";
        for (int i = 1; i < count; ++i) expected += static_cast<char>('a' + i % 26);
        bus.Fire(EventType::Update);
        bus.Fire(EventType::Update);
        // With two listeners the first dispatch gives "fb" and the second "f+", together "fbf+".
        EXPECT_EQ(calls, expected + "f+") << count << " listeners";
    }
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
    // One removal is enough after two registrations, because the second registration added
    // nothing.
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
    // Were the inner event queued until the outer dispatch had ended, this would read "li".
    EXPECT_EQ(calls, "il");
}

}  // namespace
}  // namespace quillby::test
