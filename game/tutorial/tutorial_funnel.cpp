/*
 * Looks up a tutorial step's key, index and optional flag in the tutorial's data, keeping no
 * state.
 */
#include "game/services/analytics/tutorial_funnel.h"

#include "game/tutorial/ftue.h"
#include "game/tutorial/ftue_data.h"

namespace quillby::game {

std::optional<std::string> TutorialFunnel::StepIndexKey(FTUEStep step, int level) {
    return FTUEData::GetFTUEStepIndexKey(step, level);
}

std::optional<TutorialFunnel::Step> TutorialFunnel::FindStep(FTUEStep step) {
    const Ref<FTUEData> data = FTUE::Instance()->Data();
    // Missing data and an unknown step both end as nullopt, indistinguishable to the caller.
    const FTUEData::FTUEStepInfo* info = data ? data->FindStep(step) : nullptr;
    if (!info) return std::nullopt;
    return Step{.index = info->index, .isOptional = info->isOptional};
}

}  // namespace quillby::game
