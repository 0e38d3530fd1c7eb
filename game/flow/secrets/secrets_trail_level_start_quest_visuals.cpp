/*
 * Builds the picture of a secret under its tiles and then plays back what the last level won. Init
 * lays out the item, the tiles and the counter from the quest and its saved state.
 * SetLevelResultTokens must come before AnimateLevelResults, which reads the amount to choose
 * between flying tokens in, paying for tiles, or neither. Both coroutines hold an entry in
 * m_flowLocks while they run. An ended event only sets a flag, which OnUpdate turns into closing
 * the popup once those entries are gone.
 */
#include "game/flow/secrets/secrets_trail_level_start_quest_visuals.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/ui/layout/layout_group.h"
#include "game/backend/player.h"
#include "game/content/content_database.h"
#include "game/content/story/collection_data.h"
#include "game/content/story/location_data.h"
#include "game/events/secrets/leaderboard_popup.h"
#include "game/events/secrets/secret_item_view.h"
#include "game/events/secrets/secret_tile_view.h"
#include "game/events/secrets/secret_token_counter_view.h"
#include "game/flow/secrets/secrets_game_flow.h"
#include "game/flow_api/game_flow.h"
#include "game/flow_api/level_flow.h"
#include "game/flow_api/world_scene_data.h"
#include "game/level_ui/popups/level_start_popup.h"
#include "game/scene_manager/scene_manager.h"
#include "game/services/analytics/analytics.h"
#include "game/widgets/reward_popup.h"
#include "shared/meta/events/secrets_event.h"
#include "shared/meta/meta_game.h"
#include "shared/meta/meta_game_cheats.h"

namespace quillby::game {
namespace {

constexpr float PAUSE_BEFORE_RESULTS = 0.5f;
constexpr int TOKEN_FLIGHT_SORTING_ORDER = 20;
constexpr int GIFT_FLIGHT_SORTING_ORDER = 12;
// Taken off the item's id to get the secret number that analytics report: item 903 is secret 3.
constexpr int SECRET_NUMBER_BASE = 900;

bool RewardsOnScreen() {
    return PopupHost::IsOpen<RewardPopup>() || PopupHost::IsOpen<LeaderboardPopup>();
}

}  // namespace

COMPONENT(SecretsTrailLevelStartQuestVisuals);

void SecretsTrailLevelStartQuestVisuals::ObjectLinks::Describe(Fields<ObjectLinks>& fields) {
    FIELD(itemContainer);
    FIELD(tileContainer);
    FIELD(tileLayout);
}

void SecretsTrailLevelStartQuestVisuals::Describe(Fields<SecretsTrailLevelStartQuestVisuals>& fields) {
    fields.Base<UIView>();
    FIELD(m_objectLinks);
    FIELD(m_secretTileTemplate);
    FIELD(m_secretItemTemplate);
    FIELD(m_secretTokenCounter);
    METHOD(CheatCompleteQuest);
}

// The quest needs both a Secrets id and the trail type; a level flow without a quest is refused.
bool SecretsTrailLevelStartQuestVisuals::IsValidForLevelFlow(const std::shared_ptr<ILevelFlow>& levelFlow) const {
    const quillby::Quest* quest = QuestOf(levelFlow);
    return quest && StoryId::IsSecrets(quest->id) && quest->type == QuestType::SecretsTrail;
}

void SecretsTrailLevelStartQuestVisuals::Init(Ref<IGameFlow> gameFlow, std::shared_ptr<ILevelFlow> levelFlow) {
    m_gameFlow = gameFlow;
    m_levelFlow = std::move(levelFlow);
    m_quest = QuestOf(m_levelFlow);

    const int itemId = ItemId();
    // An id of 0 means that the quest has no item reward, which is logged as an error. A missing
    // template or container just leaves the picture without an item.
    if (itemId > 0 && m_secretItemTemplate && m_objectLinks.itemContainer) {
        m_itemView = Instantiate(m_secretItemTemplate, m_objectLinks.itemContainer);
        m_itemView->Init(itemId);
    } else if (itemId <= 0) {
        Log::Error("Secret quest doesn't give an item reward: {}", m_quest ? m_quest->id : 0);
    }
    InitSecretTiles();
    if (m_secretTokenCounter) m_secretTokenCounter->Init(m_quest);

    if (auto* secrets = dynamic_cast<ISecretsGameFlow*>(m_gameFlow.Get())) {
        secrets->OnEventOutOfTime().Add(this, &SecretsTrailLevelStartQuestVisuals::EventEnded);
        const auto event = secrets->GetSecretsEvent();
        // The event may have ended before this object subscribed, in which case the callback has
        // already gone by. Setting the flag here sends that case down the same path through
        // OnUpdate.
        if (event && event->IsEnded()) m_eventHasEnded = true;
    }
}

// Each tile takes the slot of its turn, so the list runs in the order they are cleared whatever the grid's layout.
// The layout is then frozen, so that a cleared tile leaves a hole rather than moving the others.
void SecretsTrailLevelStartQuestVisuals::InitSecretTiles() {
    const int count = m_quest ? m_quest->grindAmount : 0;
    // There is one slot for each turn from the start, null until a tile takes it, so code that
    // walks the list has to check its entries.
    m_secretTileViews.assign(count, nullptr);
    if (!m_secretTileTemplate || !m_objectLinks.tileContainer) return;
    for (int position = 0; position < count; ++position) {
        const auto found = std::ranges::find(REVEAL_ORDER, position);
        // The turn is the index of the position within REVEAL_ORDER. Position 5 stands at index 1,
        // so it is the second tile to go and is named "SecretTile #6 [1]"; position 1 stands at
        // index 11. A position that the table lacks, from 15 up, is its own turn.
        const int turn = found != REVEAL_ORDER.end() ? static_cast<int>(found - REVEAL_ORDER.begin()) : position;
        const Ref<SecretTileView> tile = Instantiate(m_secretTileTemplate, m_objectLinks.tileContainer);
        tile->GetSceneObject()->SetName(fmt::format("SecretTile #{0} [{1}]", position + 1, turn));
        // With fewer than fifteen tiles a turn can exceed the last slot, so the index is checked
        // before it is used.
        if (turn < count) m_secretTileViews[turn] = tile;
    }
    // The tiles must be placed before the layout is switched off, since a disabled layout would no
    // longer move them into the grid.
    ForceRefreshLayout(m_objectLinks.tileContainer);
    if (m_objectLinks.tileLayout) m_objectLinks.tileLayout->SetEnabled(false);

    const Ref<meta::MetaGame> metaGame = LoadedMetaGame();
    const std::optional<QuestState> state = metaGame ? metaGame->GetQuestState(m_quest->id) : std::nullopt;
    // No saved state counts as nothing cleared, and the clamp keeps the loop below within the
    // list: a saved count of 17 for 15 tiles hides 15.
    const int cleared = std::clamp(state ? state->count : 0, 0, count);
    for (int turn = 0; turn < cleared; ++turn) {
        if (m_secretTileViews[turn]) m_secretTileViews[turn]->GetSceneObject()->SetActive(false);
    }
    RefreshItemDescription();
}

// The description shows once no tile is active. Null slots count as cleared, so they don't hold it
// back. It runs after the initial hiding and again after each tile is cleared.
void SecretsTrailLevelStartQuestVisuals::RefreshItemDescription() {
    if (!m_itemView) return;
    m_itemView->ShowDescription(std::ranges::none_of(m_secretTileViews, [](const Ref<SecretTileView>& tile) {
        return tile && tile->GetSceneObject()->IsActiveSelf();
    }));
}

// Only the first item of the rewards counts. No quest, no rewards or an empty list all give 0.
int SecretsTrailLevelStartQuestVisuals::ItemId() const {
    return m_quest && m_quest->rewards && !m_quest->rewards->items.empty() ? m_quest->rewards->items.front() : 0;
}

// Asks the meta-game afresh on each call, which lets CoClaimProgress use it as its loop condition:
// every claim can change the answer.
bool SecretsTrailLevelStartQuestVisuals::CanClaimProgress() const {
    const Ref<meta::MetaGame> metaGame = LoadedMetaGame();
    return m_quest && metaGame && metaGame->CanClaimSecretsQuestProgress(m_quest->id);
}

void SecretsTrailLevelStartQuestVisuals::SetLevelResultTokens(int64_t amount) {
    m_levelResultTokens = amount;
    if (amount <= 0) return;
    // Starts from an empty set, so that a second call replaces the tokens to fly in instead of
    // adding to them.
    m_hudRewards = {};
    m_hudRewards.consumables.push_back({SecretTokenCounterView::TOKEN, amount});
    // The real amount already includes the won tokens, so the counter is held at the value before
    // them: with 12 owned and 5 just won it shows 7 until they fly in.
    if (m_secretTokenCounter) m_secretTokenCounter->LockValue(SecretTokenCounterView::RealAmount() - amount);
}

// A won level with tokens goes first, since CoGiveTokens goes on to claim by itself. Otherwise
// tokens already owned may still pay for a tile. With neither, no routine is returned and a
// completed quest closes the popup at once.
Routine SecretsTrailLevelStartQuestVisuals::AnimateLevelResults(
    Ref<LevelStartPopup> popup, LevelEndReason levelEndReason,
    std::optional<meta::EventTokenMultiplier> tokenMultiplier) {
    m_popup = popup;
    if (levelEndReason == LevelEndReason::Completed && m_levelResultTokens > 0)
        return RunRoutine(this, CoGiveTokens(tokenMultiplier));
    if (CanClaimProgress()) return RunRoutine(this, CoClaimProgress(popup));
    const Ref<meta::MetaGame> metaGame = LoadedMetaGame();
    const std::optional<QuestState> state = metaGame && m_quest ? metaGame->GetQuestState(m_quest->id) : std::nullopt;
    if (state && state->isCompleted && popup) popup->ForceClose();
    // No routine runs on this path, so OnFlowEnded won't be called and the update has to be
    // registered here for an ended event to close the popup.
    RegisterUpdate();
    return {};
}

// The won tokens fly from the middle of the screen into the counter, which counts up as they land.
Steps SecretsTrailLevelStartQuestVisuals::CoGiveTokens(std::optional<meta::EventTokenMultiplier> tokenMultiplier) {
    // This object can be destroyed while the coroutine waits, so the reference is tested after a
    // wait before members are touched again.
    const Ref<SecretsTrailLevelStartQuestVisuals> self = this;
    // Held across the nested claim as well. The locks go from {1} to {1, 2}, back to {1} when the
    // claim ends, and are empty only when this routine ends, so the update is registered once, at
    // the very end.
    m_flowLocks.insert(FLOW_LOCK_GIVE_TOKENS);
    co_yield Co::Wait(PAUSE_BEFORE_RESULTS);
    if (!self) co_return;
    if (const Ref<RewardFlight> hud = RewardFlight::Instance()) {
        co_yield Co::WaitOrContinue(hud->GiveRewards(m_hudRewards, IGameFlow::MapScreenCenter(), SortingLayerId::Popup,
                                                     TOKEN_FLIGHT_SORTING_ORDER, {}, false, tokenMultiplier));
    } else if (m_secretTokenCounter) {
        // Without a reward flight nothing will land in the counter, so it is released to the real
        // amount straight away.
        m_secretTokenCounter->UnlockValue();
    }
    if (!self) co_return;
    if (CanClaimProgress()) co_yield CoClaimProgress(m_popup);
    if (self) OnFlowEnded(FLOW_LOCK_GIVE_TOKENS);
}

Steps SecretsTrailLevelStartQuestVisuals::CoWaitForPopups() const {
    while (RewardsOnScreen()) co_yield {};
}

// One tile a pass, while the tokens last: pay, open a gift box if the step has one, clear the tile, and count the
// rest up towards the next price.
Steps SecretsTrailLevelStartQuestVisuals::CoClaimProgress(Ref<LevelStartPopup> popup) {
    const Ref<SecretsTrailLevelStartQuestVisuals> self = this;
    // A local reference, so that the counter can be tested after a wait without reading a member
    // of an object that may be gone.
    const Ref<SecretTokenCounterView> counter = m_secretTokenCounter;
    m_flowLocks.insert(FLOW_LOCK_CLAIM_PROGRESS);
    co_yield Co::Wait(PAUSE_BEFORE_RESULTS);
    co_yield CoWaitForPopups();
    while (self && counter && CanClaimProgress()) {
        while (counter && counter->IsAnimating()) co_yield {};
        co_yield CoWaitForPopups();
        if (!self || !counter) co_return;

        // Read before the claim, while the counter still stands at the step being paid for;
        // analytics get this price afterwards.
        const int64_t price = counter->MaxProgress();
        // Freezes the counter at what it shows, so that the claim can change the balance without
        // the display jumping ahead of the animations.
        counter->LockValue(counter->CurrentProgress());
        LoadedMetaGame()->ClaimSecretsQuestProgress(m_quest->id);
        LogSecretTileRevealed(price);

        // Only some steps leave a bundle here. Without one the routine goes straight on to
        // clearing the tile.
        if (const std::optional<ItemBundle> giftBox =
                LoadedMetaGame()->GetBundle(ItemBundle::SourceType::SecretsTokenTrack)) {
            co_yield Co::Wait(counter->ClaimGiftBox());
            const bool secrets = LoadedMetaGame()->GameState() == meta::GameState::Secrets;
            co_yield Co::Wait(PopupHost::Show<RewardPopup>(secrets ? "secrets" : "", {{"bundle", *giftBox}}));
            if (const Ref<RewardFlight> hud = RewardFlight::Instance()) {
                const std::vector<ItemBundle> bundles{*giftBox};
                co_yield Co::WaitOrContinue(hud->GiveRewards(RewardFlight::CombineRewards(bundles),
                                                             IGameFlow::MapScreenCenter(), SortingLayerId::Popup,
                                                             GIFT_FLIGHT_SORTING_ORDER, {}, false, std::nullopt));
            }
        }
        if (!self || !counter) co_return;
        counter->RefreshReward();

        co_yield CoWaitForPopups();
        co_yield CoSecretTileCleared();
        if (!self || !counter) co_return;
        // The paid step is over, so the counter restarts from zero and runs up to what is left: 15
        // remaining tokens count from 0 to 15. If they cover the next price, the loop goes round
        // again.
        counter->LockValue(0);
        co_yield CoWaitForPopups();
        if (!counter) co_return;
        co_yield Co::Wait(counter->AnimateTo(SecretTokenCounterView::RealAmount()));
    }
    if (!self) co_return;
    // The loop leaves the counter locked, so it has to be released once nothing more can be
    // claimed.
    if (counter) counter->UnlockValue();
    const std::optional<QuestState> state = LoadedMetaGame()->GetQuestState(m_quest->id);
    if (state && state->isCompleted) {
        // Reward popups finish first, so that closing the level start popup doesn't cut them
        // short.
        co_yield CoWaitForPopups();
        if (popup) popup->ForceClose();
    }
    if (self) OnFlowEnded(FLOW_LOCK_CLAIM_PROGRESS);
}

Steps SecretsTrailLevelStartQuestVisuals::CoSecretTileCleared() {
    // The list is in clearing order, so the first active tile is the next one due: after four
    // cleared tiles it is the fifth entry, layout position 12. This method doesn't hide the tile
    // itself, so the description relies on it being inactive when the trail ends.
    const auto target = std::ranges::find_if(m_secretTileViews, [](const Ref<SecretTileView>& tile) {
        return tile && tile->GetSceneObject()->IsActiveSelf();
    });
    if (target != m_secretTileViews.end() && m_secretTokenCounter)
        co_yield Co::Wait(m_secretTokenCounter->AnimateTileTrail(*target));
    RefreshItemDescription();
}

// Only when no result routine is left may the end of the week close the popup.
void SecretsTrailLevelStartQuestVisuals::OnFlowEnded(int lock) {
    m_flowLocks.erase(lock);
    if (m_flowLocks.empty()) RegisterUpdate();
}

// Leaves the closing to OnUpdate, because the event may end in the middle of a result routine.
void SecretsTrailLevelStartQuestVisuals::EventEnded(std::shared_ptr<meta::SecretsEvent> /*event*/) {
    m_eventHasEnded = true;
}

void SecretsTrailLevelStartQuestVisuals::OnUpdate() {
    if (!m_eventHasEnded) return;
    // Cleared before closing, so that one ended event closes the popup once.
    m_eventHasEnded = false;
    if (m_popup) m_popup->ForceClose();
}

// Takes back the subscription made in Init, so that the game flow doesn't call an object that is
// gone. The cast is repeated because the flow need not be a Secrets one.
void SecretsTrailLevelStartQuestVisuals::OnDestroyed() {
    if (auto* secrets = dynamic_cast<ISecretsGameFlow*>(m_gameFlow.Get()))
        secrets->OnEventOutOfTime().Remove(this, &SecretsTrailLevelStartQuestVisuals::EventEnded);
}

// Has to run after the claim, so that the count includes the tile just paid for. For item 903 and
// its fourth tile the currency entry is labelled "903-4".
void SecretsTrailLevelStartQuestVisuals::LogSecretTileRevealed(int64_t price) const {
    const Ref<meta::MetaGame> metaGame = LoadedMetaGame();
    const std::optional<QuestState> state = metaGame->GetQuestState(m_quest->id);
    // A quest without a saved state is taken to have all its tiles cleared; whether it was
    // completed is then asked of the meta-game below.
    const int tiles = state ? state->count : m_quest->grindAmount;
    const int itemId = ItemId();
    const Ref<CollectionItemData> item = ContentDatabase::FindCollectionItem(itemId);
    const std::string name = item ? item->Name() : std::string();
    const Ref<Analytics> analytics = Analytics::Instance();
    analytics->CurrencyUsed(SecretTokenCounterView::TOKEN, price, 0, Analytics::CurrencyUseAction::Claim,
                            CurrencyUseTarget::SecretTile, 1, fmt::format("{0}-{1}", itemId, tiles));
    analytics->SecretTileRevealed(itemId - SECRET_NUMBER_BASE, name, tiles, price);
    const bool completed = state ? state->isCompleted : metaGame->HasCompletedQuest(m_quest->id);
    if (completed) analytics->SecretRevealed(itemId - SECRET_NUMBER_BASE, name);
}

void SecretsTrailLevelStartQuestVisuals::CheatCompleteQuest() {
    if (!m_quest) return;
    meta::MetaGameCheats(*LoadedMetaGame()).CompleteSecretsQuest(m_quest->id);
    if (const Ref<LevelStartPopup> popup = PopupHost::Get<LevelStartPopup>()) popup->ForceClose();
    SceneChangeSettings settings;
    const std::string locationId = m_levelFlow ? m_levelFlow->LocationId() : std::string();
    // Without a location id, or when the content has no such location, the scene change keeps its
    // default background.
    if (const Ref<LocationData> location = locationId.empty() ? nullptr : ContentDatabase::FindLocation(locationId)) {
        if (location->Picture()) settings.background = location->Picture()->GetTexture();
        settings.backgroundMaterial = location->LocationMaterial();
    }
    LoadWorldScene(
        WorldSceneData{
            .levelFlow = m_levelFlow, .levelType = LevelType::Normal, .levelEndReason = LevelEndReason::Completed},
        std::move(settings));
}

}  // namespace quillby::game
