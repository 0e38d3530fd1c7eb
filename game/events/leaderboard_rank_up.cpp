/*
 * Plays a rise in rank as an exchange of two neighbouring rows. PrepareClimb decides whether there
 * is a rise and lets Swap put the player's row one place down; CoAnimate then moves both rows back
 * to where they belong. The two views and their saved states carry the climb from one to the
 * other, so CoAnimate needs a Swap before it. The scroller's input stays off from Swap until
 * CoAnimate reaches its end.
 */
#include "game/events/leaderboard_rank_up.h"

#include <algorithm>

namespace quillby::game {

namespace {

constexpr float FX_DELAY_SECONDS = 0.3f;
constexpr float PLAYER_SWELL = 1.1f;
constexpr float NEIGHBOUR_SHRINK = 0.9f;
constexpr float PUNCH = 0.3f;

// A rank below 1 is shown as blank.
void ShowRank(Ref<UIView> row, int rank) {
    row->SetTagContent("rank", rank >= 1 ? std::to_string(rank) : std::string());
}

}  // namespace

// Indexes count from 0 and previousRank from 1: index 8 is rank 9, which beats 10 but not 9. A
// previousRank of -1 is never beaten. The second test asks for another player's row below, the one
// Swap exchanges with.
bool LeaderboardRankUp::HasRaisedInRank(int entryIndex, int viewIndex, int previousRank, int numActualPlayers) {
    return entryIndex + 1 < previousRank && viewIndex + 1 < numActualPlayers;
}

bool LeaderboardRankUp::PrepareClimb(Ref<LeaderboardView> view, const std::vector<LeaderboardView::Item>& leaderboard,
                                     std::string_view playerTag, Ref<UIView> playerRow, int previousRank) {
    const auto found = std::ranges::find(leaderboard, playerTag, &LeaderboardView::Item::tag);
    const int entryIndex = found == leaderboard.end() ? -1 : static_cast<int>(found - leaderboard.begin());
    const auto& views = view->Views();
    const int viewIndex = static_cast<int>(std::ranges::find(views, playerRow) - views.begin());
    // This only logs; the test below decides.
    if (entryIndex < 0 || entryIndex >= static_cast<int>(leaderboard.size()) - 1)
        Log::Warning("Player not on the leaderboard or is ranked last");
    if (!HasRaisedInRank(entryIndex, viewIndex, previousRank, view->NumActualPlayers())) return false;
    // The row starts a single place lower however far the player rose: from 15 to 9 it still
    // passes one neighbour.
    Swap(view, leaderboard, viewIndex);
    return true;
}

void LeaderboardRankUp::RecordPositions() {
    m_playerItem.localPosition = m_playerView->GetTransform()->LocalPosition();
    m_swappedItem.localPosition = m_swappedView->GetTransform()->LocalPosition();
}

void LeaderboardRankUp::Swap(Ref<LeaderboardView> view, const std::vector<LeaderboardView::Item>& leaderboard,
                             int viewIndex) {
    const auto& views = view->Views();
    m_playerView = views[viewIndex];
    m_swappedView = views[viewIndex + 1];
    // One index serves both the rows and the entries, so they must be in the same order.
    m_playerItem = {leaderboard[viewIndex], {}, m_playerView->GetTransform()->SiblingIndex()};
    m_swappedItem = {leaderboard[viewIndex + 1], {}, m_swappedView->GetTransform()->SiblingIndex()};
    view->SetScrollerInputEnabled(false);
    // Positions are recorded before the rows are reordered, as each row is about to take the
    // other's.
    RecordPositions();
    m_playerView->GetTransform()->SetSiblingIndex(m_swappedItem.siblingIndex);
    m_swappedView->GetTransform()->SetSiblingIndex(m_playerItem.siblingIndex);
    m_playerView->GetTransform()->SetLocalPosition(m_swappedItem.localPosition);
    m_swappedView->GetTransform()->SetLocalPosition(m_playerItem.localPosition);
    // Ranks 9 and 10 trade labels, so the player's row shows 10 until the climb is over.
    ShowRank(m_swappedView, m_playerItem.item.rank);
    ShowRank(m_playerView, m_swappedItem.item.rank);
}

Steps LeaderboardRankUp::CoAnimate(Ref<LeaderboardView> view, Ref<SceneObject> particleFx, float moveDuration,
                                   float punchDuration) {
    Ref<SceneObject> fx;
    if (particleFx) {
        // As a child of the player's row the effect travels with it, hidden until the row has
        // landed.
        fx = Instantiate(particleFx, m_playerView, Keep::Local);
        fx->GetTransform()->SetLocalPosition({});
        fx->SetActive(false);
    }
    co_yield Co::Wait(FX_DELAY_SECONDS);
    // The rows or the view may be destroyed during a wait, so they are tested again after each
    // one.
    if (!view || !m_playerView || !m_swappedView) co_return;

    view->SetScrollerEnabled(false);
    const int playerIndex = m_playerView->GetTransform()->SiblingIndex();
    const int swappedIndex = m_swappedView->GetTransform()->SiblingIndex();
    // The rows stand exchanged now, so the neighbour's present place is the player's goal, and the
    // other way round.
    m_playerItem.localPosition = m_swappedView->GetTransform()->LocalPosition();
    m_playerItem.siblingIndex = swappedIndex;
    m_swappedItem.localPosition = m_playerView->GetTransform()->LocalPosition();
    m_swappedItem.siblingIndex = playerIndex;

    const auto clock = GameTimeManager::DefaultClock();
    Tween::MoveLocalY(m_playerView, m_playerItem.localPosition.y, moveDuration).Ease(Ease::InOutCubic).Clock(clock);
    // Each leg takes half the move, so with a moveDuration of 1 the row swells for 0.5 s and
    // shrinks back for 0.5 s, just as it arrives.
    Tween::Scale(m_playerView, PLAYER_SWELL, moveDuration * 0.5f).Ease(Ease::InSine).PingPong(2).Clock(clock);
    Tween::MoveLocalY(m_swappedView, m_swappedItem.localPosition.y, moveDuration).Ease(Ease::InOutCubic).Clock(clock);
    Tween::Scale(m_swappedView, NEIGHBOUR_SHRINK, moveDuration * 0.5f).Ease(Ease::InSine).PingPong(2).Clock(clock);
    co_yield Co::Wait(moveDuration);
    if (!view || !m_playerView || !m_swappedView) co_return;

    Tween::Scale(m_playerView, PUNCH, punchDuration).Ease(Ease::Punch).Clock(clock);
    // Waits for only a tenth of the punch, so that the true ranks and the effect appear while the
    // row is still shaking.
    co_yield Co::Wait(punchDuration / 10);
    if (!view || !m_playerView || !m_swappedView) co_return;

    m_playerView->GetTransform()->SetSiblingIndex(m_playerItem.siblingIndex);
    m_swappedView->GetTransform()->SetSiblingIndex(m_swappedItem.siblingIndex);
    ShowRank(m_playerView, m_playerItem.item.rank);
    ShowRank(m_swappedView, m_swappedItem.item.rank);
    if (fx) fx->SetActive(true);
    view->SetScrollerEnabled(true);
    view->SetScrollerInputEnabled(true);
}

}  // namespace quillby::game
