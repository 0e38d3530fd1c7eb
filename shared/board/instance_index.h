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
        Slot(m_byId, instance->Id()) = {instance, instance->Type()};
        Slot(m_byType, static_cast<int>(instance->Type())).push_back(instance);
    }

    void Remove(const Instance* instance) {
        if (!Find(instance->Id())) return;
        Entry& entry = m_byId[instance->Id()];
        quillby::Remove(m_byType[static_cast<int>(entry.type)], entry.instance);
        entry = {};
    }

    Instance* Find(int id) const { return id >= 0 && id < Count(m_byId) ? m_byId[id].instance : nullptr; }

    // In the order of their announcement.
    std::span<Instance* const> OfType(Type type) const {
        const auto index = static_cast<std::size_t>(type);
        if (index >= m_byType.size()) return {};
        return m_byType[index];
    }

private:
    struct Entry {
        Instance* instance = nullptr;
        Type type{};  // As announced: the instance may be given another definition later.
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
