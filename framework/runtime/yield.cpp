/*
 * Builds the waits that a routine yields: a countdown, a condition tested once per frame, or leave
 * to go on at once. Deadlines are fixed when a wait is made, not when it is first tested.
 */
#include "framework/runtime/yield.h"

#include <algorithm>

#include "engine/scene/async_operation.h"
#include "engine/scene/frame_time.h"

namespace quillby::korvel {

Yield::Yield(Routine routine) {
    if (routine) *this = Co::WaitOrContinue(std::move(routine));
}

Yield Yield::Continue() {
    Yield wait;
    wait.m_kind = Kind::Continue;
    return wait;
}

Yield Yield::Seconds(float seconds) {
    Yield wait;
    wait.m_kind = Kind::Seconds;
    // Each frame subtracts its length: 0.5 with frames of 0.2 leaves 0.3, then 0.1, and is over in
    // the third.
    wait.m_delay = seconds;
    return wait;
}

Yield Yield::Until(std::function<bool()> isOver) {
    Yield wait;
    wait.m_kind = Kind::Condition;
    wait.m_isOver = std::move(isOver);
    return wait;
}

namespace Co {

Yield Wait(float seconds) {
    return Yield::Seconds(seconds);
}

Yield WaitRealtime(float seconds) {
    return Yield::Until([endTime = FrameTime::UnscaledNow() + seconds] { return endTime <= FrameTime::UnscaledNow(); });
}

Yield Wait(Routine routine) {
    return Yield::Until([routine = std::move(routine)] { return routine.IsFinished(); });
}

Yield Wait(std::vector<Routine> routines) {
    // An empty list is over at the first test.
    return Yield::Until(
        [routines = std::move(routines)] { return std::ranges::all_of(routines, &Routine::IsFinished); });
}

Yield WaitOrContinue(Routine routine) {
    return routine.IsFinished() ? Yield::Continue() : Wait(std::move(routine));
}

Yield WaitUntil(std::function<bool()> predicate) {
    return Yield::Until(std::move(predicate));
}

Yield WaitUntil(std::function<bool()> predicate, float timeout) {
    // The wait ends the same way in both cases; code that must know which it was tests its
    // predicate again.
    return Yield::Until([predicate = std::move(predicate), endTime = FrameTime::Realtime() + timeout] {
        return predicate() || FrameTime::Realtime() >= endTime;
    });
}

Yield Wait(std::shared_ptr<AsyncOperation> operation) {
    return Yield::Until([operation = std::move(operation)] { return !operation || operation->IsDone(); });
}

Yield Wait(std::shared_ptr<AsyncOperation> operation, double timeout, std::function<void()> onTimeout,
           bool waitForOperationEvenAfterTimeout) {
    return Yield::Until([=, endTime = FrameTime::Realtime() + timeout] {
        // Completion is tested before the time-out, so an operation that is done by a late frame
        // does not trigger onTimeout.
        if (!operation || operation->IsDone()) return true;
        if (FrameTime::Realtime() < endTime) return false;
        if (onTimeout) onTimeout();
        // False keeps the wait alive, so later frames come back here until the operation is done.
        return !waitForOperationEvenAfterTimeout;
    });
}

}  // namespace Co
}  // namespace quillby::korvel
