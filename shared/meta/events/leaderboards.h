#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/record/record.h"

namespace quillby::meta {

// The players of one group, best first.
struct Leaderboards {
    struct Player {
        std::string tag;
        std::string nick;
        int score = 0;
        int avatar = 0;

        static void Describe(Fields<Player>& fields);
    };

    std::vector<Player> players;

    // Null for an empty tag, and for one that is not listed. The other two give -1 then.
    const Player* FindPlayer(std::string_view playerTag) const;
    int GetScore(std::string_view playerTag) const;
    int GetRank(std::string_view playerTag) const;

    static void Describe(Fields<Leaderboards>& fields);
};

// An event with a leaderboard. Score and rank are the player's, as the server last announced them, or -1.
class IRankedGameEvent {
public:
    virtual ~IRankedGameEvent() = default;

    virtual const std::optional<Leaderboards>& Leaderboard() const = 0;
    virtual int Score() const = 0;
    virtual int Rank() const = 0;
};

}  // namespace quillby::meta
