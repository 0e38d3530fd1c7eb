#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/record/record.h"
#include "shared/config/board/board_enums.h"
#include "shared/config/board/range.h"

namespace quillby {

struct LevelConfiguration;

ENUMERATION(DynamicTunerTrigger, None = 0, LevelFail = 1, NewDayFirstLevelFail = 2, ExtraMoves = 3, Purchase = 4);

// What the tuner needs to know of the player's save.
struct PlayerTuningHistory {
    bool isNewDayStartAfterLevelFail = false;
    std::int64_t minutesSinceLastPurchase = -1;  // Whole minutes, truncated.
    int currentLevelFailures = 0;
    int newDayCurrentLevelFailures = 0;
    int sagaProgress = 0;
};

// The reasons to make one attempt at a level easier.
struct DynamicTunerState {
    int failures = 0;
    int newDayFailures = 0;
    int levelNumber = 0;
    LevelDifficulty levelDifficulty = LevelDifficulty::Average;
    std::vector<DynamicTunerTrigger> triggers;

    bool HasTrigger(DynamicTunerTrigger trigger) const;

    static void Describe(Fields<DynamicTunerState>& fields);
};

// How much spawn weight one trigger takes off, in decrement steps.
struct DynamicTunerRule {
    struct Effect {
        int primary = 0;
        int secondary = 0;

        int Total() const { return primary + secondary; }
        bool operator==(const Effect&) const = default;
    };

    DynamicTunerTrigger trigger = DynamicTunerTrigger::None;
    int threshold = 0;
    int primaryDecrement = 0;
    int secondaryDecrement = 0;
    int durationMinutes = 0;
    std::optional<Range> levelRange;                 // Absent, or 0 to 0: every level.
    std::vector<LevelDifficulty> levelDifficulties;  // Empty: every difficulty.

    bool IsActive(const DynamicTunerState& state) const;
    bool CanDecreaseLastMatchableToZero() const { return trigger == DynamicTunerTrigger::ExtraMoves; }
    // The steps of a rule on failures, once its threshold is reached.
    std::optional<Effect> GetGenericDecrementSteps(const DynamicTunerState& state) const;

    static void Describe(Fields<DynamicTunerRule>& fields);
};

struct DynamicTunerLimits {
    int minUntunedMatchables = 0;  // This many colours keep their weight.
    int minMatchableWeight = 0;    // A colour that is reduced but not removed keeps this much.

    static void Describe(Fields<DynamicTunerLimits>& fields);
};

struct DynamicTunerConfiguration {
    int decrementStep = 0;
    std::vector<DynamicTunerRule> rules;
    DynamicTunerLimits limits;

    const DynamicTunerRule* FindRule(DynamicTunerTrigger trigger) const;
    DynamicTunerState GetState(const PlayerTuningHistory& history, const LevelConfiguration& level) const;

    static void Describe(Fields<DynamicTunerConfiguration>& fields);
};

}  // namespace quillby
