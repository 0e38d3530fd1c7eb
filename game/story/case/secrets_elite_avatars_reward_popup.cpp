/*
 * Picks the elite avatars that a secret report unlocks and hands them over as the popup closes.
 * SetContent builds the tiles and m_avatarList, and CoDisappear marks and flies what that list
 * holds, so the content has to be set before the popup goes. An empty list means no flight, but
 * the popup still ends with OnDisappeared.
 */
#include "game/story/case/secrets_elite_avatars_reward_popup.h"

#include "engine/animation/animation.h"
#include "game/audio/audio_wrapper.h"
#include "game/backend/player.h"
#include "game/backend/social/placeholder_fb_players.h"
#include "game/flow_api/game_flow.h"
#include "game/widgets/reward_flight.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

constexpr int AVATAR_FLIGHT_SORTING_ORDER = 20;

int CurrentReportId() {
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    const SecretReport* report = metaGame ? metaGame->CurrentSecretReport() : nullptr;
    return report ? report->id : 0;
}

}  // namespace

COMPONENT(SecretsEliteAvatarsRewardPopup);

void SecretsEliteAvatarsRewardPopup::Animations::Describe(Fields<Animations>& fields) {
    FIELD(appear);
    FIELD(disappear);
}

void SecretsEliteAvatarsRewardPopup::Describe(Fields<SecretsEliteAvatarsRewardPopup>& fields) {
    fields.Base<Popup>();
    FIELD(m_animator);
    FIELD(m_animations);
    FIELD(m_avatars);
    FIELD(m_avatarPrototype);
    FIELD(m_avatarsRoot);
}

void SecretsEliteAvatarsRewardPopup::SetContent(ContentTable content) {
    Popup::SetContent(content);
    const int64_t report = content.Contains("secretReport") ? content.Get<int64_t>("secretReport") : CurrentReportId();
    m_avatarList.clear();
    if (!m_avatars) return;
    const auto& elite = m_avatars->GetEliteAvatarDatas();
    for (int index = 0; index < std::ssize(elite); ++index) {
        if (elite[index].m_unlockSecrets != report) continue;
        if (m_avatarPrototype && m_avatarsRoot) {
            const Ref<UIView> tile = Instantiate(m_avatarPrototype, m_avatarsRoot);
            tile->SetTagContent("avatar", elite[index].m_sprite);
            tile->SetTagContent("isLoading", false);
            tile->SetTagContent("isSelected", false);
            tile->SetTagContent("isElite", true);
            tile->SetTagContent("isLocked", false);
            tile->SetTagContent("notification", false);
        }
        // The id comes from the place in the whole elite list, not among the matches: matches at 2
        // and 5 become the offset plus 2 and plus 5. It is recorded even when no tile can be made,
        // so the handover doesn't depend on the display.
        m_avatarList.push_back(PlaceholderFBPlayers::ELITE_AVATAR_OFFSET + index);
    }
}

Steps SecretsEliteAvatarsRewardPopup::CoDisappear() {
    // The popup can be destroyed during a wait. This reference is tested after each one before the
    // popup is used again.
    const Ref<SecretsEliteAvatarsRewardPopup> self = this;
    if (m_animator && m_animator->Play(m_animations.disappear)) co_yield Co::Wait(m_animator);
    if (!self) co_return;
    AudioWrapper::Instance()->PostEvent("sfx/ui/ui_reward_fly_leveltag");
    RewardFlight::Rewards rewards;
    rewards.avatars = m_avatarList;
    auto& unviewed = Player::Instance()->Data().localData.unviewedAvatars;
    // The marks are set before the flight, so they hold even when there is no RewardFlight to show
    // it.
    unviewed.insert(m_avatarList.begin(), m_avatarList.end());
    if (const Ref<RewardFlight> hud = RewardFlight::Instance(); hud && !m_avatarList.empty()) {
        co_yield Co::WaitOrContinue(hud->GiveRewards(rewards, IGameFlow::MapScreenCenter(), SortingLayerId::Popup,
                                                     AVATAR_FLIGHT_SORTING_ORDER, {}, false, std::nullopt));
    }
    if (self) OnDisappeared();
}

}  // namespace quillby::game
