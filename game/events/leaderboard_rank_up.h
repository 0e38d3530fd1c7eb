#pragma once

#include <string_view>
#include <vector>

#include "game/events/leaderboard_view.h"
#include "game/prelude.h"

namespace quillby::game {

// The climb of the player's row in a leaderboard popup: the row is first put one place lower, showing the rank it
// had, then slides up past its neighbour, swells, and lands in its place with a burst.
class LeaderboardRankUp {
public:
    struct ItemState {
        LeaderboardView::Item item;
        Vec3 localPosition;
        int siblingIndex = 0;
    };

    // True when the player rose since they last looked and another player's row lies below theirs.
    static bool HasRaisedInRank(int entryIndex, int viewIndex, int previousRank, int numActualPlayers);

    // When the player, at `playerTag` in `leaderboard` and shown in `playerRow`, rose since they last looked, puts
    // their row one place lower and answers true: the climb is then ready for `CoAnimate`. Warns when the player is
    // missing from the board or last.
    bool PrepareClimb(Ref<LeaderboardView> view, const std::vector<LeaderboardView::Item>& leaderboard,
                      std::string_view playerTag, Ref<UIView> playerRow, int previousRank);
    // Puts the player's row, at `viewIndex`, one place lower.
    void Swap(Ref<LeaderboardView> view, const std::vector<LeaderboardView::Item>& leaderboard, int viewIndex);
    // Moves it back up; the host runs it.
    Steps CoAnimate(Ref<LeaderboardView> view, Ref<SceneObject> particleFx, float moveDuration, float punchDuration);

    Ref<UIView> PlayerView() const { return m_playerView; }
    Ref<UIView> SwappedView() const { return m_swappedView; }

private:
    void RecordPositions();

    ItemState m_playerItem;
    ItemState m_swappedItem;
    Ref<UIView> m_playerView;
    Ref<UIView> m_swappedView;
};

}  // namespace quillby::game
