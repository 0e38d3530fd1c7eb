#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace quillby::rules {

// Owns objects at stable addresses until it is destroyed itself. Nothing is reused, so a pointer to an object that has
// left the board stays good for the rest of the level.
template <class T>
class Arena {
public:
    Arena() = default;
    Arena(Arena&&) noexcept = default;
    Arena& operator=(Arena&&) noexcept = default;

    template <class... Args>
    T* New(Args&&... arguments) {
        if (m_chunks.empty() || m_chunks.back().size() == CHUNK_SIZE) m_chunks.emplace_back().reserve(CHUNK_SIZE);
        return &m_chunks.back().emplace_back(std::forward<Args>(arguments)...);
    }

private:
    static constexpr std::size_t CHUNK_SIZE = 128;

    std::vector<std::vector<T>> m_chunks;
};

}  // namespace quillby::rules
