#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "base/record/record.h"
#include "shared/config/board/dynamic_tuner_configuration.h"
#include "shared/config/board/range.h"

namespace quillby {

ENUMERATION(BoosterTimingVariant, Full = 0, HalfDuration = 1, Immediate = 2);

// The switches of the rules that the server can set.
struct CoreConfiguration {
    BoosterTimingVariant boosterTimingVariant = BoosterTimingVariant::Full;
    std::optional<DynamicTunerConfiguration> dynamicTuner;

    // Made, copied, moved and destroyed out of line, as the master configuration's parts are.
    CoreConfiguration();
    CoreConfiguration(const CoreConfiguration& other);
    CoreConfiguration(CoreConfiguration&& other) noexcept;
    CoreConfiguration& operator=(const CoreConfiguration& other);
    CoreConfiguration& operator=(CoreConfiguration&& other) noexcept;
    ~CoreConfiguration();

    static void Describe(Fields<CoreConfiguration>& fields);
};

// Settings of the analyzer that plays copies of the running level in the background.
struct RuntimeAnalysisConfiguration {
    bool enabled = false;
    bool dryRunsOnly = false;
    bool alwaysHelp = false;
    bool hinderOnlyAfterHelp = false;
    int interval = 0;
    int simulatedCascadesCount = 4;
    float activateAfterMovesRatio = 0;
    float hinderIfMovesLeftRatioAbove = 0.14f;
    float helpIfObjectivesLeftRatioAbove = 0.14f;
    int hiderIfMovesLeftAbove = 0;
    int helpIfMovesExceededAbove = 0;
    bool usePooledGamelogics = true;
    int simulationPoolBucketCount = 4;
    int targetedHelpOrHinderCount = 5;

    static void Describe(Fields<RuntimeAnalysisConfiguration>& fields);
};

struct RuntimeAnalysisVariantConfiguration : RuntimeAnalysisConfiguration {
    Range levelRange;  // Saga levels.

    static void Describe(Fields<RuntimeAnalysisVariantConfiguration>& fields);
};

struct RuntimeAnalysisParentConfiguration {
    bool enabled = false;
    RuntimeAnalysisConfiguration defaultConfig;
    std::vector<RuntimeAnalysisVariantConfiguration> variantConfigs;

    // Null when the level is not to be analysed, as a tutorial level never is.
    const RuntimeAnalysisConfiguration* GetConfigFor(int sagaProgress, std::string_view tutorialTag) const;

    static void Describe(Fields<RuntimeAnalysisParentConfiguration>& fields);
};

}  // namespace quillby
