/*
 * Keeps a "timer" tag in step with an end time and triggers a meta game update when it runs out.
 * SetEvent stores the time, then UpdateTimer repeats and reads it through TimeLeft.
 */
#include "game/popups/event_view.h"

#include "engine/render/sprite.h"
#include "engine/scene/frame_time.h"
#include "engine/ui/image.h"
#include "framework/util/formatting.h"
#include "game/backend/player.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

constexpr float TIMER_SECONDS = 0.1f;

}  // namespace

COMPONENT(EventView);

void EventView::Describe(Fields<EventView>& fields) {
    fields.Base<UIView>();
    FIELD(m_image);
    METHOD(Clicked);
}

void EventView::SetEvent(Ref<Sprite> icon, DateTime endTime) {
    if (m_image) m_image->SetSprite(icon);
    m_endTime = endTime;
    ReloadTags();
    UpdateTimer();
    // The first repeat comes after TIMER_SECONDS, hence the direct call above.
    InvokeRepeatingRealtime(this, {this, &EventView::UpdateTimer}, TIMER_SECONDS, TIMER_SECONDS);
}

TimeSpan EventView::TimeLeft() const {
    const TimeSpan left = m_endTime - FrameTime::UtcNow();
    // Never negative: five seconds past the end gives zero, which UpdateTimer takes as finished.
    return left > TimeSpan() ? left : TimeSpan();
}

void EventView::UpdateTimer() {
    const TimeSpan left = TimeLeft();
    SetTagContent("timer", Formatting::FormatCountdownHMS(left, false));
    if (left > TimeSpan()) return;
    Invoke(
        this,
        [] {
            if (const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame()) metaGame->Update();
        },
        0);
}

}  // namespace quillby::game
