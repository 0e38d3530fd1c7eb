#pragma once

#include <cstdint>
#include <string>

#include "shared/rules/forward.h"

namespace quillby::rules {

// A balance that lives only inside the level. Every change is told to the bus and to the consumable handler.
class Consumable {
public:
    Consumable(Gamelogic& gamelogic, std::string type) : m_gamelogic(gamelogic), m_type(std::move(type)) {}

    const std::string& Type() const { return m_type; }
    std::int64_t Amount() const { return m_amount; }

    void Gain(std::int64_t amountGained);
    // False, with nothing changed, when the balance is too low.
    bool Consume(std::int64_t amountToConsume);
    void Clear() { Consume(m_amount); }

private:
    Gamelogic& m_gamelogic;
    std::string m_type;
    std::int64_t m_amount = 0;
};

}  // namespace quillby::rules
