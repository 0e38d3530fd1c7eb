#pragma once

#include <algorithm>
#include <vector>

#include "shared/config/board/lists.h"

namespace quillby {

// Items waiting to act. One whose DeferActivationBy() is above 0 is held back for some steps while others are ready,
// so that a chain of them goes off one after another.
template <class T>
class ActivationQueue {
public:
    bool IsEmpty() const { return m_ready.empty() && m_waiting.empty(); }

    // The first ready item, else the earliest waiting one, else null.
    T* First() const {
        if (!m_ready.empty()) return m_ready.front();
        return m_waiting.empty() ? nullptr : m_waiting.front().item;
    }

    // A copy of the ready items, in the order in which they became ready.
    std::vector<T*> GetActivatables() const { return m_ready; }
    // The same copy, into a list kept by the caller.
    void CopyActivatables(std::vector<T*>& into) const { into.assign(m_ready.begin(), m_ready.end()); }

    bool Contains(const T* item) const {
        return quillby::Contains(m_ready, item) ||
               std::ranges::any_of(m_waiting, [&](const Deferred& entry) { return entry.item == item; });
    }

    void Add(T* item) {
        const int delay = item->DeferActivationBy();
        if (delay < 1 || m_ready.empty()) {
            m_ready.push_back(item);
        } else {
            m_waiting.push_back({item, delay * (Count(m_waiting) + 1)});
        }
    }

    // Releases the items that are due, the one added last first.
    void Step(int step) {
        for (int i = Count(m_waiting) - 1; i >= 0; --i) {
            if (m_waiting[i].deferSteps > step) continue;
            m_ready.push_back(m_waiting[i].item);
            m_waiting.erase(m_waiting.begin() + i);
        }
    }

    void Remove(const T* item) {
        if (quillby::Remove(m_ready, item)) return;
        std::erase_if(m_waiting, [&](const Deferred& entry) { return entry.item == item; });
    }

private:
    struct Deferred {
        T* item;
        int deferSteps;
    };

    std::vector<T*> m_ready;
    std::vector<Deferred> m_waiting;
};

}  // namespace quillby
