#include "engine/platform/draw_schedule.h"

namespace quillby::engine {

bool DrawSchedule::IsDue(Clock::time_point now) const {
    if (!m_began) return true;
    return now - *m_began >= m_refresh && now - *m_ended >= 2 * (*m_ended - *m_began);
}

void DrawSchedule::Drawn(Clock::time_point began, Clock::time_point ended) {
    m_began = began;
    m_ended = ended;
}

}  // namespace quillby::engine
