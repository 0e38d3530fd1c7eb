#pragma once

#include <vector>

#include "game/level/actions/game_action.h"
#include "shared/config/board/board_enums.h"
#include "shared/config/board/point.h"

namespace quillby::game {

class TileView;

// One match. What it damages and the boosters it sets off start with its animation; its tiles are collected after
// that, once they have slid together if they make a booster.
class MatchCollectedAction final : public GameAction {
public:
    MatchCollectedAction(std::vector<int> ids, MatchType matchType, int64_t score)
        : m_ids(std::move(ids)), m_matchType(matchType), m_score(score) {}

    bool Contains(int id) const { return std::ranges::find(m_ids, id) != m_ids.end(); }
    void AddBoosterSequence(SequentialGroupAction& sequence) { m_boosterActions.push_back(&sequence); }

private:
    Routine Play() override;
    Steps CoCollectMatch();
    void ShowMatchScore() const;
    Steps CoAnimateMatch(bool createsBooster);
    Steps CoSlideTo(Point cell);

    std::vector<int> m_ids;
    MatchType m_matchType;
    int64_t m_score;
    std::vector<SequentialGroupAction*> m_boosterActions;
    std::vector<Ref<TileView>> m_views;
};

// All the matches of one step. It hands each chain of boosters to the match that set it off.
class CollectMatchesAction final : public GameAction {
    Routine Play() override { return Start(CoRun()); }
    Steps CoRun();
};

}  // namespace quillby::game
