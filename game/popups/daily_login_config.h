#pragma once

#include "game/popups/daily_login_bonus_day_view.h"
#include "game/popups/daily_login_long_term_view.h"

namespace quillby::game {

// The timings of the daily login popup's cells and of its long-term track.
class DailyLoginConfig : public Asset {
public:
    static void Describe(Fields<DailyLoginConfig>& fields);

    DailyLoginBonusDayView::SequenceConfig dailySequenceConfig;
    DailyLoginLongTermItemView::SequenceConfig longTermSequenceConfig;
};

}  // namespace quillby::game
