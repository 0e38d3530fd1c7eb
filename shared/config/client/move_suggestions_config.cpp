/*
 * Lists the fields of the move suggestion settings for the record system; MoveSuggestionsConfig
 * takes in the other two records through its lists, and a field added to one of the structs needs
 * its line here too.
 */
#include "shared/config/client/move_suggestions_config.h"

namespace quillby {

void MatchTypeOrder::Describe(Fields<MatchTypeOrder>& fields) {
    FIELD(matchType);
    FIELD(priority);
}

void BoosterComboOrder::Describe(Fields<BoosterComboOrder>& fields) {
    FIELD(boosterType1);
    FIELD(boosterType2);
    FIELD(priority);
}

void MoveSuggestionsConfig::Describe(Fields<MoveSuggestionsConfig>& fields) {
    FIELD(suggestionType);
    FIELD(suggestionDelay);
    FIELD(suggestionInterval);
    FIELD(suggestionRepeat);
    FIELD(suggestionRepeatInterval);
    FIELD(suggestionAnimationType);
    FIELD(displayHighlight);
    FIELD(m_matchTypeOrders);
    FIELD(m_boosterComboOrders);
}

}  // namespace quillby
