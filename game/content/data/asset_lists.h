#pragma once

#include <algorithm>
#include <functional>
#include <ranges>
#include <vector>

#include "game/prelude.h"

// Authored lists of assets may have empty entries. These pass over them.
namespace quillby::game {

template <class Assets>
auto Present(const Assets& assets) {
    return assets | std::views::filter([](const auto& asset) { return static_cast<bool>(asset); });
}

template <class Assets>
bool AreAllPresent(const Assets& assets) {
    return std::ranges::all_of(assets, [](const auto& asset) { return static_cast<bool>(asset); });
}

// The first of which `keyOf` gives that key, or null.
template <class Assets, class KeyOf, class Key>
std::ranges::range_value_t<Assets> FindAsset(const Assets& assets, KeyOf keyOf, const Key& key) {
    for (const auto& asset : Present(assets)) {
        if (std::invoke(keyOf, *asset) == key) return asset;
    }
    return nullptr;
}

// The asset that a map holds under the key, or null.
template <class Map, class Key>
typename Map::mapped_type FindRef(const Map& map, const Key& key) {
    const auto found = map.find(key);
    return found != map.end() ? found->second : nullptr;
}

// What `build` makes of each.
template <class T, class Build>
auto BuildAll(const std::vector<Ref<T>>& assets, Build build) {
    std::vector<std::remove_cvref_t<std::invoke_result_t<Build, T&>>> records;
    for (const Ref<T>& asset : Present(assets)) records.push_back(std::invoke(build, *asset));
    return records;
}

}  // namespace quillby::game
