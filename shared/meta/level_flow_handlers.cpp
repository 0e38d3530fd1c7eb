/*
 * Turns a won level into one operation on the meta-game and hands back the rewards that the
 * operation recorded. The level id is settled in each constructor and stays the same, while
 * location, lock state and fee are asked of the game at each call. For Secrets, the tokens and the
 * label have to be set before completion, because the operation copies them in at that moment.
 */
#include "shared/meta/level_flow_handlers.h"

#include <utility>

#include "shared/config/levels/level_id.h"
#include "shared/meta/meta_game.h"
#include "shared/meta/operations/level_operations.h"

namespace quillby::meta {

const Location* QuestMetaGameLevelFlowHandler::Location() const {
    return m_metaGame.Progression().FindLocation(LocationId());
}

bool QuestMetaGameLevelFlowHandler::IsLocationUnlocked() const {
    return m_metaGame.IsLocationUnlocked(LocationId());
}

ConsumableBalances QuestMetaGameLevelFlowHandler::EntryFee() const {
    return m_metaGame.GetLevelEntryFee();
}

// Both the level id and the star system flag are read once here, so progress made afterwards
// changes neither what is played nor which operation records it.
SagaMetaGameLevelFlowHandler::SagaMetaGameLevelFlowHandler(MetaGame& metaGame, const Quest* quest)
    : QuestMetaGameLevelFlowHandler(metaGame, quest, LevelId::Make(LevelPackOrderId::Saga, metaGame.SagaProgress())),
      m_isStarSystem(metaGame.IsStarSystem()) {}

std::optional<MetaGameRewards> SagaMetaGameLevelFlowHandler::OnLevelCompleted(const LevelOutcome& outcome) {
    // Taken before the operation is applied, since applying it may move the player's progress on.
    const int levelWon = m_metaGame.CurrentLevelNumber();
    if (m_isStarSystem) {
        StarSystemSagaLevelCompleteOperation operation(levelWon, outcome);
        m_metaGame.OperationManager().Apply(operation);
        return operation.rewardsGiven;
    }
    // A win without a quest is recorded under quest id 0.
    SagaLevelCompleteOperation operation(levelWon, m_quest ? m_quest->id : 0, outcome);
    m_metaGame.OperationManager().Apply(operation);
    return operation.rewardsGiven;
}

// The base is initialised before the member, so the event is still in the parameter when the level
// id is worked out and is moved away only after that.
SecretsMetaGameLevelFlowHandler::SecretsMetaGameLevelFlowHandler(MetaGame& metaGame, const Quest* quest,
                                                                 std::shared_ptr<SecretsEvent> secretsEvent,
                                                                 const LevelFTUEDifficultyPool& pool)
    : QuestMetaGameLevelFlowHandler(metaGame, quest,
                                    secretsEvent && secretsEvent->IsAlive() ? secretsEvent->GetNextLevelId(pool) : -1),
      m_secretsEvent(std::move(secretsEvent)) {}

void SecretsMetaGameLevelFlowHandler::SetCollectedSecretTokens(int tokensCollected,
                                                               std::optional<EventTokenMultiplier> tokenMultiplier) {
    m_collectedSecretTokens = tokensCollected;
    m_tokenMultiplier = std::move(tokenMultiplier);
}

// The member is kept even when the event has ended, because completing the level still needs its
// id.
std::shared_ptr<SecretsEvent> SecretsMetaGameLevelFlowHandler::GetSecretsEvent() const {
    return m_secretsEvent && m_secretsEvent->IsAlive() ? m_secretsEvent : nullptr;
}

std::optional<MetaGameRewards> SecretsMetaGameLevelFlowHandler::OnLevelCompleted(const LevelOutcome& outcome) {
    if (!m_secretsEvent) return std::nullopt;
    // Joining needs a live event, but the win is recorded either way: an event that ran out during
    // the level still gets its operation.
    if (m_secretsEvent->IsAlive()) m_secretsEvent->TryJoinEvent();
    SecretsLevelCompleteOperation operation(m_secretsEvent->Id(), m_collectedSecretTokens, m_difficultyLabel,
                                            m_tokenMultiplier, outcome);
    m_metaGame.OperationManager().Apply(operation);
    return operation.rewardsGiven;
}

}  // namespace quillby::meta
