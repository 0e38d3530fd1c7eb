// The rewards that the map collects and pays out with the HUD's fly-in, the energy that a level asks for, and a
// collection completed on the map.

#include "game/flow/base_game_flow.h"

#include "game/map/hud/main_hud_top_bar.h"
#include "game/map/map_view.h"
#include "game/shop/inventory_system.h"
#include "game/shop/out_of_energy_popup.h"
#include "game/story/case/case_item_info_popup.h"
#include "game/story/quest_hotspot.h"
#include "game/story/story_visuals.h"
#include "game/widgets/base_case_collection_view.h"
#include "game/widgets/consumable_amount_label.h"

namespace quillby::game {

// Rewards queue up here and nothing is paid out until CoGivePendingRewards runs; that empties the
// queue, so each entry is flown in once.
void BaseGameFlow::AddPendingReward(const ItemBundle& reward) {
    m_rewardsGiven.push_back(reward);
}

// Keeps the address, not a copy, so the quest has to stay alive until the payout clears the list.
void BaseGameFlow::AddPendingQuestReward(const Quest& quest) {
    m_rewardGivingQuests->push_back(&quest);
}

// Reads the queue without emptying it, so it has to run before the payout, which clears
// m_rewardsGiven and unlocks the bar at its end.
void BaseGameFlow::LockPendingRewards() {
    if (const Ref<MainHUDTopBar> bar = MainHUDTopBar::Instance())
        bar->LockValues(MainHUDTopBar::CombineRewards(m_rewardsGiven));
}

Routine BaseGameFlow::GivePendingRewards(bool showOnTopOfPopups) {
    // Either list alone is enough to start the routine; with both empty the caller gets an empty
    // Routine and the bar is not touched.
    if (m_rewardsGiven.empty() && m_rewardGivingQuests->empty()) return {};
    return RunRoutine(this, CoGivePendingRewards(showOnTopOfPopups));
}

Steps BaseGameFlow::CoGivePendingRewards(bool showOnTopOfPopups) {
    const MainHUDTopBar::Rewards rewards = MainHUDTopBar::CombineRewards(m_rewardsGiven);
    // The combined copy is taken first, so rewards added while the fly-in runs wait for the next
    // payout.
    m_rewardsGiven.clear();
    const Vec3 start = RewardPosition().value_or(Vec3());
    // Sharing ownership keeps the list alive across the waits below, where it is passed on by
    // reference to its contents.
    const std::shared_ptr<std::vector<const Quest*>> quests = m_rewardGivingQuests;
    if (const Ref<MainHUDTopBar> bar = MainHUDTopBar::Instance()) {
        if (showOnTopOfPopups) {
            co_yield Co::WaitOrContinue(
                bar->GiveRewards(rewards, *quests, start, SortingLayerId::Popup, 15, {}, false));
        } else {
            co_yield Co::WaitOrContinue(bar->GiveRewards(rewards, *quests, start, {}, false));
        }
    }
    // The bar is looked up again because it may have gone or been replaced during the wait.
    if (const Ref<MainHUDTopBar> bar = MainHUDTopBar::Instance()) bar->UnlockValues();
    quests->clear();
}

Ref<Popup> BaseGameFlow::ShowOutOfEnergyPopupIfShort(const ILevelFlow& levelFlow, std::function<void()> reopen,
                                                     ContentTable content) {
    for (const ConsumableBalance& fee : levelFlow.EntryFee()) {
        // Only energy counts, and an exact balance suffices: with a fee of 5, holding 5 passes and
        // holding 4 opens the popup. A null result therefore says nothing about other currencies.
        if (fee.type != ConsumableType::Energy || InventorySystem::Instance()->GetAmount(fee.type) >= fee.amount)
            continue;
        content["OnPurchase"] = Callback<>(this, [reopen = std::move(reopen)] {
            reopen();
            if (const Ref<MainHUDTopBar> bar = MainHUDTopBar::Instance()) bar->CoinCounter()->UnlockValue();
        });
        content["openSource"] = ShopOpenSource::Location;
        return PopupHost::Show<OutOfEnergyPopup>(content);
    }
    return nullptr;
}

// Where the rewards of the quest completed last begin their flight: its hotspot on the location, else on the list.
std::optional<Vec3> BaseGameFlow::RewardPosition() {
    Ref<SceneElement> hotspot;
    if (m_completedQuest) {
        const Ref<LocationVisuals> visuals = LocationController()->CurrentLocationVisuals();
        // A completed quest with an itemId of 1 or more starts from the quest list even if it has
        // a hotspot, as does one with no visuals loaded.
        if (visuals && m_completedQuest->hotspot && m_completedQuest->itemId < 1) {
            hotspot = visuals->FindHotspot(*m_completedQuest->hotspot);
        } else if (QuestListView()) {
            hotspot = QuestListView()->GetQuestHotspot(m_completedQuest->id);
        }
    }
    if (hotspot) return hotspot->GetTransform()->Position();
    if (const Ref<MapView> map = LocationController()->Map()) return map->ScreenCenter();
    // With neither hotspot nor map, CoGivePendingRewards falls back to a default Vec3.
    return std::nullopt;
}

Routine BaseGameFlow::CompletedCollection(int collectionId, Ref<BaseCaseCollectionView> collectionView) {
    return RunRoutine(this, CoCompletedCollection(collectionId, collectionView));
}

Steps BaseGameFlow::CoCompletedCollection(int collectionId, Ref<BaseCaseCollectionView> collectionView) {
    TimeManager::Instance()->DefaultClock()->SetTimeScale(1);
    if (collectionView) co_yield Co::WaitOrContinue(collectionView->Finish());
    co_yield Co::Wait(PopupHost::Show<CaseItemInfoPopup>({{"collectionId", int64_t{collectionId}},
                                                          {"showParticleFx", true},
                                                          {"delayTapToContinue", true},
                                                          {"justRevealed", true}}));
    // The box is asked for only after the popup's wait has ended, so its claim never overlaps that
    // wait, and it may be null.
    const Ref<IProgressionRewardBox> box = ProgressionRewardBoxButton();
    if (box && box->CanClaim()) co_yield Co::WaitOrContinue(box->Claim());
}

}  // namespace quillby::game
