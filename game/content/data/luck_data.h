#pragma once

#include <optional>

#include "engine/animation/curve.h"
#include "engine/assets/asset.h"
#include "game/prelude.h"
#include "shared/config/board/luck_configuration.h"

namespace quillby::game {

// One luck setting. Its weights over a level's progress may be given as curves, which then replace the record's lists.
class LuckData : public Asset {
public:
    // Each runs over the time from 0 to 1.
    struct LuckCurveGroup {
        static void Describe(Fields<LuckCurveGroup>& fields);

        LuckConfiguration::LuckCurves Sample() const;

        Curve goalMatches;
        Curve nonGoalMatches;
        Curve noMatches;
    };

    static constexpr int NUM_CURVE_SAMPLES = 20;

    static void Describe(Fields<LuckData>& fields);

    const std::string& Id() const { return m_config.id; }
    const LuckConfiguration& GetConfiguration() const { return m_config; }

protected:
    void OnLoaded() override;

private:
    LuckConfiguration m_config;
    std::optional<LuckCurveGroup> m_spinMatches;
    std::optional<LuckCurveGroup> m_matchOpportunities;
};

}  // namespace quillby::game
