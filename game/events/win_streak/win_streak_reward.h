#pragma once

#include <memory>
#include <vector>

#include "engine/render/sprite.h"
#include "game/prelude.h"
#include "game/widgets/give_up_stake.h"

namespace quillby::meta {
class WinStreakEvent;
}

namespace quillby::game {

// One reward level of the win streak: a plate with the booster that the level grants, under a cloche until it is the
// player's, and a check mark once it has been claimed. Every other win-streak widget is made of these. Each of its
// parts may be left out of a template. On the overlays of a give-up it shows the running streak's stake by itself.
//
//     reward->SetRewardLevel(event, event->RewardLevel(), WinStreakReward::Status::Current);
class WinStreakReward : public UIView, public IGiveUpStake {
public:
    enum class Status { Claimed = 0, Current = 1, Forthcoming = 2, ResetToZero = 3 };

    static void Describe(Fields<WinStreakReward>& fields);

    void SetRewardLevel(const std::shared_ptr<meta::WinStreakEvent>& winStreakEvent, int rewardLevel, Status status);
    void ShowParticles(bool value);
    // The level held, the one that a lost level falls back to (level 0 when the streak starts over), or the next one.
    bool ShowStake(Stake stake) override;

    // The icon of the first booster that the level grants; none without boosters or their data.
    static Ref<Sprite> RewardSprite(const meta::WinStreakEvent& winStreakEvent, int rewardLevel);

private:
    // The last one serves every higher level; none below level 0.
    static Ref<Sprite> ByLevel(const std::vector<Ref<Sprite>>& sprites, int rewardLevel);

    std::vector<Ref<Sprite>> m_plateSprites;
    std::vector<Ref<Sprite>> m_clocheSprites;
    Ref<Image> m_plateImage;
    Ref<Image> m_rewardImage;
    Ref<Image> m_clocheImage;
    Ref<SceneObject> m_reward;
    Ref<SceneObject> m_cloche;
    Ref<SceneObject> m_check;
    Ref<ParticleSystem> m_sparkles;
};

}  // namespace quillby::game
