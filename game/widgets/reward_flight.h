#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/sorting.h"
#include "game/prelude.h"
#include "shared/config/economy/consumable.h"
#include "shared/meta/operations/event_operations.h"

namespace quillby {
struct ItemBundle;
}

namespace quillby::game {

class ConsumableAmountLabel;
class EnergyBar;

// The reward flight: tiles burst out around a point and fly in an arc to the counters they belong to, which count up
// as they land. The map's top bar holds it and fills this, so that the popups everything shows fly what they grant
// without the map; off the map a popup flies into a copy of the counters of its own. The caller has already changed
// the player's state:
//
//     flight->LockValues(rewards);                                  // the counters fall back to before the reward
//     co_yield Co::Wait(flight->GiveRewards(rewards, where, {}, true));
//     flight->UnlockValues();
class RewardFlight {
public:
    // What one fly-in gives, summed by kind.
    struct Rewards {
        ConsumableBalances consumables;  // One entry a type.
        std::vector<int> items;          // Collection items, each once, in the order first seen.
        std::vector<int> avatars;        // Portraits for the player's picture; callers fill these.
        int64_t energy = 0;
        int64_t coins = 0;
        int64_t stars = 0;
    };

    virtual ~RewardFlight() = default;

    // These three are defined beside the top bar. The map's; null in any other scene.
    static Ref<RewardFlight> Instance();
    // A copy of the counters under `parent` with only those asked for, and no settings button.
    static Ref<RewardFlight> CreateCounters(Ref<SceneElement> parent, bool energy, bool currency, bool stars);
    // The same with the counters that the rewards fly into: energy, coins or both.
    static Ref<RewardFlight> CreateCounters(Ref<SceneElement> parent, const ItemBundle& rewards);

    // Null bundles are left out.
    static Rewards CombineRewards(std::span<const ItemBundle> metaGameRewards);
    static Rewards CombineRewards(std::span<const ItemBundle* const> itemBundles);

    // Shows the counters as they were before the rewards, never below 0.
    virtual void LockValues(const Rewards& rewards) = 0;
    virtual void UnlockValues() = 0;
    // `worldPosition` is where the tiles burst out. A sorting layer lifts the flight above a popup for its run.
    virtual Routine GiveRewards(Rewards rewards, Vec3 worldPosition, std::optional<SortingLayerId> sortingLayer,
                                int sortingOrder, Callback<> callback, bool animateAppear,
                                std::optional<meta::EventTokenMultiplier> tokenMultiplier) = 0;
    virtual Routine GiveRewards(Rewards rewards, Vec3 worldPosition, Callback<> callback, bool animateAppear) = 0;
    // What was bought with coins: the coins leave their counter in a burst, and what they bought flies in from there.
    virtual Routine ShowCoinPurchase(Rewards bought, Vec3 worldPosition) = 0;

    // The counters; null for those that a copy was made without.
    virtual Ref<game::EnergyBar> EnergyBar() const = 0;
    virtual Ref<ConsumableAmountLabel> CoinCounter() const = 0;
    virtual Ref<ConsumableAmountLabel> StarCounter() const = 0;

    // A copy of the counters comes and goes with the popup that made it, its buttons off while rewards land.
    virtual void SetInputEnabled(bool enabled) = 0;
    virtual Routine Appear() = 0;
    virtual Routine Disappear() = 0;
    // Hides the bar, as the translators' pictures of a popup that holds a copy want.
    virtual void Hide() = 0;

    // Each lifts one counter above the dimming of popups, and is remembered for when the bar is enabled again.
    virtual void SetEnergySortingEnabled(bool enabled) = 0;
    virtual void SetCurrencySortingEnabled(bool coinsEnabled) = 0;
    virtual void SetStarSortingEnabled(bool starsEnabled) = 0;
};

// A counter on a popup that a flight lands on, and that counts what it held back only once the tiles have landed: the
// Secrets tokens land on the trail's counter of the level start popup, then on its leaderboard button. The top bar
// finds the counters through this, without the views that fill it.
class IRewardLandingTarget {
public:
    virtual ~IRewardLandingTarget() = default;

    // Which leg of a flight that lands twice ends here: 1 for the first, 2 for the second.
    virtual int LandingPass() const = 0;
    // Null while there is nowhere to land.
    virtual Ref<RectTransform> TweenTarget() const = 0;
    virtual void RewardsLanded() = 0;
};

}  // namespace quillby::game
