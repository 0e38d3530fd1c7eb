// What the level start popup holds for its level: the pre-game boosters that it offers, the bonus that the level pays
// and the visuals of the level's quest.

#include "game/level_ui/popups/level_start_popup.h"

#include "game/content/content_database.h"
#include "game/content/game_data.h"
#include "game/level_ui/popups/level_start_quest_visuals.h"
#include "game/level_ui/pre_game_booster_view.h"

namespace quillby::game {

namespace {

// Later entries of the same type are not added: coins of 5 and then 3 give 5. No rewards or no
// such entry give 0, which hides the bonus.
int64_t FirstOf(const std::optional<MetaGameRewards>& rewards, std::string_view type) {
    if (!rewards) return 0;
    const auto found = std::ranges::find(rewards->consumables, type, &ConsumableBalance::type);
    return found != rewards->consumables.end() ? found->amount : 0;
}

}  // namespace

// Needs a flow, which SetContent checks. The flow gets the popup last, when its slots, bonus,
// visuals and location are in place.
void LevelStartPopup::Init() {
    m_entryFee = m_levelFlow->EntryFee();
    InitPreGameBoosters();
    InitBonusRewards();
    InitQuestVisuals();
    m_locationData = ContentDatabase::FindLocation(m_levelFlow->LocationId());
    m_levelFlow->InitLevelStartPopup(this);
}

void LevelStartPopup::InitPreGameBoosters() {
    // A second content keeps the slots of the first, along with their free state and selection.
    if (!m_preGameBoosterViews.empty()) return;
    const auto config = GameData::Get()->GetStaticConfiguration();
    for (const PreGameBoosterConfig& booster : config->preGameBoosters) {
        // Boosters missing from this list get no slot.
        if (std::ranges::count(config->nonRewardPreGameBoosters, booster.id) == 0) continue;

        const Ref<PreGameBoosterView> slot =
            Instantiate(m_objectLinks.preGameBoosterTemplate, m_objectLinks.preGameBoosterParent);
        const bool isFree = m_levelFlow->IsFreePreGameBooster({booster.id, PreGameBooster::Source::Level});
        slot->SetBooster(booster, isFree);
        if (IsRetry() && isFree) {
            slot->SetSelected(true, false);
            // A booster chosen in advance on a retry makes EnsureLevelExists pass over the level's
            // tutorial.
            m_skipTutorial = true;
        }
        // Slots stay closed until the popup has appeared or the level's own tutorial starts.
        slot->SetInputEnabled(false);
        m_preGameBoosterViews.push_back(slot);
    }
}

void LevelStartPopup::InitBonusRewards() {
    const std::optional<MetaGameRewards> rewards = m_levelFlow->DefaultLevelCompletionRewards();
    const int64_t coins = FirstOf(rewards, ConsumableType::Coins);
    const int64_t tokens = FirstOf(rewards, ConsumableType::SecretToken);
    SetTagContent("bonusCoinsVisible", coins > 0);
    SetTagContent("bonusCoins", coins);
    SetTagContent("bonusSecretTokensVisible", tokens > 0);
    SetTagContent("bonusSecretTokens", tokens);
}

void LevelStartPopup::InitQuestVisuals() {
    // Visuals belong to one flow, so unlike the slots they are replaced with each content.
    if (m_questVisuals) Destroy(m_questVisuals->GetSceneObject());
    m_questVisuals = nullptr;
    // The first template that accepts the flow wins, so their order matters. If none does, the
    // visuals stay null and CoAppear skips the results.
    for (const Ref<LevelStartQuestVisuals>& visuals : m_questVisualsTemplates) {
        if (!visuals || !visuals->IsValidForLevelFlow(m_levelFlow)) continue;
        m_questVisuals = Instantiate(visuals, m_objectLinks.questVisualsParent);
        m_questVisuals->Init(m_gameFlow, m_levelFlow);
        return;
    }
}

void LevelStartPopup::SetSlotInputEnabled(bool enabled) {
    for (const Ref<PreGameBoosterView>& slot : m_preGameBoosterViews) {
        if (slot) slot->SetInputEnabled(enabled);
    }
}

// An id without a slot selects nothing. The choice is kept afterwards, not cleared.
void LevelStartPopup::TriggerPreSelectedBooster() {
    if (m_preSelectedBooster.empty()) return;
    for (const Ref<PreGameBoosterView>& slot : m_preGameBoosterViews) {
        if (slot && slot->Id() == m_preSelectedBooster) slot->SetSelected(true, true);
    }
}

}  // namespace quillby::game
