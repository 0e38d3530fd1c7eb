/*
 * Turns the optional authored curves of a luck setting into lists of whole percentages once the
 * asset has loaded, so readers of the configuration see only lists.
 */
#include "game/content/data/luck_data.h"

#include <cmath>

namespace quillby::game {
namespace {

std::vector<int> SamplePercent(const Curve& curve) {
    std::vector<int> samples;
    for (int i = 0; i < LuckData::NUM_CURVE_SAMPLES; ++i) {
        // Dividing by 19, not 20, puts the last of the 20 samples exactly at time 1. The cast
        // prevents integer division, which would give 0 for all but the last.
        const float value = curve.Evaluate(static_cast<float>(i) / (LuckData::NUM_CURVE_SAMPLES - 1));
        // A value of 0.256 becomes 26, and negative ones become 0.
        samples.push_back(std::max(0, static_cast<int>(std::nearbyint(value * 100))));
    }
    return samples;
}

}  // namespace

ASSET(LuckData);

void LuckData::LuckCurveGroup::Describe(Fields<LuckCurveGroup>& fields) {
    FIELD(goalMatches);
    FIELD(nonGoalMatches);
    FIELD(noMatches);
}

LuckConfiguration::LuckCurves LuckData::LuckCurveGroup::Sample() const {
    return {SamplePercent(goalMatches), SamplePercent(nonGoalMatches), SamplePercent(noMatches)};
}

void LuckData::Describe(Fields<LuckData>& fields) {
    FIELD(m_config);
    FIELD(m_spinMatches);
    FIELD(m_matchOpportunities);
}

void LuckData::OnLoaded() {
    // A group that is present replaces all three lists together; an absent one leaves the record's
    // own lists.
    if (m_spinMatches) m_config.spinMatches = m_spinMatches->Sample();
    if (m_matchOpportunities) m_config.matchOpportunities = m_matchOpportunities->Sample();
}

}  // namespace quillby::game
