#pragma once

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

namespace quillby {

// A small map that keeps its entries in the order they were added, which for a record is document order.
// Look-up is linear, and adding or erasing moves entries. It is spelled like the standard maps so that it can stand in
// for one.
template <class Key, class Value>
class OrderedMap {
public:
    using key_type = Key;
    using mapped_type = Value;
    using value_type = std::pair<Key, Value>;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) : m_entries(entries) {}

    auto begin() { return m_entries.begin(); }
    auto end() { return m_entries.end(); }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }
    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    void clear() { m_entries.clear(); }

    template <class K>
    auto find(const K& key) {
        return std::find_if(begin(), end(), [&](const value_type& entry) { return entry.first == key; });
    }
    template <class K>
    auto find(const K& key) const {
        return std::find_if(begin(), end(), [&](const value_type& entry) { return entry.first == key; });
    }
    template <class K>
    bool contains(const K& key) const {
        return find(key) != end();
    }

    Value& operator[](const Key& key) {
        auto found = find(key);
        return found != end() ? found->second : m_entries.emplace_back(key, Value{}).second;
    }
    template <class K>
    Value& at(const K& key) {
        return const_cast<Value&>(std::as_const(*this).at(key));
    }
    template <class K>
    const Value& at(const K& key) const {
        auto found = find(key);
        if (found == end()) throw std::out_of_range("The key is not in the map");
        return found->second;
    }

    size_t erase(const Key& key) {
        auto found = find(key);
        if (found == end()) return 0;
        m_entries.erase(found);
        return 1;
    }

    friend bool operator==(const OrderedMap& left, const OrderedMap& right) {
        return left.m_entries == right.m_entries;
    }

private:
    std::vector<value_type> m_entries;
};

// The value stored under `key` in any map, or null.
template <class Map, class Key>
auto* FindValue(Map& map, const Key& key) {
    auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

}  // namespace quillby
