#pragma once

#include <optional>
#include <string>

#include "engine/render/sorting.h"
#include "game/prelude.h"
#include "shared/config/economy/consumable.h"
#include "shared/meta/operations/event_operations.h"

namespace quillby::game {

class DoubleTokenIcon;

// One reward, as its picture and its amount, for every reward screen and fly-in: a consumable, a fixer, a piece of
// evidence, a portrait or progress in a live event. Its owner places it, plays its clips and destroys it; the tile
// itself never moves. Its template may hold a trail, shown while it flies.
//
//     const auto tile = Instantiate(m_rewardTemplate, m_rewards);
//     tile->SetConsumable(reward);
//     co_yield Co::Wait(tile->Appear());
//
// Tags: "icon", "amount", "amountVisible", "indicate", "trailVisible", "isEliteAvatar", and for tokens that a running
// multiplier affects "useCustomIcon" (the stamped token in place of the icon) and "amountHasMultiplier".
class RewardItemView : public UIView {
public:
    NESTED_ENUMERATION(RewardType, Consumable, CollectionItem, Avatar);

    struct Animations {
        static void Describe(Fields<Animations>& fields);

        std::string appear = "appear";
        std::string flyToPopup = "flyToPopup";
        std::string flyToHud = "flyToHud";
        std::string multiplyTokens = "multiplyTokens";
    };

    static void Describe(Fields<RewardItemView>& fields);

    // A timed reward shows how long it lasts; any other its amount, unless that is none. Tokens that a running
    // multiplier affects show the token stamped with it.
    void SetConsumable(const ConsumableBalance& consumable, bool showAmount = true,
                       const std::optional<meta::EventTokenMultiplier>& tokenMultiplier = std::nullopt);
    // In the star system a fixer shows the stars it is paid in.
    void SetFixer(const ConsumableBalance& fixer, bool showAmount = true);
    // The evidence with its name. Evidence the content does not know leaves the tile as it was.
    void SetCollectionItem(int itemId);
    // The portrait of that number, once the avatar cache has it.
    void SetAvatar(int avatarIndex);
    // Progress in a live event, shown as that many of its kind's token; nothing for an event that is gone.
    void SetEventProgress(const std::string& eventId, int progress);
    void SetIndication(bool enabled) { SetTagContent("indicate", enabled); }
    void SetTrailVisible(bool enabled) { SetTagContent("trailVisible", enabled); }

    // Stamps the token with the multiplier and counts the amount up to what it makes of it; null when it multiplies
    // nothing here.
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
    // Whether the multiplier applies to the type, as "useCustomIcon" says; if so, with the stamped token shown.
    bool ShowTokenMultiplier(const std::string& type, const std::optional<meta::EventTokenMultiplier>& multiplier);
    Steps CoAnimate(std::string clip);
    Steps CoAnimateTokenMultiplier(int32_t from, int32_t to);

    Ref<Animation> m_animator;
    Animations m_animations;
    Ref<RectTransform> m_customIconContainer;
    Ref<DoubleTokenIcon> m_doubleTokenIconTemplate;
    RewardType m_type = RewardType::Consumable;
    ConsumableBalance m_consumable;
    ConsumableBalance m_fixer;
    int m_itemId = 0;
};

}  // namespace quillby::game
