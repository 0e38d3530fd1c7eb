/*
 * Checks that callbacks and signals cope with listeners that die, change the list or throw while a
 * call is under way. Callbacks are called again after their object is gone, to show that the call
 * then does nothing. Signals are fired more than once, so that the first call shows who was
 * listening when it began and the next one shows the changed list.
 */
#include "engine/scene/callback.h"

#include <gtest/gtest.h>

#include "base/log.h"
#include "engine/application.h"
#include "engine/log_messages.h"

namespace quillby::engine {
namespace {

struct Counter : Object {
    void Add(int amount) { total += amount; }
    void Subtract(int amount) { total -= amount; }

    int total = 0;
};

TEST(Callbacks, CompareByObjectAndMethodAndEndWithTheObject) {
    Counter other;
    auto counter = std::make_unique<Counter>();
    const Callback<int> add = {counter.get(), &Counter::Add};
    EXPECT_TRUE(add == Callback<int>(Ref(counter.get()), &Counter::Add));
    EXPECT_FALSE(add == Callback<int>(counter.get(), &Counter::Subtract));
    EXPECT_FALSE(add == Callback<int>(&other, &Counter::Add));

    const Callback<int> closure = {counter.get(), [&](int amount) { other.Add(amount); }};
    closure(1);
    // The closure adds to other, which lives on, so only the end of counter can keep the 10 out
    // and leave the total at 1.
    counter.reset();
    closure(10);
    add(10);
    EXPECT_EQ(other.total, 1);
    EXPECT_FALSE(add);
}

TEST(Signals, ReachThoseWhoListenedWhenTheCallBegan) {
    Counter leaving, joining;
    auto doomed = std::make_unique<Counter>();
    auto signal = std::make_unique<Signal<int>>();
    *signal += [&](int) {
        // This closure was added first and so runs before the rest: leaving still gets the 1 but
        // not the 10, joining gets the 10 but not the 1.
        signal->Remove(&leaving, &Counter::Add);
        signal->Add(&joining, &Counter::Add);
        doomed.reset();
    };
    signal->Add(&leaving, &Counter::Add);
    signal->Add(doomed.get(), &Counter::Add);
    (*signal)(1);
    (*signal)(10);
    EXPECT_EQ(leaving.total, 1);
    EXPECT_EQ(joining.total, 10);

    signal->Clear();
    *signal += [&](int) { signal.reset(); };
    // Comes after the closure that destroys the signal, and still has to get its 100: 1 + 100 =
    // 101.
    signal->Add(&leaving, &Counter::Add);
    (*signal)(100);
    EXPECT_EQ(leaving.total, 101) << "a signal may be destroyed while it fires";
}

// A listener to the log that throws does not leave it silent for the rest of the run.
TEST(LogMessages, GoOnReachingTheirListenersAfterOneThrew) {
    const Application application;
    std::vector<std::string> heard;
    Object listener;
    LogMessages::Received().Add(&listener, [&](const LogMessage& message) {
        heard.push_back(message.message);
        if (message.message == "first") throw std::runtime_error("the listener failed");
    });
    try {
        Log::Warning("first");
    } catch (const std::runtime_error&) {
    }
    Log::Warning("second");
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
}

}  // namespace
}  // namespace quillby::engine
