/*
 * Turns a row's rank and reward flag into what the row shows, and passes its clicks on. SetContent
 * picks the sprites through ByRank; a later click on the reward button reads the rank back from
 * the same content. The parent view, not the row, opens the floater.
 */
#include "game/events/leaderboard_item.h"

#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "game/events/leaderboard_view.h"
#include "game/events/profile_popup.h"
#include "game/widgets/basic_button.h"

namespace quillby::game {

namespace {

// The element for a 1-based rank, or none.
Ref<Sprite> ByRank(const std::vector<Ref<Sprite>>& sprites, int rank) {
    // Rank 1 takes sprites[0]; with three sprites, rank 4 gets none, as does the 0 that SetContent
    // uses for a missing rank.
    return rank >= 1 && rank <= static_cast<int>(sprites.size()) ? sprites[rank - 1] : nullptr;
}

}  // namespace

COMPONENT(LeaderboardItem);

void LeaderboardItem::ObjectLinks::Describe(Fields<ObjectLinks>& fields) {
    FIELD(rewardButton);
    FIELD(rewardBox);
    FIELD(badgeIcon);
}

void LeaderboardItem::Describe(Fields<LeaderboardItem>& fields) {
    fields.Base<UIView>();
    FIELD(m_rewardSpriteOverrides);
    FIELD(m_badgeOverrides);
    FIELD(m_objectLinks);
    METHOD(OnRewardButtonClicked);
    METHOD(OnPlayerProfileButtonClicked);
}

void LeaderboardItem::SetContent(ContentTable content) {
    UIView::SetContent(content);
    if (m_objectLinks.rewardButton) m_objectLinks.rewardButton->SetActive(content.Get<bool>(HAS_REWARD, false));
    const int rank = content.Get<int>("rankInt", 0);
    // With no sprite for the rank the box keeps the one it has, whereas the badge below is hidden.
    if (m_objectLinks.rewardBox) {
        if (const Ref<Sprite> box = ByRank(m_rewardSpriteOverrides, rank)) m_objectLinks.rewardBox->SetSprite(box);
    }
    // With an empty list the badge does not depend on the rank, so it is left as it is.
    if (m_objectLinks.badgeIcon && !m_badgeOverrides.empty()) {
        const Ref<Sprite> badge = ByRank(m_badgeOverrides, rank);
        m_objectLinks.badgeIcon->SetActive(static_cast<bool>(badge));
        if (badge) m_objectLinks.badgeIcon->SetSprite(badge);
    }
}

Ref<SceneObject> LeaderboardItem::GetRewardBoxObject() const {
    return m_objectLinks.rewardBox ? m_objectLinks.rewardBox->GetSceneObject() : nullptr;
}

void LeaderboardItem::OnRewardButtonClicked() {
    const Ref<LeaderboardView> view = GetComponentInParent<LeaderboardView>(Inactive::Include);
    if (!view) return;
    const int rank = GetContentValue<int>("rankInt", -1);
    const Ref<SceneElement> button =
        m_objectLinks.rewardButton ? m_objectLinks.rewardButton.As<SceneElement>() : Ref<SceneElement>(this);
    // The content counts ranks from 1 and the view is given an index from 0, so rank 3 asks for
    // index 2.
    view->ToggleRewardFloater(rank - 1, button->GetTransform()->Position());
}

void LeaderboardItem::OnPlayerProfileButtonClicked() {
    PopupHost::Show<ProfilePopup>("secrets", {});
}

}  // namespace quillby::game
