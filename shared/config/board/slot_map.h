#pragma once

#include <cstddef>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

namespace quillby {

namespace detail {

// Entries in slots that are walked in order. A new entry takes the slot freed last, or else goes to the end.
template <class Entry>
class Slots {
    using Storage = std::vector<std::optional<Entry>>;

    // Holds a position, not a pointer, so entries may be added and removed during a walk.
    template <class Owner, class Value>
    class Iterator {
    public:
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        explicit Iterator(Owner& slots) : m_slots(&slots) { SkipFree(); }

        Value& operator*() const { return *(*m_slots)[m_index]; }
        Value* operator->() const { return &**this; }
        Iterator& operator++() {
            ++m_index;
            SkipFree();
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return m_index >= m_slots->size(); }

    private:
        void SkipFree() {
            while (m_index < m_slots->size() && !(*m_slots)[m_index]) ++m_index;
        }

        Owner* m_slots = nullptr;
        std::size_t m_index = 0;
    };

public:
    auto begin() { return Iterator<Storage, Entry>(m_slots); }
    auto begin() const { return Iterator<const Storage, const Entry>(m_slots); }
    std::default_sentinel_t end() const { return {}; }
    std::size_t size() const { return m_slots.size() - m_free.size(); }
    bool empty() const { return size() == 0; }

    void Clear() {
        m_slots.clear();
        m_free.clear();
    }

protected:
    template <class Matches>
    int FindSlot(Matches matches) const {
        for (std::size_t slot = 0; slot < m_slots.size(); ++slot) {
            if (m_slots[slot] && matches(*m_slots[slot])) return static_cast<int>(slot);
        }
        return -1;
    }

    Entry& Insert(Entry entry) {
        if (m_free.empty()) return *m_slots.emplace_back(std::move(entry));
        const int slot = m_free.back();
        m_free.pop_back();
        return m_slots[slot].emplace(std::move(entry));
    }

    bool Free(int slot) {
        if (slot < 0) return false;
        m_slots[slot].reset();
        m_free.push_back(slot);
        return true;
    }

    Storage m_slots;

private:
    std::vector<int> m_free;
};

}  // namespace detail

// A small map whose order the rules can rely on: insertion order, except that a new entry takes the place of the entry
// removed last. Lookups are linear, and adding an entry invalidates pointers to the others.
template <class Key, class Value>
class SlotMap : public detail::Slots<std::pair<Key, Value>> {
public:
    bool Contains(const Key& key) const { return SlotOf(key) >= 0; }
    bool Remove(const Key& key) { return this->Free(SlotOf(key)); }

    const Value* Find(const Key& key) const {
        const int slot = SlotOf(key);
        return slot < 0 ? nullptr : &this->m_slots[slot]->second;
    }
    Value* Find(const Key& key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }

    // Adds a default value when the key is new.
    Value& operator[](const Key& key) {
        Value* value = Find(key);
        return value ? *value : this->Insert({key, Value{}}).second;
    }

private:
    int SlotOf(const Key& key) const {
        return this->FindSlot([&](const auto& entry) { return entry.first == key; });
    }
};

// A small set with the order of SlotMap.
template <class Item>
class SlotSet : public detail::Slots<Item> {
public:
    bool Contains(const Item& item) const { return SlotOf(item) >= 0; }
    bool Remove(const Item& item) { return this->Free(SlotOf(item)); }

    // False when the item is already there.
    bool Add(const Item& item) {
        if (Contains(item)) return false;
        this->Insert(item);
        return true;
    }

private:
    int SlotOf(const Item& item) const {
        return this->FindSlot([&](const Item& entry) { return entry == item; });
    }
};

}  // namespace quillby
