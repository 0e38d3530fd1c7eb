#pragma once

#include <vector>

#include "game/prelude.h"

namespace quillby::game {

class PlaceholderFBPlayers;

// Hands over the elite portraits that a solved secret report unlocks: it shows them, and as it goes flies them to the
// player's picture and marks them as not yet seen, so that the profile button tells of them.
//
// Content: "secretReport" (int64_t; the current report without it).
class SecretsEliteAvatarsRewardPopup : public Popup {
public:
    struct Animations {
        static void Describe(Fields<Animations>& fields);

        std::string appear = "appear";
        std::string disappear = "disappear";
    };

    static void Describe(Fields<SecretsEliteAvatarsRewardPopup>& fields);

    void SetContent(ContentTable content) override;
    const std::vector<int>& AvatarList() const { return m_avatarList; }

protected:
    Steps CoDisappear() override;

private:
    Ref<Animation> m_animator;  // May be absent.
    Animations m_animations;
    Ref<PlaceholderFBPlayers> m_avatars;
    Ref<UIView> m_avatarPrototype;
    Ref<RectTransform> m_avatarsRoot;
    std::vector<int> m_avatarList;
};

}  // namespace quillby::game
