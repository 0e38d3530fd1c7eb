/*
 * Rebuilds a row of portraits for one secret report: the views of the previous call are destroyed,
 * then one is instantiated for each elite avatar whose unlock id matches the report.
 */
#include "game/story/case/elite_avatars_reward_item_tooltip.h"

#include "framework/util/transform_extensions.h"
#include "game/backend/social/placeholder_fb_players.h"
#include "game/story/case/avatar_rewards_view.h"

namespace quillby::game {
namespace {

constexpr float AVATAR_SCALE = 0.5f;

}  // namespace

COMPONENT(EliteAvatarsRewardItemTooltip);

void EliteAvatarsRewardItemTooltip::Describe(Fields<EliteAvatarsRewardItemTooltip>& fields) {
    fields.Base<UIView>();
    FIELD(m_avatarViewTemplate);
    FIELD(m_avatarContainer);
    FIELD(m_avatars);
    FIELD(m_screenshotSubDir);
}

void EliteAvatarsRewardItemTooltip::ShowAvatars(int reportId, bool caseSolved) {
    for (const Ref<UIView>& view : m_avatarItemViews) {
        // Destroyed at once, so the container holds no old portrait when the new ones go in; a
        // view may already be gone, hence the check.
        if (view) DestroyImmediate(view->GetSceneObject());
    }
    m_avatarItemViews.clear();
    if (!m_avatars) return;
    for (const PlaceholderFBPlayers::AvatarData& avatar : m_avatars->GetEliteAvatarDatas()) {
        if (avatar.m_unlockSecrets != reportId) continue;
        const Ref<UIView> view = Instantiate(m_avatarViewTemplate, m_avatarContainer);
        AvatarRewardsView::ShowEliteAvatar(*view, AvatarRewardsView::ShownPortrait(avatar.m_sprite, caseSolved));
        view->GetTransform()->SetLocalScale(AVATAR_SCALE);
        m_avatarItemViews.push_back(view);
    }
}

Steps EliteAvatarsRewardItemTooltip::CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) {
    // Passing true as solved asks for the portraits themselves and not their covers.
    ShowAvatars(1, true);
    // A folder "Secrets" gives "UI/Secrets/EliteAvatarsRewardItemTooltip"; an empty one adds no
    // slash of its own.
    const std::string folder = m_screenshotSubDir.empty() ? "" : m_screenshotSubDir + "/";
    co_yield Co::WaitOrContinue(TakeScreenshotOf(this, screenshots, "UI/" + folder + "EliteAvatarsRewardItemTooltip",
                                                 {this, [this] { ForceRefreshLayout(GetSceneObject()); }}));
}

}  // namespace quillby::game
