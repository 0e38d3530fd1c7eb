/*
 * Finds a player by tag in one group's list, reading the score from the entry and the rank from
 * its place there.
 */
#include "shared/meta/events/leaderboards.h"

#include "shared/config/lookup.h"

namespace quillby::meta {

void Leaderboards::Player::Describe(Fields<Player>& fields) {
    FIELD(tag);
    FIELD(nick);
    FIELD(score);
    FIELD(avatar);
}

void Leaderboards::Describe(Fields<Leaderboards>& fields) {
    FIELD(players);
}

const Leaderboards::Player* Leaderboards::FindPlayer(std::string_view playerTag) const {
    return playerTag.empty() ? nullptr : FindBy(players, &Player::tag, playerTag);
}

int Leaderboards::GetScore(std::string_view playerTag) const {
    const Player* player = FindPlayer(playerTag);
    return player ? player->score : -1;
}

int Leaderboards::GetRank(std::string_view playerTag) const {
    const Player* player = FindPlayer(playerTag);
    // Entries lie side by side, so the distance from the front plus one is the rank: the third
    // entry gives 3.
    return player ? static_cast<int>(player - players.data()) + 1 : -1;
}

}  // namespace quillby::meta
