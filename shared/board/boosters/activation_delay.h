#pragma once

#include <string>
#include <string_view>

namespace quillby {
class PrimitiveHashtable;
struct CoreConfiguration;
}  // namespace quillby

namespace quillby::rules {

// The name of a timing setting under the level's timing variant.
std::string TimingVariantKey(std::string_view key, const CoreConfiguration& coreConfig);

// The chain steps that a bomb or line cleaner waits before it fires.
class ActivationDelay {
public:
    void Configure(const CoreConfiguration& coreConfig, const PrimitiveHashtable& config);

    void Restart() { m_delaySteps = m_activationDelay; }
    void RestartForRepeat() { m_delaySteps = m_activationDelay + m_secondActivationDelay; }
    // Spends a step of waiting, if there is one left.
    bool Wait();

private:
    int m_activationDelay = 0;
    int m_secondActivationDelay = 0;
    int m_delaySteps = 0;
};

}  // namespace quillby::rules
