#pragma once

#include <cstdint>
#include <string_view>

namespace quillby {

// The 32-bit FNV-1a hash with which a level condenses its state into one number. Integers are folded in least
// significant byte first.
class FNVHash32 {
public:
    void ResetState() { m_hash = OFFSET_BASIS; }
    int Value() const { return static_cast<int>(m_hash); }

    void InputInt(int input) { InputLowBytes(static_cast<std::uint32_t>(input), 4); }
    void InputLong(std::int64_t input) { InputLowBytes(static_cast<std::uint64_t>(input), 8); }
    void InputString(std::string_view bytes) {
        for (const char byte : bytes) InputByte(static_cast<std::uint8_t>(byte));
    }

private:
    static constexpr std::uint32_t OFFSET_BASIS = 0x811C9DC5;
    static constexpr std::uint32_t FNV_PRIME = 0x01000193;

    void InputByte(std::uint8_t byte) { m_hash = (m_hash ^ byte) * FNV_PRIME; }
    void InputLowBytes(std::uint64_t bits, int count) {
        for (int i = 0; i < count; ++i) InputByte(static_cast<std::uint8_t>(bits >> (8 * i)));
    }

    std::uint32_t m_hash = OFFSET_BASIS;
};

}  // namespace quillby
