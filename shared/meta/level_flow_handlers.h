#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shared/config/economy/item_bundle.h"
#include "shared/config/session_configuration.h"
#include "shared/config/story/progression_configuration.h"
#include "shared/meta/level_outcome.h"
#include "shared/meta/operations/event_operations.h"

namespace quillby::meta {

class MetaGame;
class SecretsEvent;

// The meta-game's side of one reason to play a level: which level, at what price, and what winning it records.
class IMetaGameLevelFlowHandler {
public:
    virtual ~IMetaGameLevelFlowHandler() = default;

    // Returns what the win gave, as its operation reports it; none when nothing was applied.
    virtual std::optional<MetaGameRewards> OnLevelCompleted(const LevelOutcome&) { return std::nullopt; }
    virtual void OnLevelFailed(const LevelOutcome&) {}

    virtual int LevelId() const = 0;
    virtual std::string LocationId() const = 0;
    virtual const quillby::Location* Location() const = 0;
    virtual bool IsLocationUnlocked() const = 0;
    virtual ConsumableBalances EntryFee() const = 0;
    virtual bool IsFreePreGameBooster(const PreGameBooster& booster) const {
        return booster.source == PreGameBooster::Source::Reward;
    }
    // The consumables that the level may spawn on its tiles.
    virtual std::vector<std::string> ValidMetaCollectibles() const { return {}; }
};

// A level picked in a developer tool: free, and of no consequence.
class CheatMetaGameLevelFlowHandler final : public IMetaGameLevelFlowHandler {
public:
    CheatMetaGameLevelFlowHandler(int levelId, const quillby::Location* location)
        : m_levelId(levelId), m_location(location) {}

    int LevelId() const override { return m_levelId; }
    std::string LocationId() const override { return m_location ? m_location->id : std::string(); }
    const quillby::Location* Location() const override { return m_location; }
    bool IsLocationUnlocked() const override { return true; }
    ConsumableBalances EntryFee() const override { return {}; }

private:
    int m_levelId;
    const quillby::Location* m_location;
};

// A level played for a quest, which may be null, at the quest's location and for the usual fee.
class QuestMetaGameLevelFlowHandler : public IMetaGameLevelFlowHandler {
public:
    QuestMetaGameLevelFlowHandler(MetaGame& metaGame, const Quest* quest, int levelId = 0)
        : m_metaGame(metaGame), m_quest(quest), m_levelId(levelId) {}

    int LevelId() const final { return m_levelId; }
    std::string LocationId() const override { return m_quest ? m_quest->locationId : std::string(); }
    const quillby::Location* Location() const final;
    bool IsLocationUnlocked() const final;
    ConsumableBalances EntryFee() const override;

protected:
    MetaGame& m_metaGame;
    const Quest* m_quest;

private:
    int m_levelId;
};

// The saga level that is next when the handler is made.
class SagaMetaGameLevelFlowHandler : public QuestMetaGameLevelFlowHandler {
public:
    SagaMetaGameLevelFlowHandler(MetaGame& metaGame, const Quest* quest);

    std::optional<MetaGameRewards> OnLevelCompleted(const LevelOutcome& outcome) override;

private:
    bool m_isStarSystem;
};

// The next level of a week of Secrets; level -1 without a live event. The label and the tokens are set before the
// level's completion gets here.
class SecretsMetaGameLevelFlowHandler : public QuestMetaGameLevelFlowHandler {
public:
    SecretsMetaGameLevelFlowHandler(MetaGame& metaGame, const Quest* quest, std::shared_ptr<SecretsEvent> secretsEvent,
                                    const LevelFTUEDifficultyPool& pool);

    void SetCollectedSecretTokens(int tokensCollected, std::optional<EventTokenMultiplier> tokenMultiplier);
    void SetLevelDifficultyLabel(LevelDifficultyLabel label) { m_difficultyLabel = label; }
    // Null unless it is alive.
    std::shared_ptr<SecretsEvent> GetSecretsEvent() const;

    std::optional<MetaGameRewards> OnLevelCompleted(const LevelOutcome& outcome) override;
    std::vector<std::string> ValidMetaCollectibles() const override { return {ConsumableType::SecretToken}; }

private:
    std::shared_ptr<SecretsEvent> m_secretsEvent;
    int m_collectedSecretTokens = 0;
    std::optional<EventTokenMultiplier> m_tokenMultiplier;
    LevelDifficultyLabel m_difficultyLabel = LevelDifficultyLabel::None;
};

}  // namespace quillby::meta
