#pragma once

#include "base/time.h"
#include "game/prelude.h"

namespace quillby::game {

// An icon with a countdown to an end time. Once the time has run out it has the meta game catch up at once, so that
// energy and timed effects that ended with it are brought up to date without waiting for the next tick.
//
//     view->SetEvent(icon, event.endTime);
//
// Tags: "timer".
class EventView : public UIView {
public:
    static void Describe(Fields<EventView>& fields);

    // Counts down every tenth of a second of real time, while the view lives.
    void SetEvent(Ref<Sprite> icon, DateTime endTime);
    void UpdateTimer();
    TimeSpan TimeLeft() const;

    virtual void Clicked() {}

private:
    Ref<Image> m_image;
    DateTime m_endTime;
};

}  // namespace quillby::game
