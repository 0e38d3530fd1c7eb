#pragma once

#include <string>

namespace quillby::game {

// The level being played, as the analytics name it. Every level flow is one, so that the analytics read a level's
// labels without knowing the flows.
class IAnalyticsLevel {
public:
    virtual ~IAnalyticsLevel() = default;

    virtual int SagaLevelNumber() const = 0;
    virtual std::string AnalyticsGameMode() const = 0;
    virtual std::string AnalyticsLevelPack() const = 0;
    virtual int AnalyticsLevelNumber() const = 0;
    virtual std::string AnalyticsLevelLabel() const = 0;
};

}  // namespace quillby::game
