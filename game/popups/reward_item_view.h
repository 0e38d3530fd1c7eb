#pragma once

#include <optional>
#include <string>

#include "engine/render/sorting.h"
#include "game/prelude.h"
#include "shared/config/economy/consumable.h"
#include "shared/meta/operations/event_operations.h"

namespace quillby::engine {
class Animation;
}  // namespace quillby::engine

namespace quillby::game {

// One reward, as its picture and its amount, for every reward screen and fly-in: a consumable, a fixer, a piece of
// evidence, a portrait or progress in a live event. Its owner places it, plays its clips and destroys it; the tile
// itself never moves. Its template may hold a trail, shown while it flies.
//
//     const auto tile = Instantiate(m_rewardTemplate, m_rewards);
//     tile->SetConsumable(reward);
//     co_yield Co::Wait(tile->Appear());
//
// Tags: "icon", "amount", "amountVisible", "indicate", "trailVisible" and "isEliteAvatar".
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

    // A timed reward shows how long it lasts; any other its amount, unless that is none. Tokens that a running
    // multiplier affects show the multiplied token.
    void SetConsumable(const ConsumableBalance& consumable, bool showAmount = true,
                       const std::optional<meta::EventTokenMultiplier>& tokenMultiplier = std::nullopt);
    // In the star system a fixer shows the stars it is paid in.
    void SetFixer(const ConsumableBalance& fixer, bool showAmount = true);
    void SetCollectionItem(int itemId);
    // The portrait of that number, once the avatar cache has it.
    void SetAvatar(int avatarId);
    // Progress in a live event, shown as that many of its kind's token; nothing for an event that is gone.
    void SetEventProgress(const std::string& eventId, int progress);
    void SetIndication(bool enabled) { SetTagContent("indicate", enabled); }
    void SetTrailVisible(bool enabled) { SetTagContent("trailVisible", enabled); }

    // Counts the amount up to what the multiplier makes of it; null when it multiplies nothing here.
    Routine AnimateTokenMultiplier(const meta::EventTokenMultiplier& multiplier);

    // Each ends when its clip does, or with the tile.
    Routine Appear();
    Routine FlyToPopup();
    Routine FlyToHud();
    void ShowTrail(std::optional<SortingLayerId> sortingLayer = std::nullopt, int sortingOrder = 0);

    RewardType Type() const { return m_type; }
    const ConsumableBalance& Consumable() const { return m_consumable; }
    const ConsumableBalance& Fixer() const { return m_fixer; }
    // The piece of evidence shown, or 0.
    int CollectionItem() const { return m_itemId; }

protected:
    void OnAwake() override;

private:
    void SetAmount(int64_t amount, bool showAmount);
    Steps CoAnimate(std::string clip);
    Steps CoCountUp(int64_t from, int64_t to);

    Ref<Animation> m_animator;
    Animations m_animations;
    RewardType m_type = RewardType::Consumable;
    ConsumableBalance m_consumable;
    ConsumableBalance m_fixer;
    int m_itemId = 0;
};

}  // namespace quillby::game
