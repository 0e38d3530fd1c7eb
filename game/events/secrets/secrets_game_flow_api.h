#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/prelude.h"

namespace quillby {
struct MetaGameRewards;
struct Quest;
}  // namespace quillby

namespace quillby::korvel {
class ContentTable;
}

namespace quillby::meta {
class SecretsEvent;
}

namespace quillby::game {

class LeaderboardPopup;

// What the Secrets widgets see of the mode's flow: the running week, and the three moments of its end.
class ISecretsGameFlow {
public:
    using EventDelegate = Signal<std::shared_ptr<meta::SecretsEvent>>;

    virtual ~ISecretsGameFlow() = default;

    // The week's end time has passed.
    virtual EventDelegate& OnEventOutOfTime() = 0;
    // The end of the week has begun to play.
    virtual EventDelegate& OnEventEnded() = 0;
    // The week's results have been shown.
    virtual EventDelegate& OnEventFinalized() = 0;
    virtual std::shared_ptr<meta::SecretsEvent> GetSecretsEvent() const = 0;
    // From the moment the week's end begins to play until the map has moved on to the next week or to a new case.
    virtual bool IsEventEnding() const = 0;
    // The week's leaderboard, with its introduction the first time.
    virtual Ref<LeaderboardPopup> ShowLeaderboard(bool showIntro) = 0;
};

// What the Secrets event view sees of the weekly level that it stands for: the week, its leaderboard and rewards, and
// the three buttons.
class ISecretsLeaderboardLevel {
public:
    virtual ~ISecretsLeaderboardLevel() = default;

    virtual const std::string& SecretsEventId() const = 0;
    virtual const quillby::Quest& Quest() const = 0;
    // None before a game flow has been given.
    virtual std::optional<korvel::ContentTable> LeaderboardContent() const = 0;
    virtual std::optional<MetaGameRewards> LevelCompletionRewards() const = 0;
    virtual void StartLevel() = 0;
    virtual void ShowLeaderboard() = 0;
    virtual void ShowProfile() = 0;
};

}  // namespace quillby::game
