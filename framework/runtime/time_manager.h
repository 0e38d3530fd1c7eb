#pragma once

#include <deque>
#include <string>

#include "framework/runtime/clock.h"
#include "framework/runtime/singleton.h"

namespace quillby::korvel {

// Owns the clocks and advances them before any other component is updated. Clocks last for the whole run, so a
// plain pointer is the way to hold one.
class TimeManager : public SingletonBehaviour<TimeManager> {
public:
    TimeManager();
    ~TimeManager() override;

    using Clock = korvel::Clock;

    // The root clock "Default"; null while the application is ending.
    static Clock* DefaultClock();

    Clock* NewClock(std::string name, Clock* parent = nullptr);
    const std::deque<Clock>& Clocks() const { return m_clocks; }
    void PrintState() const;

    void OnUpdate() override;

protected:
    void OnAwake() override;

private:
    std::deque<Clock> m_clocks;
};

}  // namespace quillby::korvel
