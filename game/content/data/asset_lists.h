#pragma once

#include <functional>
#include <iterator>
#include <type_traits>
#include <vector>

#include "game/prelude.h"

// Authored lists of assets may have empty entries. These pass over them.
namespace quillby::game {

// The entries of a list that are set, for a range-for. Plain iterators rather than a filtering view, whose templates
// cost each list's type far more to compile than the loop itself.
template <class Iterator>
class PresentAssets {
public:
    class iterator {
    public:
        iterator(Iterator at, Iterator end) : m_at(at), m_end(end) { SkipEmpty(); }
        decltype(auto) operator*() const { return *m_at; }
        iterator& operator++() {
            ++m_at;
            SkipEmpty();
            return *this;
        }
        bool operator==(const iterator& other) const { return m_at == other.m_at; }

    private:
        void SkipEmpty() {
            while (m_at != m_end && !static_cast<bool>(*m_at)) ++m_at;
        }

        Iterator m_at;
        Iterator m_end;
    };

    PresentAssets(Iterator begin, Iterator end) : m_begin(begin), m_end(end) {}
    iterator begin() const { return {m_begin, m_end}; }
    iterator end() const { return {m_end, m_end}; }

private:
    Iterator m_begin;
    Iterator m_end;
};

template <class Assets>
auto Present(const Assets& assets) {
    return PresentAssets(std::begin(assets), std::end(assets));
}

template <class Assets>
bool AreAllPresent(const Assets& assets) {
    for (const auto& asset : assets) {
        if (!static_cast<bool>(asset)) return false;
    }
    return true;
}

// The first of which `keyOf` gives that key, or null.
template <class Assets, class KeyOf, class Key>
auto FindAsset(const Assets& assets, KeyOf keyOf, const Key& key)
    -> std::remove_cvref_t<decltype(*std::begin(assets))> {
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
