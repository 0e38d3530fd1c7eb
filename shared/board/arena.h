#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace quillby::rules {

// Owns objects at stable addresses until it is destroyed itself. Nothing is reused, so a pointer to an object that has
// left the board stays good for the rest of the level.
//
// The memory of a destroyed arena's chunks is kept for the next arena of the thread: a thread that plays level after
// level then works in memory it has already touched instead of asking the system for fresh pages each time.
template <class T>
class Arena {
public:
    Arena() = default;
    Arena(Arena&& other) noexcept : m_chunks(std::exchange(other.m_chunks, {})) {}
    Arena& operator=(Arena&& other) noexcept {
        if (this != &other) {
            Release();
            m_chunks = std::exchange(other.m_chunks, {});
        }
        return *this;
    }
    ~Arena() { Release(); }

    template <class... Args>
    T* New(Args&&... arguments) {
        if (m_chunks.empty() || m_chunks.back().size() == CHUNK_SIZE) m_chunks.push_back(TakeChunk());
        return &m_chunks.back().emplace_back(std::forward<Args>(arguments)...);
    }

private:
    static constexpr std::size_t CHUNK_SIZE = 128;
    // The chunks of a level of a few thousand tiles; a thread keeps no more than that.
    static constexpr std::size_t MAX_SPARE_CHUNKS = 32;

    // The thread's stock, or null once the thread has destroyed it on its way out: an arena that outlives it, held by
    // an object with static or thread storage, then gives its memory back.
    static std::vector<std::vector<T>>* SpareChunks() {
        struct Stock {
            std::vector<std::vector<T>> chunks;
            bool* isGone;
            ~Stock() { *isGone = true; }
        };
        thread_local bool isGone = false;
        if (isGone) return nullptr;
        thread_local Stock stock{{}, &isGone};
        return &stock.chunks;
    }

    static std::vector<T> TakeChunk() {
        std::vector<std::vector<T>>* spare = SpareChunks();
        if (!spare || spare->empty()) {
            std::vector<T> chunk;
            chunk.reserve(CHUNK_SIZE);
            return chunk;
        }
        std::vector<T> chunk = std::move(spare->back());
        spare->pop_back();
        return chunk;
    }

    // Destroys the objects in the order of their creation.
    void Release() {
        std::vector<std::vector<T>>* spare = SpareChunks();
        for (std::vector<T>& chunk : m_chunks) {
            chunk.clear();
            if (spare && spare->size() < MAX_SPARE_CHUNKS) spare->push_back(std::move(chunk));
        }
        m_chunks.clear();
    }

    std::vector<std::vector<T>> m_chunks;
};

}  // namespace quillby::rules
