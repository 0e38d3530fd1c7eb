/*
 * Runs a saga level chosen by number, and ties it to the player's progress only when it is their
 * next one. Before a win is booked, IsNextLevel decides whether rewards are due; booking records
 * the answer in m_hasAdvancedSaga, which keeps them due after the saga has moved on.
 */
#include "game/scenes/picked_saga_level_flow.h"

#include "game/backend/player.h"
#include "game/level_ui/level_number_badge.h"
#include "shared/config/levels/level_id.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

// Where the story stands, or else the first place on the map.
const Location* CurrentLocation() {
    // The player's MetaGame must exist before a flow is made, since the constructor comes through
    // here.
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    const ProgressionConfiguration& progression = metaGame->Progression();
    const auto active = metaGame->FirstActiveQuest();
    const Quest* quest = active ? progression.TryFindQuest(active->id) : nullptr;
    if (const Location* location = quest ? progression.FindLocation(quest->locationId) : nullptr) return location;
    return progression.locations.empty() ? nullptr : &progression.locations.begin()->second;
}

}  // namespace

PickedSagaLevelFlow::PickedSagaLevelFlow(int levelNumber)
    : CheatLevelFlow(LevelId::Make(LevelPackOrderId::Saga, levelNumber - 1), CurrentLocation(), true),
      m_levelNumber(levelNumber) {}

bool PickedSagaLevelFlow::IsNextLevel() const {
    return m_levelNumber == m_player->MetaGame()->CurrentLevelNumber();
}

void PickedSagaLevelFlow::InitIngameLevelNumberBadge(Ref<LevelNumberBadge> badge) {
    badge->SetText(IngameUILevelNumber());
}

std::optional<MetaGameRewards> PickedSagaLevelFlow::DefaultLevelCompletionRewards() const {
    // After a win of level 12 the player's next level is 13, so IsNextLevel turns false and the
    // flag alone keeps the rewards.
    if (!m_hasAdvancedSaga && !IsNextLevel()) return std::nullopt;
    const EconomyConfiguration& economy = m_player->MasterConfiguration()->economyConfig;
    return MetaGameRewards{.consumables = economy.GetLevelRewards(LevelDifficultyLabel())};
}

std::optional<MetaGameRewards> PickedSagaLevelFlow::LevelCompletionRewards() const {
    return m_hasAdvancedSaga || IsNextLevel() ? CheatLevelFlow::LevelCompletionRewards() : std::nullopt;
}

void PickedSagaLevelFlow::OnLevelCompletionBooked(const meta::LevelOutcome& outcome,
                                                  std::optional<MetaGameRewards> given) {
    CheatLevelFlow::OnLevelCompletionBooked(outcome, std::move(given));
    // Read before the handler below moves the saga on, as the level would no longer be the next
    // one afterwards. Winning it again finds that and clears the flag.
    m_hasAdvancedSaga = IsNextLevel();
    if (m_hasAdvancedSaga)
        SetActualLevelCompletionRewards(
            meta::SagaMetaGameLevelFlowHandler(*m_player->MetaGame(), nullptr).OnLevelCompleted(outcome));
}

}  // namespace quillby::game
