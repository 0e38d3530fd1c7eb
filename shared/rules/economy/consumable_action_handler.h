#pragma once

#include <cstdint>
#include <string>

namespace quillby::rules {

// Told of every change of the moves left, and of every other consumable that the level awards.
class IConsumableActionHandler {
public:
    virtual ~IConsumableActionHandler() = default;

    virtual void Gained(const std::string& type, std::int64_t amountGained, std::int64_t totalAmount) = 0;
    virtual void Consumed(const std::string& type, std::int64_t amountConsumed, std::int64_t totalAmount) = 0;
};

class DummyConsumableActionHandler : public IConsumableActionHandler {
public:
    void Gained(const std::string&, std::int64_t, std::int64_t) override {}
    void Consumed(const std::string&, std::int64_t, std::int64_t) override {}
};

}  // namespace quillby::rules
