/*
 * Lists the members of the luck settings for the record code through `Fields`. Each nested type
 * describes itself, so the outer `Describe` only names the members that hold them. Values are not
 * checked here, neither ranges nor the equal length of the curve lists.
 */
#include "shared/config/board/luck_configuration.h"

namespace quillby {

// Serves both `spinMatches` and `matchOpportunities`, so a change here alters the record form of
// both.
void LuckConfiguration::LuckCurves::Describe(Fields<LuckCurves>& fields) {
    FIELD(goalMatches);
    FIELD(nonGoalMatches);
    FIELD(noMatches);
}

void LuckConfiguration::MatchSizeProbability::Describe(Fields<MatchSizeProbability>& fields) {
    FIELD(matchSize);
    FIELD(probability);
}

void LuckConfiguration::CountProbability::Describe(Fields<CountProbability>& fields) {
    FIELD(count);
    FIELD(probability);
}

void LuckConfiguration::CascadeLimitGroup::Describe(Fields<CascadeLimitGroup>& fields) {
    FIELD(minMatchables);
    FIELD(maxMatchables);
    FIELD(probability);
}

void LuckConfiguration::FeverProbability::Describe(Fields<FeverProbability>& fields) {
    FIELD(feverObjects);
    FIELD(probability);
}

void LuckConfiguration::FeverTile::Describe(Fields<FeverTile>& fields) {
    FIELD(tile);
    FIELD(probability);
}

// A member added to the struct has to be added here as well, or the record code never learns of
// it.
void LuckConfiguration::Describe(Fields<LuckConfiguration>& fields) {
    FIELD(id);
    FIELD(fullRandomProbability);
    FIELD(preventExtraMoveOpportunities);
    FIELD(moveRefillLuckModifiers);
    FIELD(cascadeLimitsOnSpin);
    FIELD(cascadeLimitsOnMove);
    FIELD(maxGoalSpinMatches);
    FIELD(spinMatches);
    FIELD(spinMatchSizeProbabilities);
    FIELD(spinMatchCountProbabilities);
    FIELD(maxGoalMatchOpportunities);
    FIELD(matchOpportunities);
    FIELD(matchOpportunitySizeProbabilities);
    FIELD(matchOpportunityCountProbabilities);
    FIELD(feverPerFeverObject);
    FIELD(spinsBetweenFever);
    FIELD(feverProbabilities);
    FIELD(feverTiles);
}

}  // namespace quillby
