#pragma once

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
