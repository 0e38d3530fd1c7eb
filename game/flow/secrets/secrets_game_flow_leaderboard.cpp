// The Secrets week's leaderboard, with placeholder rows until the server has sent one, and the player's profile.

#include "game/backend/player.h"
#include "game/events/leaderboard_view.h"
#include "game/events/profile_popup.h"
#include "game/events/secrets/leaderboard_popup.h"
#include "game/flow/secrets/secrets_game_flow.h"
#include "shared/meta/events/secrets_event.h"

namespace quillby::game {
namespace {

constexpr int PLACEHOLDER_ROWS = 10;

}  // namespace

Ref<LeaderboardPopup> SecretsGameFlow::ShowLeaderboard(bool showIntro) {
    return ShowLeaderboard(GetSecretsEvent(), showIntro);
}

// The order matters: the content takes the last shown rank as the previous rank before the current
// one overwrites it. If the player last saw rank 7 and now holds 4, this popup gets 7 and the next
// one gets 4. Without a week the stored rank goes back to -1.
Ref<LeaderboardPopup> SecretsGameFlow::ShowLeaderboard(std::shared_ptr<meta::SecretsEvent> secretsEvent,
                                                       bool showIntro) {
    ContentTable content = GetLeaderboardContent(secretsEvent);
    content["showIntro"] = showIntro;
    const Ref<LeaderboardPopup> popup = PopupHost::Show<LeaderboardPopup>("secrets", content);
    SetLastShownRank(secretsEvent ? secretsEvent->Rank() : -1);
    return popup;
}

ContentTable SecretsGameFlow::GetLeaderboardContent(std::shared_ptr<meta::SecretsEvent> secretsEvent) const {
    std::vector<meta::Leaderboards::Player> players;
    if (secretsEvent && secretsEvent->Leaderboard()) {
        players = secretsEvent->Leaderboard()->players;
    } else {
        // The own row needs both a profile and a week, since its score is the week's progress. It
        // goes in first and so takes rank 1, with the blank rows at 2 to 11.
        if (const std::optional<meta::PlayerProfile> profile = Player::GetProfile(); profile && secretsEvent)
            players.push_back({profile->tag, profile->nick, secretsEvent->Progress(), profile->avatar});
        for (int row = 0; row < PLACEHOLDER_ROWS; ++row) players.push_back({.score = -1});
    }
    std::vector<LeaderboardView::Item> rows;
    // Rank is the place in the list, not worked out from the scores: the server's order is kept as
    // it came, and equal scores still get different ranks.
    for (size_t position = 0; position < players.size(); ++position) {
        const meta::Leaderboards::Player& player = players[position];
        rows.push_back({.tag = player.tag,
                        .name = player.nick,
                        .avatar = std::to_string(player.avatar),
                        .rank = static_cast<int>(position) + 1,
                        .score = player.score,
                        .stars = 0});
    }

    std::vector<ItemBundle> rewards;
    if (secretsEvent) {
        // One bundle for each tier, in the tiers' order. A tier without rewards still adds an
        // empty bundle, so that later tiers keep their index.
        for (const std::vector<meta::MetaGameEvent::Reward>& tier : secretsEvent->Rewards()) {
            ItemBundle bundle{.source = ItemBundle::SourceType::GameEvent, .sourceId = secretsEvent->Id()};
            for (const meta::MetaGameEvent::Reward& reward : tier)
                bundle.consumables.push_back({reward.type, reward.amount});
            rewards.push_back(std::move(bundle));
        }
    }
    // Without a week the end time is the present moment and the rewards are empty, so the popup
    // can open all the same.
    return {{"leaderboard", rows},
            {"endTime", secretsEvent ? secretsEvent->EndTime() : FrameTime::UtcNow()},
            {"previousRank", LastShownRank()},
            {"rewards", rewards}};
}

void SecretsGameFlow::ShowProfile() {
    PopupHost::Show<ProfilePopup>("secrets", {});
}

}  // namespace quillby::game
