#include <gmock/gmock.h>

#include <optional>
#include <thread>

#include "shared/board/arena.h"

namespace quillby::test {
namespace {

using rules::Arena;

// Writes into the log when it is made and when it goes.
struct Logged {
    Logged(std::vector<int>& log, int number) : log(&log), number(number) { log.push_back(number); }
    // The arena never moves what it holds; a moved-from object would not write again.
    Logged(Logged&& other) noexcept : log(other.log), number(std::exchange(other.number, 0)) {}
    ~Logged() {
        if (number) log->push_back(-number);
    }

    std::vector<int>* log;
    int number;
};

// Enough objects for several chunks, so that a later arena is given the memory of an earlier one.
constexpr int COUNT = 300;

TEST(Arena, KeepsObjectsInPlaceAndDestroysThemOnceInOrderWhenItGoes) {
    for (int round = 0; round < 2; ++round) {
        std::vector<int> log;
        {
            Arena<Logged> moved;
            std::vector<Logged*> objects;
            for (int i = 1; i <= COUNT; ++i) objects.push_back(moved.New(log, i));
            Arena<Logged> arena(std::move(moved));
            for (int i = 1; i <= COUNT; ++i) {
                ASSERT_EQ(objects[i - 1]->number, i) << "round " << round;
            }
            EXPECT_EQ(static_cast<int>(log.size()), COUNT) << "round " << round;
        }
        std::vector<int> expected;
        for (int i = 1; i <= COUNT; ++i) expected.push_back(i);
        for (int i = 1; i <= COUNT; ++i) expected.push_back(-i);
        EXPECT_EQ(log, expected) << "round " << round;
    }
}

TEST(Arena, DestroysWhatItHeldWhenAnotherIsMovedIntoIt) {
    std::vector<int> log;
    Arena<Logged> arena;
    arena.New(log, 1);
    Arena<Logged> other;
    other.New(log, 2);
    arena = std::move(other);
    EXPECT_THAT(log, testing::ElementsAre(1, 2, -1));
    arena.New(log, 3);
    arena = Arena<Logged>();
    EXPECT_THAT(log, testing::ElementsAre(1, 2, -1, 3, -2, -3));
}

// Made before the thread's stock of spare memory, the arena goes after it when the thread ends; by then the stock
// holds memory, which a late arena must not write into.
TEST(Arena, OutlivesTheStockOfItsThread) {
    std::vector<int> log;
    std::thread([&log] {
        thread_local std::optional<Arena<Logged>> late;
        late.emplace();
        {
            Arena<Logged> early;
            early.New(log, 1);
        }
        late->New(log, 2);
    }).join();
    EXPECT_THAT(log, testing::ElementsAre(1, -1, 2, -2));
}

}  // namespace
}  // namespace quillby::test
