#pragma once

#include <algorithm>
#include <utility>
#include <vector>

namespace quillby::korvel {

// A short list of values that leave by ascending priority, and in order of arrival among equals.
template <class T>
class PriorityQueue {
public:
    void Add(T item, int priority) {
        const auto place = std::ranges::upper_bound(m_items, priority, {}, &ListItem::priority);
        m_items.insert(place, {priority, std::move(item)});
    }

    // Takes the first value; the type's default when the queue is empty.
    T Remove() {
        if (m_items.empty()) return T{};
        T first = std::move(m_items.front().value);
        m_items.erase(m_items.begin());
        return first;
    }

    // Takes out the first value that equals `item`.
    bool Remove(const T& item) {
        const auto found = Find(item);
        if (found == m_items.end()) return false;
        m_items.erase(found);
        return true;
    }

    T Get(const T& item) const { return Contains(item) ? Find(item)->value : T{}; }
    bool Contains(const T& item) const { return Find(item) != m_items.end(); }
    int Count() const { return static_cast<int>(m_items.size()); }
    void Clear() { m_items.clear(); }

private:
    struct ListItem {
        int priority;
        T value;
    };

    auto Find(const T& item) const { return std::ranges::find(m_items, item, &ListItem::value); }

    std::vector<ListItem> m_items;
};

}  // namespace quillby::korvel
