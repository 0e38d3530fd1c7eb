#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "shared/config/board/lists.h"

namespace quillby {

// The first element of `items` whose `member` equals `key`, or null.
template <class Items, class Member, class Key>
auto* FindBy(Items& items, Member member, const Key& key) {
    const auto found = std::ranges::find(items, key, member);
    return found == std::ranges::end(items) ? nullptr : &*found;
}

// What a lookup found, in a form that outlives changes to the list.
template <class T>
std::optional<T> CopyOf(const T* found) {
    return found ? std::optional<T>(*found) : std::nullopt;
}

// Removes the first such element. False when there is none.
template <class T, class Member, class Key>
bool RemoveFirstBy(std::vector<T>& items, Member member, const Key& key) {
    const auto found = std::ranges::find(items, key, member);
    if (found == items.end()) return false;
    items.erase(found);
    return true;
}

// Removes the last such element and hands it over.
template <class T, class Member, class Key>
std::optional<T> TakeLastBy(std::vector<T>& items, Member member, const Key& key) {
    const auto found = std::ranges::find(items.rbegin(), items.rend(), key, member);
    if (found == items.rend()) return std::nullopt;
    T taken = std::move(*found);
    items.erase(std::next(found).base());
    return taken;
}

// The element at `index`, or null when the index lies outside `items`.
template <class Items>
auto* ElementAt(Items& items, int64_t index) {
    return index >= 0 && index < std::ssize(items) ? &items[static_cast<size_t>(index)] : nullptr;
}

// The element at `index`, the first or the last one standing in for those outside; null only when there are none.
template <class Items>
auto* NearestElement(Items& items, int64_t index) {
    return ElementAt(items, std::min<int64_t>(std::max<int64_t>(index, 0), std::ssize(items) - 1));
}

}  // namespace quillby
