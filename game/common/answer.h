#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <variant>

#include "framework/korvel.h"

namespace quillby::game {

using namespace korvel;

// Lets a routine wait for a callback. The callback may come at once, or after the routine has ended; the first counts.
//
//     Answer<bool> found;
//     ContentDatabase::EnsureLevelExists(id, found.Receiver());
//     co_yield found.Wait();
//     if (*found) ...
template <class T = std::monostate>
class Answer {
public:
    Callback<T> Receiver() const {
        return [value = m_value](T given) {
            if (!*value) *value = std::move(given);
        };
    }
    // For a callback without arguments, which stands for that value.
    Callback<> Giving(T given = {}) const {
        return [receive = Receiver(), given = std::move(given)] { receive(given); };
    }

    Yield Wait() const {
        return Co::WaitUntil([value = m_value] { return value->has_value(); });
    }
    bool HasCome() const { return m_value->has_value(); }
    T ValueOr(T fallback) const { return m_value->value_or(std::move(fallback)); }
    const T& operator*() const { return m_value->value(); }
    const T* operator->() const { return &**this; }

private:
    std::shared_ptr<std::optional<T>> m_value = std::make_shared<std::optional<T>>();
};

}  // namespace quillby::game
