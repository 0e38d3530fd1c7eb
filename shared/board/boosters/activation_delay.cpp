/*
 * Reads a booster's waiting times from its configuration and counts them down one step per call of
 * Wait.
 */
#include "shared/board/boosters/activation_delay.h"

#include "shared/config/board/primitive_hashtable.h"
#include "shared/config/core_configuration.h"

namespace quillby::rules {

std::string TimingVariantKey(std::string_view key, const CoreConfiguration& coreConfig) {
    std::string result(key);
    // The Full variant uses the plain key; any other has its name appended.
    if (coreConfig.boosterTimingVariant != BoosterTimingVariant::Full)
        result += NameOf(coreConfig.boosterTimingVariant);
    return result;
}

void ActivationDelay::Configure(const CoreConfiguration& coreConfig, const PrimitiveHashtable& config) {
    constexpr std::string_view ACTIVATION_DELAY_KEY = "activationDelay";
    constexpr std::string_view SECOND_ACTIVATION_DELAY_KEY = "secondActivationDelay";
    // The variant's own key wins over the plain one, and with neither the delay keeps its value.
    // The second delay has no variants.
    if (const std::string key = TimingVariantKey(ACTIVATION_DELAY_KEY, coreConfig); config.Has(key)) {
        m_activationDelay = config.GetInt(key);
    } else if (config.Has(ACTIVATION_DELAY_KEY)) {
        m_activationDelay = config.GetInt(ACTIVATION_DELAY_KEY);
    }
    if (config.Has(SECOND_ACTIVATION_DELAY_KEY)) m_secondActivationDelay = config.GetInt(SECOND_ACTIVATION_DELAY_KEY);
}

// After Restart with a delay of 2, it returns true, true and then false from there on.
bool ActivationDelay::Wait() {
    if (m_delaySteps < 1) return false;
    --m_delaySteps;
    return true;
}

}  // namespace quillby::rules
