// The top bar's reward fly-ins: the burst around a point, the flights in an arc, and the counters counting up as each
// tile lands.
#include <set>

#include "engine/animation/animation.h"
#include "engine/ui/canvas.h"
#include "game/audio/audio_wrapper.h"
#include "game/backend/case_collections.h"
#include "game/backend/inventory.h"
#include "game/backend/player.h"
#include "game/flow_api/game_flow.h"
#include "game/map/hud/main_hud_top_bar.h"
#include "game/map/hud_controller.h"
#include "game/widgets/base_case_collection_view.h"
#include "game/widgets/base_case_popup.h"
#include "game/widgets/case_button.h"
#include "game/widgets/consumable_amount_label.h"
#include "game/widgets/energy_bar.h"
#include "game/widgets/reward_item_view.h"
#include "shared/config/economy/item_bundle.h"
#include "shared/config/story/collection.h"
#include "shared/config/story/quest.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

constexpr std::string_view FIXER = "FIX_Conclusion";
// Seconds that a landed tile's object lives on at zero scale before it is destroyed, so its view
// can still be read just after the landing.
constexpr float TILE_LIFE_AFTER_LANDING = 0.5f;
// Seconds between a collection's last landing and what follows it; left out while the player is
// skipping.
constexpr float PAUSE_AFTER_COLLECTION = 0.5f;
constexpr float INFINITE_LIVES_HIGHLIGHT = 0.5f;

// Finds the list of a collection or appends an empty one, so collections keep the order in which
// they first turned up: ids 7, 3, 7 give the lists 7 and 3. The reference points into the vector,
// and adding another collection may move it, so it has to be used at once and not kept.
std::vector<MainHUDTopBar::RewardTween>& ListOf(
    std::vector<std::pair<int, std::vector<MainHUDTopBar::RewardTween>>>& byCollection, int collectionId) {
    const auto found =
        std::ranges::find(byCollection, collectionId, &std::pair<int, std::vector<MainHUDTopBar::RewardTween>>::first);
    if (found != byCollection.end()) return found->second;
    return byCollection.emplace_back(collectionId, std::vector<MainHUDTopBar::RewardTween>()).second;
}

// The pieces of evidence that the tiles bring to the collection; none when no tile brings one.
std::optional<std::vector<int>> CollectionItemsOf(const std::vector<MainHUDTopBar::RewardTween>& items) {
    // No tiles at all give nullopt, while tiles whose views are gone give an empty list. An id of
    // 0 means that the tile shows no piece, and it is left out.
    if (items.empty()) return std::nullopt;
    std::vector<int> ids;
    for (const MainHUDTopBar::RewardTween& tween : items) {
        if (tween.view && tween.view->CollectionItem() != 0) ids.push_back(tween.view->CollectionItem());
    }
    return ids;
}

// The fixers that the tiles bring to the collection; none when no tile brings one.
std::optional<std::vector<ConsumableBalance>> FixersOf(const std::vector<MainHUDTopBar::RewardTween>& fixers) {
    // As with the pieces, nullopt stands for no tiles, and an empty list for tiles that have lost
    // their views.
    if (fixers.empty()) return std::nullopt;
    std::vector<ConsumableBalance> balances;
    for (const MainHUDTopBar::RewardTween& tween : fixers) {
        if (tween.view) balances.push_back(tween.view->Fixer());
    }
    return balances;
}

// Opens the case on the collection, to finish it or to research it, and waits for the player to close it.
Steps CoOpenCaseOnCollection(Ref<IGameFlow> flow, int id, bool shouldFinish) {
    // The flights run on this same clock, so whatever time scale they ran at is ended here and
    // does not carry over into the case.
    if (Clock* clock = GameTimeManager::DefaultClock()) clock->SetTimeScale(1);
    const Ref<BaseCasePopup> popup =
        flow->ShowCollectionPopup(true, {{"chapterId", int64_t{StoryId::ChapterFromId(id)}}}).As<BaseCasePopup>();
    // Without a popup of the expected type there is nothing to wait for, and the run that called
    // this simply goes on.
    if (!popup) co_return;
    popup->FocusCollection(id, false);
    if (shouldFinish) {
        popup->FinishCollection(id);
    } else {
        popup->StartResearch(id);
    }
    co_yield Co::Wait(popup);
}

}  // namespace

// Goes by the configured effects and not by the type's name: one effect in the energy regeneration
// group is enough. It is false without a loaded meta game, for an unknown type, and for a
// consumable without a temporary effect.
bool MainHUDTopBar::IsInfiniteEnergyConsumable(const std::string& type) {
    const Ref<meta::MetaGame> metaGame = LoadedMetaGame();
    const ConsumableConfig* config = metaGame ? metaGame->MasterConfig().economyConfig.FindConsumable(type) : nullptr;
    return config && config->temporaryEffect &&
           std::ranges::any_of(config->temporaryEffect->effects, [](const TemporaryEffect& effect) {
               return effect.group == TemporaryEffectGroup::EnergyRegeneration;
           });
}

// Holds the counters at the amounts from before the reward, so it must run when the player's
// balance already includes it. With 120 coins of which 20 are new, the counter is held at 100, and
// the landing tiles count it up to 120. A counter whose reward is zero is left as it is.
void MainHUDTopBar::LockValues(const Rewards& rewards) {
    if (rewards.energy > 0 && m_energyBar) m_energyBar->LockValue(Player::GetEnergy() - rewards.energy);
    if (rewards.coins > 0 && m_coinCounter) {
        m_coinCounter->LockValue(Inventory::GetAmount(ConsumableType::Coins) - rewards.coins);
    }
    if (rewards.stars > 0 && m_starCounter) {
        m_starCounter->LockValue(Inventory::GetAmount(ConsumableType::Stars) - rewards.stars);
    }
}

// Releases the three counters whether or not LockValues held them, so it also ends locks that the
// landing tiles have renewed.
void MainHUDTopBar::UnlockValues() {
    if (m_energyBar) m_energyBar->UnlockValue();
    if (m_coinCounter) m_coinCounter->UnlockValue();
    if (m_starCounter) m_starCounter->UnlockValue();
}

// The public overloads all end in CoGiveRewards and differ in the defaults they fill in. This one
// takes a sorting layer and a token multiplier but no quests, so it makes no conclusion tiles. The
// routine belongs to this object, and the rewards are moved into it because it outlives the call.
Routine MainHUDTopBar::GiveRewards(Rewards rewards, Vec3 worldPosition, std::optional<SortingLayerId> sortingLayer,
                                   int sortingOrder, Callback<> callback, bool animateAppear,
                                   std::optional<meta::EventTokenMultiplier> tokenMultiplier) {
    return RunRoutine(this, CoGiveRewards(std::move(rewards), {}, false, worldPosition, std::move(callback),
                                          animateAppear, std::move(tokenMultiplier), sortingLayer, sortingOrder));
}

// The counters are locked before the rewards are moved away, since LockValues still has to read
// them. They are unlocked by the callback, once the whole run is over.
Routine MainHUDTopBar::ShowCoinPurchase(Rewards bought, Vec3 worldPosition) {
    if (m_coinCounter) SpawnDefaultHitParticles(m_coinCounter->TweenTarget(), std::nullopt);
    LockValues(bought);
    return GiveRewards(std::move(bought), worldPosition, {this, &MainHUDTopBar::UnlockValues}, false);
}

Routine MainHUDTopBar::GiveRewards(Rewards rewards, Vec3 worldPosition, Callback<> callback, bool animateAppear) {
    return RunRoutine(this, CoGiveRewards(std::move(rewards), {}, false, worldPosition, std::move(callback),
                                          animateAppear, std::nullopt, std::nullopt, 0));
}

Routine MainHUDTopBar::GiveRewards(Rewards rewards, std::vector<const Quest*> quests, Vec3 worldPosition,
                                   Callback<> callback, bool animateAppear) {
    return RunRoutine(this, CoGiveRewards(std::move(rewards), std::move(quests), false, worldPosition,
                                          std::move(callback), animateAppear, std::nullopt, std::nullopt, 0));
}

Routine MainHUDTopBar::GiveRewards(Rewards rewards, std::vector<const Quest*> quests, Vec3 worldPosition,
                                   std::optional<SortingLayerId> sortingLayer, int sortingOrder, Callback<> callback,
                                   bool animateAppear) {
    return RunRoutine(this,
                      CoGiveRewards(std::move(rewards), std::move(quests), false, worldPosition, std::move(callback),
                                    animateAppear, std::nullopt, sortingLayer, sortingOrder));
}

// Makes one tile for each unit of a consumable instead of one tile with the amount on it: 5 coins
// become five tiles that count 1 each.
Routine MainHUDTopBar::GiveIndividualRewards(Rewards rewards, Vec3 worldPosition, Callback<> callback) {
    return RunRoutine(this, CoGiveRewards(std::move(rewards), {}, true, worldPosition, std::move(callback), false,
                                          std::nullopt, std::nullopt, 0));
}

// Runs a whole fly-in: it makes the tiles, bursts them out together, flies the consumables and
// avatars to their counters, and then gives evidence and conclusions collection by collection.
// Skipping shortens the pauses between these steps but leaves out none of the steps. The
// parameters are values because the coroutine goes on after its caller has returned.
Steps MainHUDTopBar::CoGiveRewards(Rewards rewards, std::vector<const Quest*> quests, bool giveIndividualItems,
                                   Vec3 worldPosition, Callback<> callback, bool animateAppear,
                                   std::optional<meta::EventTokenMultiplier> tokenMultiplier,
                                   std::optional<SortingLayerId> sortingLayer, int sortingOrder) {
    // Remembered now, because the player may no longer be on the map at the end, and the lock has
    // to be released according to how the run began.
    const bool onMap = WorldMap::IsShowing();
    if (onMap) {
        WorldMap::SetInputEnabled(false, std::string(REWARD_FLOW_INPUT_LOCK));
        m_holdsMapInput = true;
    }
    if (animateAppear && m_animations) m_animations->Play("hidden");
    if (sortingLayer) co_yield CoSetSorting(*sortingLayer, sortingOrder);

    // A skip left over from an earlier run must not shorten this one.
    m_isSkipping = false;
    m_isGivingRewards = true;
    // An infinite energy tile may switch this sorting on as it lands, so the state from before the
    // run is kept and put back at the end.
    const bool energySorting = m_energySortingEnabled;
    Run run;
    CreateRewards(run, rewards, quests, giveIndividualItems, worldPosition, tokenMultiplier, sortingLayer);
    // The new tiles are left alone for two steps before the burst begins to move them.
    co_yield nullptr;
    co_yield nullptr;

    if (animateAppear) Appear();
    // Spreads the tiles evenly around the circle, starting just above the left and going
    // clockwise. Four tiles get -10, -100, -190 and -280 degrees, which point left, up, right and
    // down. With no tiles the loop does not run, so nothing is divided by zero.
    const int count = int(run.tweens.size());
    std::vector<Routine> bursts;
    for (int index = 0; index < count; ++index) {
        const RewardTween& tween = run.tweens[index];
        bursts.push_back(RunRoutine(this, CoSpawnReward(tween, -10 - 360.0f / float(count) * float(index))));
        // The middle of the burst is drawn on top, so the tiles fan out from it.
        tween.transform->SetSiblingIndex(index < count / 2 ? count / 2 - index : index + 1);
    }
    // The bursts run side by side, and no flight starts until the slowest of them is done.
    co_yield Co::Wait(bursts);
    if (!m_isSkipping) co_yield Co::Wait(m_rewardAnimationConfig.delayBeforeFlyToHUD);

    std::vector<Routine> flights;
    for (const RewardTween& tween : run.tweens) {
        // Evidence and conclusions stay where the burst left them, because their places are known
        // only once their collection is shown.
        if (tween.isItem || tween.isFixer) continue;
        flights.push_back(RunRoutine(this, CoFlyToHUD(tween, sortingLayer, sortingOrder)));
        // Staggers the starts and not the landings: a tile sets off while those before it may
        // still be in the air. The skip is looked at again for each tile, so it takes effect in
        // the middle of the row.
        if (m_rewardAnimationConfig.delayBetweenFlyToHUD > 0 && !m_isSkipping) {
            co_yield Co::Wait(m_rewardAnimationConfig.delayBetweenFlyToHUD);
        }
    }
    co_yield Co::Wait(flights);
    // With a collection view template the pieces land on a board in the drawer; without one they
    // go straight to the case button's flow.
    if (m_collectionViewTemplate) {
        co_yield CoGiveItemsAndFixers(std::move(run.itemTweensByCollection), std::move(run.fixerTweensByCollection),
                                      sortingLayer, sortingOrder);
    } else {
        co_yield CoGiveItems(std::move(run.itemTweensByCollection), std::move(run.fixerTweensByCollection),
                             sortingLayer, sortingOrder);
    }
    if (!m_isSkipping) co_yield Co::Wait(m_rewardCallbackDelay);

    // The state is put back before the callback runs, so that a callback which starts another run
    // finds this one ended and the sorting as it was.
    m_isGivingRewards = false;
    StopSkipping();
    SetEnergySortingEnabled(energySorting);
    if (sortingLayer) co_yield CoSetSorting(m_defaultSortingLayer, m_defaultSortingOrder);
    // Called while the run's lock on the map input is still held; the input comes back only after
    // it returns.
    callback();
    if (onMap) ReleaseMapInput();
}

// The flag is cleared in the same step as it is read, so a second call does nothing and cannot
// release a lock that this bar does not hold.
void MainHUDTopBar::ReleaseMapInput() {
    if (std::exchange(m_holdsMapInput, false)) WorldMap::SetInputEnabled(true, std::string(REWARD_FLOW_INPUT_LOCK));
}

// Waits a step only when the canvas really changes. With no canvas, or with the layer and order
// already in place, it ends at once.
Steps MainHUDTopBar::CoSetSorting(SortingLayerId layer, int order) {
    if (!m_rewardCanvas) co_return;
    if (m_rewardCanvas->GetSortingLayerId() == layer && m_rewardCanvas->SortingOrder() == order) co_return;
    m_rewardCanvas->SetSortingLayer(layer);
    m_rewardCanvas->SetSortingOrder(order);
    co_yield nullptr;
}

// The tile takes x and y from the given point but its depth from the container, so that it lies in
// the plane of the bar's rewards. It starts at scale zero and stays unseen until the burst gives
// it a size.
Ref<RewardItemView> MainHUDTopBar::NewTile(Vec3 worldPosition) {
    const Ref<RewardItemView> tile = Instantiate(m_rewardItemTemplate, m_rewardContainer);
    const Ref<Transform> transform = tile->GetTransform();
    transform->SetPosition({worldPosition.x, worldPosition.y, m_rewardContainer->Position().z});
    transform->SetLocalScale(Vec3::ZERO);
    return tile;
}

// The play button in the star system's normal play, where portraits and odd rewards are counted; else the portrait.
Ref<RectTransform> MainHUDTopBar::PlayerTarget() const {
    const Ref<meta::MetaGame> metaGame = LoadedMetaGame();
    const Ref<IGameFlow> flow = IGameFlow::Current();
    if (metaGame && metaGame->IsStarSystem() && flow && flow->GameState() == meta::GameState::Normal &&
        m_playButtonTweenTarget) {
        return m_playButtonTweenTarget;
    }
    return m_playerTweenTarget;
}

// On the map evidence goes to the case button, wherever the map has put it; elsewhere to the bar's own target.
Ref<RectTransform> MainHUDTopBar::CaseTarget(Ref<RectTransform> fallback) const {
    const Ref<IGameFlow> flow = IGameFlow::Current();
    const Ref<IHUDController> hud = flow ? flow->HudController() : nullptr;
    const Ref<ICaseButton> button = hud ? hud->CaseButton() : nullptr;
    const Ref<RectTransform> target = button ? button->UpTarget() : nullptr;
    return target ? target : fallback;
}

void MainHUDTopBar::CreateRewards(Run& run, const Rewards& rewards, const std::vector<const Quest*>& quests,
                                  bool giveIndividualItems, Vec3 worldPosition,
                                  const std::optional<meta::EventTokenMultiplier>& tokenMultiplier,
                                  std::optional<SortingLayerId> sortingLayer) {
    // Tiles are made in the order consumables, avatars, conclusions, evidence. That order decides
    // both their places in the burst and the order in which they fly.
    for (const ConsumableBalance& consumable : rewards.consumables) {
        if (!giveIndividualItems) {
            CreateConsumableReward(consumable, tokenMultiplier, worldPosition, sortingLayer, run.tweens, 1);
            continue;
        }
        const ConsumableBalance one{consumable.type, 1};
        // An amount of zero makes no tile here, whereas the single tile above is made whatever the
        // amount is.
        for (int64_t unit = 0; unit < consumable.amount; ++unit) {
            CreateConsumableReward(one, tokenMultiplier, worldPosition, sortingLayer, run.tweens, 1);
        }
    }

    for (int avatar : rewards.avatars) {
        const Ref<RewardItemView> tile = NewTile(worldPosition);
        tile->SetAvatar(avatar);
        // The target is settled once, when the tile is made, so the flight and the particles agree
        // on it even if the game state changes in between.
        const Ref<RectTransform> target = PlayerTarget();
        run.tweens.push_back({.view = tile,
                              .transform = RectTransform::Of(tile),
                              .target = target,
                              .onFinished = [this, target, sortingLayer] {
                                  SpawnDefaultHitParticles(target, sortingLayer);
                                  ShowAvatarNotification();
                              }});
    }

    const Ref<meta::MetaGame> metaGame = LoadedMetaGame();
    for (const Quest* quest : quests) {
        if (!quest) continue;
        // In the star system the conclusion carries the quest's own amount; otherwise it counts as
        // one.
        const int64_t amount = metaGame && metaGame->IsStarSystem() ? quest->grindAmount : 1;
        CreateFixerReward(run, *quest, {std::string(FIXER), amount}, worldPosition);
    }

    for (int item : rewards.items) {
        const Collection* collection = metaGame ? metaGame->Progression().FindCollectionForItem(item) : nullptr;
        // A piece without a collection is logged and passed over, so the other rewards still fly.
        if (!collection) {
            Log::Error("Missing collection for item: {}", item);
            continue;
        }
        // The final item is revealed by its research, and evidence outside the case's phases is not shown.
        if (collection->IsFinalItem(item) || collection->phaseIndex < 0) continue;
        const Ref<RewardItemView> tile = NewTile(worldPosition);
        tile->SetCollectionItem(item);
        // The same tile goes into two lists: the run's list for the burst, and its collection's
        // list for the landing. The copies share the view and the transform. The target here is a
        // fallback that CoGiveCollection replaces when the board has a place for the piece.
        RewardTween tween{
            .isItem = true, .view = tile, .transform = RectTransform::Of(tile), .target = m_collectionTweenTarget};
        run.tweens.push_back(tween);
        ListOf(run.itemTweensByCollection, collection->id).push_back(tween);
    }
}

// Chooses where a consumable lands and what happens there. A type whose counter is missing falls
// through to the player's target, so the tile still has somewhere to go. The pass is 1 for an
// ordinary tile and 2 for the second tile of a secret token.
void MainHUDTopBar::CreateConsumableReward(const ConsumableBalance& consumable,
                                           const std::optional<meta::EventTokenMultiplier>& tokenMultiplier,
                                           Vec3 worldPosition, std::optional<SortingLayerId> sortingLayer,
                                           std::vector<RewardTween>& tweens, int pass) {
    const Ref<RewardItemView> tile = NewTile(worldPosition);
    tile->SetConsumable(consumable, false, tokenMultiplier);
    RewardTween tween{.view = tile, .transform = RectTransform::Of(tile)};
    const std::string& type = consumable.type;
    const int64_t amount = consumable.amount;

    if (type == ConsumableType::Energy && m_energyBar) {
        tween.target = m_energyBar->TweenTarget();
        // Moves the locked value up by this tile's amount, so several tiles add up: held at 3,
        // tiles of 1 and 2 bring the bar to 4 and then 6. The bar may be gone by the time the tile
        // lands, hence the check.
        tween.onFinished = [bar = m_energyBar, amount, sortingLayer] {
            if (!bar) return;
            bar->LockValue(bar->Value() + amount);
            bar->SpawnHitParticles(sortingLayer);
        };
    } else if ((type == ConsumableType::Coins && m_coinCounter) || (type == ConsumableType::Stars && m_starCounter)) {
        const Ref<ConsumableAmountLabel> counter = type == ConsumableType::Coins ? m_coinCounter : m_starCounter;
        // Sounds when the tile is made and not when it lands, so individual rewards post it once
        // per unit.
        AudioWrapper::Instance()->PostEvent("sfx/ui/ui_gaincash");
        tween.target = counter->TweenTarget();
        tween.onFinished = [counter, amount, sortingLayer] {
            if (!counter) return;
            counter->LockValue(counter->Value() + amount);
            counter->SpawnHitParticles(sortingLayer);
        };
    } else if (type == ConsumableType::DummySecretsKey) {
        tween.target = m_collectionTweenTarget;
    } else if (IsInfiniteEnergyConsumable(type) && m_energyBar) {
        tween.target = m_energyBar->TweenTarget();
        // Time without energy costs adds no number to the bar, so the lock is dropped and the bar
        // shows its real state again.
        tween.onFinished = [bar = m_energyBar, sortingLayer] {
            if (!bar) return;
            bar->UnlockValue();
            bar->SpawnHitParticles(sortingLayer);
        };
    } else if (type == ConsumableType::SecretToken && SecretsTokenTarget(pass, tween)) {
        // Into the trail's counter of the open level start popup, and on the second pass into its leaderboard button.
    } else {
        // Also reached by a secret token when SecretsTokenTarget finds no place for it. That call
        // fills in the tween itself when it succeeds, which is why its branch is empty.
        tween.target = PlayerTarget();
    }
    // A tile that has not been given a landing of its own only throws up particles where it
    // arrives.
    if (!tween.onFinished) {
        tween.onFinished = [this, target = tween.target, sortingLayer] {
            SpawnDefaultHitParticles(target, sortingLayer);
        };
    }
    tweens.push_back(tween);

    const Ref<meta::MetaGame> metaGame = LoadedMetaGame();
    // Once the leaderboard is unlocked, a token gets a second tile with the same amount, bound for
    // the leaderboard button. The check for pass 1 ends the recursion after that one extra tile.
    if (type == ConsumableType::SecretToken && pass == 1 && metaGame && metaGame->IsSecretsLeaderboardUnlocked()) {
        CreateConsumableReward(consumable, tokenMultiplier, worldPosition, sortingLayer, tweens, 2);
    }
}

// The trail's counter and the leaderboard button count the tokens only once they have landed on them.
bool MainHUDTopBar::SecretsTokenTarget(int pass, RewardTween& tween) const {
    // Without the level start popup there is nowhere special to land. The tween is left untouched
    // on each false return, so the caller can choose another target.
    const Ref<Popup> popup = PopupHost::Get<ILevelStartPopup>().As<Popup>();
    if (!popup) return false;
    const int landing = pass == 1 ? 1 : 2;
    Ref<IRewardLandingTarget> target;
    for (const Ref<IRewardLandingTarget>& each : popup->GetComponentsInChildren<IRewardLandingTarget>()) {
        if (each->LandingPass() == landing) {
            target = each;
            break;
        }
    }
    // A target that exists but has no place to fly to counts as missing.
    if (!target || !target->TweenTarget()) return false;
    tween.target = target->TweenTarget();
    tween.onFinished = [target] {
        if (target) target->RewardsLanded();
    };
    return true;
}

// Finds the piece of evidence that a quest leads up to, by following the first next quest until
// one rewards an item. If quest 10 leads to 11 and 11 rewards item 501, the answer for 10 is 501.
// The lookup is passed in, so the walk does not depend on a loaded game.
std::optional<int> MainHUDTopBar::FixerItemOf(const Quest& quest, const std::function<const Quest*(int)>& findQuest) {
    std::set<int> seen;
    for (const Quest* step = &quest; step; step = findQuest(step->nextQuests.front())) {
        if (step->rewards && !step->rewards->items.empty()) return step->rewards->items.front();
        // Ends the walk on a quest already seen, so a chain such as 10, 11, 10 cannot go round for
        // ever. The empty check has to come before the loop's own step, which reads the front of
        // the list.
        if (!seen.insert(step->id).second || step->nextQuests.empty()) return std::nullopt;
    }
    return std::nullopt;
}

// One run gives each collection one conclusion at most.
void MainHUDTopBar::CreateFixerReward(Run& run, const Quest& quest, const ConsumableBalance& fixer,
                                      Vec3 worldPosition) {
    const Ref<meta::MetaGame> metaGame = LoadedMetaGame();
    if (!metaGame) return;
    const ProgressionConfiguration& progression = metaGame->Progression();
    const std::optional<int> item = FixerItemOf(quest, [&progression](int id) { return progression.TryFindQuest(id); });
    const Collection* collection = item ? progression.FindCollectionForItem(*item) : nullptr;
    // A quest whose chain leads to no piece, or to a piece outside any collection, gets no
    // conclusion tile.
    if (!collection) return;
    if (std::ranges::find(run.fixerTweensByCollection, collection->id, &TweensByCollection::value_type::first) !=
        run.fixerTweensByCollection.end()) {
        return;
    }

    const Ref<RewardItemView> tile = NewTile(worldPosition);
    tile->SetFixer(fixer, false);
    // Unlike the other tiles, which wait at scale zero, a conclusion stands at its starting size
    // from the moment it is made.
    tile->GetTransform()->SetLocalScale(Vec3::ONE * m_rewardAnimationConfig.startScale);
    RewardTween tween{
        .isFixer = true, .view = tile, .transform = RectTransform::Of(tile), .target = m_collectionTweenTarget};
    run.tweens.push_back(tween);
    ListOf(run.fixerTweensByCollection, collection->id).push_back(tween);
}

// Throws one tile out from the centre at the given angle while its appearing animation plays, and
// ends when both are done.
Steps MainHUDTopBar::CoSpawnReward(RewardTween tween, float angle) {
    const RewardAnimationConfig& config = m_rewardAnimationConfig;
    tween.transform->SetLocalScale(Vec3::ONE * config.startScale);
    const float radians = angle * std::numbers::pi_v<float> / 180;
    const Vec2 direction{-std::cos(radians), -std::sin(radians)};
    const Routine appear = tween.view->Appear();
    const Vec3 from = tween.transform->Position();
    // Half the height makes the burst an ellipse, wider than it is tall. With a range of 2 and an
    // angle of -10 degrees the tile moves about 1.97 to the left and 0.17 up.
    const Vec3 to{from.x + direction.x * config.spawnOffsetRange, from.y + direction.y * 0.5f * config.spawnOffsetRange,
                  m_rewardContainer->Position().z};
    co_yield Co::Wait(Tween::Move(tween.transform, to, config.spawnDuration)
                          .Ease(Ease::OutCubic)
                          .Clock(GameTimeManager::DefaultClock()));
    // Appear may hand back no routine, and then only the move is waited for.
    if (appear) co_yield Co::Wait(appear);
}

// Sideways first, then down or up late, so the tile swings in rather than sliding along a line.
Steps MainHUDTopBar::CoFlyToHUD(RewardTween tween, std::optional<SortingLayerId> sortingLayer, int sortingOrder) {
    const RewardAnimationConfig& config = m_rewardAnimationConfig;
    const Vec3 start = tween.transform->Position();
    // The trail is drawn one step below the given order, so that it lies behind the tiles.
    tween.view->ShowTrail(sortingLayer, sortingOrder - 1);
    Clock* clock = GameTimeManager::DefaultClock();
    // Runs beside the flight for the same time and is not waited for; the wait on the flight
    // covers it.
    Tween::Scale(tween.transform, config.endScale, config.flyToHUDDuration).Ease(Ease::InSine).Clock(clock);
    const Ref<RectTransform> transform = tween.transform;
    const Ref<RectTransform> container = m_rewardContainer;
    // The place is followed as the tile flies, so that it lands there even if its board is still settling.
    const Ref<RectTransform> target = tween.target;
    co_yield Co::Wait(Tween::Value(transform, 0, 1, config.flyToHUDDuration,
                                   [transform, container, target, start](float t) {
                                       if (!transform) return;
                                       // A target that is missing, or that goes away in
                                       // mid-flight, leaves the start as the end, so the tile
                                       // moves to its starting point and the flight still
                                       // finishes.
                                       const Vec3 end = target ? target->Position() : start;
                                       // At t = 0.5 the tile has covered 0.75 of the way across
                                       // but 0.25 of the way up. From (0, 0) to (4, 8) it is then
                                       // at (3, 2), and at t = 1 both parts reach 1 and meet the
                                       // target exactly.
                                       const float across = std::clamp(1 - (1 - t) * (1 - t), 0.0f, 1.0f);
                                       const float along = std::min(t * t, 1.0f);
                                       transform->SetPosition({start.x + across * (end.x - start.x),
                                                               start.y + along * (end.y - start.y),
                                                               container ? container->Position().z : start.z});
                                   })
                          .Ease(Ease::InSine)
                          .Clock(clock));
    // The tile may have been destroyed during the flight. Otherwise it vanishes at once by its
    // scale, while the object itself goes a little later.
    if (tween.transform) {
        tween.transform->SetLocalScale(Vec3::ZERO);
        Destroy(tween.transform->GetSceneObject(), TILE_LIFE_AFTER_LANDING);
    }
    // Evidence and conclusion tweens carry no landing action; whoever awaits this flight does
    // their counting instead.
    if (tween.onFinished) tween.onFinished();
    // The raised energy bar stays up past this flight, and CoGiveRewards lowers it when the run
    // ends. The wait belongs to the flight, so the run does not move on before the highlight has
    // been seen.
    if (m_highlightInfiniteLives && IsInfiniteEnergyConsumable(tween.view ? tween.view->Consumable().type : "")) {
        SetEnergySortingEnabled(true);
        co_yield Co::Wait(INFINITE_LIVES_HIGHLIGHT);
    }
}

// A jump that starts before the last has settled starts from rest, so the button never grows.
void MainHUDTopBar::PunchCaseButton() {
    const Ref<RectTransform> punched = CaseTarget(m_collectionButtonPunchTarget);
    if (!punched) return;
    // The running punch is cancelled before the scale is reset, or it would go on writing its own
    // scale over the reset one.
    m_punch.Cancel();
    punched->SetLocalScale(Vec3::ONE);
    m_punch = Tween::Scale(punched, 0.3f, 1).Ease(Ease::Punch).Clock(GameTimeManager::DefaultClock());
}

// Without the case's drawer, evidence flies piece by piece to the case button, which jumps at each. Conclusions have
// no place to land there, so they go without flying.
Steps MainHUDTopBar::CoGiveItems(TweensByCollection itemTweensByCollection, TweensByCollection fixerTweensByCollection,
                                 std::optional<SortingLayerId> sortingLayer, int sortingOrder) {
    // These tiles still stand where the burst left them, so they have to be removed here or they
    // would stay on the screen.
    for (const auto& [id, fixers] : fixerTweensByCollection) {
        for (const RewardTween& fixer : fixers) {
            if (fixer.transform) Destroy(fixer.transform->GetSceneObject());
        }
    }
    for (const auto& [id, tweens] : itemTweensByCollection) {
        for (const RewardTween& tween : tweens) {
            // Each flight is waited for before the next one starts, so the jumps of the button
            // keep time with the landings.
            co_yield Co::Wait(RunRoutine(this, CoFlyToHUD(tween, sortingLayer, sortingOrder)));
            PunchCaseButton();
        }
        if (!m_isSkipping) co_yield Co::Wait(PAUSE_AFTER_COLLECTION);
    }
}

// Each collection in turn: the drawer under the case button slides out showing it as it was, every piece lands on
// its own place, and the drawer slides back. A collection that this brought together is finished at once.
Steps MainHUDTopBar::CoGiveItemsAndFixers(TweensByCollection itemTweensByCollection,
                                          TweensByCollection fixerTweensByCollection,
                                          std::optional<SortingLayerId> sortingLayer, int sortingOrder) {
    // With nothing to show, the drawer is never touched and the run goes straight on to its end.
    if (itemTweensByCollection.empty() && fixerTweensByCollection.empty()) co_return;
    const Ref<IGameFlow> flow = IGameFlow::Current();
    const Ref<IHUDController> hud = flow ? flow->HudController() : nullptr;
    const Ref<ICaseButton> caseButton = hud ? hud->CaseButton() : nullptr;
    const Ref<ICaseDrawer> drawer = caseButton ? caseButton->CollectionDrawer() : nullptr;
    const Ref<meta::MetaGame> metaGame = LoadedMetaGame();
    // Falls back to the simple flow when the case button has no drawer or no game is loaded, so
    // that the tiles are still used up.
    if (!drawer || !metaGame) {
        co_yield CoGiveItems(std::move(itemTweensByCollection), std::move(fixerTweensByCollection), sortingLayer,
                             sortingOrder);
        co_return;
    }

    // Collections with evidence come first, then those that have only conclusions. Evidence for 7
    // and 3 with conclusions for 3 and 9 gives 7, 3, 9, so a collection with both is shown once.
    std::vector<int> ids;
    for (const auto& [id, tweens] : itemTweensByCollection) ids.push_back(id);
    for (const auto& [id, tweens] : fixerTweensByCollection) {
        if (std::ranges::count(ids, id) == 0) ids.push_back(id);
    }
    for (const int id : ids) {
        // Moves the list out of the map instead of copying it, which works because an id is asked
        // for once in each map. A collection missing from one of them gives an empty list.
        const auto of = [id](TweensByCollection& byCollection) {
            const auto found = std::ranges::find(byCollection, id, &TweensByCollection::value_type::first);
            return found == byCollection.end() ? std::vector<RewardTween>() : std::move(found->second);
        };
        std::vector<RewardTween> items = of(itemTweensByCollection);
        std::vector<RewardTween> fixers = of(fixerTweensByCollection);
        const Collection* collection = metaGame->Progression().FindCollection(id);
        if (!collection) {
            // The tiles go, so that a run with a broken configuration still ends and gives the map back.
            Log::Error("Missing collection: {}", id);
            for (const auto* tweens : {&items, &fixers}) {
                for (const RewardTween& tween : *tweens) {
                    if (tween.transform) Destroy(tween.transform->GetSceneObject());
                }
            }
            continue;
        }
        // Waited for in full, including a case that it may open, before the next collection uses
        // the same drawer.
        co_yield CoGiveCollection(*collection, caseButton, std::move(items), std::move(fixers), sortingLayer,
                                  sortingOrder);
    }
    // The board is kept from one collection to the next and disposed of after the last. The drawer
    // is checked again because it may have gone during the waits.
    if (drawer) drawer->DisposeCollectionView();
}

// Shows one collection in the drawer from sliding out to sliding back, and may end by opening the
// case on it. The collection is held by value, so it stays valid through the waits.
Steps MainHUDTopBar::CoGiveCollection(Collection collection, Ref<ICaseButton> caseButton,
                                      std::vector<RewardTween> items, std::vector<RewardTween> fixers,
                                      std::optional<SortingLayerId> sortingLayer, int sortingOrder) {
    const int id = collection.id;
    const Ref<ICaseDrawer> drawer = caseButton ? caseButton->CollectionDrawer() : nullptr;
    if (!drawer) co_return;
    // The drawer is told what is on its way, so that it can show the board without those pieces
    // until they land.
    co_yield Co::Wait(drawer->ShowCollection(collection, CollectionItemsOf(items), FixersOf(fixers)));
    const Ref<BaseCaseCollectionView> view = drawer->ShownBoard();

    // The loop works on a copy of the tween, so the new target does not change the list, which is
    // read again below.
    for (RewardTween tween : items) {
        // A piece whose case content is missing has no place of its own, and lands on the bar's target.
        const int item = tween.view ? tween.view->CollectionItem() : 0;
        if (view && item != 0) {
            if (const Ref<RectTransform> target = view->GetItemTweenTarget(item)) tween.target = target;
        }
        co_yield Co::Wait(RunRoutine(this, CoFlyToHUD(tween, sortingLayer, sortingOrder)));
        // The board takes the piece in only after the tile has landed, and the next piece waits
        // until the board is done with it.
        if (view && item != 0) co_yield Co::WaitOrContinue(view->Gain(item));
    }
    for (RewardTween tween : fixers) {
        // The balance is read before the flight, because the tile may no longer be there
        // afterwards.
        const ConsumableBalance fixer = tween.view ? tween.view->Fixer() : ConsumableBalance();
        if (view) {
            if (const Ref<RectTransform> target = view->GetFixerTweenTarget(fixer.type)) tween.target = target;
        }
        co_yield Co::Wait(RunRoutine(this, CoFlyToHUD(tween, sortingLayer, sortingOrder)));
        if (view) co_yield Co::WaitOrContinue(view->GainFixer(fixer));
    }
    if (!m_isSkipping) co_yield Co::Wait(PAUSE_AFTER_COLLECTION);

    // Only a run that brought a piece or a conclusion may finish the collection, so showing it
    // again does not finish it anew.
    const bool broughtSomething = !items.empty() || !fixers.empty();
    const bool shouldFinish = broughtSomething && CaseCollections::IsCollectionCombined(id);
    const Ref<IGameFlow> flow = IGameFlow::Current();
    // Comes before the drawer is hidden, because it is handed the board that is still on show.
    if (shouldFinish && flow) co_yield Co::WaitOrContinue(flow->CompletedCollection(id, view));

    co_yield Co::Wait(drawer->HideCollection());
    // The button is refreshed after the drawer has closed, so its new state does not appear while
    // the board still hangs under it.
    if (caseButton && caseButton->UpTarget()) co_yield Co::WaitOrContinue(caseButton->RefreshCaseState());

    // Counts only when evidence came in this run: a conclusion that lands on a completed but not
    // combined collection opens nothing.
    const bool completedByItems = !items.empty() && CaseCollections::IsCollectionCompleted(id);
    // A combined collection opens the case to be finished, and one that is only completed opens it
    // for research. Should both hold, finishing wins, because shouldFinish is what gets passed on.
    if (!m_handleCollectionFinalItemFlows || !flow || !(shouldFinish || completedByItems)) co_return;
    // Lasts until the player closes the case, so the collections still to come, the run's callback
    // and the map input wait for that too.
    co_yield CoOpenCaseOnCollection(flow, id, shouldFinish);
}

}  // namespace quillby::game
