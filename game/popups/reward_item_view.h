#pragma once

#include <string>

#include "game/prelude.h"
#include "shared/config/economy/consumable.h"

namespace quillby::engine {
class Animation;
}  // namespace quillby::engine

namespace quillby::game {

// One reward, as its picture and its amount, for every reward screen and fly-in. Its owner places it, plays its clips
// and destroys it; the tile itself never moves.
//
//     const auto tile = Instantiate(m_rewardTemplate, m_rewards);
//     tile->SetConsumable(reward);
//     co_yield Co::Wait(tile->Appear());
//
// Tags: "icon", "amount", "amountVisible", "indicate", "trailVisible" and "isEliteAvatar".
//
// TODO: collection items, event progress, avatars, token multipliers and the stars icon of fixers in the star-system
// saga are shown once the story and the live events bring them.
class RewardItemView : public UIView {
public:
    NESTED_ENUMERATION(RewardType, Consumable, CollectionItem, Avatar);

    struct Animations {
        static void Describe(Fields<Animations>& fields);

        std::string appear = "appear";
        std::string flyToPopup = "flyToPopup";
        std::string flyToHud = "flyToHud";
    };

    static void Describe(Fields<RewardItemView>& fields);

    // A timed reward shows how long it lasts; any other its amount, unless that is none.
    void SetConsumable(const ConsumableBalance& consumable, bool showAmount = true);
    void SetFixer(const ConsumableBalance& fixer, bool showAmount = true);
    void SetIndication(bool enabled) { SetTagContent("indicate", enabled); }
    void SetTrailVisible(bool enabled) { SetTagContent("trailVisible", enabled); }

    // Each ends when its clip does, or with the tile.
    Routine Appear();
    Routine FlyToPopup();
    Routine FlyToHud();

    RewardType Type() const { return m_type; }
    const ConsumableBalance& Consumable() const { return m_consumable; }
    const ConsumableBalance& Fixer() const { return m_fixer; }

protected:
    void OnAwake() override;

private:
    void SetAmount(int64_t amount, bool showAmount);
    Steps CoAnimate(std::string clip);

    Ref<Animation> m_animator;
    Animations m_animations;
    RewardType m_type = RewardType::Consumable;
    ConsumableBalance m_consumable;
    ConsumableBalance m_fixer;
};

}  // namespace quillby::game
