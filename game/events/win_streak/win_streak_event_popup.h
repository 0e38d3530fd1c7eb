#pragma once

#include <vector>

#include "game/events/win_streak/win_streak_reward.h"
#include "game/prelude.h"

namespace quillby::game {

// The win streak's own popup: every win of the streak with the reward level it reaches, claimed, the player's own or
// still to come, scrolled so that the previous win starts the view; how many wins in a row the player has; and how
// long the streak runs. The win-streak event flow opens it as the event's introduction, which joins the player; it
// closes by itself when the event ends.
//
// Tags: "streakLevel" (int64_t), "streakText" (the key that words it) and "eventTimer" (TimeSpan). Its content may hold
// the callback "OnConfirm".
class WinStreakEventPopup : public Popup {
public:
    static constexpr char EVENT_TIMER[] = "eventTimer";

    struct Tile {
        int rewardLevel = 0;
        WinStreakReward::Status status = WinStreakReward::Status::Forthcoming;
        // The number of the win that reaches it, written under it.
        int win = 0;
        bool operator==(const Tile&) const = default;
    };

    static void Describe(Fields<WinStreakEventPopup>& fields);

    // From the first win, or from the one before the player's, to the last of the ladder.
    static std::vector<Tile> ListTiles(const meta::WinStreakEvent& event, bool showClaimedRewards);

    void SetContent(ContentTable content) override;
    void OnUpdate() override;
    void OnConfirm();

    const std::vector<Ref<SceneObject>>& ListItems() const { return m_listItems; }

private:
    void BuildList(const std::shared_ptr<meta::WinStreakEvent>& event);
    void ScrollToPlayer(int progress);

    Ref<SceneObject> m_timerNode;
    Ref<SceneObject> m_rewardTemplate;
    Ref<RectTransform> m_rewardList;
    Ref<ScrollView> m_scrollRect;
    bool m_showClaimedRewards = true;
    std::vector<Ref<SceneObject>> m_listItems;
};

}  // namespace quillby::game
