#pragma once

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/tween.h"
#include "engine/render/sorting.h"
#include "game/prelude.h"
#include "game/widgets/reward_flight.h"
#include "shared/config/economy/consumable.h"
#include "shared/meta/operations/event_operations.h"

namespace quillby {
struct Collection;
struct ItemBundle;
struct Quest;
}  // namespace quillby

namespace quillby::game {

class ICaseButton;
class ConsumableAmountLabel;
class EnergyBar;
class IStarPaidHotspot;
class RewardItemView;

// The strip along the top of the map: lives, coins, stars and the settings button. The map's own bar is `Instance()`;
// a popup elsewhere can make a copy that shows only some counters, and that copy never becomes the instance.
//
// Rewards given on the map fly in through the bar, which holds the reward flight and fills its interface. Holding a
// finger on the screen meanwhile plays the show three times as fast.
class MainHUDTopBar : public UIView, public RewardFlight {
public:
    // The map's input lock while rewards fly.
    static constexpr std::string_view REWARD_FLOW_INPUT_LOCK = "MainHUDTopBar.CoGiveRewards";

    // One flying tile.
    struct RewardTween {
        bool isItem = false;
        bool isFixer = false;
        Ref<RewardItemView> view;
        Ref<RectTransform> transform;
        Ref<RectTransform> target;
        std::function<void()> onFinished;
    };

    struct RewardAnimationConfig {
        static void Describe(Fields<RewardAnimationConfig>& fields);

        float spawnOffsetRange = 1;  // The width of the burst; it is half as high.
        float spawnDuration = 1;
        float delayBeforeFlyToHUD = 1;
        float delayBetweenFlyToHUD = 0;  // Between the starts of two consumables' flights.
        float flyToHUDDuration = 1;
        float startScale = 1;
        float endScale = 1;
    };

    struct StarAnimationConfig {
        static void Describe(Fields<StarAnimationConfig>& fields);

        float starScale = 1;
        float flyDuration = 1;
        float curveAmount = 0;  // Swings the flight further to the left.
    };

    static void Describe(Fields<MainHUDTopBar>& fields);

    // The map's; null in any other scene.
    static Ref<MainHUDTopBar> Instance() { return sm_instance; }
    // A copy of the bar under `parent` with only the counters asked for: no settings button, and no offer.
    static Ref<MainHUDTopBar> CreateCounters(Ref<SceneElement> parent, bool energy, bool currency, bool stars);
    // The same with the counters that the rewards fly into: energy, coins or both.
    static Ref<MainHUDTopBar> CreateCounters(Ref<SceneElement> parent, const ItemBundle& rewards);

    Ref<game::EnergyBar> EnergyBar() const override { return m_energyBar; }
    Ref<ConsumableAmountLabel> CoinCounter() const override { return m_coinCounter; }
    Ref<ConsumableAmountLabel> StarCounter() const override { return m_starCounter; }
    Ref<Canvas> EnergyHighlightCanvas() const { return m_energyHighlightCanvas; }
    Ref<Canvas> CoinHighlightCanvas() const { return m_coinHighlightCanvas; }
    Ref<Canvas> StarHighlightCanvas() const { return m_starHighlightCanvas; }
    bool HighlightInfiniteLives() const { return m_highlightInfiniteLives; }
    void SetHighlightInfiniteLives(bool highlight) { m_highlightInfiniteLives = highlight; }
    bool IsGivingRewards() const { return m_isGivingRewards; }
    bool IsSkipping() const { return m_isSkipping; }

    // Each lifts one counter above the dimming of popups, and is remembered for when the bar is enabled again.
    void SetEnergySortingEnabled(bool enabled) override;
    void SetCurrencySortingEnabled(bool coinsEnabled) override;
    void SetStarSortingEnabled(bool starsEnabled) override;
    void SetInputEnabled(bool enabled) override;

    Routine Appear() override;
    Routine Disappear() override;
    void Hide() override { SetActive(false); }

    // The bar's buttons.
    void EnergyClicked();
    void CoinsClicked();
    void StarsClicked();
    void SettingsClicked();

    void LockValues(const Rewards& rewards) override;
    void UnlockValues() override;

    // `worldPosition` is where the tiles burst out. A sorting layer lifts the flight above a popup for its run.
    Routine GiveRewards(Rewards rewards, Vec3 worldPosition, std::optional<SortingLayerId> sortingLayer,
                        int sortingOrder, Callback<> callback, bool animateAppear,
                        std::optional<meta::EventTokenMultiplier> tokenMultiplier) override;
    Routine GiveRewards(Rewards rewards, Vec3 worldPosition, Callback<> callback, bool animateAppear) override;
    // With a conclusion for each quest, flown into the case's collection.
    Routine GiveRewards(Rewards rewards, std::vector<const Quest*> quests, Vec3 worldPosition, Callback<> callback,
                        bool animateAppear);
    Routine GiveRewards(Rewards rewards, std::vector<const Quest*> quests, Vec3 worldPosition,
                        std::optional<SortingLayerId> sortingLayer, int sortingOrder, Callback<> callback,
                        bool animateAppear);
    // One tile for each single unit.
    Routine GiveIndividualRewards(Rewards rewards, Vec3 worldPosition, Callback<> callback);
    Routine ShowCoinPurchase(Rewards bought, Vec3 worldPosition) override;
    void SpawnDefaultHitParticles(Ref<RectTransform> target, std::optional<SortingLayerId> sortingLayer);
    // Whether the consumable of that type grants lives for a while.
    static bool IsInfiniteEnergyConsumable(const std::string& type);
    // The evidence that a quest's conclusion goes with: the first reward along the quest's first next quests. None
    // where that way ends without one or comes round again.
    static std::optional<int> FixerItemOf(const Quest& quest, const std::function<const Quest*(int)>& findQuest);

    // Flies one star from the star counter to the hotspot that was paid for, and lets it take the payment. Null when
    // the hotspot has nowhere to take it; the callback has then run.
    Routine UnlockWithStars(int stars, Ref<IStarPaidHotspot> hotspot, Callback<> callback);
    // Where that star is at `t` from 0 to 1 of its flight: it drops as it leaves, then swings left of the straight
    // way, most halfway, and lands on it.
    static Vec3 StarFlightPoint(Vec3 start, Vec3 diff, float curveOffset, float t);

    void OnUpdate() override;

protected:
    void OnAwake() override;
    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    using TweensByCollection = std::vector<std::pair<int, std::vector<RewardTween>>>;

    struct Run {
        std::vector<RewardTween> tweens;
        TweensByCollection itemTweensByCollection;
        TweensByCollection fixerTweensByCollection;
    };

    // The settings and the question before quitting stand a floor above the map: each is opened beside its popup
    // (`popups/settings_popup.cpp`, `popups/quit_game_popup.cpp`).
    static void ShowSettings();
    static void ShowQuitQuestion();

    bool OnBackButton();
    void OnSupportMessages(int64_t unread);
    void ShowAvatarNotification();
    Steps CoPlay(std::string clip);

    Steps CoGiveRewards(Rewards rewards, std::vector<const Quest*> quests, bool giveIndividualItems, Vec3 worldPosition,
                        Callback<> callback, bool animateAppear,
                        std::optional<meta::EventTokenMultiplier> tokenMultiplier,
                        std::optional<SortingLayerId> sortingLayer, int sortingOrder);
    Steps CoSetSorting(SortingLayerId layer, int order);
    void CreateRewards(Run& run, const Rewards& rewards, const std::vector<const Quest*>& quests,
                       bool giveIndividualItems, Vec3 worldPosition,
                       const std::optional<meta::EventTokenMultiplier>& tokenMultiplier,
                       std::optional<SortingLayerId> sortingLayer);
    void CreateConsumableReward(const ConsumableBalance& consumable,
                                const std::optional<meta::EventTokenMultiplier>& tokenMultiplier, Vec3 worldPosition,
                                std::optional<SortingLayerId> sortingLayer, std::vector<RewardTween>& tweens, int pass);
    bool SecretsTokenTarget(int pass, RewardTween& tween) const;
    void CreateFixerReward(Run& run, const Quest& quest, const ConsumableBalance& fixer, Vec3 worldPosition);
    Ref<RewardItemView> NewTile(Vec3 worldPosition);
    Ref<RectTransform> PlayerTarget() const;
    Ref<RectTransform> CaseTarget(Ref<RectTransform> fallback) const;
    Steps CoSpawnReward(RewardTween tween, float angle);
    Steps CoFlyToHUD(RewardTween tween, std::optional<SortingLayerId> sortingLayer, int sortingOrder);
    Steps CoGiveItems(TweensByCollection itemTweensByCollection, TweensByCollection fixerTweensByCollection,
                      std::optional<SortingLayerId> sortingLayer, int sortingOrder);
    Steps CoGiveItemsAndFixers(TweensByCollection itemTweensByCollection, TweensByCollection fixerTweensByCollection,
                               std::optional<SortingLayerId> sortingLayer, int sortingOrder);
    Steps CoGiveCollection(Collection collection, Ref<ICaseButton> caseButton, std::vector<RewardTween> items,
                           std::vector<RewardTween> fixers, std::optional<SortingLayerId> sortingLayer,
                           int sortingOrder);
    void PunchCaseButton();
    Steps CoUnlockWithStars(int stars, Ref<IStarPaidHotspot> hotspot, Callback<> callback);
    void StopSkipping();
    void ReleaseMapInput();

    static inline Ref<MainHUDTopBar> sm_instance;

    Ref<game::EnergyBar> m_energyBar;
    Ref<ConsumableAmountLabel> m_coinCounter;
    Ref<ConsumableAmountLabel> m_starCounter;
    Ref<Canvas> m_energyHighlightCanvas;
    Ref<Canvas> m_coinHighlightCanvas;
    Ref<Canvas> m_starHighlightCanvas;
    Ref<SceneObject> m_settingsButtonRoot;
    Ref<SceneObject> m_settingsButtonBlip;          // The support team has written.
    Ref<SceneObject> m_settingsButtonNotification;  // There are portraits the player has not seen.
    Ref<SceneObject> m_offerButtonRoot;
    Ref<Animation> m_animations;
    Ref<SceneObject> m_collectionViewTemplate;  // Chooses the case's drawer for evidence over a plain target.
    Ref<RectTransform> m_collectionButtonPunchTarget;
    Ref<RewardItemView> m_rewardItemTemplate;
    Ref<RectTransform> m_rewardContainer;
    Ref<RectTransform> m_collectionTweenTarget;
    Ref<RectTransform> m_playerTweenTarget;
    Ref<RectTransform> m_playButtonTweenTarget;
    RewardAnimationConfig m_rewardAnimationConfig;
    StarAnimationConfig m_starAnimationConfig;
    float m_rewardCallbackDelay = 0;
    bool m_handleCollectionFinalItemFlows = true;
    Ref<SceneObject> m_defaultHitFx;
    bool m_highlightInfiniteLives = true;

    bool m_energySortingEnabled = false;
    bool m_coinSortingEnabled = false;
    bool m_starSortingEnabled = false;
    bool m_isSkipping = false;
    bool m_isGivingRewards = false;
    bool m_holdsMapInput = false;  // A run on the map holds its input until it ends.
    Ref<Canvas> m_rewardCanvas;
    SortingLayerId m_defaultSortingLayer = SortingLayerId::Default;
    int m_defaultSortingOrder = 0;
    std::vector<Ref<SceneObject>> m_hitFxInstances;
    TweenHandle m_punch;
};

}  // namespace quillby::game
