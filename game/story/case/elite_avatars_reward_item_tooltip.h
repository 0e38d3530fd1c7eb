#pragma once

#include <vector>

#include "game/prelude.h"

namespace quillby::game {

class PlaceholderFBPlayers;

// The tooltip of a secret report's avatar rewards: every elite portrait that solving the report unlocks.
class EliteAvatarsRewardItemTooltip : public UIView {
public:
    static void Describe(Fields<EliteAvatarsRewardItemTooltip>& fields);

    const std::vector<Ref<UIView>>& AvatarViews() const { return m_avatarItemViews; }

    void ShowAvatars(int reportId);

private:
    Ref<UIView> m_avatarViewTemplate;
    Ref<RectTransform> m_avatarContainer;
    Ref<PlaceholderFBPlayers> m_avatars;
    std::vector<Ref<UIView>> m_avatarItemViews;
};

}  // namespace quillby::game
