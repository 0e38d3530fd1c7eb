#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "shared/config/board/lists.h"

namespace quillby::rules {

// The announced tiles or layers of a board, by id and by type. Ids are handed out densely, so both are plain tables.
template <class Instance, class Type>
class InstanceIndex {
public:
    void Add(Instance* instance) {
        if (instance->Id() < 0 || Find(instance->Id())) return;
        std::vector<Instance*>& ofType = Slot(m_byType, static_cast<int>(instance->Type()));
        Slot(m_byId, instance->Id()) = {instance, instance->Type(), Count(ofType)};
        ofType.push_back(instance);
    }

    // The last of its type takes its place, so that a board that clears many tiles does not search for each.
    void Remove(const Instance* instance) {
        if (!Find(instance->Id())) return;
        Entry& entry = m_byId[instance->Id()];
        std::vector<Instance*>& ofType = m_byType[static_cast<int>(entry.type)];
        Instance* last = ofType.back();
        ofType[entry.position] = last;
        m_byId[last->Id()].position = entry.position;
        ofType.pop_back();
        entry = {};
    }

    Instance* Find(int id) const { return id >= 0 && id < Count(m_byId) ? m_byId[id].instance : nullptr; }

    // In no particular order.
    std::span<Instance* const> OfType(Type type) const {
        const auto index = static_cast<std::size_t>(type);
        if (index >= m_byType.size()) return {};
        return m_byType[index];
    }

private:
    struct Entry {
        Instance* instance = nullptr;
        Type type{};       // As announced: the instance may be given another definition later.
        int position = 0;  // In the list of its type.
    };

    template <class T>
    static T& Slot(std::vector<T>& table, int index) {
        if (index >= Count(table)) table.resize(2 * static_cast<std::size_t>(index) + 1);
        return table[index];
    }

    std::vector<Entry> m_byId;
    std::vector<std::vector<Instance*>> m_byType;
};

}  // namespace quillby::rules
