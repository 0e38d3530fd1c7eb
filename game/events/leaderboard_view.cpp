/*
 * Builds the standings of a ranked event from templates and keeps them current between fills.
 * CreateLeaderboard drops what the last fill left, adds a row for each slot in order with dividers
 * between the zones, and then settles the scroll position. The rest works on what that fill
 * stored: the reward floater reads the rewards by position, while the scroll, the language change
 * and the avatar refresh go to the local player's row. Avatars arrive through callbacks that hold
 * the row they were asked for, not this view.
 */
#include "game/events/leaderboard_view.h"

#include <algorithm>

#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/layout/layout.h"
#include "framework/input/input_manager.h"
#include "framework/util/formatting.h"
#include "game/backend/player.h"
#include "game/backend/server/game_server.h"
#include "game/backend/social/avatar_cache.h"
#include "game/content/data/catalogs.h"
#include "game/content/localization/localized_text.h"
#include "game/content/localization/localizer.h"
#include "game/widgets/reward_item_view.h"
#include "game/widgets/tooltip_state.h"

namespace quillby::game {

namespace {

constexpr char YOU[] = "LEADERBOARDS/you";
constexpr char LEADERBOARD_GUEST_TAG[] = "player";
constexpr float FLOATER_PUNCH = 0.2f;
constexpr float FLOATER_PUNCH_SECONDS = 0.8f;
constexpr float FLOATER_SETTLE_SECONDS = 0.08f;

std::string LocalPlayerAvatar() {
    const auto* player = Player::GetPlayer();
    return player ? player->avatar : std::string();
}

// The rank that places the dividers: an empty slot counts by its place.
int DividerRank(const LeaderboardView::Item& item, int index) {
    return item.IsPlaceholder() ? index + 1 : item.rank;
}

}  // namespace

std::string LeaderboardView::LocalPlayerTag() {
    const auto* player = Player::GetPlayer();
    // The result is never empty, because the guest's tag stands in for a missing one. An empty
    // slot, whose tag is empty, can therefore never pass for the local player in IsLocalPlayer.
    return player && !player->tag.empty() ? player->tag : LEADERBOARD_GUEST_TAG;
}

void LeaderboardView::RefreshPlayerAvatar() {
    const Ref<UIView> row = m_playerView;
    if (!row) {
        Log::Warning("No player view present!");
        return;
    }
    // The callback holds its own reference to the row. If a refill replaces m_playerView in the
    // meantime, a late picture still goes to the row it was asked for, or nowhere when that row or
    // the sprite is gone.
    AvatarCache::Instance()->GetAvatar(LocalPlayerTag(), Player::Avatar(), {row, [row](Ref<Sprite> sprite, bool elite) {
                                                                                if (!row || !sprite) return;
                                                                                row->SetTagContent("avatar", sprite);
                                                                                row->SetTagContent("isElite", elite);
                                                                            }});
}

COMPONENT(LeaderboardView);

void LeaderboardView::Item::Describe(Fields<Item>& fields) {
    FIELD(tag);
    FIELD(name);
    FIELD(avatar);
    FIELD(rank);
    FIELD(score);
    FIELD(stars);
}

bool LeaderboardView::Item::IsLocalPlayer() const {
    return tag == LocalPlayerTag();
}

void LeaderboardView::ObjectLinks::Describe(Fields<ObjectLinks>& fields) {
    FIELD(scroller);
    FIELD(list);
    FIELD(timerBar);
    FIELD(countdown);
}

void LeaderboardView::TemplateLinks::Describe(Fields<TemplateLinks>& fields) {
    FIELD(item);
    FIELD(localPlayerItem);
    FIELD(emptyItem);
    FIELD(rewardItemView);
    FIELD(rewardItemFloater);
    FIELD(promotionDivider);
    FIELD(demotionDivider);
}

void LeaderboardView::Describe(Fields<LeaderboardView>& fields) {
    fields.Base<UIView>();
    FIELD(m_objectLinks);
    FIELD(m_templateLinks);
    FIELD(m_colors);
}

void LeaderboardView::CreateLeaderboard(const std::vector<Item>& leaderboard,
                                        const std::optional<std::vector<ItemBundle>>& rewards,
                                        Ref<SceneObject> /*rewardTemplate*/, int promoted, int demoted,
                                        const std::optional<std::string>& debugLocalPlayerTag) {
    EventManager::Register<KorvelEvents::LocalizationChanged>(this, &LeaderboardView::Localize);
    ClearRows(leaderboard.size(), rewards);

    const int count = static_cast<int>(leaderboard.size());
    bool promotionPlaced = false;
    bool demotionPlaced = false;
    for (int i = 0; i < count; ++i) {
        const Item& entry = leaderboard[i];
        Ref<UIView> row;
        if (entry.IsPlaceholder()) {
            row = Instantiate(m_templateLinks.emptyItem, m_objectLinks.list);
        } else {
            ++m_numActualPlayers;
            const bool isLocal = entry.IsLocalPlayer() || (debugLocalPlayerTag && *debugLocalPlayerTag == entry.tag);
            const bool hasReward = rewards && entry.score >= 1 && i < static_cast<int>(rewards->size());
            row = AddPlayerRow(entry, i, isLocal, hasReward);
        }
        const int rank = DividerRank(entry, i);
        // The divider goes in before the first row past the zone: with promoted = 3 and ranks 1,
        // 2, 3, 4, before the fourth row. If no row lies past the zone, no divider is placed.
        if (promoted >= 1 && !promotionPlaced && rank > promoted && m_templateLinks.promotionDivider) {
            Instantiate(m_templateLinks.promotionDivider, m_objectLinks.list);
            promotionPlaced = true;
        }
        // Counts from the end: with 10 slots and demoted = 3, the first row with a rank over 7
        // gets the divider before it, so ranks 8 to 10 lie below.
        if (demoted >= 1 && !demotionPlaced && rank > count - demoted && m_templateLinks.demotionDivider) {
            Instantiate(m_templateLinks.demotionDivider, m_objectLinks.list);
            demotionPlaced = true;
        }
        // The row was created before the dividers, so it has to move behind them; without this a
        // divider would stand after the row it belongs in front of.
        row->GetTransform()->SetAsLastSibling();
        // Empty slots are kept too and dividers are not, so m_views[i] is the row of
        // leaderboard[i].
        m_views.push_back(row);
    }

    FocusPlayerOnce();
}

void LeaderboardView::ClearRows(size_t count, const std::optional<std::vector<ItemBundle>>& rewards) {
    // The floater goes first: it shows the old rewards and hangs under this view rather than the
    // list, so DestroyChildren would not take it away.
    CloseRewardFloater();
    m_views.clear();
    m_views.reserve(count);
    m_rewards = rewards;
    m_numActualPlayers = 0;
    // Stays null when the new standings lack the local player, which FocusPlayer and Localize
    // check for.
    m_playerView = nullptr;
    m_objectLinks.list->DestroyChildren();
}

Ref<UIView> LeaderboardView::AddPlayerRow(const Item& entry, int index, bool isLocal, bool hasReward) {
    const Ref<UIView> row =
        Instantiate(isLocal ? m_templateLinks.localPlayerItem : m_templateLinks.item, m_objectLinks.list);
    // A rank below 1 gives an empty text and a rankInt of 0, so rank -1 shows nothing while rank
    // 12 gives "12" and 12. The index is the position by which m_rewards is read.
    ContentTable content{{"rank", entry.rank >= 1 ? std::to_string(entry.rank) : std::string()},
                         {"rankInt", std::max(entry.rank, 0)},
                         {"name", isLocal ? Localizer::Localize(YOU) : entry.name},
                         {"score", std::to_string(entry.score)},
                         {"rewardIconVisible", hasReward},
                         {"trophiesVisible", false},
                         {"index", index},
                         {"hasReward", hasReward}};
    if (isLocal) {
        m_playerView = row;
        if (m_colors) {
            content["color"] = m_colors->localPlayerLeaderboardItemColor;
            content["textColor"] = m_colors->localPlayerTextColor;
            content["scoreColor"] = m_colors->localPlayerScoreColor;
        }
    }
    const Ref<UIView> target = row;
    AvatarCache::Instance()->GetAvatar(isLocal ? LocalPlayerTag() : entry.tag,
                                       isLocal ? LocalPlayerAvatar() : entry.avatar,
                                       {row, [target](Ref<Sprite> sprite, bool isElite) {
                                            if (!target || !sprite) return;
                                            target->SetTagContent("avatar", sprite);
                                            target->SetTagContent("isElite", isElite);
                                            target->SetTagContent("notification", false);
                                        }});
    row->SetContent(content);
    return row;
}

// The first time, the list scrolls to the player once it has been laid out; afterwards it keeps where it was.
void LeaderboardView::FocusPlayerOnce() {
    if (!m_playerFocusCompleteFlag) {
        // Set before the routine resumes, so that a second fill in the meantime does not start
        // another scroll. A fill without the local player uses it up as well.
        m_playerFocusCompleteFlag = true;
        // The view is passed as a parameter because a coroutine copies its parameters into its
        // frame, while captures would live in the lambda object, which is gone after this
        // statement. The view itself may go during the wait, hence the check.
        RunRoutine(this, [](Ref<LeaderboardView> view) -> Steps {
            co_yield nullptr;
            if (view) view->FocusPlayer();
        }(this));
    } else {
        Layout::RebuildDirty();
    }
}

void LeaderboardView::FocusPlayer() {
    const Ref<ScrollView> scroller = m_objectLinks.scroller;
    if (scroller) scroller->StopMovement();
    // The heights and the row's position read below are only right once pending layout changes
    // have been applied.
    Layout::RebuildDirty();
    if (!m_playerView || !scroller) return;
    const Ref<RectTransform> list = m_objectLinks.list;
    const float viewHeight = scroller->GetTransform().As<RectTransform>()->GetRect().height;
    const float contentHeight = scroller->Content() ? scroller->Content()->GetRect().height : list->GetRect().height;
    const float viewportHeight = scroller->Viewport()->GetRect().height;
    const float rowY = m_playerView->GetTransform()->LocalPosition().y;
    // How far the list is scrolled down from its top, so that the row stands in the middle of the view; the list
    // itself is placed from the view's middle, so the offset goes through the scroll view.
    const float hidden = std::max(contentHeight - viewportHeight, 0.0f);
    // With a view and viewport of 600 and content of 2000, 1400 are hidden. A row at y = -1000
    // gives -300 + 1000 = 700, one at -100 gives -200 and is held at 0, and one at -1900 gives
    // 1600 and is held at 1400.
    const float offset = std::clamp(-0.5f * viewHeight - rowY, 0.0f, hidden);
    if (scroller->Content()) {
        // The normalized position is 1 at the top and 0 at the bottom, so an offset of 700 out of
        // 1400 becomes 0.5. When nothing is hidden, 1 is used and the division by zero avoided.
        scroller->SetVerticalNormalizedPosition(hidden > 0 ? 1 - offset / hidden : 1);
    } else {
        list->SetLocalPosition(list->LocalPosition().WithY(offset));
    }
}

void LeaderboardView::UpdateCountdown(std::optional<DateTime> resetTime) {
    if (m_objectLinks.timerBar) m_objectLinks.timerBar->SetActive(resetTime.has_value());
    if (!resetTime || !m_objectLinks.countdown) return;
    // An end already past would give a negative span, which is held at zero. The text is set once
    // per call, so it counts down only as often as the caller calls.
    const TimeSpan span = std::max(*resetTime - GameServer::Now(), TimeSpan());
    m_objectLinks.countdown->SetArgument("time", Formatting::FormatCountdownHMS(span, false));
}

void LeaderboardView::SetScrollerInputEnabled(bool enabled) {
    // Only vertical scrolling is switched; the horizontal setting is handed back as it was.
    if (m_objectLinks.scroller) m_objectLinks.scroller->SetDirections(m_objectLinks.scroller->IsHorizontal(), enabled);
}

void LeaderboardView::SetScrollerEnabled(bool enabled) {
    if (m_objectLinks.scroller) m_objectLinks.scroller->SetEnabled(enabled);
}

void LeaderboardView::ToggleRewardFloater(int index, Vec3 position) {
    if (!m_rewards || index < 0 || index >= static_cast<int>(m_rewards->size()) || !m_templateLinks.rewardItemFloater) {
        return;
    }
    // A call while one is open only closes it, whatever the valid index, so moving from one row's
    // rewards to another's takes two calls.
    if (m_rewardFloater) {
        CloseRewardFloater();
        return;
    }
    m_rewardFloater = Instantiate(m_templateLinks.rewardItemFloater, this, Keep::Local);
    m_rewardItemViews.clear();
    const Ref<ContentTag> list = m_rewardFloater->FindTag("rewardList");
    const Ref<SceneElement> container = list ? list.As<SceneElement>() : m_rewardFloater.As<SceneElement>();
    const ItemBundle& bundle = (*m_rewards)[index];
    for (const ConsumableBalance& consumable : bundle.consumables) {
        const Ref<RewardItemView> tile = Instantiate(m_templateLinks.rewardItemView, container).As<RewardItemView>();
        if (tile) tile->SetConsumable(consumable, true, std::nullopt);
        m_rewardItemViews.push_back(tile);
    }
    for (const int itemId : bundle.items) {
        const Ref<RewardItemView> tile = Instantiate(m_templateLinks.rewardItemView, container).As<RewardItemView>();
        if (tile) tile->SetCollectionItem(itemId);
        m_rewardItemViews.push_back(tile);
    }
    m_rewardFloater->GetTransform()->SetPosition(position);
    // The template hangs it beside the box, within the standings; at a row half out of sight it may need moving in.
    KeepOnScreen(RectTransform::Of(m_rewardFloater));
    m_rewardFloater->SetActive(true);
    InputManager::AddTouchHandler({this, &LeaderboardView::OnTouchBegan});
    RunRoutine(this, [](Ref<UIView> floater) -> Steps {
        co_yield Co::Wait(Tween::Scale(floater, FLOATER_PUNCH, FLOATER_PUNCH_SECONDS)
                              .Ease(Ease::Punch)
                              .Clock(GameTimeManager::DefaultClock()));
        co_yield Co::Wait(FLOATER_SETTLE_SECONDS);
    }(m_rewardFloater));
}

void LeaderboardView::OnTouchBegan(Vec2 position) {
    // Index 0 is only there to pass the range check: a floater opens only if some index was in
    // range, and the rewards cannot change under it, since ClearRows closes it first. The call
    // then ends in the closing branch.
    if (m_rewardFloater) ToggleRewardFloater(0, Vec3{position.x, position.y, 0});
}

void LeaderboardView::CloseRewardFloater() {
    if (!m_rewardFloater) return;
    InputManager::RemoveTouchHandler({this, &LeaderboardView::OnTouchBegan});
    Destroy(m_rewardFloater->GetSceneObject());
    m_rewardFloater = nullptr;
    m_rewardItemViews.clear();
}

void LeaderboardView::Localize() {
    if (m_playerView) m_playerView->SetTagContent("name", Localizer::Localize(YOU));
}

void LeaderboardView::OnDestroyed() {
    EventManager::Unregister<KorvelEvents::LocalizationChanged>(this, &LeaderboardView::Localize);
    // A touch handler outlives its view unless it is taken back.
    CloseRewardFloater();
    UIView::OnDestroyed();
}

}  // namespace quillby::game
