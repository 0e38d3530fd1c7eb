/*
 * Places an event in time by the server's clock and detects a level left open during it.
 */
#include "shared/meta/events/scheduled_event.h"

#include <optional>

#include <cmath>

#include "shared/meta/meta_game.h"

namespace quillby::meta {

void ScheduledEvent::Schedule::Describe(Fields<Schedule>& fields) {
    fields.Base<Event>();
    FIELD(start);
    FIELD(end);
    FIELD(levelThreshold);
}

ScheduledEvent::ScheduledEvent(MetaGame& metaGame)
    : MetaGameEvent(metaGame), m_serverTime(metaGame.Host().Clock(), metaGame.Now()) {}

double ScheduledEvent::GetSecondsLeft() const {
    // Truncates towards zero: 1.9 seconds left gives 1, and half a second past the end still gives
    // zero.
    return std::trunc((EndTime() - m_serverTime.Now()).TotalSeconds());
}

bool ScheduledEvent::WasLevelAbandoned() const {
    const std::optional<MetaGameLevelSession>& session = m_metaGame.State().levelSession;
    // A session begun before this event does not count against it.
    return session && session->startTime > StartTime() && State().value_or(GameEventState{}).playing;
}

}  // namespace quillby::meta
