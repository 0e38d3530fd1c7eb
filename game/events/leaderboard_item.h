#pragma once

#include <vector>

#include "game/prelude.h"

namespace quillby::game {

class BasicButton;

// One row of a leaderboard. Its tags take the row's entry; it also shows the reward button only on a rewarded row,
// and by its rank picks the reward box and the badge from the lists it is given.
class LeaderboardItem : public UIView {
public:
    static constexpr char INDEX[] = "index";
    static constexpr char HAS_REWARD[] = "hasReward";

    struct ObjectLinks {
        static void Describe(Fields<ObjectLinks>& fields);

        Ref<BasicButton> rewardButton;
        Ref<Image> rewardBox;
        Ref<Image> badgeIcon;
    };

    static void Describe(Fields<LeaderboardItem>& fields);

    void SetContent(ContentTable content) override;
    Ref<SceneObject> GetRewardBoxObject() const;
    // Opens or closes the floater of the rewards for this row's rank.
    void OnRewardButtonClicked();
    void OnPlayerProfileButtonClicked();

private:
    std::vector<Ref<Sprite>> m_rewardSpriteOverrides;  // By rank, the first's first.
    std::vector<Ref<Sprite>> m_badgeOverrides;         // By rank, the first's first.
    ObjectLinks m_objectLinks;
};

}  // namespace quillby::game
