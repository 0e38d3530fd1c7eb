/*
 * Lists the fields of the core configuration and of the runtime analysis settings for the record
 * system, and picks the analysis settings for a level. The parent record holds a main switch, a
 * default and a list of variants by level range, and GetConfigFor goes through them in that order
 * of control: switch, variants, default.
 */
#include "shared/config/core_configuration.h"

namespace quillby {

CoreConfiguration::CoreConfiguration() = default;
CoreConfiguration::CoreConfiguration(const CoreConfiguration& other) = default;
CoreConfiguration::CoreConfiguration(CoreConfiguration&& other) noexcept = default;
CoreConfiguration& CoreConfiguration::operator=(const CoreConfiguration& other) = default;
CoreConfiguration& CoreConfiguration::operator=(CoreConfiguration&& other) noexcept = default;
CoreConfiguration::~CoreConfiguration() = default;

void CoreConfiguration::Describe(Fields<CoreConfiguration>& fields) {
    FIELD(boosterTimingVariant);
    FIELD(dynamicTuner);
}

void RuntimeAnalysisConfiguration::Describe(Fields<RuntimeAnalysisConfiguration>& fields) {
    FIELD(enabled);
    FIELD(dryRunsOnly);
    FIELD(alwaysHelp);
    FIELD(hinderOnlyAfterHelp);
    FIELD(interval);
    FIELD(simulatedCascadesCount);
    FIELD(activateAfterMovesRatio);
    FIELD(hinderIfMovesLeftRatioAbove);
    FIELD(helpIfObjectivesLeftRatioAbove);
    FIELD(hiderIfMovesLeftAbove);
    FIELD(helpIfMovesExceededAbove);
    FIELD(usePooledGamelogics);
    FIELD(simulationPoolBucketCount);
    FIELD(targetedHelpOrHinderCount);
}

void RuntimeAnalysisVariantConfiguration::Describe(Fields<RuntimeAnalysisVariantConfiguration>& fields) {
    // Brings in the fields of the base record, so a variant is a full set of settings plus its
    // range, not a list of changes to the default.
    fields.Base<RuntimeAnalysisConfiguration>();
    FIELD(levelRange);
}

void RuntimeAnalysisParentConfiguration::Describe(Fields<RuntimeAnalysisParentConfiguration>& fields) {
    FIELD(enabled);
    FIELD(defaultConfig);
    FIELD(variantConfigs);
}

// A null result means no analysis. Otherwise the pointer leads into this object and holds only
// until the object, or its list of variants, changes or goes away.
const RuntimeAnalysisConfiguration* RuntimeAnalysisParentConfiguration::GetConfigFor(
    int sagaProgress, std::string_view tutorialTag) const {
    // A level with a tutorial tag gets no settings at all, not even the default.
    if (!enabled || !tutorialTag.empty()) return nullptr;
    for (const RuntimeAnalysisVariantConfiguration& variant : variantConfigs) {
        // The first enabled variant that fits wins, so order matters where ranges overlap, and a
        // disabled one is passed over. The range is tested against the level after the progress: a
        // sagaProgress of 9 is looked up as 10.
        if (variant.enabled && variant.levelRange.InsideInclusive(sagaProgress + 1)) return &variant;
    }
    return defaultConfig.enabled ? &defaultConfig : nullptr;
}

}  // namespace quillby
