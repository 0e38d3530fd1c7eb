/*
 * Drawn records the last frame, and IsDue measures the next against it; m_began and m_ended are
 * set together, so IsDue tests only the first.
 */
#include "engine/platform/draw_schedule.h"

#include <algorithm>

namespace quillby::engine {

bool DrawSchedule::IsDue(Clock::time_point now) const {
    if (!m_began) return true;
    // A 40 ms draw rests 80 ms; one of 200 ms would rest 400 and gets 250.
    const Clock::duration rest =
        std::min<Clock::duration>(2 * std::max(*m_ended - *m_began, m_processor), LONGEST_REST);
    return now - *m_began >= m_refresh && now - *m_ended >= rest;
}

void DrawSchedule::Drawn(Clock::time_point began, Clock::time_point ended, Clock::duration processor) {
    m_began = began;
    m_ended = ended;
    m_processor = processor;
}

}  // namespace quillby::engine
