#pragma once

// The list operations of the rules. Their exact steps are behaviour: a replay must sort, shuffle and draw alike.

#include <algorithm>
#include <bit>
#include <climits>
#include <concepts>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

#include "shared/config/board/game_random.h"

namespace quillby {

template <class List>
constexpr int Count(const List& list) {
    return static_cast<int>(std::size(list));
}

template <class List, class Item>
    requires(!std::convertible_to<List, std::string_view>)
bool Contains(const List& list, const Item& item) {
    return std::find(std::begin(list), std::end(list), item) != std::end(list);
}

// The position of the first equal element, or -1.
template <class List, class Item>
int IndexOf(const List& list, const Item& item) {
    const auto found = std::find(std::begin(list), std::end(list), item);
    return found == std::end(list) ? -1 : static_cast<int>(found - std::begin(list));
}

// Removes the first equal element and keeps the order of the rest. False when there is none.
template <class T, class Item>
bool Remove(std::vector<T>& list, const Item& item) {
    const auto found = std::find(list.begin(), list.end(), item);
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}

template <class T, class Item>
bool RemoveLast(std::vector<T>& list, const Item& item) {
    const auto found = std::find(list.rbegin(), list.rend(), item);
    if (found == list.rend()) return false;
    list.erase(std::next(found).base());
    return true;
}

// Makes one draw fewer than the list has elements.
template <class T>
void Shuffle(std::vector<T>& list, GameRandom& random) {
    const int count = Count(list);
    for (int i = 0; i + 1 < count; ++i) std::swap(list[i], list[random.Range(i, count)]);
}

// Draws below the sum of the weights, even when that is 0, and returns the first entry whose running sum exceeds the
// draw; null when none does. `weightOf` is a member pointer or a function, and is asked twice for an entry.
template <class List, class WeightOf>
auto PickWeighted(const List& entries, GameRandom& random, WeightOf weightOf) -> decltype(&*std::begin(entries)) {
    std::int64_t total = 0;
    for (const auto& entry : entries) total += std::invoke(weightOf, entry);
    std::int64_t draw = random.Range(0, static_cast<int>(std::clamp<std::int64_t>(total, INT_MIN, INT_MAX)));
    for (const auto& entry : entries) {
        draw -= std::invoke(weightOf, entry);
        if (draw < 0) return &entry;
    }
    return nullptr;
}

namespace detail {

// Quicksort on a median of three, insertion sort for short runs, and heapsort once the depth budget is spent.
template <class T, class Compare>
class IntroSort {
public:
    IntroSort(std::vector<T>& items, Compare& compare) : m_items(items), m_compare(compare) {}

    void Sort(int low, int high, int depth) {
        while (high > low) {
            if (high - low < SHORT_RUN) return SortShortRun(low, high);
            if (depth == 0) return HeapSort(low, high);
            --depth;
            const int pivot = Partition(low, high);
            Sort(pivot + 1, high, depth);
            high = pivot - 1;
        }
    }

private:
    static constexpr int SHORT_RUN = 16;

    void Swap(int i, int j) {
        if (i != j) std::swap(m_items[i], m_items[j]);
    }

    void SwapIfGreater(int i, int j) {
        if (i != j && m_compare(m_items[i], m_items[j]) > 0) Swap(i, j);
    }

    void SortShortRun(int low, int high) {
        if (high - low > 2) return InsertionSort(low, high);
        SwapIfGreater(low, high - 1);
        SwapIfGreater(low, high);
        if (high - low == 2) SwapIfGreater(high - 1, high);
    }

    void InsertionSort(int low, int high) {
        for (int i = low; i < high; ++i) {
            T item = std::move(m_items[i + 1]);
            int j = i;
            for (; j >= low && m_compare(item, m_items[j]) < 0; --j) m_items[j + 1] = std::move(m_items[j]);
            m_items[j + 1] = std::move(item);
        }
    }

    // Only an inconsistent comparer lets a partition scan leave the list.
    const T& Scanned(int index) const {
        DebugUtil::AssertTrue(index >= 0 && index < Count(m_items), "Inconsistent sort order");
        return m_items[index];
    }

    int Partition(int low, int high) {
        const int middle = low + (high - low) / 2;
        SwapIfGreater(low, middle);
        SwapIfGreater(low, high);
        SwapIfGreater(middle, high);
        const T pivot = m_items[middle];
        Swap(middle, high - 1);
        int left = low;
        int right = high - 1;
        while (left < right) {
            while (m_compare(Scanned(++left), pivot) < 0) {
            }
            while (m_compare(pivot, Scanned(--right)) < 0) {
            }
            if (left < right) Swap(left, right);
        }
        Swap(left, high - 1);
        return left;
    }

    void HeapSort(int low, int high) {
        const int size = high - low + 1;
        for (int node = size / 2; node >= 1; --node) SiftDown(low, node, size);
        for (int last = size; last >= 2; --last) {
            Swap(low, low + last - 1);
            SiftDown(low, 1, last - 1);
        }
    }

    // Heap nodes are numbered from 1, starting at `low`.
    void SiftDown(int low, int node, int size) {
        const auto at = [&](int number) -> T& { return m_items[low + number - 1]; };
        T item = std::move(at(node));
        while (node <= size / 2) {
            int child = 2 * node;
            if (child < size && m_compare(at(child), at(child + 1)) < 0) ++child;
            if (m_compare(item, at(child)) >= 0) break;
            at(node) = std::move(at(child));
            node = child;
        }
        at(node) = std::move(item);
    }

    std::vector<T>& m_items;
    Compare& m_compare;
};

}  // namespace detail

// Sorts by a comparer that answers a negative number, 0 or a positive number. It is not stable, and the order that it
// leaves ties in decides matches, so the rules use no other sort.
template <class T, class Compare>
void Sort(std::vector<T>& list, Compare compare) {
    const int depth = 2 * static_cast<int>(std::bit_width(list.size()));
    detail::IntroSort<T, Compare>(list, compare).Sort(0, Count(list) - 1, depth);
}

}  // namespace quillby
