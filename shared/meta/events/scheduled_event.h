#pragma once

#include <cstdint>

#include "base/record/record.h"
#include "shared/meta/events/meta_game_event.h"

namespace quillby::meta {

// The server's clock: the device's, corrected by the difference between the two when this was made.
class TimeProvider {
public:
    TimeProvider(const IClock& device, DateTime serverTime)
        : m_device(&device), m_offset(serverTime - device.UtcNow()), m_refreshTime(serverTime) {}

    DateTime Now() const { return m_device->UtcNow() + m_offset; }
    DateTime LastRefreshTime() const { return m_refreshTime; }

private:
    const IClock* m_device;
    TimeSpan m_offset;
    DateTime m_refreshTime;
};

// An event that runs, by the server's clock, from its start up to but not including its end, for players who have come
// far enough in the saga.
class ScheduledEvent : public MetaGameEvent {
public:
    struct Schedule : Event {
        int64_t start = 0;  // Milliseconds since 1970.
        int64_t end = 0;
        int levelThreshold = 0;

        bool Validate() const { return !id.empty() && start > 0 && start < end; }

        static void Describe(Fields<Schedule>& fields);
    };

    explicit ScheduledEvent(MetaGame& metaGame);

    const Schedule& Config() const override = 0;
    const TimeProvider& ServerTime() const { return m_serverTime; }
    void SetServerTime(const TimeProvider& serverTime) { m_serverTime = serverTime; }
    DateTime LastRefreshTime() const { return m_serverTime.LastRefreshTime(); }

    DateTime StartTime() const { return DateTime::FromUnixMilliseconds(Config().start); }
    DateTime EndTime() const { return DateTime::FromUnixMilliseconds(Config().end); }
    bool IsStarted() const { return StartTime() <= m_serverTime.Now(); }
    bool IsEnded() const { return EndTime() <= m_serverTime.Now(); }
    bool IsRunning() const override { return IsStarted() && !IsEnded(); }
    // Whole seconds; negative after the end.
    double GetSecondsLeft() const;

    // The saga levels that a player must have won. Setting it overrides the announced value, for developers.
    int LevelThreshold() const { return m_forcedLevelThreshold > 0 ? m_forcedLevelThreshold : Config().levelThreshold; }
    void SetLevelThreshold(int levelThreshold) { m_forcedLevelThreshold = levelThreshold; }
    bool IsActive(int currentLevelNumber) const { return LevelThreshold() < currentLevelNumber; }

protected:
    // The app was closed during a level of this event, which is a way to dodge a failure.
    bool WasLevelAbandoned() const;

private:
    TimeProvider m_serverTime;
    int m_forcedLevelThreshold = 0;
};

}  // namespace quillby::meta
