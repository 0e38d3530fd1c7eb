#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/prelude.h"

namespace quillby::game {

// The built-in portraits that a player can go by. The regular ones are numbered from 0, and the elite ones, which the
// Secrets mode unlocks, from 1000.
class PlaceholderFBPlayers : public Behaviour {
public:
    struct AvatarData {
        static void Describe(Fields<AvatarData>& fields);

        Ref<Sprite> m_sprite;
        int m_unlockSecrets = 0;  // The id of the secret report that unlocks it.
    };

    static constexpr int ELITE_AVATAR_OFFSET = 1000;
    static constexpr std::string_view EMPTY_AVATAR = "empty";

    static void Describe(Fields<PlaceholderFBPlayers>& fields);

    int Count() const { return static_cast<int>(m_avatarDatas.size()); }
    int EliteCount() const { return static_cast<int>(m_eliteAvatarDatas.size()); }
    // A number past the end of its table gives the last, and a negative one the empty avatar.
    Ref<Sprite> GetAvatar(int number) const;
    // Counted from 0 among the elite ones, with the same limits.
    Ref<Sprite> GetEliteAvatar(int index) const { return GetAvatar(ELITE_AVATAR_OFFSET + std::max(index, 0)); }
    Ref<Sprite> EmptyAvatar() const { return m_emptyAvatar; }
    const std::vector<AvatarData>& GetEliteAvatarDatas() const { return m_eliteAvatarDatas; }

private:
    Ref<Sprite> m_emptyAvatar;
    std::vector<AvatarData> m_avatarDatas;
    std::vector<AvatarData> m_eliteAvatarDatas;
};

}  // namespace quillby::game
