// What replays rest on: the generator, the hash, and the orders that the containers keep.

#include <gmock/gmock.h>

#include <numeric>

#include "shared/config/board/activation_queue.h"
#include "shared/config/board/fnv_hash32.h"
#include "shared/config/board/lists.h"
#include "shared/config/board/slot_map.h"

namespace quillby {
namespace {

using testing::ElementsAre;
using testing::ThrowsMessage;

// Gives 0 to count - 1 in order, so each element is also its starting index and a rearranged list
// shows directly which element went where.
std::vector<int> Numbers(int count) {
    std::vector<int> numbers(count);
    std::iota(numbers.begin(), numbers.end(), 0);
    return numbers;
}

TEST(GameRandom, GivesTheSameDrawsForASeed) {
    const struct {
        int seed;
        std::vector<int> draws;
    } cases[] = {
        {1, {41, 18467, 6334, 26500, 19169}},
        {0, {38, 7719, 21238, 2437, 8855}},
        {-1, {35, 29739, 3374, 11141, 31308}},
        {INT_MIN, {38, 7719, 21238}},  // The top bit of a seed never reaches a draw.
    };
    for (const auto& [seed, draws] : cases) {
        GameRandom random(seed);
        // The seed is kept as given until the first draw, even a negative one; the state left
        // after drawing is not negative.
        EXPECT_EQ(random.GetSeed(), seed);
        for (const int draw : draws) EXPECT_EQ(random.Next(), draw) << seed;
        EXPECT_GE(random.GetSeed(), 0) << seed;
    }
}

TEST(GameRandom, MapsADrawOntoARangeByItsRemainder) {
    GameRandom random(1);
    std::vector<int> draws;
    for (int i = 0; i < 5; ++i) draws.push_back(random.Range(0, 10));
    EXPECT_THAT(draws, ElementsAre(1, 7, 4, 0, 9));
}

// An empty range still uses up one draw, taking the state from 1 to 2745024 (shifted right by 16
// bits, that is the 41 of the table above), while a refused range uses none. So Range(-3, 3) gets
// the second draw: 18467 % 6 is 5, and -3 + 5 is 2. A range may span 32767 but not 32768.
TEST(GameRandom, DrawsForAnEmptyRangeButNotForABadOne) {
    GameRandom random(1);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.GetSeed(), 2745024);
    EXPECT_THAT([&] { random.Range(10, 3); }, ThrowsMessage<RulesError>("Random min max error: 10,3"));
    EXPECT_THROW(random.Range(0, 32768), RulesError);
    EXPECT_THROW(random.Range(INT_MIN, INT_MAX), RulesError);
    EXPECT_EQ(random.Range(-3, 3), 2);
    EXPECT_EQ(random.Range(0, 32767), 6334);
}

TEST(FNVHash32, FoldsBytesLowestFirst) {
    FNVHash32 hash;
    EXPECT_EQ(hash.Value(), -2128831035);
    // Resets after reading, so that each value below is the hash of one input alone.
    const auto take = [&] {
        const int value = hash.Value();
        hash.ResetState();
        return value;
    };
    hash.InputInt(0);
    EXPECT_EQ(take(), 0x4B95F515);
    hash.InputLong(0x0102030405060708);
    EXPECT_EQ(take(), static_cast<int>(0xB37EF675));
    hash.InputLong(-1);
    EXPECT_EQ(take(), 0x6CAE0A5D);
    hash.InputString("abc");
    EXPECT_EQ(take(), 0x1A47E90B);
    hash.InputString("\xC3\xA9");
    EXPECT_EQ(take(), 0x1E9DE8C1);
    hash.InputInt(1);
    EXPECT_EQ(take(), -76958204);
    hash.InputLong(1);
    EXPECT_EQ(take(), 0x3E801244);
}

// Ties do not keep their first order: with ranks 1, 1, 0 the items 0, 1, 2 come out as 2, 1, 0,
// where std::stable_sort would give 2, 0, 1. The lists pin the exact place of each tie, so another
// sorting algorithm would break them even if it sorts correctly.
TEST(Sort, LeavesTiesInAFixedOrder) {
    const struct {
        std::function<int(int)> rank;
        std::vector<int> order;
    } cases[] = {
        {[](int item) { return item == 2 ? 0 : 1; }, {2, 1, 0}},
        {[](int) { return 0; }, {0, 14, 13, 12, 11, 10, 9, 15, 8, 6, 5, 4, 3, 2, 1, 7, 16}},
        {[](int item) { return item % 2; }, {0, 14, 12, 10, 6, 8, 4, 2, 16, 7, 15, 9, 3, 11, 13, 1, 5}},
        {[](int item) { return item % 3; },
         {0, 36, 33, 30, 27, 24, 21, 18, 15, 12, 39, 9,  3,  6,  25, 37, 1,  34, 31, 28,
          4, 10, 19, 16, 13, 7,  22, 14, 35, 8,  2,  32, 23, 29, 38, 26, 20, 5,  17, 11}},
    };
    for (const auto& [rank, order] : cases) {
        std::vector<int> items = Numbers(Count(order));
        Sort(items, [&](int a, int b) { return rank(a) - rank(b); });
        EXPECT_EQ(items, order);
    }
}

struct Adversary {
    std::vector<int> items;
    std::vector<int> ranks;
    int comparisons = 0;
};

// Sorts 0..count-1 by a comparer that fixes an item's rank as late as it can, so that every pivot is a bad one and
// heapsort has to finish.
Adversary SortAgainstAdversary(int count) {
    // One more than the highest rank that can be given out, so an undecided item compares above
    // each decided one.
    const int undecided = count;
    Adversary result{Numbers(count), std::vector<int>(count, undecided)};
    std::vector<int>& ranks = result.ranks;
    int decided = 0;
    int likelyPivot = 0;
    Sort(result.items, [&](int a, int b) {
        ++result.comparisons;
        // When neither item has a rank, one gets the lowest rank still free, by preference the
        // suspected pivot, which leaves little below it. If 0 is compared with 1 first, 0 gets
        // rank 0, 1 becomes the suspect, and the result is 0 - count.
        if (ranks[a] == undecided && ranks[b] == undecided) ranks[a == likelyPivot ? a : b] = decided++;
        if (ranks[a] == undecided || ranks[b] == undecided) likelyPivot = ranks[a] == undecided ? a : b;
        return ranks[a] - ranks[b];
    });
    return result;
}

TEST(Sort, SortsTheWorstInputQuickly) {
    constexpr int COUNT = 1000;
    const auto [items, ranks, comparisons] = SortAgainstAdversary(COUNT);
    EXPECT_TRUE(std::ranges::is_sorted(items, {}, [&](int item) { return ranks[item]; }));
    // Sorted ranks alone would not show an item that was lost or doubled.
    EXPECT_TRUE(std::ranges::is_permutation(items, Numbers(COUNT)));
    // A sort that went quadratic would need about 1000 * 999 / 2 = 499500 comparisons, far over
    // the 50000 allowed.
    EXPECT_LT(comparisons, 50 * COUNT);
}

// Every comparison of the adversary changes what later ones answer, so this order pins each step of partitioning,
// heapsort and insertion sort.
TEST(Sort, FinishesWithHeapsortInAFixedOrder) {
    EXPECT_THAT(SortAgainstAdversary(60).items,
                ElementsAre(0, 59, 30, 29, 31, 2, 32, 4, 33, 6, 34, 8, 35, 10, 36, 12, 37, 14, 38, 16, 39, 18, 40, 20,
                            22, 23, 57, 56, 55, 54, 53, 52, 51, 50, 49, 48, 47, 46, 45, 44, 43, 42, 41, 21, 19, 17, 15,
                            13, 11, 9, 7, 5, 3, 1, 58, 28, 27, 25, 26, 24));
}

TEST(Sort, FailsOnAnInconsistentOrder) {
    std::vector<int> items = Numbers(20);
    EXPECT_THROW(Sort(items, [](int, int) { return -1; }), RulesError);
}

// Each place in turn swaps with one drawn from itself to the end. For three items 41 % 3 is 2,
// giving 2, 1, 0; then 1 + 18467 % 2 is 2, giving 2, 0, 1. A lone item costs no draw.
TEST(Shuffle, DrawsOnceForAllButTheLastElement) {
    for (const std::vector<int>& order : {std::vector{2, 0, 1}, {1, 3, 2, 0}, {0}}) {
        GameRandom random(1);
        std::vector<int> items = Numbers(Count(order));
        Shuffle(items, random);
        EXPECT_EQ(items, order);
        EXPECT_EQ(random.GetSeed() == 1, order.size() == 1);
    }
}

TEST(PickWeighted, DrawsEvenWhenNothingCanBePicked) {
    GameRandom random(1);
    const std::vector weights{0, 41, 59};  // The first draw is 41.
    // The weight 0 covers no draw, 41 covers 0 to 40 and 59 covers 41 to 99, so 41 falls to the
    // third. The result points into weights, which must outlive it.
    EXPECT_EQ(PickWeighted(weights, random, std::identity{}), &weights[2]);
    EXPECT_EQ(PickWeighted(std::vector{0, 0}, random, std::identity{}), nullptr);
    EXPECT_EQ(random.Next(), 6334);
}

TEST(SlotMap, ReusesThePlaceFreedLast) {
    SlotMap<char, int> map;
    for (const char key : std::string("abcd")) map[key] = key;
    map.Remove('a');
    map.Remove('c');
    // x takes the place of c, which was freed last, and y that of a; b is still there and keeps
    // its place, and z goes to the end. Iteration follows places, not the order of insertion.
    for (const char key : std::string("xybz")) map[key] = key;
    std::string keys;
    for (const auto& [key, value] : map) keys += key;
    EXPECT_EQ(keys, "ybxdz");
    EXPECT_EQ(map.Find('c'), nullptr);
}

TEST(ActivationQueue, SpacesOutItemsBehindAReadyOne) {
    struct Item {
        int DeferActivationBy() const { return 2; }
    } first, second, third, fourth;
    ActivationQueue<Item> queue;
    for (Item* item : {&first, &second, &third, &fourth}) queue.Add(item);
    EXPECT_THAT(queue.GetActivatables(), ElementsAre(&first));
    queue.Remove(&first);
    EXPECT_EQ(queue.First(), &second);
    queue.Step(3);
    EXPECT_THAT(queue.GetActivatables(), ElementsAre(&second));
    queue.Step(6);
    // This is not the order of adding. It is that of a heap in an array, where removing first puts
    // the last item, fourth, on top, from where it sinks below second.
    EXPECT_THAT(queue.GetActivatables(), ElementsAre(&second, &fourth, &third));
}

}  // namespace
}  // namespace quillby
