/*
 * Looks up a built-in portrait by one number that covers two tables, and falls back to the empty
 * avatar when the table has nothing to give.
 */
#include "game/backend/social/placeholder_fb_players.h"

#include "engine/render/sprite.h"

namespace quillby::game {

void PlaceholderFBPlayers::AvatarData::Describe(Fields<AvatarData>& fields) {
    FIELD(m_sprite);
    FIELD(m_unlockSecrets);
}

void PlaceholderFBPlayers::Describe(Fields<PlaceholderFBPlayers>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_emptyAvatar);
    FIELD(m_avatarDatas);
    FIELD(m_eliteAvatarDatas);
}
COMPONENT(PlaceholderFBPlayers);

Ref<Sprite> PlaceholderFBPlayers::GetAvatar(int number) const {
    const bool isElite = number >= ELITE_AVATAR_OFFSET;
    const std::vector<AvatarData>& table = isElite ? m_eliteAvatarDatas : m_avatarDatas;
    if (number < 0 || table.empty()) return m_emptyAvatar;
    // With five elite portraits, 1002 gives index 2, and 1009 gives 9, which is cut to 4. The
    // table is not empty here, so the subtraction cannot wrap.
    return table[std::min<size_t>(isElite ? number - ELITE_AVATAR_OFFSET : number, table.size() - 1)].m_sprite;
}

}  // namespace quillby::game
