/*
 * Turns a player's record of failures and purchases into a DynamicTunerState and tests tuning
 * rules against it. GetState fills the state, looking up the Purchase rule to learn how long a
 * purchase counts. A rule then reads that state twice over: IsActive says whether it applies, and
 * GetGenericDecrementSteps how many steps a rule on failures takes off.
 */
#include "shared/config/board/dynamic_tuner_configuration.h"

#include "shared/config/board/level_configuration.h"
#include "shared/config/board/lists.h"

namespace quillby {

bool DynamicTunerState::HasTrigger(DynamicTunerTrigger trigger) const {
    return Contains(triggers, trigger);
}

bool DynamicTunerRule::IsActive(const DynamicTunerState& state) const {
    const bool hasRange = levelRange && (levelRange->min > 0 || levelRange->max > 0);
    // Both ends belong to the range, and a max of 0 does not mean open-ended: 10 to 0 admits no
    // level.
    if (hasRange && (state.levelNumber < levelRange->min || state.levelNumber > levelRange->max)) return false;
    if (!levelDifficulties.empty() && !Contains(levelDifficulties, state.levelDifficulty)) return false;
    // GetState does not list LevelFail among the triggers, so it is judged by the failure count.
    // For other triggers the threshold plays no part here.
    return trigger == DynamicTunerTrigger::LevelFail ? state.failures >= threshold : state.HasTrigger(trigger);
}

std::optional<DynamicTunerRule::Effect> DynamicTunerRule::GetGenericDecrementSteps(
    const DynamicTunerState& state) const {
    if (trigger != DynamicTunerTrigger::LevelFail && trigger != DynamicTunerTrigger::NewDayFirstLevelFail)
        return std::nullopt;
    const int failures = trigger == DynamicTunerTrigger::LevelFail ? state.failures : state.newDayFailures;
    if (failures < threshold) return std::nullopt;
    // The primary part is flat and the secondary grows with each failure past the threshold. With
    // threshold 3, primary 2 and secondary 1, three failures give {2, 0} and five give {2, 2}.
    return Effect{primaryDecrement, (failures - threshold) * secondaryDecrement};
}

const DynamicTunerRule* DynamicTunerConfiguration::FindRule(DynamicTunerTrigger trigger) const {
    // The first rule with the trigger wins. The pointer leads into `rules` and lasts only while
    // that vector is unchanged.
    const auto found = std::ranges::find(rules, trigger, &DynamicTunerRule::trigger);
    return found == rules.end() ? nullptr : &*found;
}

DynamicTunerState DynamicTunerConfiguration::GetState(const PlayerTuningHistory& history,
                                                      const LevelConfiguration& level) const {
    DynamicTunerState state;
    state.failures = history.currentLevelFailures;
    state.newDayFailures = history.newDayCurrentLevelFailures;
    state.levelNumber = history.sagaProgress + 1;
    state.levelDifficulty = static_cast<LevelDifficulty>(level.difficulty);
    // Only NewDayFirstLevelFail and Purchase are added here; an ExtraMoves rule stays inactive
    // until a caller adds its trigger.
    if (history.isNewDayStartAfterLevelFail) state.triggers.push_back(DynamicTunerTrigger::NewDayFirstLevelFail);
    const DynamicTunerRule* purchaseRule = FindRule(DynamicTunerTrigger::Purchase);
    // The default of -1 minutes fails the first test. The window includes its end: with a duration
    // of 60, minute 60 still counts and 61 does not.
    if (purchaseRule && history.minutesSinceLastPurchase >= 0 &&
        history.minutesSinceLastPurchase <= purchaseRule->durationMinutes) {
        state.triggers.push_back(DynamicTunerTrigger::Purchase);
    }
    return state;
}

void DynamicTunerState::Describe(Fields<DynamicTunerState>& fields) {
    FIELD(failures);
    FIELD(newDayFailures);
    FIELD(levelNumber);
    FIELD(levelDifficulty);
    FIELD(triggers);
}

void DynamicTunerRule::Describe(Fields<DynamicTunerRule>& fields) {
    FIELD(trigger);
    FIELD(threshold).OmitDefault();
    FIELD(primaryDecrement).OmitDefault();
    FIELD(secondaryDecrement).OmitDefault();
    FIELD(durationMinutes).OmitDefault();
    FIELD(levelRange).OmitDefault();
    FIELD(levelDifficulties).OmitDefault();
}

void DynamicTunerLimits::Describe(Fields<DynamicTunerLimits>& fields) {
    FIELD(minUntunedMatchables);
    FIELD(minMatchableWeight);
}

void DynamicTunerConfiguration::Describe(Fields<DynamicTunerConfiguration>& fields) {
    FIELD(decrementStep);
    FIELD(rules);
    FIELD(limits);
}

}  // namespace quillby
