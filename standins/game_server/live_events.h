#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/backend/server/messages.h"
#include "shared/config/master_configuration.h"
#include "shared/meta/events/secrets_event.h"
#include "shared/meta/events/zudez_izad_event.h"
#include "shared/meta/operations/operation.h"
#include "shared/meta/state/synced_save_data.h"

namespace quillby::standins {

// The calendar of the live events that the stand-in game server runs, and their leaderboards.
//
// Every kind rolls on a fixed beat from a Monday, and each occurrence has an id of its own that names its number, so
// that an event that ended long ago can be told again from its id alone. Weeks of the Secrets mode follow each other
// without a gap, and are offered to those who have played every level of the story; a league runs three days in four;
// the win streak runs all the time; double tokens run from the second day of every league until it ends, and never
// outside one.
//
// The leaderboards are made of bots whose scores grow with the event's time, the same for every player and every
// request, and freeze at the end. The player's own row is always there, with their progress as its score.
//
//     const LiveEvents events;
//     for (const std::string& id : events.EndedEventsOf(now, state)) events.Settle(id, now, state, self);  // once each
//     game::LoginResponse answer = events.Announce(now, state, self, isSettled);  // its lists of events
class LiveEvents : public meta::IEventInfoProvider {
public:
    static constexpr int64_t DAY_MILLISECONDS = 24LL * 60 * 60 * 1000;
    static constexpr int SECRETS_WEEKS = 4;
    static constexpr int LEAGUE_LEVEL_THRESHOLD = 8;
    static constexpr int EVENT_GRACE_PERIOD_SECONDS = 10 * 60;

    // A player as the leaderboards show them.
    struct Entrant {
        std::string tag;
        std::string nick;
        int avatar = 0;
    };

    // The Secrets weeks open for a player who has won that many saga levels.
    explicit LiveEvents(int secretsLevelThreshold = 1) : m_secretsLevelThreshold(secretsLevelThreshold) {}
    // From the end of the story that the configuration tells.
    explicit LiveEvents(const MasterConfiguration& configuration);

    // An answer that carries, of each kind, the running occurrence and those that have ended and whose results the
    // player has not yet claimed; the rest of it is left empty. A settled league is shown as it was raced, in the
    // league that the player has since left.
    game::LoginResponse Announce(int64_t now, const meta::MetaGameSyncedSaveData& state, const Entrant& self,
                                 const std::function<bool(const std::string& eventId)>& isSettled) const;

    // The events that the player has joined and that have ended by `now`.
    std::vector<std::string> EndedEventsOf(int64_t now, const meta::MetaGameSyncedSaveData& state) const;
    // Pays the result of an ended event that the player joined: the league's bundle, wherever they placed, with their
    // move between leagues, or the Secrets week's bundle. To be called once an event. Nothing when the state holds the
    // result already, or has claimed it.
    void Settle(const std::string& eventId, int64_t now, meta::MetaGameSyncedSaveData& state,
                const Entrant& self) const;

    // The multiplier of a run of double tokens, known from its id alone.
    int GetEventTokenMultiplier(const std::string& eventId) const override;

    // Where a league's group places a score: 1 + the number of higher scores.
    static int Position(const meta::Leaderboards& leaderboard, int score);
    // The reward for a position in a league: that of the last range that starts at or before it, none past the
    // sentinel.
    static ConsumableBalances LeagueRewards(const CompetitiveLeagueConfig& league, int position);
    // The league after one ends at that position, within 1..N.
    static int NextLeague(const std::vector<CompetitiveLeagueConfig>& leagues, int league, int position);

    meta::SecretsEvent::Data SecretsWeek(int64_t occurrence, int64_t now, const meta::GameEventState* state,
                                         const Entrant& self) const;
    static meta::ZudezIzadEvent::Data League(int64_t occurrence, int64_t now, int league,
                                             const meta::GameEventState* state, const Entrant& self);
    static std::vector<CompetitiveLeagueConfig> Leagues();

private:
    int m_secretsLevelThreshold;
};

}  // namespace quillby::standins
