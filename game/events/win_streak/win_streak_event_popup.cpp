/*
 * Lays out the win streak as a row of reward tiles and counts down to its end. SetContent clears
 * the old row, writes the streak's tags and has BuildList make one tile for each entry of
 * ListTiles; ScrollToPlayer then moves the finished row to the player's place. After that OnUpdate
 * refreshes the timer, or closes the popup when the event is gone or over. ListTiles depends on
 * nothing but its arguments.
 */
#include "game/events/win_streak/win_streak_event_popup.h"

#include <algorithm>

#include "engine/ui/controls/scroll_view.h"
#include "framework/util/transform_extensions.h"
#include "game/backend/player.h"
#include "shared/meta/events/win_streak_event.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {

namespace {

constexpr float TILE_SCALE = 0.8f;

std::shared_ptr<meta::WinStreakEvent> WinStreak() {
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    return metaGame ? metaGame->GetWinStreakEvent() : nullptr;
}

}  // namespace

COMPONENT(WinStreakEventPopup);

void WinStreakEventPopup::Describe(Fields<WinStreakEventPopup>& fields) {
    fields.Base<Popup>();
    FIELD(m_timerNode);
    FIELD(m_rewardTemplate);
    FIELD(m_rewardList);
    FIELD(m_scrollRect);
    FIELD(m_showClaimedRewards);
    METHOD(OnConfirm);
}

std::vector<WinStreakEventPopup::Tile> WinStreakEventPopup::ListTiles(const meta::WinStreakEvent& event,
                                                                      bool showClaimedRewards) {
    using Status = WinStreakReward::Status;
    // No streak counts more wins than its save holds, however far the announced ladder goes.
    const int total = std::min(event.TotalNumberOfStreakLevels(), meta::WinStreakProgress::MAX_PROGRESS);
    const int progress = event.Progress();
    // With 10 wins in all and a progress of 5, the short list starts at win 4. A progress of 12 is
    // first cut to 10, so wins 9 and 10 remain; a progress of 0 would give -1 and is raised to 0.
    const int first = showClaimedRewards ? 0 : std::max(std::min(progress, total) - 1, 0);
    std::vector<Tile> tiles;
    // Wins are numbered from 1, so a start of 0 is raised to 1. A ladder of no wins gives an empty
    // list.
    for (int step = std::max(first, 1); step <= total; ++step) {
        Status status = Status::Claimed;
        // At a progress of 5, win 4 is claimed, 5 is current and 6 is forthcoming. At 12 of 10 no
        // step equals the progress, so the last win stands in as the current one. At 0 every win
        // is forthcoming.
        if (step == progress || (step == total && progress >= total)) {
            status = Status::Current;
        } else if (step > progress) {
            status = Status::Forthcoming;
        }
        tiles.push_back({event.GetRewardLevelForProgress(step), status, step});
    }
    return tiles;
}

void WinStreakEventPopup::SetContent(ContentTable content) {
    Popup::SetContent(std::move(content));
    // Stays hidden until an update has found a running event and has a time to show.
    if (m_timerNode) m_timerNode->SetActive(false);
    // Content can be set more than once; without this the new tiles would join the old ones.
    for (const Ref<SceneObject>& item : m_listItems) {
        if (item) Destroy(item);
    }
    m_listItems.clear();
    if (const auto event = WinStreak()) {
        SetTagContent("streakLevel", static_cast<int64_t>(event->Streak()));
        // The streak counts the wins since the player's first level in it, so a streak of none is worded as one to
        // come: the wins that brought the player here are not in it.
        SetTagContent("streakText", std::string(event->Streak() > 0 ? "WIN_STREAK/streak" : "WIN_STREAK/streakStart"));
        BuildList(event);
    }
    // Registered even without an event: the update is what then closes the popup.
    RegisterUpdate();
}

void WinStreakEventPopup::BuildList(const std::shared_ptr<meta::WinStreakEvent>& event) {
    if (!m_rewardTemplate || !m_rewardList) return;
    for (const Tile& tile : ListTiles(*event, m_showClaimedRewards)) {
        const Ref<SceneObject> item = Instantiate(m_rewardTemplate, m_rewardList);
        item->GetTransform()->SetLocalScale({TILE_SCALE, TILE_SCALE, 0});
        if (const Ref<WinStreakReward> reward = item->GetComponentInChildren<WinStreakReward>(Inactive::Include))
            reward->SetRewardLevel(event, tile.rewardLevel, tile.status);
        if (const Ref<UIView> view = item->GetComponent<UIView>()) view->SetTagContent("win", int64_t{tile.win});
        m_listItems.push_back(item);
    }
    // The short list already begins at the previous win, so only the full one needs scrolling.
    if (m_showClaimedRewards) ScrollToPlayer(event->Progress());
}

// Puts the tile of the previous win at the start of the view, without scrolling past the end of the list.
void WinStreakEventPopup::ScrollToPlayer(int progress) {
    if (!m_scrollRect || !m_scrollRect->Content() || m_listItems.empty()) return;
    const Ref<RectTransform> content = m_scrollRect->Content();
    // The tiles were created only just now, so their sizes and positions, read below, are not
    // settled until the layout is forced.
    ForceRefreshLayout(content->GetSceneObject());
    // The full list starts at win 1, so win n sits at index n - 1 and the previous win at progress
    // - 2. At a progress of 5 that is win 4, index 3; at 2 it is index 0, which is at the start
    // already. A progress past the end is held to the last tile.
    const int index = std::min(progress - 2, static_cast<int>(m_listItems.size()) - 1);
    if (index <= 0) return;
    const Ref<RectTransform> tile = RectTransform::Of(m_listItems[static_cast<size_t>(index)]);
    const Ref<RectTransform> view = m_scrollRect->Viewport();
    if (!tile || !view) return;
    // The first term brings the tile's left edge to the view's start, the second is the furthest
    // the content may move. For a tile 100 wide at 350, in content of 1000 and a view of 400, that
    // is max(-300, -600) = -300; for one at 850 it is max(-800, -600) = -600.
    const float x = std::max(tile->Size().x / 2 - tile->AnchoredPosition().x, view->Size().x - content->Size().x);
    content->SetAnchoredPosition({x, content->AnchoredPosition().y});
}

void WinStreakEventPopup::OnUpdate() {
    const auto event = WinStreak();
    if (!event || event->IsEnded()) {
        // Once: the popup takes a few frames to leave.
        UnregisterUpdate();
        Log::Info("Win streak event was ended, closing the event popup.");
        Close();
        return;
    }
    if (m_timerNode) m_timerNode->SetActive(true);
    SetTagContent(EVENT_TIMER, TimeSpan::FromSeconds(event->GetSecondsLeft()));
}

void WinStreakEventPopup::OnConfirm() {
    // The callback runs first, while the popup has not yet begun to close.
    RunCallback("OnConfirm");
    Close();
}

}  // namespace quillby::game
