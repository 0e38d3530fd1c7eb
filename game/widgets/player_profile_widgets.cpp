/*
 * Fills small profile and reward widgets from the player's data. The portrait and the name label
 * follow one path: each finds its component on waking, then on start asks to be filled once login
 * has initialised, and again whenever the save data is updated. The reward view stands apart and
 * copies a sprite only when told to.
 */
#include "game/widgets/player_profile_widgets.h"

#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/backend/login/player_login_system.h"
#include "game/backend/player.h"
#include "game/backend/social/avatar_cache.h"
#include "game/services/game_events.h"

namespace quillby::game {

COMPONENT(PlayerAvatar);
COMPONENT(PlayerNameLabel);
COMPONENT(LevelWinRewardView);

void PlayerAvatar::Describe(Fields<PlayerAvatar>& fields) {
    fields.Base<Behaviour>();
}

void PlayerAvatar::OnAwake() {
    m_image = GetComponent<Image>();
}

void PlayerAvatar::OnStart() {
    PlayerLoginSystem::Instance()->DependencyManager().WaitInitialization({this, &PlayerAvatar::Init});
    EventManager::Register<GameEvents::SaveDataUpdated>(this, &PlayerAvatar::Init);
}

// Runs again with each save update, so a call that finds no player can simply leave the picture as
// it was.
void PlayerAvatar::Init() {
    const Ref<Player> player = Player::ExistingInstance();
    if (!player) return;
    AvatarCache::Instance()->GetAvatar(std::to_string(player->Data().socialId), Player::Avatar(),
                                       {this, [this](Ref<Sprite> sprite, bool) {
                                            // A null sprite leaves the picture already shown in
                                            // place.
                                            if (m_image && sprite) m_image->SetSprite(sprite);
                                        }});
}

void PlayerNameLabel::Describe(Fields<PlayerNameLabel>& fields) {
    fields.Base<Behaviour>();
}

void PlayerNameLabel::OnAwake() {
    m_label = GetComponent<Text>();
}

void PlayerNameLabel::OnStart() {
    PlayerLoginSystem::Instance()->DependencyManager().WaitInitialization({this, &PlayerNameLabel::Init});
    EventManager::Register<GameEvents::SaveDataUpdated>(this, &PlayerNameLabel::Init);
}

void PlayerNameLabel::Init() {
    if (m_label) m_label->SetText(Player::Name());
}

void LevelWinRewardView::Describe(Fields<LevelWinRewardView>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_rewardSprite);
    FIELD(m_maskSprite);
}

// Takes the sprite of this moment, so a reward picture changed later needs another call.
void LevelWinRewardView::SetupMask() {
    if (m_rewardSprite && m_maskSprite) m_maskSprite->SetSprite(m_rewardSprite->GetSprite());
}

}  // namespace quillby::game
