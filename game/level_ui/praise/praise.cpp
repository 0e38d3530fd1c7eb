/*
 * Runs the pop-in, hold and pop-out of a praise in one base routine, which the other kinds prepare
 * for and then wait on. Each override first turns its data into content or a position, then hands
 * Praise::CoShow a float hold time. The routine ends once the praise is scaled away; removing the
 * object is left to whoever started it.
 */
#include "game/level_ui/praise/praise.h"

#include "game/audio/audio_wrapper.h"
#include "game/content/localization/localized_text.h"
#include "game/level_ui/moves_bar.h"

namespace quillby::game {

namespace {

constexpr float IN_SECONDS = 0.5f;
constexpr float OUT_SECONDS = 0.3f;
constexpr float MOVES_LEFT_HOLD_SECONDS = 0.4f;

}  // namespace

COMPONENT(Praise);
COMPONENT(MovesRefilledPraise);
COMPONENT(MovesLeftPraise);
COMPONENT(CardCooldownPraise);

void Praise::Describe(Fields<Praise>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_root);
    FIELD(m_fadeElements);
    FIELD(m_fadeAmount);
    METHOD(CallOnComplete);
}

Steps Praise::CoShow(ContentValue data) {
    const float holdSeconds = data.As<float>();
    const Clock* clock = GameTimeManager::GameUIClock();

    m_root->SetLocalScale(0);
    for (const Ref<RectTransform>& element : m_fadeElements) {
        Tween::Alpha(element, m_fadeAmount, IN_SECONDS).From(0.0f).Ease(Ease::OutSine).Clock(clock);
    }
    // The fades last as long as the scale, so waiting for the scale covers both. A hold of 0.5
    // gives 0.5 + 0.5 + 0.3 = 1.3 seconds in all.
    co_yield Co::Wait(Tween::Scale(m_root, 1, IN_SECONDS).Ease(Ease::OutBack).Clock(clock));
    co_yield Co::Wait(holdSeconds);

    for (const Ref<RectTransform>& element : m_fadeElements) {
        Tween::Alpha(element, 0, OUT_SECONDS).Ease(Ease::InCubic).Clock(clock);
    }
    co_yield Co::Wait(Tween::Scale(m_root, 0, OUT_SECONDS).Ease(Ease::InCubic).Clock(clock));
}

Steps MovesRefilledPraise::CoShow(ContentValue data) {
    // Without a moves bar the praise pops in where its template put it.
    if (const Ref<MovesBar> movesBar = FindObjectOfType<MovesBar>())
        m_root->SetPosition(movesBar->TweenTarget()->Position());
    co_yield Praise::CoShow(data);
}

void MovesLeftPraise::Describe(Fields<MovesLeftPraise>& fields) {
    fields.Base<Praise>();
    FIELD(m_finalMoveRoot);
    FIELD(m_movesLeftRoot);
    FIELD(m_label);
}

Steps MovesLeftPraise::CoShow(ContentValue data) {
    const int64_t moves = data.As<int64_t>();
    m_finalMoveRoot->SetActive(moves == 1);
    m_movesLeftRoot->SetActive(moves != 1);
    m_label->SetText(std::to_string(moves));
    AudioWrapper::Instance()->PostEvent(moves == 1 ? "sfx/ui/ui_finalmoveleft" : "sfx/ui/ui_threemovesleft");
    // The data was a count, not a time, so the base gets a fixed hold instead.
    co_yield Praise::CoShow(MOVES_LEFT_HOLD_SECONDS);
}

void CardCooldownPraise::Describe(Fields<CardCooldownPraise>& fields) {
    fields.Base<Praise>();
    FIELD(m_duration);
    FIELD(m_counterLabel);
}

Steps CardCooldownPraise::CoShow(ContentValue data) {
    m_counterLabel->SetArgument("amount", data.As<int>());
    co_yield Praise::CoShow(m_duration);
}

}  // namespace quillby::game
