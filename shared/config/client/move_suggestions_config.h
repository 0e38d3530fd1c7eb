/*
 * Holds the settings for suggesting moves: the kind, the timing, the look, and two lists of
 * priorities, one by match type and one by a pair of boosters. The client configuration keeps two
 * such records and picks one of them with a switch.
 */
#pragma once

#include <vector>

#include "base/record/record.h"
#include "shared/config/board/board_enums.h"

namespace quillby {

ENUMERATION(MoveSuggestionType, None = 0, Single = 1, Rotating = 2);
ENUMERATION(MoveSuggestionAnimationType, None = 0, Legacy = 1, New = 2);

struct MatchTypeOrder {
    MatchType matchType = MatchType::None;
    int priority = 0;

    static void Describe(Fields<MatchTypeOrder>& fields);
};

struct BoosterComboOrder {
    TileType boosterType1 = TileType::None;
    TileType boosterType2 = TileType::None;
    int priority = 0;

    static void Describe(Fields<BoosterComboOrder>& fields);
};

// When a waiting player is shown a move, and how moves rank. Times are in seconds.
struct MoveSuggestionsConfig {
    // The default is None, as it is for the animation, so a record that was never filled in names
    // no kind of suggestion.
    MoveSuggestionType suggestionType = MoveSuggestionType::None;
    float suggestionDelay = 0;
    float suggestionInterval = 0;
    int suggestionRepeat = 0;
    float suggestionRepeatInterval = 0;
    MoveSuggestionAnimationType suggestionAnimationType = MoveSuggestionAnimationType::None;
    bool displayHighlight = false;
    std::vector<MatchTypeOrder> m_matchTypeOrders;
    std::vector<BoosterComboOrder> m_boosterComboOrders;

    static void Describe(Fields<MoveSuggestionsConfig>& fields);
};

}  // namespace quillby
