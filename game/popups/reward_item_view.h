#pragma once

#include <optional>

#include "engine/render/sorting.h"
#include "game/prelude.h"
#include "shared/config/economy/consumable.h"
#include "shared/meta/operations/event_operations.h"

namespace quillby::game {

// One reward, as its picture and its amount: a consumable, a piece of evidence, a conclusion for the case or a
// portrait. Its template may hold a trail, shown while it flies, and an "appear" clip.
//
// TODO: the durations of timed rewards and the portraits' own pictures are shown once the shop and the profile
// bring them, and each event's own token once the live events do; until then a portrait shows the generic portrait
// and event progress the Secrets token.
class RewardItemView : public UIView {
public:
    void SetConsumable(const ConsumableBalance& consumable, bool showAmount = true,
                       const std::optional<meta::EventTokenMultiplier>& tokenMultiplier = std::nullopt);
    void SetCollectionItem(int itemId);
    void SetFixer(const ConsumableBalance& fixer, bool showAmount);
    void SetAvatar(int avatarId);
    // Progress in a live event, shown as that many of the event's tokens.
    void SetEventProgress(const std::string& eventId, int progress);
    // Counts the amount up to what the multiplier makes of it; null when it multiplies nothing here.
    Routine AnimateTokenMultiplier(const meta::EventTokenMultiplier& multiplier);

    // What it shows: none is 0 or an empty type.
    int CollectionItem() const { return m_itemId; }
    const ConsumableBalance& Consumable() const { return m_consumable; }

    // Plays the "appear" clip if there is one; null otherwise.
    Routine Appear();
    void ShowTrail(std::optional<SortingLayerId> sortingLayer = std::nullopt, int sortingOrder = 0);

private:
    Steps CoCountUp(int64_t from, int64_t to);

    int m_itemId = 0;
    ConsumableBalance m_consumable;
};

}  // namespace quillby::game
