#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/prelude.h"
#include "shared/config/economy/item_bundle.h"

namespace quillby::game {

class LocalizedRichText;
class UIColors;

// The standings of a ranked event: one row a slot, the local player's row picked out, the promotion and demotion
// zones set off by dividers, a reward box on each rewarded row that opens a floater of its rewards, and the time to
// the end. The league popup, the event leaderboard popup and the Secrets panel each hold one and refill it:
//
//     view->CreateLeaderboard(rows, rewards, {}, promoted, demoted, std::nullopt);
//     view->UpdateCountdown(endTime);
//
// Every fill builds all rows again from the templates; the first one also scrolls to the local player.
class LeaderboardView : public UIView {
public:
    // One slot of the standings. A slot without a tag is empty.
    struct Item {
        static void Describe(Fields<Item>& fields);

        bool IsPlaceholder() const { return tag.empty(); }
        // The local player's tag, or "player" when the device has none.
        bool IsLocalPlayer() const;

        std::string tag;
        std::string name;
        std::string avatar;  // As the avatar cache reads it: a placeholder number, "empty", "none" or an address.
        int rank = 0;        // Below 1 shows no rank.
        int score = 0;       // Empty slots carry -1.
        int64_t stars = 0;
    };

    struct ObjectLinks {
        static void Describe(Fields<ObjectLinks>& fields);

        Ref<ScrollView> scroller;
        Ref<RectTransform> list;  // The scroller's content; holds the rows.
        Ref<SceneObject> timerBar;
        Ref<LocalizedRichText> countdown;  // Its text takes the argument "time".
    };

    struct TemplateLinks {
        static void Describe(Fields<TemplateLinks>& fields);

        Ref<UIView> item;
        Ref<UIView> localPlayerItem;
        Ref<UIView> emptyItem;
        Ref<UIView> rewardItemView;
        Ref<UIView> rewardItemFloater;
        Ref<UIView> promotionDivider;  // Optional.
        Ref<UIView> demotionDivider;   // Optional.
    };

    static void Describe(Fields<LeaderboardView>& fields);

    // Rebuilds every row. `rewards` are by position, the first row's first; `promoted` and `demoted` are the sizes
    // of the zones, below 1 for none; `debugLocalPlayerTag` marks one more tag as the local player's.
    void CreateLeaderboard(const std::vector<Item>& leaderboard, const std::optional<std::vector<ItemBundle>>& rewards,
                           Ref<SceneObject> rewardTemplate, int promoted, int demoted,
                           const std::optional<std::string>& debugLocalPlayerTag);
    // Scrolls the local player's row into the middle of the view, as far as the list allows.
    void FocusPlayer();
    // Hides the countdown without an end.
    void UpdateCountdown(std::optional<DateTime> resetTime);
    void SetScrollerInputEnabled(bool enabled);
    void SetScrollerEnabled(bool enabled);
    // Opens the rewards of one position at a world position, or closes the open ones.
    void ToggleRewardFloater(int index, Vec3 position);

    // The player's tag on a leaderboard, or the guest's while they have none.
    static std::string LocalPlayerTag();
    // Shows the player's avatar again on their row, as after the profile changed.
    void RefreshPlayerAvatar();

    Ref<UIView> PlayerView() const { return m_playerView; }
    const std::vector<Ref<UIView>>& Views() const { return m_views; }
    int NumActualPlayers() const { return m_numActualPlayers; }
    bool IsRewardFloaterOpen() const { return static_cast<bool>(m_rewardFloater); }
    // Null while none is open.
    Ref<UIView> RewardFloater() const { return m_rewardFloater; }

protected:
    void OnDestroyed() override;

private:
    // The steps of making the list: the last one cleared, a player's row, and the scroll to the player.
    void ClearRows(size_t count, const std::optional<std::vector<ItemBundle>>& rewards);
    Ref<UIView> AddPlayerRow(const Item& entry, int index, bool isLocal, bool hasReward);
    void FocusPlayerOnce();
    void Localize();
    void OnTouchBegan(Vec2 position);
    void CloseRewardFloater();

    ObjectLinks m_objectLinks;
    TemplateLinks m_templateLinks;
    Ref<UIColors> m_colors;

    Ref<UIView> m_playerView;
    std::vector<Ref<UIView>> m_views;
    std::optional<std::vector<ItemBundle>> m_rewards;
    int m_numActualPlayers = 0;
    std::vector<Ref<UIView>> m_rewardItemViews;
    Ref<UIView> m_rewardFloater;
    bool m_playerFocusCompleteFlag = false;
};

// Empty when the key is missing or its value none, which tells those apart from an empty list.
template <class T>
std::optional<T> OptionalContent(const ContentTable& content, std::string_view key) {
    const ContentValue* value = content.Find(key);
    return value && !value->IsNone() ? std::optional<T>(value->As<T>()) : std::nullopt;
}

}  // namespace quillby::game
