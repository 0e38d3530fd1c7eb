/*
 * Lists the fields of the session limits and of the timing values for the record system. A new
 * field in either struct needs its own line here to be part of the record, while its default stays
 * in the header.
 */
#include "shared/rules/bot/tobbin_session.h"

namespace quillby::rules {

void TobbinSessionSimulator::Config::Describe(Fields<Config>& fields) {
    FIELD(dayLimit);
    FIELD(sagaLimit);
    FIELD(sessionsPerDay);
    FIELD(levelsPerSession);
    FIELD(tournamentLevelsPerSession);
    FIELD(extraSpinPurchasesPerLevel);
    FIELD(sessionLengthMinutes);
    FIELD(sessionIntervalMinutes);
    FIELD(actionIntervalSeconds);
    FIELD(maxSagaFailures);
    FIELD(tournamentAboutToEndMinuteLimit);
    FIELD(allowHCPurchases);
    FIELD(daysOfWeek);
}

void TobbinSessionGridActionHandler::TimingConfig::Describe(Fields<TimingConfig>& fields) {
    FIELD(decision);
    FIELD(spin);
    FIELD(match);
    FIELD(cascade);
    FIELD(refill);
    FIELD(booster);
    FIELD(levelComplete);
    FIELD(levelFailed);
}

}  // namespace quillby::rules
