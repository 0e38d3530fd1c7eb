#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "framework/runtime/routine.h"

namespace quillby::engine {
class Animation;
class AsyncOperation;
class TrackEntry;
class TweenHandle;
}  // namespace quillby::engine

namespace quillby::korvel {

class Popup;

// What a routine waits for. `Co` makes them; an empty one waits for the next frame.
class Yield {
public:
    Yield() = default;
    Yield(std::nullptr_t) {}
    // Until the routine has ended: no frame at all if it already has, one frame if the handle is empty.
    Yield(Routine routine);

    static Yield Continue();
    static Yield Seconds(float seconds);
    static Yield Until(std::function<bool()> isOver);

    // The routine goes on in the same frame.
    bool IsContinue() const { return m_kind == Kind::Continue; }

    // Advances the wait by one frame of `dt` seconds and tells whether it is over.
    bool Update(float dt) {
        if (m_kind == Kind::Seconds) return (m_delay -= dt) <= 0;
        return m_kind != Kind::Condition || m_isOver();
    }

private:
    enum class Kind { NextFrame, Continue, Seconds, Condition };

    Kind m_kind = Kind::NextFrame;
    float m_delay = 0;
    std::function<bool()> m_isOver;
};

// The waits. Each is first tested in the frame after it is yielded, so it costs at least one frame even when there is
// nothing to wait for; but a wait on a tween that is not running or a popup that is not there costs none, and neither
// does `WaitOrContinue` on a routine that has ended. Yielding nothing costs one frame.
namespace Co {

// On the routine's clock.
Yield Wait(float seconds);
Yield WaitRealtime(float seconds);

Yield Wait(Routine routine);
Yield Wait(std::vector<Routine> routines);
Yield WaitOrContinue(Routine routine);

// The predicate may capture the routine's variables by reference. The time-out is in real seconds.
Yield WaitUntil(std::function<bool()> predicate);
Yield WaitUntil(std::function<bool()> predicate, float timeout);

// None when none runs.
Yield Wait(TweenHandle tween);
Yield Wait(std::vector<TweenHandle> tweens);
// Until it has stopped playing or is gone.
Yield Wait(Ref<Animation> animation);
// Until the skeleton's animation has played through or been replaced.
Yield Wait(TrackEntry entry);
// Until it has been destroyed; none when it is already gone.
Yield Wait(Ref<Popup> popup);

// Once `timeout` real seconds have passed, `onTimeout` is called in every frame for as long as the wait goes on.
Yield Wait(std::shared_ptr<AsyncOperation> operation);
Yield Wait(std::shared_ptr<AsyncOperation> operation, double timeout, std::function<void()> onTimeout = {},
           bool waitForOperationEvenAfterTimeout = false);

// Shows the first pose of a clip at once but holds it for two frames, so that a slow frame does not eat its start.
Routine HideLoadingFreeze(Ref<Animation> animation, std::string clip, float speedMultiplier = 1);

}  // namespace Co
}  // namespace quillby::korvel
