/*
 * Turns a report id into the row of elite portraits that its card shows. SetSecretReport walks the
 * elite avatars in m_avatars, fills one icon view for each match until the row is full and hides
 * the spare ones. TriggerCollected later plays the configured effects around the same row.
 */
#include "game/story/case/avatar_rewards_view.h"

#include "game/backend/social/placeholder_fb_players.h"
#include "game/content/game_data.h"
#include "game/story/case/case_fx.h"

namespace quillby::game {

COMPONENT(AvatarRewardsView);

void AvatarRewardsView::Describe(Fields<AvatarRewardsView>& fields) {
    fields.Base<UIView>();
    FIELD(m_avatarIconViews);
    FIELD(m_avatarStack);
    FIELD(m_avatars);
    FIELD(m_gainFx);
    FIELD(m_fxAnchor);
}

void AvatarRewardsView::ShowEliteAvatar(UIView& view, Ref<Sprite> avatar) {
    view.SetTagContent("avatar", avatar);
    view.SetTagContent("isLoading", false);
    view.SetTagContent("isSelected", false);
    view.SetTagContent("isElite", true);
    view.SetTagContent("isLocked", false);
    view.SetTagContent("notification", false);
}

Ref<Sprite> AvatarRewardsView::ShownPortrait(Ref<Sprite> portrait, bool caseSolved) {
    // Without a configured cover the portrait itself is shown, even while the case is unsolved.
    const Ref<Sprite> cover = GameData::Get()->coverIcon;
    return caseSolved || !cover ? portrait : cover;
}

void AvatarRewardsView::SetSecretReport(int reportId, bool caseSolved) {
    size_t matches = 0;
    if (m_avatars) {
        for (const PlaceholderFBPlayers::AvatarData& avatar : m_avatars->GetEliteAvatarDatas()) {
            if (avatar.m_unlockSecrets != reportId) continue;
            if (matches < m_avatarIconViews.size() && m_avatarIconViews[matches]) {
                ShowEliteAvatar(*m_avatarIconViews[matches], ShownPortrait(avatar.m_sprite, caseSolved));
            }
            // Counted even when the row is full or the slot is empty, since the total decides
            // about the stack: with 3 slots and 5 matches, three icons show and 5 > 3 turns the
            // stack on.
            ++matches;
        }
    }
    for (size_t index = 0; index < m_avatarIconViews.size(); ++index) {
        if (m_avatarIconViews[index]) m_avatarIconViews[index]->GetSceneObject()->SetActive(index < matches);
    }
    if (m_avatarStack) m_avatarStack->SetActive(matches > m_avatarIconViews.size());
}

void AvatarRewardsView::TriggerCollected() {
    SpawnFoundParticles(m_gainFx);
}

void AvatarRewardsView::SpawnFoundParticles(const std::vector<Ref<SceneObject>>& effects) {
    // The view's own object stands in when no anchor is set.
    SpawnCaseEffects(effects, GetTransform()->Parent(),
                     m_fxAnchor ? Ref<SceneElement>(m_fxAnchor) : Ref<SceneElement>(GetSceneObject()));
}

}  // namespace quillby::game
