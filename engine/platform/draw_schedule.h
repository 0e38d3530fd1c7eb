#pragma once

#include <chrono>
#include <optional>

namespace quillby::engine {

// Decides which frames of a window are drawn while the display does not pace them: one that is not paced, which only
// waits and whose frames move the waiting on, so that a frame that is not drawn is an answer sooner; or one on a
// display that cannot wait for its refresh, while nothing comes from the player. One is drawn when the display could
// show another, a refresh after the last one began, and no sooner after the last one ended than twice what that one
// took to draw, in time on the clock or on the processor, whichever is longer: a slow renderer then spends at most a
// third of the time drawing, and one that draws on many threads less than half a processor, while a fast one draws at
// the display's rate. A frame that took long for once, such as the first with its pictures to send, holds the next back
// for a quarter second at most, so that a spinner never seems to stop.
//
//     if (schedule.IsDue(now)) { Draw(); schedule.Drawn(now, Now(), processorTimeOfTheDraw); }
class DrawSchedule {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration LONGEST_REST = std::chrono::milliseconds(250);

    explicit DrawSchedule(Clock::duration refresh) : m_refresh(refresh) {}

    bool IsDue(Clock::time_point now) const;
    // `processor` is what the process spent on the draw, on all of its threads.
    void Drawn(Clock::time_point began, Clock::time_point ended, Clock::duration processor = {});
    void SetRefresh(Clock::duration refresh) { m_refresh = refresh; }

private:
    Clock::duration m_refresh;
    std::optional<Clock::time_point> m_began, m_ended;
    Clock::duration m_processor{};
};

}  // namespace quillby::engine
